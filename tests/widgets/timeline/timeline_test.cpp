// The time line view and its zoom bar on the virtual clock: the picture of
// a day, the marking of a stretch to zoom into, the zoom and scroll
// buttons, drags on the axis rows, the return to the page, and graphs too
// small or styles too odd to draw in.
#include "widgets/timeline/timeview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tablet/keys.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/golden.h"
#include "support/local_time.h"
#include "support/present_log.h"
#include "support/timeview_peer.h"
#include "support/widget_harness.h"
#include "support/zoombar_peer.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"
#include "widgets/timeline/timeaxis.h"
#include "widgets/timeline/timeaxis_peer.h"
#include "widgets/timeline/timewindow_peer.h"
#include "widgets/timeline/zoombar.h"

namespace {

constexpr int kLeft = 70;
constexpr int kTop = 30;

CZVTime Now() { return CZVTime(); }

// A time line with one curve, one row of bars and a legend, all fixed
// relative to the window's end.
class CSampleLine : public CTimeView {
public:
    static constexpr int kRowsHeight = 40;

    CSampleLine(CZVWindow* parent, CZVRect rect, int left = kLeft, int right = 0)
        : CTimeView(parent, rect, nullptr, left, right, kTop) {
        const CZVTime end = GetTimeWindow()->GetEnd();
        for (int i = 0; i <= 48; ++i) m_points.push_back({PlusMinutes(end, -30 * (48 - i)), 80 + (i * 7) % 19});
        m_runs = {{PlusMinutes(end, -20 * 60), PlusMinutes(end, -14 * 60)}, {PlusMinutes(end, -5 * 60), end}};
        m_series = AddSeries(0x3050D0);
        AddLegendEntry(CZVRect(0, 0, 200, kTop - 4), 0, 0xD05030, "Water Temperature");
        SetValueRange(70, 100);
    }
    int ValueToY(int value) override {
        const int top = GetTop(), bottom = m_height - kBottomMargin - 1 - kRowsHeight;
        return bottom - (value - GetValueMin()) * (bottom - top) / (CTimeViewTestPeer::ValueMax(*this) - GetValueMin());
    }
    CZVString FormatValue(int value) override {
        CZVString text;
        text.Format("%d F", value);
        return text;
    }
    void DrawUnderlay(CZVDC* dc, int top, int bottom) override {
        DrawValueAxis(dc, top, bottom - kRowsHeight);
        DrawIntervalRow(dc, CZVRect(0, bottom - 30, GetLeft() + 1, 21), 0, 0x3050D0, m_runs, "Pump");
    }
    void DrawData(CZVDC* dc, int, int bottom) override {
        DrawSeries(dc, m_points, 0xD05030, true, SeriesFill::kNone, 0, 0, 0);
        DrawIntervals(dc, m_runs, GetLeft(), bottom - 28, m_width - GetLeft(), 17, 0, 0x3050D0);
        DrawFrame(dc);
    }

    CValuePoints m_points;
    CTimeRanges m_runs;
    int m_series = -1;
    int m_timeRanges = 0;  // SetTimeRange calls

    void SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) override {
        CTimeView::SetTimeRange(start, end, redraw);
        ++m_timeRanges;
    }
};

class TimeLineTest : public ::testing::Test {
protected:
    TimeLineTest() : harness(800, 400) {
        g_nClockOffsetMinutes = 0;  // the local clock, not a gateway's
        harness.Clock().SetLocalTime(testsupport::LocalTimeAt(2026, 12, 5, 15, 37));
        harness.Root().SetColors(0xD8D0C8, 0xD8D0C8);
        // The built-in, unthemed style, as the sample gateway sends it: the zoom bar's buttons
        // draw the built-in arrows and signs, not the gateway's icons.
        CZVMSG plain(0, 0);
        plain.WriteInt(2);
        plain.ResetPosition();
        harness.Style().ParseSettings(&plain);
        harness.Style().SetStyle(25, 7, 10);
    }
    ~TimeLineTest() override {
        if (view) {
            harness.Root().RemoveChild(view);
            delete view;
        }
    }
    CSampleLine* Build(int left = kLeft, int right = 0) {
        view = new CSampleLine(&harness.Root(), CZVRect(0, 0, 800, 400), left, right);
        harness.Root().AddChild(view);
        view->Show(true, false);
        harness.PaintAll();
        view->SetLoading(false);
        harness.PaintAll();
        return view;
    }
    CTimeWindow& Window() { return *view->GetTimeWindow(); }
    CZoomBar& Bar() { return *view->GetZoomBar(); }
    // Runs the bar's animation to its end on the virtual clock.
    void Animate() {
        for (int i = 0; i < 100 && Bar().IsDragging(); ++i) {
            harness.Clock().Advance(20);
            harness.Idle();
        }
    }
    // Whether the column shows the highlight somewhere below the labels.
    bool Highlighted(int x) {
        const uint16_t highlight = ToRgb565(CTimeViewTestPeer::HighlightColour(*view));
        for (int y = kTop + 45; y < kTop + 150; ++y)
            if (harness.PixelAt(x, y) == highlight) return true;
        return false;
    }

    widgettest::PinnedFonts fonts;
    testsupport::WidgetHarness harness;
    CSampleLine* view = nullptr;
};

TEST_F(TimeLineTest, ADayWithACurveBarsAndLegend) {
    Build();
    EXPECT_EQ(Window().GetKind(), CTimeWindow::kDay);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "timeline_day"));
}

TEST_F(TimeLineTest, FirstPaintShowsWorkingUntilDataIsThere) {
    view = new CSampleLine(&harness.Root(), CZVRect(0, 0, 800, 400));
    harness.Root().AddChild(view);
    view->Show(true, false);
    EXPECT_FALSE(CTimeViewTestPeer::IsLoading(*view));
    harness.PaintAll();
    EXPECT_TRUE(CTimeViewTestPeer::IsLoading(*view));
    // The box's grey lies over the graph's middle.
    const uint16_t middle = harness.PixelAt(kLeft + (800 - kLeft) / 2, kTop + (400 - kTop - 100) / 2 - 25);
    EXPECT_NE(middle, ToRgb565(view->GetBackColor()));
}

TEST_F(TimeLineTest, SeriesColoursAreRegisteredOnceAndAtMostTwenty) {
    Build();
    EXPECT_EQ(view->AddSeries(0x3050D0), view->m_series);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(view->AddSeries(0x010101 * i), i);
    EXPECT_EQ(view->AddSeries(0xABCDEF), 20);
    EXPECT_EQ(CTimeViewTestPeer::SeriesCount(*view), 20);
    EXPECT_EQ(view->GetSeriesTint(20, 0), view->GetFaceColor());
}

TEST_F(TimeLineTest, AFlatSegmentPinnedToTheAxisLimitIsNotDrawn) {
    Build();
    const CZVTime end = Window().GetEnd();
    for (int value : {100, 70, 99}) {
        CDibDC surface(800, 400, 0, 0, true);
        surface.FillRect(0, 0, 0, 800, 400, false);
        view->DrawSeries(&surface, {{PlusMinutes(end, -600), value}, {PlusMinutes(end, -60), value}}, 0xFFFFFF, false,
                         CTimeView::SeriesFill::kNone, 0, 0, 0);
        const int y = view->ValueToY(value);
        const bool drawn = *surface.GetPixelAddress(600, y) == 0xFFFF;
        EXPECT_EQ(drawn, value == 99) << value;
    }
}

TEST_F(TimeLineTest, AReleaseFourPixelsFromThePressZoomsNowhereFiveZoomsToTheStretch) {
    Build();
    const CTimeWindow before(Window());
    view->OnLButtonDown(300, 150, platform::MK_LBUTTON);
    view->OnMouseMove(304, 150, platform::MK_LBUTTON);
    view->OnLButtonUp(304, 150, 0);
    EXPECT_EQ(Window().GetKind(), before.GetKind());
    EXPECT_EQ(Window().GetEnd(), before.GetEnd());

    const CZVTime from = view->XToTime(300), to = view->XToTime(400);
    view->OnLButtonDown(300, 150, platform::MK_LBUTTON);
    view->OnMouseMove(400, 150, platform::MK_LBUTTON);
    view->OnLButtonUp(400, 150, 0);
    EXPECT_EQ(Window().GetKind(), CTimeWindow::kCustom);
    EXPECT_EQ(Window().GetEnd(), to);
    EXPECT_EQ(Window().GetSpanMinutes(), MinutesBetween(from, to));
    EXPECT_EQ(CTimeWindowTestPeer::ZoomOutDepth(Window()), 1);
    EXPECT_EQ(view->m_timeRanges, 1);
}

// The zoom into a marked stretch holds the main thread, so each of its frames is presented as it
// is drawn: the stretch's highlighted frame widens, frame by frame, towards the graph's width.
TEST_F(TimeLineTest, EachFrameOfAZoomIsPresented) {
    Build();
    const testsupport::PresentLog log(harness.Native());
    view->OnLButtonDown(300, 150, platform::MK_LBUTTON);
    view->OnMouseMove(400, 150, platform::MK_LBUTTON);
    view->OnLButtonUp(400, 150, 0);
    // The frame's top edge, along the graph's top row.
    const std::vector<int> widths = log.Read([&](const testsupport::Image565& frame, const testsupport::Image565&) {
        return testsupport::CountColour(frame, CZVRect(kLeft, kTop, 800 - kLeft, 1), ToRgb565(kHighlightColor));
    });
    ASSERT_FALSE(widths.empty());
    EXPECT_TRUE(testsupport::RisesPartWayTo(widths, widths.back(), 10));
    EXPECT_GT(widths.back(), 600);
}

TEST_F(TimeLineTest, AShortStretchIsWidenedToFiveMinutes) {
    Build();
    Window().Set(CTimeWindow::kHour, Now(), 0);
    const CZVTime from = view->XToTime(300);
    view->OnLButtonDown(300, 150, platform::MK_LBUTTON);
    view->OnMouseMove(306, 150, platform::MK_LBUTTON);
    view->OnLButtonUp(306, 150, 0);
    EXPECT_EQ(Window().GetSpanMinutes(), 5);
    EXPECT_EQ(Window().GetEnd(), PlusMinutes(from, 5));
}

TEST_F(TimeLineTest, DraggingBackAcrossThePressLeavesExactlyTheNewStretchHighlighted) {
    Build();
    harness.Press(300, 150);
    harness.Move(400, 150);
    EXPECT_TRUE(Highlighted(350));
    harness.Move(250, 150);
    for (int x : {252, 270, 290, 298}) EXPECT_TRUE(Highlighted(x)) << x;
    for (int x : {240, 301, 330, 380, 399, 420}) EXPECT_FALSE(Highlighted(x)) << x;
    // A release short of a zoom shows the plain graph again.
    harness.Move(302, 150);
    harness.Release(302, 150);
    for (int x : {270, 350}) EXPECT_FALSE(Highlighted(x)) << x;
}

// Each step of a finger that marks a stretch beneath a pop-up is shown by the paint step as a whole
// repaint draws it: the stretch lit beside the pop-up, and the pop-up in front of it.
TEST_F(TimeLineTest, AStretchMarkedBeneathAPopUpShowsBeneathIt) {
    Build();
    testsupport::OpenSolidPopUp(harness.Root(), CZVRect(330, 60, 120, 100), 0x20C020);
    harness.PaintAll();
    const uint16_t face = ToRgb565(0x20C020);
    const struct {
        const char* step;
        std::function<void()> act;
        bool lit;  // column 310 shows the stretch
    } steps[] = {
        {"pressed", [&] { harness.Press(300, 150); }, false},
        {"dragged under the pop-up", [&] { harness.Move(420, 150); }, true},
        {"dragged back across the press", [&] { harness.Move(250, 150); }, false},
        {"dragged to the press again", [&] { harness.Move(303, 150); }, false},
        {"released short of a zoom", [&] { harness.Release(303, 150); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(Highlighted(310), s.lit);
        EXPECT_EQ(harness.PixelAt(390, 110), face) << "the pop-up is drawn over";
        const testsupport::Image565 shown = harness.Capture();
        harness.PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), s.step));
    }
    harness.Root().CloseOverlay();
}

// A view that marks the moving end of a stretch with a box, as a page
// that shows the value under the finger would.
class CMarkedLine : public CSampleLine {
public:
    static constexpr COLORREF kMark = 0x0000FF;
    static constexpr int kMarkTop = kTop + 60;
    using CSampleLine::CSampleLine;
    void DrawOverlay(CZVDC* dc, int x, int, int, int) override {
        dc->FillRect(kMark, GetLeft() + x - 5, kMarkTop, 10, 10, false);
    }
};

TEST_F(TimeLineTest, WhatTheOverlayDrewIsPutBackAtTheNextStepAndOnRelease) {
    Build();
    harness.Root().RemoveChild(view);
    delete view;
    view = new CMarkedLine(&harness.Root(), CZVRect(0, 0, 800, 400));
    harness.Root().AddChild(view);
    view->Show(true, false);
    harness.PaintAll();
    view->SetLoading(false);
    harness.PaintAll();
    const testsupport::Image565 plain = harness.Capture();
    const uint16_t mark = ToRgb565(CMarkedLine::kMark);
    const int y = CMarkedLine::kMarkTop + 5;

    harness.Press(300, 150);
    harness.Move(400, 150);
    EXPECT_EQ(harness.PixelAt(400, y), mark) << "only the right end moved: the box follows it";
    harness.Move(450, 150);
    EXPECT_EQ(harness.PixelAt(450, y), mark);
    EXPECT_NE(harness.PixelAt(400, y), mark) << "the old box is gone";
    EXPECT_TRUE(Highlighted(400)) << "and the stretch under it lit again";
    EXPECT_EQ(harness.PixelAt(400, y), ToRgb565(CTimeViewTestPeer::HighlightColour(*view)));
    // Back across the press the box stands at the stretch's left end.
    harness.Move(250, 150);
    EXPECT_EQ(harness.PixelAt(250, y), mark);
    EXPECT_EQ(harness.PixelAt(450, y), plain.pixels[y * 800 + 450]);

    harness.Move(302, 150);
    harness.Release(302, 150);  // too short a stretch to zoom
    EXPECT_EQ(harness.Capture(), plain);
}

class SeriesFillTest : public TimeLineTest, public ::testing::WithParamInterface<CTimeView::SeriesFill> {};

TEST_P(SeriesFillTest, TheTintFillsAboveOrBelowTheCurveAsAsked) {
    const bool above = GetParam() == CTimeView::SeriesFill::kAbove;
    Build();
    const CZVTime end = Window().GetEnd();
    const COLORREF back = view->GetBackColor(), band = CTimeViewTestPeer::BandColour(*view), colour = 0x3050D0;
    CDibDC surface(800, 400, 0, 0, true);
    surface.FillRect(back, 0, 0, 800, 400, false);
    surface.FillRect(band, 600, 0, 100, 400, false);
    const int y = view->ValueToY(85);
    view->DrawSeries(&surface, {{PlusMinutes(end, -600), 85}, {PlusMinutes(end, -60), 85}}, colour, false, GetParam(),
                     kTop, 300, 0);
    const auto at = [&](int x, int row) { return *surface.GetPixelAddress(x, row); };
    const uint16_t tint = ToRgb565(MixColors(back, colour, 0.1));
    const uint16_t bandTint = ToRgb565(MixColors(band, colour, 0.1));
    const int filled = above ? y - 20 : y + 20, open = above ? y + 20 : y - 20;
    EXPECT_EQ(at(550, filled), tint);
    EXPECT_EQ(at(650, filled), bandTint) << "the day band keeps its shade under the tint";
    EXPECT_EQ(at(550, open), ToRgb565(back));
    EXPECT_EQ(at(650, open), ToRgb565(band));
    EXPECT_EQ(at(300, filled), ToRgb565(back)) << "nothing before the first point";
    EXPECT_EQ(at(550, above ? kTop - 5 : 305), ToRgb565(back)) << "nothing past the fill's limit";
}

INSTANTIATE_TEST_SUITE_P(Modes, SeriesFillTest,
                         ::testing::Values(CTimeView::SeriesFill::kAbove, CTimeView::SeriesFill::kBelow));

TEST_F(TimeLineTest, ResumingReanchorsToNowAtTheNearestKind) {
    Build();
    struct Case {
        int span, shown;
    } cases[] = {{180, 60}, {181, 360}};
    for (const Case& c : cases) {
        Window().Set(CTimeWindow::kCustom, PlusMinutes(Now(), -500), c.span);
        const CZVTime now = Now();
        view->OnResume();
        EXPECT_EQ(Window().GetSpanMinutes(), c.shown) << c.span;
        EXPECT_EQ(Window().GetEnd(), now);
    }
}

TEST_F(TimeLineTest, ZoomingInFromAnHourStopsAtFiveMinutesAndRetracesOnTheWayOut) {
    Build();
    Window().Set(CTimeWindow::kHour, Now(), 0);
    Bar().Refresh();
    Bar().OnChildCommand(CZoomBar::kZoomInId, 0);
    EXPECT_EQ(Window().GetKind(), CTimeWindow::kCustom);
    EXPECT_EQ(Window().GetSpanMinutes(), 5);
    EXPECT_FALSE(CZoomBarTestPeer::ZoomInButton(Bar())->IsEnabled());

    Window().Set(CTimeWindow::kDay, PlusMinutes(Now(), -300), 0);
    Bar().Refresh();
    const CTimeWindow first(Window());
    Bar().OnChildCommand(CZoomBar::kZoomInId, 0);
    Bar().OnChildCommand(CZoomBar::kZoomInId, 0);
    EXPECT_EQ(Window().GetKind(), CTimeWindow::kHour);
    Bar().OnChildCommand(CZoomBar::kZoomOutId, 0);
    Bar().OnChildCommand(CZoomBar::kZoomOutId, 0);
    EXPECT_EQ(Window().GetKind(), first.GetKind());
    EXPECT_EQ(Window().GetEnd(), first.GetEnd());
    EXPECT_TRUE(CZoomBarTestPeer::ZoomInButton(Bar())->IsEnabled());
}

TEST_F(TimeLineTest, ButtonsDoNothingWhileLoading) {
    Build();
    view->SetLoading(true);
    const CTimeWindow before(Window());
    for (int id : {CZoomBar::kZoomInId, CZoomBar::kZoomOutId, CZoomBar::kBackId, CZoomBar::kForwardId})
        Bar().OnChildCommand(id, 0);
    EXPECT_EQ(Window().GetKind(), before.GetKind());
    EXPECT_EQ(Window().GetEnd(), before.GetEnd());
    EXPECT_FALSE(Bar().IsDragging());
}

TEST_F(TimeLineTest, ScrollingForwardTenMinutesBeforeNowMovesTenMinutes) {
    Build();
    const CZVTime end = PlusMinutes(Now(), -10);
    Window().Set(CTimeWindow::kDay, end, 0);
    Bar().OnChildCommand(CZoomBar::kForwardId, 0);
    EXPECT_TRUE(Bar().IsDragging());
    Animate();
    EXPECT_FALSE(Bar().IsDragging());
    EXPECT_EQ(Window().GetEnd(), PlusMinutes(end, 10));
    EXPECT_EQ(Window().GetKind(), CTimeWindow::kDay);
}

TEST_F(TimeLineTest, ScrollingBackMovesAWholeSpan) {
    Build();
    const CZVTime end = Window().GetEnd();
    Bar().OnChildCommand(CZoomBar::kBackId, 0);
    Animate();
    EXPECT_EQ(Window().GetEnd(), PlusMinutes(end, -1440));
}

// A finger that drags the axis rows moves the graph with it: each step shows the graph as it was
// before the drag, moved as far as the bar has moved, and the back colour where it left.
TEST_F(TimeLineTest, EachStepOfADragShowsTheGraphMovedAsFarAsTheBar) {
    Build();
    view->ShowArrivedData();
    harness.Idle();
    const testsupport::Image565 before = harness.Capture();
    const uint16_t back = ToRgb565(view->GetBackColor());
    const int graphBottom = 400 - CTimeView::kBottomMargin - 1;
    Bar().OnLButtonDown(400, 310, platform::MK_LBUTTON);
    // Back in time: the graph ends now and moves no further forward.
    for (int x : {450, 500, 470}) {
        Bar().OnMouseMove(x, 310, platform::MK_LBUTTON);
        harness.Idle();
        const int offset = CZoomBarTestPeer::Offset(Bar());
        ASSERT_EQ(offset, x - 400);
        int wrong = 0;
        for (int y = kTop; y < graphBottom; y += 7)
            for (int column = kLeft; column < 800; ++column) {
                const int from = column - offset;
                wrong += harness.PixelAt(column, y) != (from >= kLeft ? before.At(from, y) : back);
            }
        EXPECT_EQ(wrong, 0) << "moved " << offset;
    }
    Bar().OnLButtonUp(470, 310, 0);
}

TEST_F(TimeLineTest, AxisPressesMovingNineOrFewerPixelsChangeNothing) {
    Build();
    const CZVTime end = Window().GetEnd();
    const int y = 400 - 100 + 10;  // the bar's top row
    Bar().OnLButtonDown(400, y, platform::MK_LBUTTON);
    Bar().OnMouseMove(391, y, platform::MK_LBUTTON);
    Bar().OnLButtonUp(391, y, 0);
    EXPECT_EQ(Window().GetEnd(), end);
    EXPECT_EQ(view->m_timeRanges, 0);
    // Dragging further to the right moves time back, and the release loads it.
    Bar().OnLButtonDown(400, y, platform::MK_LBUTTON);
    Bar().OnMouseMove(500, y, platform::MK_LBUTTON);
    Bar().OnLButtonUp(500, y, 0);
    EXPECT_LT(Window().GetEnd(), end);
    EXPECT_EQ(view->m_timeRanges, 1);
}

TEST_F(TimeLineTest, ADayShowsDaysUnderHourCellsAtLeastFiftyPixelsWide) {
    Build();
    CTimeAxis* hours = CZoomBarTestPeer::FineAxis(Bar());
    ASSERT_NE(hours, nullptr);
    EXPECT_EQ(CTimeAxisTestPeer::Kind(*hours), CTimeWindow::kHour);
    EXPECT_EQ(CTimeAxisTestPeer::Kind(*CZoomBarTestPeer::Axis(Bar())), CTimeWindow::kDay);
    int inner = 0;
    ForEachChild(hours->GetChildren(), [&](CZVWindow* cell) {
        if (cell->GetX() <= 1 || cell->GetRight() >= hours->GetWidth() - 1) return;
        EXPECT_GE(cell->GetWidth(), 50);
        ++inner;
    });
    EXPECT_GE(inner, 5);
}

TEST_F(TimeLineTest, EveryAxisCellShowsAWholeFormOfItsTimeOrNothing) {
    struct Case {
        const char* what;
        int kind;
        bool datedHours;  // some hour cell is wide enough for the date
    };
    const Case cases[] = {
        {"a day: hours in two-hour cells", CTimeWindow::kDay, true},
        {"six hours: hour cells with their date", CTimeWindow::kSixHours, true},
        {"a week: days only", CTimeWindow::kWeek, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bar().SetTimeWindow(Window().GetEnd(), c.kind, 0, true);
        harness.PaintAll();
        bool dated = false;
        for (CTimeAxis* axis : {CZoomBarTestPeer::Axis(Bar()), CZoomBarTestPeer::FineAxis(Bar())}) {
            ASSERT_NE(axis, nullptr);
            ForEachChild(axis->GetChildren(), [&](CZVWindow* cell) {
                const std::string text = cell->GetText().GetAnsi();
                if (text.empty()) return;
                SCOPED_TRACE(text);
                CZVRect inner;
                cell->GetInnerRect(&inner);
                CZVDC dc(cell);
                dc.SetFont(cell->GetFontSize(), 0, 0);
                EXPECT_LE(dc.GetTextSize(text.c_str()).cx - 1, inner.w);
                EXPECT_EQ(text.find("..."), std::string::npos);
                if (CTimeAxisTestPeer::Kind(*axis) == CTimeWindow::kHour && text.find('/') != std::string::npos)
                    dated = true;
            });
        }
        EXPECT_EQ(dated, c.datedHours);
    }
}

// Every label of the axes stands clear of the division lines at its cell's sides: the columns beside
// either line show the cell's face alone. So in the first and last cells, which the window's ends cut
// short, as in every other, for labels centred (dated hours) and labels at the left (short hours,
// minutes), wherever the window's end puts the lines.
TEST_F(TimeLineTest, EveryAxisLabelStandsClearOfTheLinesBesideIt) {
    constexpr int kClearColumns = 3;  // beside each line
    struct Case {
        const char* what;
        int kind;
        int minutesBack;  // the window's end, before now
    };
    const Case cases[] = {
        {"a day ending now", CTimeWindow::kDay, 0},
        {"a day ending 100 minutes back", CTimeWindow::kDay, 100},
        {"six hours ending 10 minutes back", CTimeWindow::kSixHours, 10},
        {"six hours ending 50 minutes back", CTimeWindow::kSixHours, 50},
        {"an hour ending now", CTimeWindow::kHour, 0},
        {"an hour ending 3 minutes back", CTimeWindow::kHour, 3},
    };
    Build();
    const CZVTime now = Window().GetEnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bar().SetTimeWindow(PlusMinutes(now, -c.minutesBack), c.kind, 0, true);
        harness.PaintAll();
        int labels = 0;
        for (CTimeAxis* axis : {CZoomBarTestPeer::Axis(Bar()), CZoomBarTestPeer::FineAxis(Bar())}) {
            ASSERT_NE(axis, nullptr);
            ForEachChild(axis->GetChildren(), [&](CZVWindow* cell) {
                if (cell->GetText().IsEmpty()) return;
                SCOPED_TRACE(cell->GetText().GetAnsi());
                ++labels;
                const uint16_t face = ToRgb565(cell->GetFaceColor());
                const int left = cell->ToRootX(0), top = cell->ToRootY(0), w = cell->GetWidth();
                int marked = 0;
                for (int d = 1; d <= kClearColumns; ++d)
                    for (const int x : {left + d, left + w - 1 - d})
                        for (int y = top + 1; y < top + cell->GetHeight() - 1; ++y)
                            marked += harness.PixelAt(x, y) != face;
                EXPECT_EQ(marked, 0);
            });
        }
        EXPECT_GT(labels, 2);
    }
}

TEST_F(TimeLineTest, AGraphWithoutWidthAndALabelFontOfZeroDrawWithoutFailing) {
    harness.Style().SetStyle(25, 7, 0);
    Build(400, 399);  // gw = 800 - 400 - 399 - 1 = 0
    EXPECT_EQ(view->GetGraphWidth(), 0);
    EXPECT_EQ(view->XToTime(400), Window().GetEnd());
    view->OnLButtonDown(400, 150, platform::MK_LBUTTON);
    view->OnLButtonUp(400, 150, 0);
    Bar().OnLButtonDown(300, 310, platform::MK_LBUTTON);
    Bar().OnMouseMove(200, 310, platform::MK_LBUTTON);
    Bar().OnLButtonUp(200, 310, 0);
    harness.PaintAll();
    EXPECT_EQ(CTimeView::GetLabelFontSize(), 1);
}

// Data that arrives is drawn by the paint step beneath a window that lies over the graph, and the
// pictures a marked stretch is drawn from are the graph's own: letting go of a stretch puts back
// the graph, never what covered it when the data came.
TEST_F(TimeLineTest, ArrivedDataGoesBeneathWhatLiesOverTheGraphAndAStretchPutsBackTheGraph) {
    Build();
    auto& cover = harness.Root().AddChild<CZVLabel>(CZVRect(250, 100, 200, 80), "", kClassDefault);
    cover.SetColors(0x20C020, 0x20C020);
    cover.Show(true, false);
    harness.PaintAll();
    const auto shownIsRepaint = [&](const std::string& step) {
        const testsupport::Image565 shown = harness.Capture();
        harness.PaintAll();
        return testsupport::PresentedIsRepaint(shown, harness.Capture(), step);
    };
    for (CValuePoint& point : view->m_points) point.value = 100 - (point.value - 70);
    view->ShowArrivedData();
    harness.Idle();
    EXPECT_TRUE(shownIsRepaint("timeline_data_beneath_cover"));

    cover.Show(false, false);
    harness.PaintAll();
    // A stretch too short to zoom into: the release puts the plain picture back whole.
    view->OnLButtonDown(300, 150, platform::MK_LBUTTON);
    view->OnMouseMove(303, 150, platform::MK_LBUTTON);
    view->OnLButtonUp(303, 150, 0);
    harness.Idle();
    EXPECT_TRUE(shownIsRepaint("timeline_stretch_after_cover"));
}

TEST_F(TimeLineTest, AScrollOfAWholeGraphWidthIsReported) {
    Build();
    testsupport::AssertCounter asserts;
    view->ScrollGraph(800 - kLeft, 0);
    EXPECT_EQ(asserts.LastSource(), "timeview");
    EXPECT_EQ(asserts.LastLine(), 503);
}

TEST_F(TimeLineTest, AWeekZoomBar) {
    Build();
    Window().Set(CTimeWindow::kWeek, Now(), 0);
    Bar().Refresh();
    view->SetLoading(false);
    harness.PaintAll();
    testsupport::Image565 shot = harness.Capture();
    testsupport::Image565 bar;
    bar.width = 800;
    bar.height = 100;
    bar.pixels.assign(shot.pixels.begin() + 300 * 800, shot.pixels.end());
    EXPECT_TRUE(testsupport::MatchesGolden(bar, "zoombar_week"));
}

}  // namespace
