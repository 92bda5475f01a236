// The month calendar and the day note: where the days of a month go, the arrows across a year,
// the month that follows the clock past midnight, the marked days, the square pad, the note
// stored on closing, the stored space, and the note that must load before the pen draws.
#include "vistrel/media/calendar/monthcalendar.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "core/messages/mediamessages.h"
#include "gfx/colour.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/media/calendar.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/presented_frame.h"
#include "support/window_search.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/media/calendar_fixture.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"

namespace {

using mediatest::InfoPanelTest;
using mediatest::NotedColor;
using mediatest::PadOf;
using mediatest::ReadStoredNote;
using mediatest::StoredNote;
using samplegateway::Bytes;
using samplegateway::PayloadReader;

TEST(MonthLayout, DaysFallIntoTheirWeekdayColumns) {
    struct Case {
        int year, month;
        int days, firstColumn, rows;
    };
    for (const Case& c : {Case{2011, 5, 31, 0, 7},     // 1 May 2011, a Sunday, starts in column 0
                          Case{2011, 10, 31, 6, 8},    // 1 October 2011, a Saturday: six weeks
                          Case{2015, 2, 28, 0, 6},     // four whole weeks
                          Case{2012, 2, 29, 3, 7},     // a leap February from a Wednesday
                          Case{2011, 6, 30, 3, 7}}) {  // the sample house's month
        const CMonthLayout layout = LayoutMonth(c.year, c.month);
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(layout.days, c.days);
        EXPECT_EQ(layout.firstColumn, c.firstColumn);
        EXPECT_EQ(layout.Rows(), c.rows);
        EXPECT_EQ(layout.ColumnOf(1), c.firstColumn);
        EXPECT_EQ(layout.WeekOf(c.days), c.rows - 3);
    }
}

TEST(DayViewSquare, TheLargestSquareCentredInTheWindow) {
    EXPECT_EQ(CDayView::SquareIn(800, 480), CZVRect(160, 0, 480, 480));
    EXPECT_EQ(CDayView::SquareIn(480, 800), CZVRect(0, 160, 480, 480));
    EXPECT_EQ(CDayView::SquareIn(1024, 768), CZVRect(128, 0, 768, 768));
}

class Calendar : public InfoPanelTest {
protected:
    CMonthCalendarCtl* MakeCalendar() {
        CZVWindow* panel = Panel(kCalendarPanel);
        auto* calendar = testsupport::ChildOf<CMonthCalendarCtl>(panel);
        EXPECT_NE(calendar, nullptr);
        return calendar;
    }
    // The time that the last month request asked for.
    CZVTime LastMonthAsked() {
        const std::vector<Bytes> asked = Requests(ZVM_CALENDAR_GETMONTHQ);
        if (asked.empty()) return CZVTime();
        PayloadReader in(asked.back());
        return samplegateway::ReadTime(in).value_or(CZVTime());
    }
    // The answer to a month request.
    static void Answer(CMonthCalendarCtl* calendar, int year, int month, uint32_t mask) {
        CZVMSG answer(0, ZVM_CALENDAR_GETMONTHA);
        CZVTime time;
        time.Set(year, month, 0, 1, 0, 0, 0, 0);
        time.Normalize();
        answer.WriteTime(time);
        answer.WriteInt(static_cast<int32_t>(mask));
        answer.ResetPosition();
        calendar->OnMessage(&answer);
    }
    static COLORREF Marked() { return NotedColor(); }
    static COLORREF Today() { return CSetServer::Get()->GetSelectionColor(); }
    // The day's button shows neither today's colour nor a note's.
    static bool ShowsPlain(CMonthCalendarCtl& calendar, int day) {
        const std::optional<COLORREF> face = mediatest::DayFace(calendar, day);
        return face && *face != Today() && *face != Marked();
    }
    // The month and year the title shows.
    static std::string TitleOf(CMonthCalendarCtl* calendar) {
        const std::vector<CZVLabel*> labels = testsupport::FindWindows<CZVLabel>(calendar);
        return labels.empty() ? std::string() : labels.front()->GetText().GetAnsi();
    }
};

TEST_F(Calendar, ShowsTheHouseMonthWithItsNotesMarked) {
    CMonthCalendarCtl* calendar = MakeCalendar();
    // The first paint builds the month and asks for the arrows' icons.
    PictureOf(calendar);
    ASSERT_TRUE(SettleUntil([&] { return mediatest::ShowsNotedDays(*calendar); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TitleOf(calendar), "June 2011");
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(calendar), "vistrel_calendar_month"));
    // The 3rd, 14th and 15th have notes; the 15th is today.
    for (int day = 1; day <= 30; ++day) {
        if (day == 15 || day == 3 || day == 14) {
            EXPECT_EQ(mediatest::DayFace(*calendar, day), day == 15 ? Today() : Marked()) << "day " << day;
        } else {
            EXPECT_TRUE(ShowsPlain(*calendar, day)) << "day " << day;
        }
    }
}

TEST_F(Calendar, AMaskMarksItsDaysAndAnotherMonthsAnswerChangesNothing) {
    CMonthCalendarCtl* calendar = MakeCalendar();
    ASSERT_TRUE(Settle());
    PictureOf(calendar);
    Answer(calendar, 2011, 6, 0x00000005);
    EXPECT_EQ(mediatest::DayFace(*calendar, 1), Marked());
    EXPECT_TRUE(ShowsPlain(*calendar, 2));
    EXPECT_EQ(mediatest::DayFace(*calendar, 3), Marked());
    Answer(calendar, 2011, 7, 0xFFFF);
    Answer(calendar, 2012, 6, 0xFFFF);
    PictureOf(calendar);
    EXPECT_EQ(mediatest::DayFace(*calendar, 1), Marked());
    EXPECT_TRUE(ShowsPlain(*calendar, 2));
    EXPECT_EQ(mediatest::DayFace(*calendar, 3), Marked());
    EXPECT_TRUE(ShowsPlain(*calendar, 5));
}

TEST_F(Calendar, BackFromJanuaryIsDecemberOfTheYearBefore) {
    CMonthCalendarCtl* calendar = MakeCalendar();
    ASSERT_TRUE(Settle());
    PictureOf(calendar);
    ASSERT_EQ(TitleOf(calendar), "June 2011");
    for (int i = 0; i < 5; ++i) calendar->OnCommand(CMonthCalendarCtl::kPreviousMonth);
    ASSERT_EQ(TitleOf(calendar), "January 2011");
    calendar->OnCommand(CMonthCalendarCtl::kPreviousMonth);
    EXPECT_EQ(TitleOf(calendar), "December 2010");
    // Another month than the current one shows no day as today.
    PictureOf(calendar);
    EXPECT_TRUE(ShowsPlain(*calendar, 15));
    const CZVTime asked = LastMonthAsked();
    EXPECT_EQ(asked.GetYear(), 2010);
    EXPECT_EQ(asked.GetMonth(), 12);
    EXPECT_EQ(asked.GetDay(), 1);
    // Forward again: the next year's January.
    calendar->OnCommand(CMonthCalendarCtl::kNextMonth);
    EXPECT_EQ(TitleOf(calendar), "January 2011");
}

// Turning the month slides it in, presenting frames of its own: with a pop-up open over the
// calendar the slide does not run over it, and the pass's paint step shows the new month as a whole
// repaint draws it, the pop-up over it.
TEST_F(Calendar, AMonthTurnedUnderAPopUpShowsAtThePaintStepWithoutASlide) {
    CMonthCalendarCtl* calendar = MakeCalendar();
    ASSERT_TRUE(Settle());
    PictureOf(calendar);
    auto popUp = std::make_unique<CZVWindow>(window.get(), CZVRect(0, 0, 200, 120), 0);
    popUp->SetColors(0x208020, 0x208020);
    window->ShowOverlay(std::move(popUp), CZVRect(0, 0, window->GetWidth(), window->GetHeight()), 400, 240, false);
    ASSERT_TRUE(Settle());
    window->PaintAll();
    testsupport::PresentLog log(*largerScreen);
    calendar->OnCommand(CMonthCalendarCtl::kNextMonth);
    EXPECT_TRUE(log.Frames().empty()) << "the slide ran over the pop-up";
    window->PaintAndPresent();
    EXPECT_EQ(TitleOf(calendar), "July 2011");
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(*largerScreen),
                                                vistreltest::RepaintedOffScreen(*window), "the month turned"));
    window->CloseOverlay();
}

TEST_F(Calendar, TheFirstPaintAfterMidnightOfTheMonthsLastDayShowsTheNextMonth) {
    clock.SetLocalTime({.year = 2011, .month = 6, .day = 30, .hour = 23, .minute = 59, .second = 50});
    CZVTime now;
    now.SetNow(1);
    CMonthCalendarCtl* calendar = MakeCalendar();
    ASSERT_TRUE(Settle());
    PictureOf(calendar);
    ASSERT_EQ(TitleOf(calendar), "June 2011");
    ASSERT_EQ(mediatest::DayFace(*calendar, now.GetDay()), Today());
    const size_t asked = Requests(ZVM_CALENDAR_GETMONTHQ).size();
    clock.Advance(20000);
    CZVTime later;
    later.SetNow(1);
    PictureOf(calendar);
    EXPECT_EQ(TitleOf(calendar), "July 2011");
    EXPECT_EQ(mediatest::DayFace(*calendar, later.GetDay()), Today());
    ASSERT_EQ(Requests(ZVM_CALENDAR_GETMONTHQ).size(), asked + 1);
    EXPECT_EQ(LastMonthAsked().GetMonth(), later.GetMonth());
}

class DayView : public InfoPanelTest {
protected:
    static CZV3DButton* ClearButton(CDayView* view) { return testsupport::WindowCaptioned<CZV3DButton>(view, "Clear"); }
    CDayView* Open(int day, int answered = 1) {
        if (!answered)
            gateway.On(ZVM_CALENDAR_GETDAYQ,
                       [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
        CZVTime date;
        date.Set(2011, 6, 0, day, 0, 0, 0, 0);
        date.Normalize();
        auto made = std::make_unique<CDayView>(window.get(), CDayView::SquareIn(800, 480), server, date);
        CDayView* view = made.get();
        const CZVRect panel(0, 0, window->GetWidth(), window->GetHeight());
        window->ShowOverlay(std::move(made), panel, 400, 240, false);
        if (answered) {
            EXPECT_TRUE(SettleUntil([&] { return view->IsLoaded(); }));
        }
        return view;
    }
    void Close() {
        window->CloseOverlay();
        EXPECT_TRUE(Settle());
    }
    // A stroke in the view's coordinates, as a finger draws it.
    static void Draw(CDayView* view, std::initializer_list<ZVPoint> points) {
        const ZVPoint* last = nullptr;
        for (const ZVPoint& p : points) {
            const int x = view->ToRootX(p.x), y = view->ToRootY(p.y);
            if (!last)
                view->OnLButtonDown(x, y, platform::MK_LBUTTON);
            else
                view->OnMouseMove(x, y, platform::MK_LBUTTON);
            last = &p;
        }
        if (last) view->OnLButtonUp(view->ToRootX(last->x), view->ToRootY(last->y), 0);
    }
    std::vector<Bytes> Stored() { return Requests(ZVM_CALENDAR_CLOSEDAY); }
};

TEST_F(DayView, ShowsTheStoredNote) {
    CDayView* view = Open(3);
    EXPECT_TRUE(ClearButton(view)->IsEnabled());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(view), "vistrel_calendar_day"));
    Close();
    EXPECT_TRUE(Stored().empty());
}

TEST_F(DayView, ClearThenDoneStoresAnEmptyNote) {
    CDayView* view = Open(14);
    view->OnCommand(CDayView::kClear);
    // The pad shows nothing but its face.
    const testsupport::Image565 cleared = PictureOf(view);
    const CZVRect pad = PadOf(*view);
    EXPECT_EQ(testsupport::CountColour(cleared, pad, cleared.At(pad.x + pad.w / 2, pad.y + pad.h / 2)), pad.w * pad.h);
    view->OnCommand(CDayView::kDone);
    ASSERT_TRUE(Settle());
    const std::vector<Bytes> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    StoredNote note;
    ASSERT_TRUE(ReadStoredNote(stored[0], &note));
    EXPECT_EQ(note.day.GetDay(), 14);
    EXPECT_EQ(note.strokes.GetCount(), 0);
}

TEST_F(DayView, ADrawnStrokeIsStoredInTheSharedSpace) {
    CDayView* view = Open(20);
    const CZVRect area = PadOf(*view);
    Draw(view, {{area.x, area.y}, {area.x + area.w / 2, area.y + area.h / 2}, {area.x + area.w - 1, area.y}});
    Close();
    const std::vector<Bytes> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    StoredNote note;
    ASSERT_TRUE(ReadStoredNote(stored[0], &note));
    EXPECT_EQ(note.day.GetDay(), 20);
    ASSERT_EQ(note.strokes.GetCount(), 1);
    const CPLine* line = note.strokes.GetAt(0);
    // The release repeats the last point.
    ASSERT_EQ(line->GetCount(), 4);
    EXPECT_EQ(line->GetX(0), 0);
    EXPECT_EQ(line->GetY(0), 0);
    EXPECT_EQ(line->GetX(1), 1000);
    EXPECT_EQ(line->GetY(1), 1000);
    EXPECT_EQ(line->GetX(2), (area.w - 1) * 2000 / area.w);
}

// The ink shows as the finger lays it: after every pass the presented frame is what a whole repaint
// draws, the dot of the finger that just went down included.
TEST_F(DayView, TheInkShowsAsARepaintDrawsItWhileTheFingerDraws) {
    CDayView* view = Open(20);
    const CZVRect area = PadOf(*view);
    window->PaintAll();
    const testsupport::Image565 blank = testsupport::PresentedFrame(*largerScreen);
    const struct {
        const char* step;
        int message;
        int x, y;
    } touches[] = {
        {"a finger down", platform::kWmLButtonDown, 20, 20},
        {"moved down", platform::kWmMouseMove, 60, 90},
        {"moved up again", platform::kWmMouseMove, 130, 30},
        {"lifted", platform::kWmLButtonUp, 130, 30},
    };
    for (const auto& t : touches) {
        const int x = view->ToRootX(area.x + t.x), y = view->ToRootY(area.y + t.y);
        if (t.message == platform::kWmLButtonDown)
            view->OnLButtonDown(x, y, platform::MK_LBUTTON);
        else if (t.message == platform::kWmMouseMove)
            view->OnMouseMove(x, y, platform::MK_LBUTTON);
        else
            view->OnLButtonUp(x, y, 0);
        window->PaintAndPresent();
        const testsupport::Image565 shown = testsupport::PresentedFrame(*largerScreen);
        EXPECT_FALSE(shown == blank) << t.step << ": no ink shows";
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, vistreltest::RepaintedOffScreen(*window), t.step));
    }
}

TEST_F(DayView, PointsGoToTheStoredSpaceAndBack) {
    CDayView* view = Open(20);
    const CZVRect area = PadOf(*view);
    struct Case {
        int stored;
        int x, y;  // window
    };
    for (const Case& c : {Case{0, area.x, area.y}, Case{1000, area.x + area.w / 2, area.y + area.h / 2},
                          Case{2000, area.x + area.w, area.y + area.h},
                          // Beyond the space: at the area's edge, never outside it.
                          Case{2500, area.x + area.w, area.y + area.h}, Case{65535, area.x + area.w, area.y + area.h},
                          Case{-5, area.x, area.y}}) {
        const ZVPoint p = view->FromStored(c.stored, c.stored);
        EXPECT_EQ(p.x, c.x) << c.stored;
        EXPECT_EQ(p.y, c.y) << c.stored;
    }
    // A round trip is off by at most the stored units of one pixel, and one more.
    const int acrossPixel = 2000 / area.w + 1, downPixel = 2000 / area.h + 1;
    for (int stored : {0, 250, 999, 1500, 1999}) {
        const ZVPoint p = view->FromStored(stored, stored);
        const ZVPoint back = view->ToStored(p.x, p.y);
        EXPECT_NEAR(back.x, stored, acrossPixel);
        EXPECT_NEAR(back.y, stored, downPixel);
    }
}

TEST_F(DayView, ALateAnswerNeverReplacesWhatWasDrawn) {
    CDayView* view = Open(15);
    const CZVRect area = PadOf(*view);
    Draw(view, {{area.x + 10, area.y + 10}, {area.x + 50, area.y + 60}});
    CZVMSG late(0, ZVM_CALENDAR_GETDAYA);
    late.WriteInt(0);
    late.ResetPosition();
    view->OnMessage(&late);
    // The house's two strokes of the 15th and the one drawn are stored.
    Close();
    const std::vector<Bytes> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    StoredNote note;
    ASSERT_TRUE(ReadStoredNote(stored[0], &note));
    EXPECT_EQ(note.strokes.GetCount(), 3);
}

TEST_F(DayView, ThePenWaitsForTheNoteAndANoteThatNeverComesIsLeftAlone) {
    CDayView* view = Open(3, 0);
    EXPECT_FALSE(ClearButton(view)->IsEnabled());
    const CZVRect area = PadOf(*view);
    Draw(view, {{area.x + 10, area.y + 10}, {area.x + 50, area.y + 60}});  // the pen waits
    clock.Advance(CDayView::kAnswerWait);
    view->OnIdle(false);
    EXPECT_FALSE(ClearButton(view)->IsEnabled());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(view), "vistrel_calendar_day_unloaded"));
    view->OnCommand(CDayView::kClear);
    Draw(view, {{area.x + 10, area.y + 10}, {area.x + 50, area.y + 60}});
    Close();
    EXPECT_TRUE(Stored().empty());  // neither the pen nor Clear changed a note
}

}  // namespace
