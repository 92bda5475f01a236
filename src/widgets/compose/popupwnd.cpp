/*
 * Lays out an overlay panel and turns presses and commands into closing it. AddTitleBar fills the
 * strip that GetClientRect keeps out of the content area, so both depend on the same margin and
 * title height constants. A press outside the panel and the done command both end in the host's
 * CloseOverlay.
 */
#include "widgets/compose/popupwnd.h"

#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kTitleFontSize = 40;

}  // namespace

CPopupWnd::CPopupWnd(CZVWindow* parent, CZVRect rect, int styleClass) : CZVWindow(parent, rect, styleClass) {
    CSetServer* style = CSetServer::Get();
    if (style) SetTextColor(style->GetStyleColor(kClassMainMenu, 1));
    if (parent) TakeParentFace();
}

// A 600 by 400 panel gives x 15, y 75, width 570 and height 310, so the margin of 15 also remains
// below.
void CPopupWnd::GetClientRect(CZVRect* out) {
    *out = CZVRect(kMargin, kMargin + kTitleHeight + kMargin, m_width - 2 * kMargin,
                   m_height - 2 * kMargin - kTitleHeight - kMargin);
}

int CPopupWnd::OnLButtonDown(int x, int y, int keys) {
    if (HitTest(x, y)) {
        CZVWindow::OnLButtonDown(x, y, keys);
        return 1;
    }
    if (CWindowHost* host = GetHost()) host->CloseOverlay();
    return 1;
}

int CPopupWnd::OnCommand(int id) {
    if (id == kCommandPopupDone)
        if (CWindowHost* host = GetHost()) host->CloseOverlay();
    return 1;
}

void CPopupWnd::AddTitleBar(const CZVString& caption, int buttonWidth) {
    CZVRect r(0, 0, m_width, m_height);
    r.Deflate(kMargin, kMargin);
    CZVRect band = r.CutTop(kTitleHeight, 0);
    // The button is cut off first and the label takes the rest: with a 570 wide band and
    // buttonWidth 0, 180 and 390.
    CZV3DButton* done = Add3DButtonDefault(this, band.CutRight(buttonWidth < 1 ? kDefaultButtonWidth : buttonWidth, 0),
                                           kCommandPopupDone, kClassLargeButton, "Done");
    done->SetStyleBit(k3DBaseSurface, true);
    auto* label = &AddChild<CZVLabel>(band, caption, kClassDefault);
    label->SetTextColor(GetTextColor());
    CCaptionFitter fitter(this);
    fitter.AddWindow(label);
    fitter.Apply(kTitleFontSize);
}
