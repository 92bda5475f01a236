// The text list: its rows, its background and the three looks of the
// selected row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/golden.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/textlist.h"
#include "widgets/striped_art.h"
#include "widgets/style/setserver.h"

namespace {

using widgettest::ListTest;

TEST(TextItemTest, KeepsAtMostTheGivenLengthAndNothingForANullTextOrALengthBelowOne) {
    struct Case {
        const char* text;
        int length;
        std::string expected;
    };
    // A length of 3 cuts "Kitchen" to "Kit", while 40 for the two letters of "Hi" stops at the end
    // of the text.
    const Case cases[] = {
        {"Kitchen", 7, "Kitchen"}, {"Kitchen", 3, "Kit"}, {"Kitchen", 0, ""},
        {"Kitchen", -4, ""},       {nullptr, 5, ""},      {"Hi", 40, "Hi"},
    };
    for (const Case& c : cases) {
        CTextItem row(0, c.text, c.length, nullptr);
        // A null text is replaced in the failure message, since a null char pointer must not be
        // streamed.
        EXPECT_EQ(std::string(row.GetText().GetAnsi()), c.expected) << (c.text ? c.text : "null") << " " << c.length;
    }
    // The length given at construction does not bind later texts: this row began with 3 characters
    // and then holds all 8 of "new text".
    CTextItem row(0, "old", 3, nullptr);
    row.SetText("new text");
    EXPECT_EQ(std::string(row.GetText().GetAnsi()), "new text");
}

TEST_F(ListTest, TextListAddsRowsInOrderWithTheirData) {
    int data = 0;
    CTextItem* first = list->AddString("Porch", &data);
    // The row is built with index 7, but the list numbers it by its place, so it reads 1 below.
    list->AddItem(std::make_unique<CTextItem>(7, "Garage", 6, nullptr));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(first->m_index, 0);
    EXPECT_EQ(list->GetItemAt(1)->m_index, 1);
    EXPECT_EQ(list->GetItemData(0), &data);
    EXPECT_EQ(list->TextAt(1), "Garage");
}

TEST_F(ListTest, TextListSelectionLooksRight) {
    list->AddRows(6);
    list->SelectIndex(1, false);
    auto* shaded = new widgettest::TextList(page, CZVRect(215, 30, 100, 150), 43);
    shaded->SetShadedSelection(1);
    shaded->AddRows(6);
    shaded->SelectIndex(2, false);
    harness.PaintAll();
    const uint16_t flat = list->SelectedFill();
    // The flat fill is the yardstick: the left list must match it. The pixel at x 290 lies in the
    // second list, which spans 215 to 314, and must differ both from that fill and from the plain
    // background.
    EXPECT_EQ(harness.PixelAt(150, RowY(1)), flat);
    EXPECT_NE(harness.PixelAt(290, RowY(2)), flat);  // shaded, not flat
    EXPECT_NE(harness.PixelAt(290, RowY(2)), ToRgb565(shaded->GetBackColor()));
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "text_list_selection"));
}

TEST_F(ListTest, ASkinnedTextListLooksRight) {
    // The art is installed before the skin flag goes on and removed after the flag goes off, so
    // skins are not switched on without art to draw them.
    harness.Style().SetArt(std::make_unique<widgettest::StripedArt>());
    SetStyleFlag(kStyleSkins, true);
    list->SetShadedSelection(1);
    list->AddRows(6);
    list->SelectIndex(2, false);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "text_list_skinned"));
    SetStyleFlag(kStyleSkins, false);
    harness.Style().SetArt(nullptr);
}

}  // namespace
