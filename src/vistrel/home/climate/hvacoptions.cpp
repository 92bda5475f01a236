#include "vistrel/home/climate/hvacoptions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/messages/climatemessages.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"

namespace {

constexpr int kNoSelectionLine = 216;
constexpr int kRadioGap = 4;
constexpr int kCaptionStart = 24;
constexpr int kHoldColumn = 70;
constexpr int kHoldGap = 2;
constexpr int kPressStep = 10;
constexpr int kSecondsPerStep = 60;
constexpr int kCountdownMs = 1000;
constexpr const char* kTimedHoldText = "Timed\nHold";

int g_lastTab = CHvacOptionFrame::kScheduleTab;

}  // namespace

// ---- an option page

CHvacOptionPage::CHvacOptionPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone,
                                 std::vector<CHvacOption> entries)
    : CZVWindow(parent, rect, kClassPanel), m_zone(zone), m_entries(std::move(entries)) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
}

void CHvacOptionPage::BuildRadio(CZVRect area, int groupId) {
    const int height = std::min(area.h, kMaxStripHeight);
    const CZVRect strip(area.x, area.y + (area.h - height) / 2, area.w, height);
    m_radio = &AddChild<CZVRadio>(strip, groupId, static_cast<int>(m_entries.size()), 1, 0, kClassMediumButton,
                                  kRadioGap, 0, 1);
    m_radio->SetColors(GetFaceColor(), GetFaceColor());
    FillRadio();
}

void CHvacOptionPage::FillRadio() {
    // The icon takes a square at the left of each option; the caption the rest.
    CCaptionFitter captions(this);
    for (int i = 0; i < m_radio->GetOptionCount(); ++i) {
        const CHvacOption& entry = m_entries[static_cast<size_t>(i)];
        m_radio->SetOptionText(i, entry.text);
        m_radio->SetOptionIcon(i, entry.icon, kIconLeftMedium);
        CZVCheckButton* option = m_radio->GetOption(i);
        const int icon = std::min(option->GetHeight(), option->GetWidth() / 3);
        captions.AddCaption(entry.text, CZVRect(icon, 0, option->GetWidth() - icon - option->GetBevel(),
                                                option->GetHeight() - 2 * option->GetBevel()));
    }
    const int size = captions.FindFontSize(1, 1, kCaptionStart);
    for (int i = 0; i < m_radio->GetOptionCount(); ++i) m_radio->GetOption(i)->SetFontSize(size);
}

int CHvacOptionPage::IndexOfValue(int value) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].value == value) return static_cast<int>(i);
    return -1;
}

int CHvacOptionPage::SelectedValue() const {
    const int index = m_radio ? m_radio->GetSelection() : -1;
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        ReportAssert("thvaczone", kNoSelectionLine, 1);
        return kNoValue;
    }
    return m_entries[static_cast<size_t>(index)].value;
}

void CHvacOptionPage::SendMode(int systemMode, int fanMode) { SendChange(ZVM_HVAC_SETMODE, {systemMode, fanMode}); }

void CHvacOptionPage::SendChange(uint16_t id, std::initializer_list<int> values) {
    CZVServer* server = m_zone.GetServer();
    if (!server) return;
    CZVMSG message(0, id);
    message.WriteInt(m_zone.GetZoneId());
    for (int value : values) message.WriteInt(value);
    server->Send(&message);
    m_sent.Start();
}

void CHvacOptionPage::OnZoneStatus(int animate) {
    m_sent.Confirm();
    OnLastWord(true);
    UpdateFromZone(animate);
}

int CHvacOptionPage::OnIdle(int busy) {
    busy = CZVWindow::OnIdle(busy);
    if (m_sent.TakeExpired()) {
        OnLastWord(false);
        UpdateFromZone(MayPaintNow());
    }
    return busy;
}

// ---- the hold page

CHvacHoldPage::CHvacHoldPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CHvacOptionPage(parent, rect, zone,
                      {{"Run\nProgram", 0, "MAIN\\STATISTICS_RELOAD_32"},
                       {"Permanent\nHold", 1, "MAIN\\STATISTICS_LOCK_32"},
                       {"Temporary\nHold", 2, "MAIN\\STATISTICS_NEXT_32"},
                       {kTimedHoldText, kTimedHold, "MAIN\\STATISTICS_CLOCK_32"}}),
      m_statusTick(platform::GetTickCount()) {
    CZVRect area;
    GetClientRect(&area);
    const CZVRect column(area.x + area.w - kHoldColumn, area.y, kHoldColumn, area.h);
    area.w -= kHoldColumn + kHoldGap;
    m_rocker = &AddChild<CRockerSwitch>(column, kClassMediumButton, kMinusId, kPlusId, 1, 2);
    CSetServer* style = CSetServer::Get();
    const COLORREF iconColour = style ? style->GetStyleColor(kClassIndicator, 0) : GetTextColor();
    for (int i = 0; i < 2; ++i) {
        CZV3DButton* segment = m_rocker->GetSegment(i);
        if (!segment) continue;
        segment->SetIconKind(i == 0 ? kStockDown : kStockUp, &iconColour);
        segment->SetAutoRepeat(1);
        segment->SetRepeatTiming(250, 10, 500, 1500);
        segment->SetPressIds(i == 0 ? kMinusPressId : kPlusPressId, kReleaseId);
    }
    BuildRadio(area, kRadioId);
    SetTimer(kCountdownMs);
    UpdateFromZone(0);
}

void CHvacHoldPage::EnableSteps(int enable, int redraw) { m_rocker->Enable(enable, redraw); }

void CHvacHoldPage::UpdateFromZone(int animate) {
    const CZoneStatus& status = m_zone.GetStatus();
    if (status.systemMode == kModeOff || status.systemMode == kModeNotReady) {
        m_radio->Enable(0, animate);
        m_radio->Select(-1, animate);
        EnableSteps(0, animate);
        return;
    }
    m_radio->Enable(1, animate);
    const int hold = status.holdMode;
    m_radio->Select(hold >= 0 && hold <= kTimedHold ? hold : -1, animate);
    if (hold == kTimedHold) {
        EnableSteps(1, animate);
        ShowCountdown();
        return;
    }
    CZVCheckButton* timed = m_radio->GetOption(kTimedHold);
    if (timed && std::string(timed->GetText().GetAnsi()) != kTimedHoldText) {
        m_radio->SetOptionText(kTimedHold, kTimedHoldText);
        if (animate) timed->Redraw(1);
    }
    EnableSteps(0, animate);
}

int CHvacHoldPage::LeftOf(int seconds, uint32_t start) {
    const int elapsed = static_cast<int>(platform::TicksSince(start) / 1000);
    return std::max(seconds - elapsed, 0);
}

int CHvacHoldPage::RemainingSeconds() const {
    if (m_editedSeconds >= 0) return LeftOf(m_editedSeconds, m_editTick);
    return LeftOf(m_zone.GetStatus().holdSeconds, m_statusTick);
}

void CHvacHoldPage::OnLastWord(bool statusCame) {
    m_editedSeconds = -1;
    if (statusCame) m_statusTick = platform::GetTickCount();
}

void CHvacHoldPage::ShowCountdown() {
    if (m_zone.GetStatus().systemMode == kModeNotReady) return;
    const int remaining = RemainingSeconds();
    CZVString text;
    text.Format("Hold For\n%d:%02d:%02d", remaining / 3600, remaining / 60 % 60, remaining % 60);
    m_radio->SetOptionText(kTimedHold, text);
    if (IsShown())
        if (CZVCheckButton* timed = m_radio->GetOption(kTimedHold)) timed->Redraw(1);
}

void CHvacHoldPage::TakeOverRemaining() {
    m_editedSeconds = RemainingSeconds();
    m_editTick = platform::GetTickCount();
}

void CHvacHoldPage::StepSeconds(int delta) {
    if (m_editedSeconds < 0) TakeOverRemaining();
    m_editedSeconds = std::clamp(m_editedSeconds + delta, kMinSeconds, kMaxSeconds);
    ShowCountdown();
}

int CHvacHoldPage::OnCommand(int id) {
    switch (id) {
    case kRadioId:
        // A choice outside the entries sends -1: the gateway leaves the hold as it is.
        SendChange(ZVM_HVAC_SETHOLD, {m_radio->GetSelection()});
        break;
    case kPlusPressId:
    case kMinusPressId:
        // The steps count from the time that is left, as shown.
        TakeOverRemaining();
        StepSeconds((id == kPlusPressId ? 1 : -1) * kPressStep * kSecondsPerStep);
        break;
    case kPlusId:
    case kMinusId: StepSeconds((id == kPlusId ? 1 : -1) * kSecondsPerStep); break;
    case kReleaseId: SendChange(ZVM_HVAC_SETTIMEDHOLD, {RemainingSeconds()}); break;
    default: break;
    }
    return 1;
}

void CHvacHoldPage::OnTimer() {
    const CZoneStatus& status = m_zone.GetStatus();
    if (status.holdMode == kTimedHold && status.systemMode != kModeOff && !CMainWndBase::InputBlockedFor(this))
        ShowCountdown();
}

// ---- the mode page

std::vector<CHvacOption> CHvacModePage::Entries(CThermostatZone& zone) {
    std::vector<CHvacOption> entries = {{"System\nOff", kModeOff, "<<HVACDEFAULT>>OFF"}};
    if (zone.HasHeat()) entries.push_back({"Heat", kModeHeat, "<<HVACDEFAULT>>HEAT"});
    if (zone.HasCool()) entries.push_back({"Cool", kModeCool, "<<HVACDEFAULT>>COOL"});
    if (zone.HasAutoMode() && zone.HasHeat() && (zone.HasCool() || zone.HasEmergencyHeat()))
        entries.push_back({"Automatic\nHeat/Cool", kModeAuto, "<<HVACDEFAULT>>AUTO"});
    if (zone.HasEmergencyHeat()) entries.push_back({"Emergency\nHeat", kModeEmergencyHeat, "<<HVACDEFAULT>>HEAT"});
    return entries;
}

CHvacModePage::CHvacModePage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CHvacOptionPage(parent, rect, zone, Entries(zone)) {
    CZVRect area;
    GetClientRect(&area);
    BuildRadio(area, kRadioId);
    UpdateFromZone(0);
}

void CHvacModePage::UpdateFromZone(int animate) {
    m_radio->Select(IndexOfValue(m_zone.GetStatus().systemMode), animate);
}

int CHvacModePage::OnCommand(int id) {
    if (id != kRadioId) return CHvacOptionPage::OnCommand(id);
    const int mode = SelectedValue();
    if (mode != kNoValue) SendMode(mode, m_zone.GetStatus().fanMode);
    return 1;
}

// ---- the fan page

std::vector<CHvacOption> CHvacFanPage::Entries(const CThermostatZone& zone) {
    std::vector<CHvacOption> entries = {{"Automatic", 0, "MAIN\\REFRESH_32"}};
    if (zone.GetCapabilities() & kZoneFanSpeeds) {
        entries.push_back({"Low", 4, "MAIN\\RELOAD_32"});
        entries.push_back({"Medium", 1, "MAIN\\RELOAD_32"});
        entries.push_back({"High", 3, "MAIN\\RELOAD_32"});
    } else {
        entries.push_back({"Continuous", 1, "MAIN\\RELOAD_32"});
    }
    return entries;
}

CHvacFanPage::CHvacFanPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CHvacOptionPage(parent, rect, zone, Entries(zone)) {
    CZVRect area;
    GetClientRect(&area);
    if (m_entries.size() < 3) area.w /= 2;
    BuildRadio(area, kRadioId);
    UpdateFromZone(0);
}

void CHvacFanPage::UpdateFromZone(int animate) { m_radio->Select(IndexOfValue(m_zone.GetStatus().fanMode), animate); }

int CHvacFanPage::OnCommand(int id) {
    if (id != kRadioId) return CHvacOptionPage::OnCommand(id);
    const int fan = SelectedValue();
    if (fan != kNoValue) SendMode(m_zone.GetStatus().systemMode, fan);
    return 1;
}

// ---- the frame

CHvacOptionFrame::CHvacOptionFrame(CZVWindow* parent, CZVRect rect, int styleClass, CThermostatZone& zone)
    : CTRRegion(parent, rect, styleClass, parent ? parent->GetFaceColor() : 0, parent ? parent->GetFaceColor() : 0),
      m_zone(zone) {
    const bool fan = zone.HasFan();
    std::vector<CTabDescriptor> descriptors;
    descriptors.push_back({"Schedule", kScheduleTab});
    if (fan) descriptors.push_back({"Fan", kFanTab});
    descriptors.push_back({"Mode", kModeTab});
    SetTabCount(fan ? 3 : 2, 0, descriptors);
    const int index = g_lastTab == kFanTab && fan ? 1 : g_lastTab == kModeTab ? (fan ? 2 : 1) : 0;
    GetTabs()->Select(index, 0);
    static const int kTabsByIndex[2][3] = {{kScheduleTab, kModeTab, kModeTab}, {kScheduleTab, kFanTab, kModeTab}};
    ShowOption(kTabsByIndex[fan ? 1 : 0][index], 0);
}

CHvacOptionFrame::~CHvacOptionFrame() {
    // The page reads the zone: it goes first.
    DestroyChild(m_page);
}

int CHvacOptionFrame::GetLastTab() { return g_lastTab; }

void CHvacOptionFrame::ShowOption(int tabId, int repaint) {
    if (tabId < kScheduleTab || tabId > kModeTab) return;
    g_lastTab = tabId;
    DestroyChild(std::exchange(m_page, nullptr));
    CZVRect rect;
    GetContentRect(&rect);
    if (tabId == kScheduleTab)
        m_page = &AddChild<CHvacHoldPage>(rect, m_zone);
    else if (tabId == kFanTab)
        m_page = &AddChild<CHvacFanPage>(rect, m_zone);
    else
        m_page = &AddChild<CHvacModePage>(rect, m_zone);
    m_page->Show(IsShown(), 0);
    if (repaint) m_page->Redraw(1);
}

void CHvacOptionFrame::Update(int animate) {
    if (m_page) m_page->OnZoneStatus(animate);
    GetTabs()->Enable(m_zone.GetStatus().systemMode != kModeNotReady, animate);
}

int CHvacOptionFrame::OnCommand(int id) {
    if (id >= kScheduleTab && id <= kModeTab) {
        ShowOption(id, 1);
        return 1;
    }
    return CTRRegion::OnCommand(id);
}
