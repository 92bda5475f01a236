/*
 * Lays out the live view of one thermostat and feeds its widgets from gateway messages. The
 * constructor fits dial, options and bottom strip to the height, registers as a sink and
 * subscribes, while the status itself is first asked for at the first paint or a new connection.
 * Whatever prompts the request, the answer ends in OnStatus, which parses it into the zone model
 * and then updates the widgets from there. The dial and the strip's widgets may not exist, so
 * their pointers are tested before use.
 */
#include "vistrel/home/climate/hvaczonemainpage.h"

#include <algorithm>

#include "core/messages/climatemessages.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/hvachistorygraph.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/tabletsettings.h"
#include "widgets/lists/maskrecords.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kInset = 4;
constexpr int kGap = 2;
constexpr const char* kConnectingText = "Connecting to Thermostat...";

}  // namespace

CHvacZoneMainPage::CHvacZoneMainPage(CZVWindow* parent, CZVRect rect, CZVServer& server, CThermostatZone& zone)
    : CZVWindow(parent, rect, kClassPanel), CSocketSink(server), m_zone(zone) {
    CZVRect inner;
    GetClientRect(&inner);
    inner = CZVRect(inner.x + kInset, inner.y + kInset, inner.w - 2 * kInset, inner.h - 2 * kInset);
    // The options keep their tab row and a strip below it: the bottom strip goes first where there
    // is no room for it, then the dial gives up height. Where that leaves the dial too low to show
    // its panels whole, the dial becomes a tab of the options, which take the whole page.
    const int leastOptions = CHvacOptionFrame::LeastHeight();
    // With font 16 and bevel 2 the strip is 52; at m_height 400 the dial gets (400 - 52 - 2) / 2 =
    // 173. If inner.h is 392, the options have 392 - 173 - 4 - 56 = 159 left. Should they need
    // 180, the strip goes and they get 215, and the dial keeps its 173.
    int strip = 3 * GetFontSize() + 2 * GetBevel();
    int dialHeight = (m_height - strip - kGap) / 2;
    // Captures by reference, so each test below sees the strip and dial heights as last changed.
    const auto optionsRoom = [&] { return inner.h - dialHeight - 2 * kGap - (strip > 0 ? strip + 2 * kGap : 0); };
    if (optionsRoom() < leastOptions) strip = 0;
    if (optionsRoom() < leastOptions) dialHeight = std::max(inner.h - 2 * kGap - leastOptions, 0);
    const bool dialInOptions = dialHeight < CThermostatDial::kLeastHeight;
    if (dialInOptions) {
        const int below = strip > 0 ? strip + 2 * kGap : 0;
        m_options =
            &AddChild<CHvacOptionFrame>(CZVRect(inner.x, inner.y, inner.w, inner.h - below), kClassPanel, zone, true);
    } else {
        const CZVRect dial(inner.x, inner.y, inner.w, dialHeight);
        m_dial = &AddChild<CThermostatDial>(dial, zone);
        // The options start 4 below the dial and, where there is a strip, end 4 above it, which is
        // what optionsRoom() subtracts.
        m_options = &AddChild<CHvacOptionFrame>(CZVRect(inner.x, dial.y + dial.h + kGap + kGap, inner.w, optionsRoom()),
                                                kClassPanel, zone);
    }
    if (strip > 0) AddBottomStrip(CZVRect(inner.x, inner.y + inner.h - strip, inner.w, strip));

    server.RegisterSink(this);
    Subscribe();
}

void CHvacZoneMainPage::AddBottomStrip(CZVRect strip) {
    const int captionHeight = GetFontSize() * 12 / 10;
    // The right part takes the remainder, so rounding loses no pixel: a width of 200 splits into
    // 133 and 67.
    const int leftWidth = strip.w * 2 / 3;
    const CZVRect left(strip.x, strip.y, leftWidth, strip.h);
    const CZVRect right(strip.x + leftWidth, strip.y, strip.w - leftWidth, strip.h);
    AddLabel(this, CZVRect(left.x, left.y, left.w, captionHeight), "Equipment Status", GetFontSize())
        ->SetTextFormat(kTextLeftCentred);
    m_equipment =
        &AddChild<CEquipmentPanel>(CZVRect(left.x, left.y + captionHeight, left.w, strip.h - captionHeight), m_zone);
    AddLabel(this, CZVRect(right.x, right.y, right.w, captionHeight), "Outside Temperature", GetFontSize())
        ->SetTextFormat(kTextLeftCentred);
    m_outside = &AddChild<CThermostatModeButton>(
        CZVRect(right.x, right.y + captionHeight, right.w, strip.h - captionHeight), "", 0);
}

CHvacZoneMainPage::~CHvacZoneMainPage() {
    CZVServer* server = GetServer();
    if (!server) return;
    // The payload carries the same sink id that Subscribe sent, which names the subscription to
    // end.
    CZVMSG leave(0, ZVM_HVAC_UNSUBSCRIBE);
    leave.WriteInt(GetId());
    server->Send(&leave);
    server->UnregisterSink(this);
}

void CHvacZoneMainPage::Subscribe() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG subscribe(0, ZVM_HVAC_SUBSCRIBEQ);
    subscribe.WriteInt(GetId());
    server->Send(&subscribe);
}

void CHvacZoneMainPage::AskStatus() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_HVAC_GETTHERMOSTATQ);
    ask.WriteInt(m_zone.GetZoneId());
    server->Send(&ask);
}

void CHvacZoneMainPage::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    // Only the first paint asks; later requests come from connects, change notices and
    // OnHeardAgain.
    if (m_asked) return;
    m_asked = true;
    AskStatus();
}

void CHvacZoneMainPage::OnConnect(bool connected) {
    if (!connected) return;
    Subscribe();
    AskStatus();
}

void CHvacZoneMainPage::OnHeardAgain() { AskStatus(); }

void CHvacZoneMainPage::OnMessage(CZVMSG* message) {
    if (!message) return;
    message->ResetPosition();
    // The change notice is only a prompt: its payload is not read, and the new values arrive with
    // the answer to AskStatus.
    if (message->GetId() == ZVM_HVAC_ZONECHANGED)
        AskStatus();
    else if (message->GetId() == ZVM_HVAC_GETTHERMOSTATA)
        OnStatus(message);
}

void CHvacZoneMainPage::OnStatus(CZVMSG* message) {
    // A status that does not parse leaves the widgets, m_hasStatus and the connecting box as they
    // were.
    if (!m_zone.ParseStatus(message)) return;
    // Covered or not, the widgets take it: a repaint the screen cannot show now is made once it can.
    const bool redraw = IsShown();
    if (m_equipment) m_equipment->Update(m_zone, redraw);
    if (m_dial) m_dial->UpdateFromZone(m_zone);
    m_options->Update(redraw);
    if (m_outside) ShowOutsideTemperature(redraw);
    m_hasStatus = true;
    ShowConnecting();
}

void CHvacZoneMainPage::ShowOutsideTemperature(bool redraw) {
    const int outside = m_zone.GetStatus().outsideTemperature;
    // Either of the two no-value marks blanks the text, so neither is shown as a temperature.
    const bool none = outside == kNoClimateValue || outside == kNoClimateByte;
    m_outside->CZVWindow::SetText(none ? CZVString("") : FormatTemperature(outside), false);
    if (redraw) m_outside->Redraw();
}

// Runs after each parsed status, so the box comes down with the first one whose mode is no longer
// kModeNotReady.
void CHvacZoneMainPage::ShowConnecting() {
    if (CPageBase* page = dynamic_cast<CPageBase*>(GetPage()))
        page->SetStatus(m_zone.GetStatus().systemMode == kModeNotReady, true, kConnectingText, kConnectingColour);
}
