// The irrigation history: which stretches show on the graph, the rows' heights,
// the mode rows of a controller, and the page against built answers: rows that
// scroll, the rain row's colour, long names, zooming within what was loaded
// and stretches that ended before the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/irrigationmessages.h"
#include "gfx/dibdc.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "support/scrollbar_peer.h"
#include "support/timeview_peer.h"
#include "vistrel/home/history/historyrows_peer.h"
#include "vistrel/home/irrigation/irrigation_fixture.h"
#include "vistrel/home/irrigation/irrigationhistory.h"
#include "vistrel/home/irrigation/irrigationhistorypage_peer.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pbase.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/style/setserver.h"
#include "widgets/timeline/zoombar.h"

namespace {

using irrigationtest::Message;
using irrigationtest::PayloadWriter;

// The bars' area takes in column 100 and leaves out column 500. A stretch is cut to it, so 50 to
// 200 becomes 100 columns from 100, and 450 to 600 becomes 50 columns from 450. An empty stretch
// inside, 300 to 300, still gets one column so that it can be seen. One that ends at 100, starts
// at 500 or runs backwards gets none.
TEST(IrrigationHistoryColumns, OnlyStretchesThatShowOnTheGraphGetColumns) {
    struct Case {
        int x1, x2;
        bool shown;
        int x, width;
    };
    // The graph's bars run from column 100 up to 500.
    for (const Case& c : {Case{150, 200, true, 150, 50}, Case{50, 200, true, 100, 100}, Case{450, 600, true, 450, 50},
                          Case{300, 300, true, 300, 1}, Case{20, 60, false, 0, 0}, Case{20, 100, false, 0, 0},
                          Case{500, 520, false, 0, 0}, Case{300, 250, false, 0, 0}}) {
        CStretchColumns columns;
        EXPECT_EQ(StretchColumns(c.x1, c.x2, 100, 500, &columns), c.shown) << c.x1 << ".." << c.x2;
        if (!c.shown) continue;
        EXPECT_EQ(columns.x, c.x) << c.x1;
        EXPECT_EQ(columns.width, c.width) << c.x1;
    }
}

TEST(IrrigationHistoryRows, ZoneRowsShareTheirHeightAtMostTwentyEachAndNoneWithoutZones) {
    struct Case {
        int height, zones, row;
    };
    // The row is the height divided by the zones, capped at 20: 200 over 5 gives 40 and so 20, 200
    // over 20 gives 10, and 10 over 3 is cut down to 3. No zones gives 0 instead of a division by
    // zero. A height below zero passes through, -4 over 2 giving -2.
    for (const Case& c : {Case{200, 0, 0}, Case{200, 5, 20}, Case{200, 20, 10}, Case{10, 3, 3}, Case{-4, 2, -2}})
        EXPECT_EQ(ZoneRowHeight(c.height, c.zones), c.row) << c.height << " / " << c.zones;
}

TEST(IrrigationHistoryRows, EachModeHasItsRowAndOtherModesNone) {
    CZVTime a, b;
    a.Set(2011, 6, 0, 15, 8, 0, 0, 0);
    b.Set(2011, 6, 0, 15, 9, 0, 0, 0);
    CModeTimeline timeline;
    // The mode is the index of its row. Modes 4 and -1 lie outside the rows and are dropped, and
    // mode 2 comes twice, so its row holds both stretches.
    for (int32_t mode : {2, 0, 4, -1, 3, 2}) timeline.intervals.push_back({a, b, mode});
    const CModeRows rows = ModeRows(timeline);
    EXPECT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[1].size(), 0u);
    EXPECT_EQ(rows[2].size(), 2u);
    EXPECT_EQ(rows[3].size(), 1u);
}

// The history page alone in a page area, fed answers of the test's own.
class IrrigationHistoryTest : public irrigationtest::IrrigationTest {
protected:
    struct Zone {
        std::string name;
        std::vector<CTimeRange> ranges;
    };

    IrrigationHistoryTest() {
        ReplaceWithLargerWindow(800, 600);
        area = Keep(new CPageBase(window.get(), window->GetPageArea()));
    }

    // A page whose graph holds `rows` rows of the label font.
    void Open(int rows) {
        // The graph gets one pixel more than the rows need, once the bottom margin and the one
        // pixel that ZonePixel also takes off are gone.
        const int height = CTimeView::kBottomMargin + rows * CTimeView::GetLargeFontSize() + 2;
        history = Keep(new CIrrigationHistoryPage(area, CZVRect(0, 0, area->GetWidth(), height), server));
        // The page asks the sample gateway as it opens. That answer must be in before a test feeds
        // its own, or it would arrive later and replace the test's rows. The assertion here leaves
        // only this helper, which is why the tests call it within ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(SettleUntil([&] {
            return !CTimeViewTestPeer::IsLoading(*history) &&
                   !CIrrigationHistoryPageTestPeer::History(*history).zones.empty();
        }));
    }
    // One controller in the Off mode over the window, and the zones.
    void Answer(const std::vector<Zone>& zones, int controllers = 1) {
        // The order of the writes is the layout the page reads: the count of controllers, for each
        // its name, its count of stretches and their start, end and mode, then the count of zones,
        // for each its name, its count of ranges and their start and end.
        PayloadWriter w;
        w.Int(controllers);
        for (int i = 0; i < controllers; ++i) {
            w.String("Controller").Int(1);
            samplegateway::WriteTime(w, Back(24));
            samplegateway::WriteTime(w, Back(0));
            w.Int(kIrrigationOff);
        }
        w.Int(static_cast<int32_t>(zones.size()));
        for (const Zone& zone : zones) {
            w.String(zone.name).Int(static_cast<int32_t>(zone.ranges.size()));
            for (const CTimeRange& range : zone.ranges) {
                samplegateway::WriteTime(w, range.start);
                samplegateway::WriteTime(w, range.end);
            }
        }
        // Handed straight to the page, so the rows have changed by the time this returns, with
        // nothing to settle.
        history->OnMessage(Message(ZVM_IRRIGATION_GETHISTORYA, w).get());
    }
    // The time `hours` before the window's end.
    CZVTime Back(int hours) { return PlusMinutes(history->GetTimeWindow()->GetEnd(), -60 * hours); }
    // The pixel of the page's column x in the middle of the zone's row, on the screen.
    uint16_t ZonePixel(size_t zone, int x, size_t zones) {
        // Painted first, so that the pixel comes from the latest answer. The row's place is then
        // worked out as the page lays it out: the zones start below the mode rows and share what
        // is left of the graph through ZoneRowHeight.
        window->PaintAll();
        const int r = CTimeView::GetLargeFontSize();
        const int top = kIrrigationModeRows * r;
        const int row =
            ZoneRowHeight(history->GetHeight() - CTimeView::kBottomMargin - 1 - top, static_cast<int>(zones));
        const int y = top + static_cast<int>(zone) * row + row / 2;
        return *window->GetScreen()->GetPixelAddress(history->ToRootX(x), history->ToRootY(y));
    }
    int Requests() { return static_cast<int>(Sent(ZVM_IRRIGATION_GETHISTORYQ).size()); }

    CPageBase* area = nullptr;
    CIrrigationHistoryPage* history = nullptr;
};

TEST_F(IrrigationHistoryTest, RowsBeyondTheGraphScrollWithABarAtTheRight) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    // One controller and six zones: 10 rows, which fit 14 less the mode rows.
    std::vector<Zone> zones(6, Zone{"Roses", {CTimeRange(Back(5), Back(4))}});
    Answer(zones);
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollBar(*history), nullptr);
    EXPECT_EQ(history->GetRightMargin(), 0);
    // Twelve zones and the four mode rows make 16 rows, two more than the 14 the graph was opened
    // with, so the bar has to appear and take its width from the right margin.
    zones.resize(12, zones.front());
    Answer(zones);
    ASSERT_NE(CRowHistoryViewTestPeer::ScrollBar(*history), nullptr);
    EXPECT_EQ(history->GetRightMargin(), CRowHistoryView::kScrollBarWidth);
    ASSERT_NE(CRowHistoryViewTestPeer::ScrollImage(*history), nullptr);
    // The expression rounds up to a multiple of 4. Sixteen rows of a whole font size are one
    // already, so the image is as tall as all its rows together, not as the visible graph.
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollImage(*history)->GetHeight(),
              (16 * CTimeView::GetLargeFontSize() + 3) / 4 * 4);
    EXPECT_EQ(CZVScrollBarTestPeer::Step(*CRowHistoryViewTestPeer::ScrollBar(*history)), CTimeView::GetLargeFontSize());
}

TEST_F(IrrigationHistoryTest, ARainZoneInAnyCaseTakesTheRainColour) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    const std::vector<Zone> zones{{"Roses", {CTimeRange(Back(20), Back(2))}},
                                  {"rAiN", {CTimeRange(Back(20), Back(2))}}};
    Answer(zones);
    // Ten hours back lies inside both zones' stretches, which are the same. The name is thus the
    // one thing that can make the two pixels differ.
    const int x = history->TimeToX(Back(10));
    EXPECT_EQ(ZonePixel(0, x, 2), ToRgb565(CSetServer::CurrentStyleColor(33, 0)));
    EXPECT_EQ(ZonePixel(1, x, 2), ToRgb565(CSetServer::CurrentStyleColor(25, 0)));
}

TEST_F(IrrigationHistoryTest, AStretchThatEndedBeforeTheWindowDrawsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    const COLORREF bar = CSetServer::CurrentStyleColor(33, 0);
    // The window is a day long, so a stretch from 30 to 26 hours back ended two hours before it
    // began. The pixel looked at is just inside the graph's left edge, where a stretch wrongly cut
    // to the window would leave its mark.
    Answer({{"Roses", {CTimeRange(Back(30), Back(26))}}});
    const int x = history->GetLeft() + 2;
    EXPECT_NE(ZonePixel(0, x, 1), ToRgb565(bar));
    // One that runs into the window is drawn from the graph's left edge.
    Answer({{"Roses", {CTimeRange(Back(30), Back(20))}}});
    EXPECT_EQ(ZonePixel(0, x, 1), ToRgb565(bar));
}

TEST_F(IrrigationHistoryTest, WithoutZonesOnlyTheModeRowsAreDrawn) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    Answer({});
    EXPECT_FALSE(CTimeViewTestPeer::IsLoading(*history));
    EXPECT_TRUE(CIrrigationHistoryPageTestPeer::History(*history).zones.empty());
    window->PaintAll();
    // Nothing at all: the label column and the grid only.
    Answer({}, 0);
    window->PaintAll();
    EXPECT_TRUE(CIrrigationHistoryPageTestPeer::History(*history).modes.empty());
}

TEST_F(IrrigationHistoryTest, ALongNameIsShortenedAndLeavesTheGraphItsWidth) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    // Two hundred wide letters would fill the page if the label column grew with the name. The
    // column has to stay under half of the page's width.
    Answer({{std::string(200, 'W'), {CTimeRange(Back(5), Back(4))}}});
    EXPECT_LT(history->GetLeft(), history->GetWidth() / 2);
    EXPECT_GT(history->GetGraphWidth(), history->GetWidth() / 2);
}

TEST_F(IrrigationHistoryTest, ACutAnswerKeepsTheRowsShownAndWorking) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    Answer({{"Roses", {CTimeRange(Back(5), Back(4))}}});
    PayloadWriter w;
    // Three stretches are announced and none follows, so the reading fails within the first
    // controller.
    w.Int(1).String("Controller").Int(3);
    // Moving the window a day back makes the page load again. It must still be loading after the
    // cut answer, and must still hold the zone of the last whole one.
    history->SetTimeRange(Back(48), Back(24), true);
    history->OnMessage(Message(ZVM_IRRIGATION_GETHISTORYA, w).get());
    EXPECT_TRUE(CTimeViewTestPeer::IsLoading(*history));
    ASSERT_EQ(CIrrigationHistoryPageTestPeer::History(*history).zones.size(), 1u);
    EXPECT_EQ(CIrrigationHistoryPageTestPeer::History(*history).zones[0].name, "Roses");
}

TEST_F(IrrigationHistoryTest, ZoomingInsideTheLoadedStretchAsksNothingAndGoingBackAsksOnce) {
    ASSERT_NO_FATAL_FAILURE(Open(14));
    // Opening has already sent a request, so the later counts are compared with this one, not with
    // zero.
    const int asked = Requests();
    EXPECT_EQ(Sent(ZVM_IRRIGATION_GETHISTORYQ).back().front(), -1);
    CZoomBar* bar = history->GetZoomBar();
    ASSERT_NE(bar, nullptr);
    bar->OnChildCommand(CZoomBar::kZoomInId, 0);
    // Settled before counting, so that a request caused by the zoom would have gone out by then.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(history->GetTimeWindow()->GetKind(), CTimeWindow::kSixHours);
    EXPECT_EQ(Requests(), asked);
    EXPECT_FALSE(CTimeViewTestPeer::IsLoading(*history));
    bar->OnChildCommand(CZoomBar::kZoomOutId, 0);
    // Read after zooming out and before going back: the step is a whole day window, 24 * 60
    // minutes, and the newly loaded stretch must end exactly that much earlier.
    const CZVTime end = history->GetTimeWindow()->GetEnd();
    bar->OnChildCommand(CZoomBar::kBackId, 0);
    ASSERT_TRUE(SettleUntil([&] { return Requests() == asked + 1; }));
    EXPECT_EQ(history->GetLoadedEnd(), PlusMinutes(end, -24 * 60));
}

}  // namespace
