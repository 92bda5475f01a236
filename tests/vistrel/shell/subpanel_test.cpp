// The looks the pool pages' panels share, on the 240-pixel-high test screen.
#include "vistrel/shell/subpanel.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/colour.h"
#include "support/page_fixture.h"
#include "support/zvbutton_peer.h"
#include "vistrel/shell/pbase.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"

namespace {

// SetUp connects first, then places a page over the window's page area and paints it once, so a
// test adds its panels to a parent that is already shown. The page pointer is null until SetUp has
// run.
class SubPanelTest : public vistreltest::PageTest {
protected:
    void SetUp() override {
        Connect();
        page = Place(new CPageBase(window.get(), window->GetPageArea()));
        window->PaintAll();
    }

    CPageBase* page = nullptr;
};

TEST_F(SubPanelTest, CaptionPanelsStandOutFromTheirParentWithADarkCaption) {
    CRRegion probe(page, CZVRect(0, 0, 10, 10), 6);
    // The probe, a region nobody recoloured, supplies the default face. With the page in that same
    // colour a panel would vanish into it, so its face must come out as the page's scaled by 0.9.
    page->SetFaceColor(probe.GetFaceColor());  // a panel of the parent's face
    for (const int centred : {0, 1}) {
        CRRegion* panel = CSubPanel::CreateCaptionPanel(page, CZVRect(10, 10, 300, 120), "Heat", centred);
        EXPECT_EQ(panel->GetParent(), page);
        EXPECT_EQ(panel->GetFaceColor(), ScaleColor(0.9, page->GetFaceColor()));
        EXPECT_EQ(panel->GetCornerRadius(), 8);
        EXPECT_EQ(panel->GetBevel(), 8);
        // The assertion ends the test here if the caption is missing, before the cast below relies
        // on the single child being a label.
        ASSERT_EQ(panel->GetChildren().GetCount(), 1);
        auto* caption = static_cast<CZVLabel*>(panel->GetChildren().GetHead());
        EXPECT_EQ(std::string(caption->GetText().GetAnsi()), "Heat");
        EXPECT_EQ(caption->GetTextColor(), ScaleColor(0.25, panel->GetFaceColor()));
        EXPECT_EQ(caption->GetFontSize(), 18);
        EXPECT_EQ(caption->GetWidth(), 200) << "at most 200 pixels wide";
        EXPECT_EQ(caption->GetHeight(), 20);
        CZVRect area;
        panel->GetClientRect(&area);
        // A centred caption splits the height left over beside its 20 pixels: in a client area 100
        // high it would start 40 below the top. Otherwise it sits at the top.
        EXPECT_EQ(caption->GetY(), centred ? area.y + (area.h - 20) / 2 : area.y);
    }
    page->SetFaceColor(0x102030);  // another face stays the panel's own
    EXPECT_EQ(CSubPanel::CreateCaptionPanel(page, CZVRect(0, 0, 100, 60), "", false)->GetFaceColor(),
              probe.GetFaceColor());
}

TEST_F(SubPanelTest, PanelButtonsHighlightsAndRepeatButtons) {
    // A font size of 0 leaves the choice to CreatePanelButton, which takes 18 for this text and
    // rectangle; the 14 passed further down is kept as given.
    CZVLabel* automatic = CSubPanel::CreatePanelButton(page, CZVRect(0, 0, 80, 40), "Spa Light", 0);
    EXPECT_EQ(automatic->GetFontSize(), 18);
    EXPECT_EQ(automatic->GetBevelType(), 1);
    EXPECT_TRUE(automatic->HasFlag(kFlagWrap));
    EXPECT_EQ(automatic->GetTextFormat(), 18);
    EXPECT_EQ(automatic->GetStyleClass(), page->GetStyleClass());
    EXPECT_EQ(CSubPanel::CreatePanelButton(page, CZVRect(0, 0, 80, 40), "x", 14)->GetFontSize(), 14);

    auto* button = new CZV3DButton(page, CZVRect(0, 0, 60, 40), 7, 17);
    page->AddChild(button);
    CSubPanel::SetButtonHighlight(button, true, false);
    EXPECT_EQ(button->GetFaceColor(), CSetServer::Get()->GetSelectionColor());
    CSubPanel::SetButtonHighlight(button, false, true);
    // With the highlight off the button takes the page's face again, not a colour remembered from
    // before.
    EXPECT_EQ(button->GetFaceColor(), page->GetFaceColor());

    CSubPanel::SetupRepeatButton(button, 30, 31);
    EXPECT_EQ(button->GetShadeDepth(), 75);
    EXPECT_EQ(CZVButtonTestPeer::RepeatInterval(*button), 250);
}

}  // namespace
