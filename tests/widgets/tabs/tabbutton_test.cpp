// The tab button's own faces: the menu tab's outline, its redraw
// beside the page, the icon's highlight tint and the faces' cache.
#include <gtest/gtest.h>

#include "gfx/bitmapcache.h"
#include "gfx/dibdc.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/golden.h"
#include "support/shadewnd_peer.h"
#include "widgets/lists/textlist.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/tabs/tabcolumn.h"
#include "widgets/tabs/tabstrip.h"
#include "widgets/window/styleclass.h"

// What the tests reach of a tab that no behaviour shows alone: the outline its face is shaded
// from, with the checks on the tab it makes, and the tint of its icon's glow at a step.
struct CTabButtonTestPeer {
    static void BuildEdgePieces(CTabButton& tab, CShadeWnd* builder) { tab.BuildEdgePieces(builder); }
    static std::array<uint8_t, 3> IconHighlightTint(int countdown) { return CTabButton::IconHighlightTint(countdown); }
};

namespace {

using widgettest::ButtonTest;

class TabButtonTest : public ButtonTest {
protected:
    TabButtonTest() {
        harness.Style().SetStyle(kClassMainMenu, 1, 50);  // tab height
        harness.Clock().Advance(200);
    }
    // A column of class-2 tabs, 90 wide, with bevel 6, spacing 4 and corner radius 8.
    CTabColumn* MakeColumn(int tabs) {
        auto* column = new CTabColumn(&root, CZVRect(0, 0, 90, 200), kClassMainMenu, 0x202020);
        root.AddChild(column);
        column->SetSpacing(4);
        column->SetBevel(6);
        column->SetFaceColor(0x9060C0);
        for (int i = 0; i < tabs; ++i) {
            auto* tab = static_cast<CTabButton*>(column->AddTab(CZVString("Tab"), 300 + i));
            tab->SetShape(8, 6, 0);
            tab->SetSpacing(4);
        }
        harness.PaintAll();
        return column;
    }
    static CTabButton* Tab(CTabColumn* column, int index) { return static_cast<CTabButton*>(column->GetTab(index)); }
};

TEST_F(TabButtonTest, EdgePiecesCheckTheirTab) {
    struct Case {
        int margin, radius, ownFace, line;
        bool built;
    } cases[] = {
        {0, 8, 1, 0, true},
        {2, 8, 1, 1101, true},
        {0, 0, 1, 1102, true},
        {0, 8, 0, 1137, false},
    };
    CTabColumn* column = MakeColumn(0);
    for (const Case& c : cases) {
        CTabButton tab(column, CZVRect(0, 0, 80, 50), 1, kClassMainMenu, c.ownFace);
        tab.SetShape(c.radius, 6, c.margin);
        CShadeWnd builder(nullptr, CZVRect(0, 0, 80, 50), 0);
        testsupport::AssertCounter asserts;
        CTabButtonTestPeer::BuildEdgePieces(tab, &builder);
        EXPECT_EQ(asserts.LastLine(), c.line) << c.line;
        if (c.line) {
            EXPECT_EQ(asserts.LastSource(), "tabbutton");
        }
        EXPECT_EQ(CShadeWndTestPeer::ShapeCount(builder) > 0, c.built) << c.line;
        if (c.built) {
            EXPECT_EQ(CShadeWndTestPeer::Depth(builder), 25);
        }
        column->RemoveChild(&tab);
    }
}

TEST_F(TabButtonTest, MenuTabFacesNormalAndPressed) {
    CTabColumn* column = MakeColumn(3);
    column->Select(1, 1);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "menu_tab_faces"));
}

// The screen's drawing context is shared by every paint: the selected tab's caption, drawn at its
// own size, must not leave that size to the list painted after it.
TEST_F(TabButtonTest, ACaptionSizeDoesNotOutliveItsDraw) {
    CTabColumn* column = MakeColumn(2);
    Tab(column, 0)->SetFontSize(13);
    column->Select(0, 1);
    auto* list = new CTextList(&root, CZVRect(100, 0, 150, 120), 0);
    root.AddChild(list);
    list->SetFontSize(20);
    list->AddString("Kitchen", nullptr);
    harness.PaintAll();
    const testsupport::Image565 first = harness.Capture();
    harness.PaintAll();
    EXPECT_EQ(harness.Capture(), first);
}

// Redrawn alone, a tab of the menu's column shows what a whole repaint shows there, the columns
// where it meets the page among them, and nothing beside it.
TEST_F(TabButtonTest, RedrawShowsTheTabAsAWholeRepaintDoes) {
    CTabButton* tab = Tab(MakeColumn(1), 0);
    harness.PaintAll();
    const testsupport::Image565 whole = harness.Capture();
    harness.Screen().FillRect(0x00FF00, 0, 0, 200, 200, false);
    const uint16_t green = harness.PixelAt(0, 0);
    testsupport::AssertCounter asserts;
    tab->Redraw();
    harness.PaintMarked();
    EXPECT_EQ(asserts.Count(), 0);
    const int left = tab->ToRootX(0);
    const int right = tab->ToRootX(tab->GetWidth());
    const int y = tab->ToRootY(tab->GetHeight() / 2);
    for (int x = left; x < right; ++x) EXPECT_EQ(harness.PixelAt(x, y), whole.At(x, y)) << x;
    EXPECT_EQ(harness.PixelAt(right + 1, y), green) << "painted past the tab";
}

// A tab outside the menu's column (a page's row of tabs) is marked and shown as a whole repaint
// shows it, as any window is, with no assertion.
TEST_F(TabButtonTest, RedrawOfATabOutsideTheMenuShowsItAsAWholeRepaintDoes) {
    auto* strip = new CTabStrip(&root, CZVRect(10, 20, 180, 32), kClassTabRow, &root, 0x404040);
    root.AddChild(strip);
    strip->AddTab(CZVString("One"), 301);
    strip->AddTab(CZVString("Two"), 302);
    harness.PaintAll();
    const testsupport::Image565 whole = harness.Capture();
    auto* tab = static_cast<CTabButton*>(strip->GetTab(0));
    harness.Screen().FillRect(0x00FF00, 0, 0, 200, 200, false);
    testsupport::AssertCounter asserts;
    tab->Redraw();
    harness.PaintMarked();
    EXPECT_EQ(asserts.Count(), 0);
    const int y = tab->ToRootY(tab->GetHeight() / 2);
    for (int x = tab->ToRootX(0); x < tab->ToRootX(tab->GetWidth()); ++x)
        EXPECT_EQ(harness.PixelAt(x, y), whole.At(x, y)) << x;
}

TEST(TabButtonTint, TheIconGlowFadesWithTheCountdown) {
    struct Case {
        int countdown;
        std::array<uint8_t, 3> tint;
    } cases[] = {{100, {150, 150, 255}}, {50, {75, 75, 127}}, {0, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(CTabButtonTestPeer::IconHighlightTint(c.countdown), c.tint) << c.countdown;
}

TEST_F(TabButtonTest, OnlyTabsWithACacheKeyShareTheirFacesThroughTheCache) {
    CBitmapCache cache;
    CTabColumn* column = MakeColumn(0);
    CTabButton* first = new CTabButton(column, CZVRect(0, 0, 80, 50), 1, kClassMainMenu, 1);
    CTabButton* second = new CTabButton(column, CZVRect(0, 50, 80, 50), 2, kClassMainMenu, 1);
    for (CTabButton* tab : {first, second}) {
        column->AddChild(tab);
        tab->SetShape(8, 6, 0);
    }
    first->SetFaceColor(0x0000FF);
    second->SetFaceColor(0x00FF00);
    first->RenderFace(false);
    second->RenderFace(false);
    EXPECT_EQ(cache.FindWindowBitmap(0), nullptr);
    ASSERT_NE(first->GetNormalImage(), nullptr);
    ASSERT_NE(second->GetNormalImage(), nullptr);
    EXPECT_NE(first->GetNormalImage(), second->GetNormalImage());
    const int mid = first->GetHeight() / 2;
    EXPECT_NE(*first->GetNormalImage()->GetPixelAddress(40, mid), *second->GetNormalImage()->GetPixelAddress(40, mid));

    static const int key = 0;
    first->SetCacheKey(&key);
    first->RenderFace(true);
    EXPECT_EQ(cache.FindWindowBitmap(reinterpret_cast<uintptr_t>(&key) + 1), first->GetPressedImage());
}

}  // namespace
