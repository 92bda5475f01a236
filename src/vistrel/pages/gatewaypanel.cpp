#include "vistrel/pages/gatewaypanel.h"

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"

// ---- CGatewayPanel

CGatewayPanel::CGatewayPanel(CZVWindow* parent, CZVRect rect, int styleClass, int panelId, int argument)
    : CZVWindow(parent, rect, styleClass) {
    SetOpaque(0);
    IPageHost* host = PageHostOf(this);
    CZVServer* server = host ? host->GetServer() : nullptr;
    if (panelId == kNoPanel || !server) return;
    CZVMSG request(0, ZVM_LAYOUT_GETPANELQ);
    request.WriteInt(panelId);
    request.WriteInt(argument);
    request.WriteInt(host->GetRoot().GetLayoutType());
    CZVQuery query(*server, 1);
    CZVMSG* answer = nullptr;
    if (query.Query(&answer, &request)) LoadControls(answer);
}

void CGatewayPanel::LoadControls(CZVMSG* message) {
    CWindowList built;
    BuildPageControls(message, this, &built, PageScaling::kEachValue, m_fontOverride);
}

// ---- CEntryPanel

CEntryPanel::CEntryPanel(CZVWindow* parent, CZVRect rect, int styleClass, int titleHeight, int gap, int fontSize)
    : CZVWindow(parent, rect, styleClass) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int width = GetWidth();
    const int height = GetHeight();
    auto* band = &AddChild<CRRegion>(CZVRect(0, 0, width, titleHeight), kClassGroupPanel);
    CZVRect content;
    band->GetContentRect(&content);
    m_title = AddLabel(band, content, "", fontSize);
    CZV3DButton* keys[12];
    BuildKeypad(this, CZVRect(0, titleHeight + gap - 1, width + 1, height - titleHeight - gap + 2), gap, fontSize,
                kKeySound, 3, keys, 0, kClassLargeButton);
}

void CEntryPanel::SetTitle(const CZVString& text, int redraw) { m_title->SetText(text, nullptr, redraw); }
