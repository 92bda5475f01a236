// The list's in-place edit: a text field over the selected row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/window_search.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/listwnd.h"
#include "widgets/text/zvedit.h"

namespace {

using widgettest::CommandPage;
using widgettest::TextList;

constexpr int kEditDone = 77;
constexpr int kChangeStep = -1;

class ListEditTest : public widgettest::ListTest {
protected:
    ListEditTest() {
        list->AddRows(5);
        list->SetSelectedRowHeight(24);
        list->SelectIndex(1, false);
        harness.PaintAll();
    }
    void Type(int vk, int ch) {
        harness.Native().QueueKey(vk, ch);
        harness.PumpEvents();
    }
    int Count(int id) const {
        int n = 0;
        for (const auto& c : page->commands) n += c.id == id;
        return n;
    }
    std::string EditText() {
        CZVString text = list->GetEditText();
        return text.GetAnsi();
    }
    // The text field laid over the row while the edit is open, or null.
    CZVEdit* EditBox() { return testsupport::ChildOf<CZVEdit>(list); }
    // Root y in the middle of the selected row 1 (24 pixels tall).
    static int EditY() { return kListY + 3 + 18 + 12; }
};

TEST_F(ListEditTest, WithoutASelectionNothingOpens) {
    list->SelectIndex(-1, false);
    EXPECT_EQ(list->BeginEdit("Row 1", kEditDone), 0);
    EXPECT_EQ(EditBox(), nullptr);
}

TEST_F(ListEditTest, AConfirmedEditTellsTheParentAfterTheNextIdleStep) {
    ASSERT_EQ(list->BeginEdit("Row 1", kEditDone), 1);
    CZVEdit* box = EditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(root.GetFocusWindow(), box) << "the box edits";
    EXPECT_EQ(box->GetY(), 3 + 18);
    Type('P', 'P');
    Type('A', 'a');
    Type(platform::VK_RETURN, 13);
    // Each edit step reaches the page as -1; the commit stays in the list.
    EXPECT_EQ(Count(kChangeStep), 2);
    EXPECT_EQ(Count(CListWnd::kEditCommitCommand), 0);
    EXPECT_EQ(Count(kEditDone), 0);
    harness.Idle();
    ASSERT_EQ(Count(kEditDone), 1);
    EXPECT_EQ(EditText(), "Pa");
    EXPECT_EQ(page->commands.back().selected, 1);
    EXPECT_EQ(EditBox(), nullptr);
    EXPECT_EQ(root.GetFocusWindow(), nullptr);
    harness.Idle();
    EXPECT_EQ(Count(kEditDone), 1);
}

TEST_F(ListEditTest, AnEscapedEditCommitsNothingAndClosesWithItsOwnTextOnTheNextPress) {
    list->BeginEdit("Row 1", kEditDone);
    Type('X', 'x');
    Type(platform::VK_ESCAPE, 27);
    harness.RunFor(50);
    EXPECT_EQ(Count(kEditDone), 0);
    ASSERT_NE(EditBox(), nullptr);
    EXPECT_NE(root.GetFocusWindow(), EditBox()) << "the box no longer edits";
    // A press on another row only closes the edit.
    harness.Tap(50, RowY(3));
    EXPECT_EQ(Count(kEditDone), 1);
    EXPECT_EQ(EditText(), "Row 1");
    EXPECT_EQ(EditBox(), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
}

TEST_F(ListEditTest, APressInTheBoxMovesTheCaretAndAPressOutsideEndsTheEdit) {
    list->BeginEdit("Row 1", kEditDone);
    harness.Tap(kListX + 6, EditY());
    EXPECT_EQ(Count(kEditDone), 0);
    // The caret went to the start, the selection with it: the letter goes in before the text.
    Type('N', 'N');
    harness.Tap(50, RowY(4) + 6);
    EXPECT_EQ(Count(kEditDone), 1);
    EXPECT_EQ(EditText(), "NRow 1");
    EXPECT_EQ(EditBox(), nullptr);
}

// The user's touch on a button beside the list ends the edit and presses the button: it is not
// lost to the edit.
TEST_F(ListEditTest, APressBesideTheListEndsTheEditAndReachesWhatItTouched) {
    constexpr int kBeside = 88;
    Add3DButtonDefault(page, CZVRect(240, 60, 70, 40), kBeside, kClassMediumButton, "Add");
    list->BeginEdit("Row 1", kEditDone);
    Type('N', 'N');
    harness.Clock().Advance(1000);
    harness.Tap(275, 80);
    EXPECT_EQ(Count(kEditDone), 1);
    EXPECT_EQ(EditText(), "N");
    EXPECT_EQ(EditBox(), nullptr);
    EXPECT_EQ(Count(kBeside), 1);
}

TEST_F(ListEditTest, AnEditOpenedDuringAPressLeavesNoDragBehind) {
    harness.Press(50, RowY(3));
    list->BeginEdit("Row 1", kEditDone);
    harness.Release(50, RowY(3));
    EXPECT_FALSE(list->IsDragging());
    harness.RunFor(600);
    EXPECT_EQ(Plays(harness.Style().GetSound("click1.wav")), 0);
}

// The row under the edit goes while the field has the keyboard.
TEST_F(ListEditTest, RemovingTheEditedRowClosesTheEditWithoutACommand) {
    const std::vector<std::function<void(TextList*)>> removals = {
        [](TextList* l) { l->RemoveItem(l->GetItemAt(1)); },
        [](TextList* l) { l->RemoveItemAt(1); },
        [](TextList* l) { l->RemoveAll(true); },
    };
    for (size_t i = 0; i < removals.size(); ++i) {
        list->RemoveAll(false);
        list->AddRows(5);
        list->SelectIndex(1, false);
        page->commands.clear();
        list->BeginEdit("Row 1", kEditDone);
        Type('Q', 'q');
        removals[i](list);
        EXPECT_EQ(EditBox(), nullptr) << i;
        EXPECT_EQ(root.GetFocusWindow(), nullptr) << i;
        Type(platform::VK_RETURN, 13);
        harness.RunFor(30);
        EXPECT_EQ(Count(kEditDone), 0) << i;
        // Nothing is left of the removed box for a next edit to end.
        list->AddRows(2);
        list->SelectIndex(1, false);
        ASSERT_EQ(list->BeginEdit("Row 1", kEditDone), 1) << i;
        EXPECT_EQ(root.GetFocusWindow(), EditBox()) << i;
    }
}

TEST_F(ListEditTest, ThePageMayRemoveTheEditedRowWhileTheFieldTypes) {
    list->BeginEdit("Row 1", kEditDone);
    page->onCommand = [this](int id) {
        if (id == kChangeStep) list->RemoveItem(list->GetSelected());
    };
    Type('Z', 'z');
    EXPECT_EQ(EditBox(), nullptr);
    EXPECT_EQ(list->GetCount(), 4);
    Type('Z', 'z');
    harness.RunFor(30);
    EXPECT_EQ(Count(kEditDone), 0);
}

TEST_F(ListEditTest, ThePageMayDeleteTheListWhenTheEditEnds) {
    list->BeginEdit("Row 1", kEditDone);
    page->onCommand = [this](int id) {
        if (id == kEditDone) {
            delete list;
            page->list = list = nullptr;
        }
    };
    Type('Z', 'z');
    Type(platform::VK_RETURN, 13);
    harness.Idle();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(root.GetFocusWindow(), nullptr);
    harness.RunFor(30);
}

TEST_F(ListEditTest, ARowInEditLooksRight) {
    list->SetTextColor(0x303030);
    list->BeginEdit("Kitchen lights", kEditDone);
    Type(platform::VK_RIGHT, 0);
    for (int i = 0; i < 4; ++i) Type(platform::VK_LEFT, 0);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "list_row_in_edit"));
}

}  // namespace
