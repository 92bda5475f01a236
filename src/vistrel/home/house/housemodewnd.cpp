/*
 * Shows the house mode as a line of text. The request sent at the start and the gateway's own
 * announcements both end in OnMessage, which has the page host turn the mode number into a name.
 */
#include "vistrel/home/house/housemodewnd.h"

#include "vistrel/home/house/housemode.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kStatusTextColour = 0xFFFFFF;

}  // namespace

CHouseModeWnd::CHouseModeWnd(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVLabel(parent, rect, "", kClassPage), CSocketSink(server) {
    if (parent) SetBackColor(parent->GetFaceColor());
    SetTextColor(kStatusTextColour);
    server.RegisterSink(this);
    AskHouseMode(server, GetId());
}

CHouseModeWnd::~CHouseModeWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CHouseModeWnd::OnHeardAgain() {
    if (CZVServer* server = GetServer()) AskHouseMode(*server, GetId());
}

void CHouseModeWnd::OnMessage(CZVMSG* message) {
    int32_t mode = 0, blink = 0;
    if (!ReadHouseMode(*this, message, &mode, &blink)) return;
    const IPageHost* host = PageHostOf(this);
    CZVString text;
    // With no page host there is no list of names, and the line reads "House is in Error Mode".
    text.Format("House is in %s Mode", host ? host->GetHouseModes().GetName(mode).GetAnsi() : "Error");
    SetText(text, RepaintsNow(this));
}
