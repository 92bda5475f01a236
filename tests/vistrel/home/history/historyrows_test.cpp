// A row history whose rows do not fit its graph, scrolled with its bar through the window.
#include "vistrel/home/history/historyrows.h"

#include <gtest/gtest.h>

#include "gfx/zvdc.h"
#include "support/golden.h"
#include "support/widget_harness.h"
#include "vistrel/home/history/historyrows_peer.h"

namespace {

// Twelve rows of 20 pixels, each row's colour the third after the one before, which a graph of 200
// rows shows only part of.
class CStripedRows : public CRowHistoryView {
public:
    static constexpr int kRows = 12;
    static constexpr int kRowHeight = 20;
    static constexpr COLORREF kColours[] = {0x3050D0, 0xD05030, 0x30A050};

    CStripedRows(CZVWindow* parent, CZVRect rect) : CRowHistoryView(parent, rect, nullptr, 60) {}
    // Lays the rows into the scroll image, with a bar to move through it.
    void FillRows() { ScrollRows(kRows * kRowHeight, kRowHeight); }
    void DrawRows(CZVDC* dc, int top, int) override {
        for (int i = 0; i < kRows; ++i)
            dc->FillRect(kColours[i % 3], 0, top + i * kRowHeight, GetLeft() + 1, kRowHeight, false);
    }
};

class RowHistoryScroll : public ::testing::Test {
protected:
    RowHistoryScroll() : harness(800, 300) {
        g_nClockOffsetMinutes = 0;  // the local clock, not a gateway's
        view = &harness.Root().AddChild<CStripedRows>(CZVRect(0, 0, 800, 300));
        view->FillRows();
        view->SetLoading(false);
        harness.PaintAll();
    }

    testsupport::WidgetHarness harness;
    CStripedRows* view = nullptr;
};

// The bar's press pages the rows: the paint step shows the graph scrolled as a whole repaint draws
// it, beneath a pop-up that lies over the graph, which stays in front.
TEST_F(RowHistoryScroll, APagedScrollShowsTheRowsMovedBeneathAPopUp) {
    testsupport::OpenSolidPopUp(harness.Root(), CZVRect(300, 50, 120, 80), 0x20C020);
    harness.PaintAll();
    const uint16_t face = ToRgb565(0x20C020);
    EXPECT_EQ(harness.PixelAt(10, 5), ToRgb565(CStripedRows::kColours[0]));
    // Below the thumb, above the lower arrow: a page down, as far as the rows go.
    harness.Press(784, 160);
    harness.Release(784, 160);
    const int offset = CRowHistoryViewTestPeer::ScrollOffset(*view);
    ASSERT_GT(offset, 0);
    EXPECT_EQ(harness.PixelAt(10, 5), ToRgb565(CStripedRows::kColours[(5 + offset) / CStripedRows::kRowHeight % 3]));
    EXPECT_EQ(harness.PixelAt(360, 90), face) << "the pop-up is drawn over";
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), "history_rows_paged"));
    harness.Root().CloseOverlay();
}

}  // namespace
