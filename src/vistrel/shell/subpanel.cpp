/*
 * Builds and restyles the looks that panels share, touching only the widgets passed in and reading
 * the shared style. The two creators add a child to the given parent, size its text by the
 * screen's height and hand back a pointer to that child; the other two change a button that exists
 * already. A caption panel and an unlit button read the parent's face at the time of the call, so
 * the parent needs its colour first.
 */
#include "vistrel/shell/subpanel.h"

#include <algorithm>

#include "gfx/colour.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/screenlayout.h"

namespace {

constexpr int kRaisedBevelType = 1;
constexpr int kCaptionMaxWidth = 200;
constexpr int kRepeatShadeDepth = 75;

}  // namespace

CZVLabel* CSubPanel::CreatePanelButton(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize) {
    auto& label = parent->AddChild<CZVLabel>(rect, text, parent->GetStyleClass());
    label.SetBevelType(kRaisedBevelType);
    // The text is wrapped at the size it shows in.
    label.SetFontSize(fontSize ? fontSize : PickByScreenHeight(*parent, kSmallScreen, 18, 20));
    label.SetFlag(kFlagWrap, true);
    label.SetTextFormat(kTextCentred);
    return &label;
}

CRRegion* CSubPanel::CreateCaptionPanel(CZVWindow* parent, CZVRect rect, const CZVString& caption, bool centreCaption) {
    auto* panel = &parent->AddChild<CRRegion>(rect, kClassPanel);
    const int rounding = PickByScreenHeight(*parent, kSmallScreen, 8, 10);
    panel->SetCornerRadius(rounding);
    panel->SetBevel(rounding);
    // Only an exact match of the two faces is darkened, to nine tenths of the parent's; a panel
    // whose class gives it another face keeps that one.
    if (panel->GetFaceColor() == parent->GetFaceColor()) panel->SetFaceColor(ScaleColor(0.9, parent->GetFaceColor()));
    CZVRect area, inside;
    panel->GetClientRect(&area);
    // The caption starts where the panel's contents do, inside its rounded border.
    panel->GetContentRect(&inside);
    const int height = std::min(area.h, PickByScreenHeight(*parent, kSmallScreen, 20, 30));
    // In an area 100 high, a caption of 30 starts 35 below the area's top. The min above keeps the
    // difference from going negative in a low panel.
    const int top = centreCaption ? area.y + (area.h - height) / 2 : area.y;
    // An inside width of 350 gives a label of 200, and a negative one, left by a border wider than
    // the panel, gives 0.
    auto& label = panel->AddChild<CZVLabel>(CZVRect(inside.x, top, std::clamp(inside.w, 0, kCaptionMaxWidth), height),
                                            caption, kClassPanel);
    // Taken after the face was settled above, so the text is a shade of the colour the panel ends
    // up with.
    label.SetTextColor(ScaleColor(0.25, panel->GetFaceColor()));
    label.SetTextFormat(kTextLeftCentred);
    label.SetFontSize(PickByScreenHeight(*parent, kSmallScreen, 18, 24));
    return panel;
}

void CSubPanel::SetButtonHighlight(CZVWindow* button, bool highlighted, bool redraw) {
    CSetServer* style = CSetServer::Get();
    CZVWindow* parent = button->GetParent();
    // Without a style, a highlighted button falls through to the parent's face; without a parent
    // too, it keeps the colour it has.
    if (highlighted && style)
        button->SetFaceColor(style->GetSelectionColor());
    else if (parent)
        button->SetFaceColor(parent->GetFaceColor());
    if (redraw) button->Redraw();
}

void CSubPanel::SetupRepeatButton(CZV3DButton* button, int pressId, int cancelId) {
    button->SetAutoRepeat(1);
    button->SetPressIds(pressId, cancelId);
    button->SetRepeatTiming(250, 10, 500, 1500);
    button->MakeRound();
    button->SetShadeDepth(kRepeatShadeDepth);
}
