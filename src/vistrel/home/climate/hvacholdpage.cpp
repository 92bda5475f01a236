/*
 * Lets the user choose a zone's hold mode and set the length of a timed hold. The radio options
 * carry the choice, the rocker changes the time, and a timer rewrites the caption of the timed
 * option as a countdown. The time left comes from the zone's status until a step starts an edit;
 * from then on m_editedSeconds and m_editTick replace it. Releasing the rocker sends the time, and
 * OnLastWord ends the edit.
 */
#include "vistrel/home/climate/hvacholdpage.h"

#include <algorithm>
#include <string>

#include "core/messages/climatemessages.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kHoldColumn = 70;
// The hold-time column takes at most this share (1 / n) of the page's width.
constexpr int kHoldColumnShare = 4;
constexpr int kHoldGap = 2;
constexpr int kPressStep = 10;
constexpr int kSecondsPerStep = 60;
constexpr int kCountdownMs = 1000;
constexpr const char* kTimedHoldText = "Timed\nHold";

}  // namespace

CHvacHoldPage::CHvacHoldPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CHvacOptionPage(parent, rect, zone,
                      {{"Run\nProgram", 0, "MAIN\\STATISTICS_RELOAD_32"},
                       {"Permanent\nHold", 1, "MAIN\\STATISTICS_LOCK_32"},
                       {"Temporary\nHold", 2, "MAIN\\STATISTICS_NEXT_32"},
                       {kTimedHoldText, kTimedHold, "MAIN\\STATISTICS_CLOCK_32"}}),
      m_statusTick(platform::GetTickCount()) {
    CZVRect area;
    GetClientRect(&area);
    // A narrow page keeps most of its width for the options' captions.
    const int columnWidth = std::min(kHoldColumn, area.w / kHoldColumnShare);
    const CZVRect column(area.x + area.w - columnWidth, area.y, columnWidth, area.h);
    // The rocker's rectangle is taken from the full area first; the options then get what is left
    // of it, less the gap.
    area.w -= columnWidth + kHoldGap;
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

void CHvacHoldPage::EnableSteps(bool enable, bool redraw) { m_rocker->Enable(enable, redraw); }

void CHvacHoldPage::UpdateFromZone(bool animate) {
    const CZoneStatus& status = m_zone.GetStatus();
    // In these modes no hold can be chosen, so the selection goes too and the return leaves the
    // caption alone.
    if (status.systemMode == kModeOff || status.systemMode == kModeNotReady) {
        m_radio->Enable(false, animate);
        m_radio->Select(-1, animate);
        EnableSteps(false, animate);
        return;
    }
    m_radio->Enable(true, animate);
    const int hold = status.holdMode;
    // Each option stands at the index equal to its hold mode, so the mode selects it directly and
    // the selection can be sent back as it is. A mode outside the entries selects nothing.
    m_radio->Select(hold >= 0 && hold <= kTimedHold ? hold : -1, animate);
    if (hold == kTimedHold) {
        EnableSteps(true, animate);
        ShowCountdown();
        return;
    }
    CZVCheckButton* timed = m_radio->GetOption(kTimedHold);
    CZVString caption = Caption(kTimedHoldText);
    // Compared first, so the caption is written and redrawn just when a countdown or other text
    // has to go.
    if (timed && std::string(timed->GetText().GetAnsi()) != caption.GetAnsi()) {
        m_radio->SetOptionText(kTimedHold, caption);
        if (animate) timed->Redraw();
    }
    EnableSteps(false, animate);
}

int CHvacHoldPage::LeftOf(int seconds, uint32_t start) {
    // Whole seconds count: 3600 seconds that started 90500 ms ago leave 3510. The result stops at
    // 0 once the hold has run out.
    const int elapsed = static_cast<int>(platform::TicksSince(start) / 1000);
    return std::max(seconds - elapsed, 0);
}

int CHvacHoldPage::RemainingSeconds() const {
    // A negative m_editedSeconds means that no edit is under way; 0 is a valid edited time.
    if (m_editedSeconds >= 0) return LeftOf(m_editedSeconds, m_editTick);
    return LeftOf(m_zone.GetStatus().holdSeconds, m_statusTick);
}

void CHvacHoldPage::OnLastWord(bool statusCame) {
    m_editedSeconds = -1;
    // The tick moves only with a new status, because holdSeconds counts from the moment it came.
    // Restarting it otherwise would give back time already run off.
    if (statusCame) m_statusTick = platform::GetTickCount();
}

void CHvacHoldPage::ShowCountdown() {
    if (m_zone.GetStatus().systemMode == kModeNotReady) return;
    const int remaining = RemainingSeconds();
    CZVString text;
    // 3725 seconds read "1:02:05".
    text.Format("Hold For\n%d:%02d:%02d", remaining / 3600, remaining / 60 % 60, remaining % 60);
    m_radio->SetOptionText(kTimedHold, Caption(text));
    if (IsShown())
        if (CZVCheckButton* timed = m_radio->GetOption(kTimedHold)) timed->Redraw();
}

void CHvacHoldPage::TakeOverRemaining() {
    m_editedSeconds = RemainingSeconds();
    m_editTick = platform::GetTickCount();
}

void CHvacHoldPage::StepSeconds(int delta) {
    // Later steps add to the time as edited and leave m_editTick alone, so the seconds since the
    // edit began still count down.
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
        // A press step is 10 * 60 = 600 seconds, against 60 for the commands below.
        StepSeconds((id == kPlusPressId ? 1 : -1) * kPressStep * kSecondsPerStep);
        break;
    case kPlusId:
    case kMinusId: StepSeconds((id == kPlusId ? 1 : -1) * kSecondsPerStep); break;
    // The edit stays in force after sending, so the countdown goes on from the new time until
    // OnLastWord.
    case kReleaseId: SendChange(ZVM_HVAC_SETTIMEDHOLD, {RemainingSeconds()}); break;
    default: break;
    }
    return 1;
}

void CHvacHoldPage::OnTimer() {
    const CZoneStatus& status = m_zone.GetStatus();
    if (status.holdMode == kTimedHold && status.systemMode != kModeOff) ShowCountdown();
}
