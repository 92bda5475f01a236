/*
 * Asks the gateway for a list of controls while the panel is being constructed and turns the
 * answer into child windows of the panel. A panel with no id to ask for stays empty until
 * LoadControls is given a list.
 */
#include "vistrel/pages/gatewaypanel.h"

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/style/setserver.h"
#include "widgets/window/windowhost.h"

CGatewayPanel::CGatewayPanel(CZVWindow* parent, CZVRect rect, int styleClass, int panelId, int argument)
    : CZVWindow(parent, rect, styleClass) {
    SetOpaque(0);
    IPageHost* host = PageHostOf(this);
    CZVServer* server = host ? host->GetServer() : nullptr;
    CWindowHost* windowHost = GetHost();
    // The query goes through the page host's server and the request carries the window host's
    // layout type, so without either one nothing is asked.
    if (panelId == kNoPanel || !server || !windowHost) return;
    CZVMSG request(0, ZVM_LAYOUT_GETPANELQ);
    request.WriteInt(panelId);
    request.WriteInt(argument);
    request.WriteInt(windowHost->GetLayoutType());
    CZVQuery query(*server, true);
    CZVMSG* answer = nullptr;
    if (query.Query(&answer, &request)) LoadControls(answer);
}

void CGatewayPanel::LoadControls(CZVMSG* message) {
    CWindowList built;
    BuildPageControls(message, this, &built, PageScaling::kEachValue, m_fontOverride);
}
