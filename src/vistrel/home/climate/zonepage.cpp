/*
 * Shows one climate zone as a tabbed page, with a main tab for live status, an optional history
 * graph and a tab for each schedule program. SetZoneModel rebuilds the tabs from the zone's
 * programs and ShowTab replaces the single content child, so only the current tab's window exists.
 * The main tab registers with the server, asks for status at its first paint and passes each
 * answer through the shared zone object to the dial, options and lamps. The zone must outlive the
 * content, which holds a reference to it.
 */
#include "vistrel/home/climate/zonepage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/messages/climatemessages.h"
#include "gfx/speed.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/hvachistory.h"
#include "vistrel/home/climate/hvacschedule.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/tabletsettings.h"
#include "widgets/lists/maskrecords.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"

namespace {

constexpr int kInset = 4;
constexpr int kGap = 2;
constexpr const char* kConnectingText = "Connecting to Thermostat...";

// Without the main window there are no house modes: every program reads "All".
class CNoHouseModes : public IHouseModeNames {
public:
    int GetCount() const override { return 0; }
    CZVString GetName(int) const override { return ""; }
};

// Null when the window does not sit in a CPageBase, so callers test it before use.
CPageBase* EnclosingPage(CZVWindow* window) { return dynamic_cast<CPageBase*>(window->GetPage()); }

// The tablet settings' choice; without them the schedule tabs are offered.
bool ScheduleTabsHidden(CZVWindow* page) {
    IPageHost* host = PageHostOf(page);
    return host && (host->GetTabletSettings().GetFlags() & kTabletNoClimateScheduleTabs);
}

}  // namespace

// ---- the lamp

namespace {

// Lightness of a colour, 0..255, weighted as the eye sees the three parts.
int Lightness(COLORREF colour) {
    // The weights add up to 1000, so white gives 255; pure green gives 587 * 255 / 1000 = 149 and
    // pure blue only 29.
    return (299 * ColorRed(colour) + 587 * ColorGreen(colour) + 114 * ColorBlue(colour)) / 1000;
}

// Text reads on a face when the two differ this much in lightness.
constexpr int kReadableLightness = 64;

}  // namespace

// A check button used as an indicator: it has no command of its own and is locked, and its checked
// colour is the lamp's. Owners light it with SetCheck or, for the outside temperature, just set
// its text.
CThermostatModeButton::CThermostatModeButton(CZVWindow* parent, CZVRect rect, const CZVString& caption, COLORREF lamp)
    : CZVCheckButton(parent, rect, kNoCommand, kClassSmallButton) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVWindow::SetText(caption, nullptr, 0);
    SetCheckedColor(lamp);
    // Half the panel's level, but at least 2: a style value of 6 gives 3, while 3 gives 1 and is
    // lifted to 2.
    const int raised = CSetServer::CurrentStyle(kClassPanel, 5) / 2;
    SetRaisedLevel(raised > 1 ? raised : 2);
    SetBevel(0);
    SetFontSize(CSetServer::CurrentStyle(kClassPanel, 7));
    if (CSetServer* style = CSetServer::Get()) SetTextColor(style->GetStyleColor(kClassPanel, 1));
    SetLocked(1);
}

// Keeps the styled colour where it stands out from the lit lamp, and otherwise takes black or
// white, whichever is further away. White text (255) on a lamp of lightness 200 differs by only
// 55, less than 64, so it turns black; on a lamp of 149 it differs by 106 and stays.
COLORREF CThermostatModeButton::GetPressedTextColor() {
    const COLORREF styled = CZVCheckButton::GetPressedTextColor();
    const int lamp = Lightness(GetCheckedColor());
    if (std::abs(Lightness(styled) - lamp) >= kReadableLightness) return styled;
    return lamp >= 128 ? 0x000000 : 0xFFFFFF;
}

// ---- the equipment lamps

CEquipmentPanel::CEquipmentPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CZVWindow(parent, rect, kClassPanel) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    zone.HasHeat();  // the capabilities below are the loaded ones
    struct Lamp {
        bool present;
        const char* caption;
        COLORREF colour;
        CThermostatModeButton** slot;
    };
    // Placed from the right edge leftwards, so the first entry present ends up rightmost. The
    // slots of absent lamps are not written, and Update skips them.
    const Lamp lamps[] = {
        {(zone.GetCapabilities() & kZoneSync) != 0, "Sync", kSyncColour, &m_sync},
        {zone.HasFan() != 0, "Fan", kFanColour, &m_fan},
        {zone.HasHeat() != 0, "Heat", kHeatColour, &m_heat},
        {zone.HasCool() != 0, "Cool", kCoolColour, &m_cool},
    };
    const int count =
        static_cast<int>(std::count_if(std::begin(lamps), std::end(lamps), [](const Lamp& l) { return l.present; }));
    // Without this the share below would divide by zero.
    if (count == 0) return;
    // The remainder is left free at the left: three lamps in a width of 100 get 33 each, at 67, 34
    // and 1.
    const int share = rect.w / count;
    int right = rect.w;
    for (const Lamp& lamp : lamps) {
        if (!lamp.present) continue;
        auto* button =
            &AddChild<CThermostatModeButton>(CZVRect(right - share, 0, share, rect.h), lamp.caption, lamp.colour);
        *lamp.slot = button;
        right -= share;
    }
}

void CEquipmentPanel::Update(const CThermostatZone& zone, int redraw) {
    const CZoneStatus& s = zone.GetStatus();
    const std::pair<CThermostatModeButton*, int> states[] = {
        {m_heat, s.heatActive}, {m_cool, s.coolActive}, {m_fan, s.fanActive}, {m_sync, s.syncState == 0}};
    for (const auto& [lamp, on] : states)
        if (lamp) lamp->SetCheck(on != 0, 0, redraw);
}

// ---- the main page

CHvacZoneMainPage::CHvacZoneMainPage(CZVWindow* parent, CZVRect rect, CZVServer& server, CThermostatZone& zone)
    : CZVWindow(parent, rect, kClassPanel), CSocketSink(server), m_zone(zone) {
    CZVRect inner;
    GetClientRect(&inner);
    inner = CZVRect(inner.x + kInset, inner.y + kInset, inner.w - 2 * kInset, inner.h - 2 * kInset);
    // Room for a caption line and a lamp below it: with font size 20 and bevel 2 the strip is 64
    // high, of which the caption takes 24.
    const int strip = 3 * GetFontSize() + 2 * GetBevel();
    const int dialHeight = (m_height - strip - kGap) / 2;
    const CZVRect dial(inner.x, inner.y, inner.w, dialHeight);
    const int bottomTop = inner.y + inner.h - strip;
    // The options fill what lies between dial and strip, with two gaps on either side, so they
    // absorb any rounding in dialHeight.
    const int optionsTop = dial.y + dial.h + kGap + kGap;
    const CZVRect options(inner.x, optionsTop, inner.w, bottomTop - kGap - kGap - optionsTop);
    m_dial = &AddChild<CThermostatDial>(dial, zone);
    m_options = &AddChild<CHvacOptionFrame>(options, kClassPanel, zone);

    const int captionHeight = GetFontSize() * 12 / 10;
    const int leftWidth = inner.w * 2 / 3;
    const CZVRect left(inner.x, bottomTop, leftWidth, strip);
    const CZVRect right(inner.x + leftWidth, bottomTop, inner.w - leftWidth, strip);
    AddLabel(this, CZVRect(left.x, left.y, left.w, captionHeight), "Equipment Status", GetFontSize())
        ->SetTextFormat(kTextLeftCentred);
    m_equipment =
        &AddChild<CEquipmentPanel>(CZVRect(left.x, left.y + captionHeight, left.w, strip - captionHeight), zone);
    AddLabel(this, CZVRect(right.x, right.y, right.w, captionHeight), "Outside Temperature", GetFontSize())
        ->SetTextFormat(kTextLeftCentred);
    m_outside = &AddChild<CThermostatModeButton>(
        CZVRect(right.x, right.y + captionHeight, right.w, strip - captionHeight), "", 0);

    // Registered before subscribing, so that the sink is in place when the first message comes
    // back.
    server.RegisterSink(this);
    Subscribe();
}

CHvacZoneMainPage::~CHvacZoneMainPage() {
    CZVServer* server = GetServer();
    if (!server) return;
    // The subscription is withdrawn while the server is still known, then the sink is removed so
    // that no message reaches a destroyed window.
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
    // The window's id goes in as the message's first argument and the zone's in the payload. The
    // answer is not awaited here: it arrives in OnMessage.
    CZVMSG ask(GetId(), ZVM_HVAC_GETTHERMOSTATQ);
    ask.WriteInt(m_zone.GetZoneId());
    server->Send(&ask);
}

void CHvacZoneMainPage::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    // Asked once, at the first paint; later requests come from the gateway's change messages.
    if (m_asked) return;
    m_asked = true;
    AskStatus();
}

void CHvacZoneMainPage::OnConnect(int connected) {
    // The subscription from the constructor was sent on an earlier connection, so it is sent anew
    // on each connect.
    if (connected) Subscribe();
}

void CHvacZoneMainPage::OnMessage(CZVMSG* message) {
    if (!message) return;
    // The position may have been moved by an earlier reader of the same message, and the readers
    // below expect to start at the beginning.
    message->ResetPosition();
    // The change message is not read for a zone id: whatever changed, this page asks for its own
    // zone, and ParseStatus drops answers for others.
    if (message->GetId() == ZVM_HVAC_ZONECHANGED)
        AskStatus();
    else if (message->GetId() == ZVM_HVAC_GETTHERMOSTATA)
        OnStatus(message);
}

void CHvacZoneMainPage::OnStatus(CZVMSG* message) {
    if (!m_zone.ParseStatus(message)) return;
    // While input is blocked the zone still takes the new values, but the controls are left alone
    // and m_hasStatus is not set. The connecting notice is updated either way, only without a
    // redraw.
    const int blocked = CMainWndBase::InputBlockedFor(this);
    if (!blocked) {
        const int redraw = IsShown();
        m_equipment->Update(m_zone, redraw);
        m_dial->UpdateFromZone(m_zone);
        m_options->Update(redraw);
        const int outside = m_zone.GetStatus().outsideTemperature;
        // Either marker means there is no reading, and the field is then left empty rather than
        // showing the marker as a temperature.
        const bool none = outside == kNoClimateValue || outside == kNoClimateByte;
        m_outside->CZVWindow::SetText(none ? CZVString("") : FormatTemperature(outside), nullptr, 0);
        if (redraw) m_outside->Redraw(1);
        m_hasStatus = true;
    }
    ShowConnecting(!blocked);
}

void CHvacZoneMainPage::ShowConnecting(int redraw) {
    // The notice belongs to the enclosing page, not to this window, so ShowTab has to clear it
    // when the content changes.
    if (CPageBase* page = EnclosingPage(this))
        page->SetStatus(m_zone.GetStatus().systemMode == kModeNotReady, redraw, kConnectingText, kConnectingColour);
}

// ---- the zone page

CHvacZonePage::CHvacZonePage(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, COLORREF faceColour,
                             CHvacZoneList* schedules, bool history, CTimeWindow* historyWindow)
    : CTRRegion(parent, rect, styleClass, parent ? parent->GetFaceColor() : 0, faceColour),
      m_server(server),
      m_schedules(schedules),
      m_history(history),
      m_historyWindow(historyWindow) {
    // m_schedules points either to the caller's list or to the one owned here, so the rest of the
    // page need not tell them apart.
    if (!m_schedules) {
        m_ownSchedules = std::make_unique<CHvacZoneList>(server);
        m_schedules = m_ownSchedules.get();
    }
}

CHvacZonePage::~CHvacZonePage() {
    // The content reads the zone: it goes first.
    DestroyChild(m_content);
}

CZVString CHvacZonePage::ScheduleTabText(const CZoneProgram& program) const {
    CSetServer* style = CSetServer::Get();
    if (style && style->IsSpecial()) return "Schedule";
    // Static, because names may refer to it until the text is formatted.
    static const CNoHouseModes kNone;
    CZVString modes;
    // Asked through the parent, which leads to the same host as the page.
    const IPageHost* host = PageHostOf(GetParent());
    const IHouseModeNames& names = host ? static_cast<const IHouseModeNames&>(host->GetHouseModes()) : kNone;
    // The program id serves as a mask of house modes, whose names make the caption's second line.
    FormatMaskNames(&modes, program.GetProgramId(), names);
    CZVString text;
    text.Format("Schedule\n%s", modes.GetAnsi());
    return text;
}

// Fills m_tabIds in step with the descriptors, so a place in the tab row leads back to its id. The
// returned id is that of the tab really selected, which can differ from keepId, so the caller must
// go on with the result.
int CHvacZonePage::BuildZoneTabs(int keepId) {
    m_tabIds.clear();
    std::vector<CTabDescriptor> descriptors;
    auto add = [&](const CZVString& caption, int id) {
        descriptors.push_back({caption, id});
        m_tabIds.push_back(id);
    };
    add(m_zone->IsHumidistat() ? "Humidity" : "Temperature", kTabMain);
    if (m_history) add("History", kTabHistory);
    if (!m_zone->IsHumidistat() && !ScheduleTabsHidden(this))
        for (int i = 0; i < m_zone->GetProgramCount() && kTabFirstSchedule + i <= kTabLastSchedule; ++i)
            add(ScheduleTabText(*m_zone->GetProgram(i)), kTabFirstSchedule + i);
    const int count = static_cast<int>(m_tabIds.size());
    SetTabCount(count, 0, descriptors);
    int index = keepId == kTabHistory                                       ? 1
                : keepId >= kTabFirstSchedule && keepId <= kTabLastSchedule ? keepId - kTabMain
                                                                            : 0;
    // The main tab is always added, so count is at least 1. If keepId is the history tab but only
    // the main tab exists, index 1 is held to 0 and kTabMain is returned.
    index = std::min(index, count - 1);
    GetTabs()->Select(index, 0);
    return m_tabIds[static_cast<size_t>(index)];
}

void CHvacZonePage::SetZoneModel(CThermostatZone* zone, int repaint) {
    m_zone = zone;
    if (!m_zone) return;
    // A schedule tab past the new zone's last program moves to that last program, or to the main
    // tab if there are none. The sum relies on kTabFirstSchedule being kTabHistory + 1: with 2
    // programs it gives kTabFirstSchedule + 1, the second one's tab.
    if (m_currentTab >= kTabFirstSchedule && m_currentTab <= kTabLastSchedule &&
        m_currentTab - kTabFirstSchedule >= m_zone->GetProgramCount())
        m_currentTab = m_zone->GetProgramCount() > 0 ? kTabHistory + m_zone->GetProgramCount() : kTabMain;
    m_currentTab = BuildZoneTabs(m_currentTab);
    ShowTab(m_currentTab, repaint);
}

void CHvacZonePage::SetZone(int zoneId) {
    m_ownZone = std::make_unique<CThermostatZone>(&m_server, zoneId, GetText(), 0, 0);
    m_ownZone->LoadInfo();
    // Must come before SetZoneModel, which makes the schedule tabs from the programs loaded by
    // then. Both loads block, and if they fail the page is still built, with whatever the zone
    // holds.
    m_ownZone->LoadSchedules();
    SetZoneModel(m_ownZone.get(), 0);
}

void CHvacZonePage::ShowTab(int id, int repaint) {
    const bool known = id == kTabMain || id == kTabHistory || (id >= kTabFirstSchedule && id <= kTabLastSchedule);
    // Ids that are not tabs go on to the base class, as OnCommand sends every command through
    // here.
    if (m_tabIds.empty() || !known || !m_zone) {
        CTRRegion::OnCommand(id);
        return;
    }
    if (CPageBase* page = EnclosingPage(this)) page->SetStatus(0, 0, "", CHvacZoneMainPage::kConnectingColour);
    // m_content is already null while the old window is destroyed, so nothing can reach the dying
    // child through it.
    DestroyChild(std::exchange(m_content, nullptr));
    CZVRect rect;
    GetContentRect(&rect);
    if (id == kTabMain) {
        m_content = &AddChild<CHvacZoneMainPage>(rect, m_server, *m_zone);
    } else if (id == kTabHistory) {
        m_content = &AddChild<CHvacHistoryGraph>(rect, m_server, *m_zone, m_historyWindow);
    } else {
        // The tab's distance from the first schedule tab is the program's index: kTabFirstSchedule
        // + 2 opens program 2, the third.
        m_content = &AddChild<CHvacSchedulePage>(rect, m_server, m_zone, nullptr, id - kTabFirstSchedule, *m_schedules);
    }
    m_currentTab = id;
    if (repaint) m_content->Redraw(1);
}

int CHvacZonePage::OnCommand(int id) {
    ShowTab(id, 1);
    return 1;
}
