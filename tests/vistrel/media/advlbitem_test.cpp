// The list row with inline buttons: where the buttons sit, which touch
// presses one, what a release sends and that the row looks as before.
#include "vistrel/rows/advlbitem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gfx/fontserver.h"
#include "gfx/gdicache.h"
#include "support/command_sink.h"
#include "support/golden.h"
#include "support/png_image.h"
#include "support/shell_fixture.h"
#include "support/widget_harness.h"
#include "widgets/buttons/zvchkbutton.h"

namespace {

constexpr int kWidth = 72;
const CZVRect kRow(0, 0, 500, 40);

std::unique_ptr<CAdvLBItem> RowOfFive(CZV3DButton* look) {
    auto row = std::make_unique<CAdvLBItem>(0, "Pool Dimmer", 11, nullptr);
    const char* captions[] = {"100%", "75%", "50%", "25%", "Off"};
    for (int i = 0; i < 5; ++i) row->AddSubItem(kWidth, 1010 + i, captions[i], look);
    return row;
}

TEST(AdvLBItemTest, ButtonsLineUpLeftwardsFromTheRowsRightEdge) {
    auto row = RowOfFive(nullptr);
    struct Span {
        int left, right;
    };
    const Span expected[] = {{428, 499}, {356, 427}, {284, 355}, {212, 283}, {140, 211}};
    for (int i = 0; i < 5; ++i) {
        int left = 0, right = 0;
        row->GetSubItemSpan(kRow, i, &left, &right);
        EXPECT_EQ(left, expected[i].left) << i;
        EXPECT_EQ(right, expected[i].right) << i;
    }
}

class AdvLBListTest : public ::testing::Test {
protected:
    AdvLBListTest() {
        fonts.EnumerateFonts();
        recorder = new widgettest::CommandSink(&harness.Root(), CZVRect(0, 0, 520, 100));
        list = new CTextList(recorder, CZVRect(5, 5, 510, 90), kNoCommand);
        list->SetUniformRowHeight(true);
        list->SetRowHeight(40);
        list->SetSelectedRowHeight(40);
        recorder->AddChild(list);
        look = std::make_unique<CZVCheckButton>(list, CZVRect(0, 2, kWidth, 36), kNoCommand, 16);
        look->SetBackColor(list->GetBackColor());
        first = static_cast<CAdvLBItem*>(AddRow(RowOfFive(look.get())));
        auto second = std::make_unique<CAdvLBItem>(1, "Spa Light", 9, nullptr);
        second->AddSubItem(180, 1001, "On", look.get());
        second->AddSubItem(180, 1000, "Off", look.get());
        AddRow(std::move(second));
        first->SelectSubItem(1);
        list->SelectIndex(0, false);
        harness.PaintAll();
    }
    CListItem* AddRow(std::unique_ptr<CAdvLBItem> row) {
        CAdvLBItem* added = row.get();
        list->AddItem(std::move(row));
        return added;
    }
    // Root x and y of a point of the first row.
    int RowX(int x) { return list->ToRootX(list->GetBevel() + x); }
    int RowY() {
        CZVRect r;
        list->GetItemRectAt(&r, 0);
        return list->ToRootY(r.y + r.h / 2);
    }

    vistreltest::ShellEnvironment environment;  // the pinned font
    CFontServer fonts;
    CGdiCache gdi;
    testsupport::WidgetHarness harness{520, 100};
    widgettest::CommandSink* recorder;  // keeps the commands the list sends
    CTextList* list;
    std::unique_ptr<CZVCheckButton> look;
    CAdvLBItem* first;
};

TEST_F(AdvLBListTest, ARowOfButtonsLooksRight) {
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "advlbitem_row"));
}

// A window redrawn in place is painted on a surface that stands at the window's place on the screen,
// whose origin is not the screen's: every row's buttons and name land where a paint of the whole
// tree puts them.
TEST_F(AdvLBListTest, TheListRedrawnInPlaceShowsAsAWholePaintDrawsIt) {
    const testsupport::Image565 whole = harness.Capture();
    harness.Screen().FillRect(0x00FF00, 0, 0, 520, 100, false);
    list->Redraw();
    harness.PaintMarked();
    EXPECT_EQ(testsupport::Cropped(harness.Capture(), 5, 5, 510, 90).pixels,
              testsupport::Cropped(whole, 5, 5, 510, 90).pixels);
}

TEST_F(AdvLBListTest, SelectSubItemMarksOneAndOutOfRangeClearsAll) {
    // The chosen button is drawn pushed in.
    const auto shownWith = [&](int k) {
        first->SelectSubItem(k);
        harness.PaintAll();
        return harness.Capture().pixels;
    };
    const auto none = shownWith(-1);
    EXPECT_EQ(shownWith(5), none);
    const auto second = shownWith(1);
    const auto third = shownWith(2);
    EXPECT_NE(second, none);
    EXPECT_NE(third, none);
    EXPECT_NE(third, second);
}

TEST_F(AdvLBListTest, ATouchOnABorderPressesNoButton) {
    CZVRect r;
    list->GetItemRectAt(&r, 0);
    int left = 0, right = 0;
    first->GetSubItemSpan(r, 1, &left, &right);
    const testsupport::Image565 before = harness.Capture();
    for (int x : {left, right, right + 1}) EXPECT_EQ(first->OnLButtonDown(r, 18, x), 0) << x;
    // No button is drawn pressed.
    harness.PaintAll();
    EXPECT_EQ(harness.Capture().pixels, before.pixels);
}

TEST_F(AdvLBListTest, AReleaseOnTheButtonSendsItsIdAndOffItNothingAndTheRowLooksAsBefore) {
    CZVRect r;
    list->GetItemRectAt(&r, 0);
    int left = 0, right = 0;
    first->GetSubItemSpan(r, 3, &left, &right);
    const testsupport::Image565 before = harness.Capture();

    harness.Press(RowX((left + right) / 2), RowY());
    EXPECT_NE(harness.Capture().pixels, before.pixels);  // drawn pressed
    harness.Release(RowX((left + right) / 2), RowY());
    EXPECT_EQ(recorder->commands, std::vector<int>{1013});
    EXPECT_EQ(harness.Capture().pixels, before.pixels);

    harness.Press(RowX((left + right) / 2), RowY());
    harness.Release(RowX(left - 30), RowY());
    EXPECT_EQ(recorder->commands, std::vector<int>{1013});  // a cancelled press sends nothing
    EXPECT_EQ(harness.Capture().pixels, before.pixels);
}

}  // namespace
