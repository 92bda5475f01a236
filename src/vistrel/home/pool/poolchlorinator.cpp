/*
 * Shows the salt chlorinator's state and sets its outputs and super chlorination. The timer polls
 * when m_pacer allows it, and ShowStatus spreads the answer over the alarms, bars and hours. Arrow
 * presses reach OnChildCommand through the relay, change only the screen and put off the next
 * poll; letting go of an output arrow sends both levels. OnIdle puts the last reported levels back
 * if no status confirms them in time. The bars themselves hold the levels being edited.
 */
#include "vistrel/home/pool/poolchlorinator.h"

#include <algorithm>
#include <climits>

#include "core/basinsetup.h"
#include "core/messages/coremessages.h"
#include "core/poolconfig.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "vistrel/home/pool/commandrelay.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kCaptionWidth = 150;
constexpr int kArrowWidth = 65;
constexpr COLORREF kArrowIcon = 0x404040;
constexpr int kScaleInset = 4;
constexpr double kScaleTint = 0.35;
constexpr double kSaltFillShare = 0.5;

// In the order of the alarm bits: ShowStatus lights entry i for bit i.
constexpr const char* kAlarmTexts[CChlorinatorPage::kAlarms] = {"Low Flow Error", "Low Salt Level",  "Very Low Salt",
                                                                "High Current",   "Clean Salt Cell", "Low Voltage"};

// Searched from the top with the limit included, so upTo must rise: 3000 ppm is still low, 3001 is
// optimum. The INT_MAX entry catches everything above 4200.
constexpr CChlorinatorPage::SaltRange kSaltRanges[] = {
    {2250, 0x0000FF, "Very Low Salt Level. Chlorinator may not operate.  Add 2 bags of salt."},
    {3000, 0x00C8FF, "Low Salt Level.  Add one bag of salt."},
    {4200, 0x00FF00, "Optimum Salt Level"},
    {INT_MAX, 0x64FF64, "Salt level too high. Drain 1 foot of water out of pool and refill. Repeat as necessary"},
};
// The scale's boxes end at these shares of kSaltSpan (ppm above kSaltBottom).
constexpr int kScaleEnds[] = {450, 1200, 2400, CChlorinatorPage::kSaltSpan};

std::string Percent(int level) { return std::to_string(level) + " %"; }

}  // namespace

const CChlorinatorPage::SaltRange& CChlorinatorPage::SaltRangeOf(int ppm) {
    for (const SaltRange& range : kSaltRanges)
        if (ppm <= range.upTo) return range;
    return kSaltRanges[std::size(kSaltRanges) - 1];
}

std::string CChlorinatorPage::HoursText(int hours, int labelWidth) {
    // Comes before the width test, so a narrow label also says "Off" and not 0. One hour gives "1"
    // on a narrow label and "1 Hour" on a wide one.
    if (hours <= 0) return "Off";
    if (labelWidth <= kNarrowHoursLabel) return std::to_string(hours);
    return hours == 1 ? "1 Hour" : std::to_string(hours) + " Hours";
}

CChlorinatorPage::CChlorinatorPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server)
    : CSubPanel(parent, rect, kClassPage, model), m_outputsSent(server, [this] { m_pacer.AskNow(); }) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    const int statusHeight = PickByScreenHeight(*this, kSmallScreen, 100, 120);
    const int outputHeight = PickByScreenHeight(*this, kSmallScreen, 120, 150);
    BuildStatus(CreateCaptionPanel(this, CZVRect(0, 0, rect.w, statusHeight), "Chlorinator Status", false));
    m_outputPanel =
        CreateCaptionPanel(this, CZVRect(0, statusHeight + gap, rect.w, outputHeight), "Chlorinator Output", false);
    BuildOutputs(m_outputPanel);
    // With the smaller sizes the salt panel starts at 100 + 120 + 2 * 2 = 224, with the larger
    // ones at 120 + 150 + 2 * 5 = 280, and takes the height that is left.
    const int saltTop = statusHeight + outputHeight + 2 * gap;
    BuildSalt(CreateCaptionPanel(this, CZVRect(0, saltTop, rect.w, rect.h - saltTop), "Salt Level", false));
    // These two need the salt bar, the output panel, the hours label and the buttons, so they
    // follow all three builders.
    ShowSalt(0, false);
    ShowSuperChlorination(false);
    // Nothing is asked during construction. The pacer counts the first poll as due at once, so the
    // first tick makes it unless the gateway is silent, and "Please Wait..." stands until an
    // answer is shown.
    SetTimer(kTimerInterval);
}

void CChlorinatorPage::BuildStatus(CRRegion* panel) {
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    CZVRect area;
    panel->GetContentRect(&area);
    const int half = panel->GetHeight() / 2;
    m_statusText = AddLabel(panel, CZVRect(area.x, 0, area.w, half), "Please Wait...",
                            PickByScreenHeight(*this, kSmallScreen, 20, 24));
    m_statusText->SetTextFormat(kTextCentred);
    const int rowHeight = (area.y + area.h - half - gap) / 2;
    const int width = (area.w - 2 * gap) / 3;
    for (int i = 0; i < kAlarms; ++i) {
        // Three columns and two rows: alarm 4 lands in the second column of the second row.
        const CZVRect cell(area.x + (i % 3) * (width + gap), half + (i / 3) * (rowHeight + gap), width, rowHeight);
        m_alarms[static_cast<size_t>(i)] = CreatePanelButton(panel, cell, kAlarmTexts[i], 0);
    }
}

void CChlorinatorPage::BuildOutputs(CRRegion* panel) {
    const CZVRect area = CaptionPanelBody(panel);
    // The rows are children of the relay, so their coordinates start at 0 and not at the panel's
    // body.
    auto* rows = &panel->AddChild<CCommandRelay>(area, this);
    const int rowHeight = rows->GetHeight() / 3;
    m_poolOutput = BuildOutputRow(rows, CZVRect(0, 0, area.w, rowHeight), m_model->GetBody0Name() + " Output",
                                  kPoolUpId, kPoolDownId);
    // Without a spa circuit the middle row stays empty and m_spaOutput is not set. StepOutput,
    // SendOutputs, ShowStatus and OnIdle therefore test it before use.
    if (m_model->FindCircuitByFunction(kSpaFunction))
        m_spaOutput = BuildOutputRow(rows, CZVRect(0, rowHeight, area.w, rowHeight),
                                     m_model->GetBody1Name() + " Output", kSpaUpId, kSpaDownId);
    BuildSuperRow(rows, CZVRect(0, 2 * rowHeight, area.w, rowHeight));
}

CZV3DButton* CChlorinatorPage::AddArrow(CZVWindow* row, CZVRect rect, int id, int releaseId, int iconKind) {
    CZV3DButton* arrow = AddImageButton(row, rect, id, kClassMediumButton, iconKind, kArrowIcon);
    SetupRepeatButton(arrow, id, releaseId);
    // Output arrows take the slots from 0 on and the hours arrows those from 4 on. GetArrow
    // repeats this sum, so the ids within each group must stay in sequence and the output ids
    // below the hours ids.
    const int slot = id <= kSpaDownId ? id - kPoolUpId : id - kHoursDownId + 4;
    m_arrows[static_cast<size_t>(slot)] = arrow;
    return arrow;
}

CZVLevelBar* CChlorinatorPage::BuildOutputRow(CZVWindow* row, CZVRect rect, const std::string& caption, int upId,
                                              int downId) {
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    CZVLabel* name = AddLabel(row, CZVRect(rect.x, rect.y, kCaptionWidth, rect.h), caption.c_str(),
                              PickByScreenHeight(*this, kSmallScreen, 20, 22));
    name->SetTextFormat(kTextCentred);
    int x = rect.x + kCaptionWidth;
    AddArrow(row, CZVRect(x, rect.y + gap, kArrowWidth, rect.h - 2 * gap), downId, kOutputReleaseId, kStockLeft);
    x += kArrowWidth + gap;
    // The bar takes what the caption, both arrows and the gaps leave. For a row 600 wide with a
    // gap of 5 it starts at 220 and is 600 - 220 - 65 - 10 = 305 wide; the right arrow then runs
    // from 530 to 595.
    const int barWidth = rect.x + rect.w - x - kArrowWidth - 2 * gap;
    auto* bar = &row->AddChild<CZVLevelBar>(CZVRect(x, rect.y + gap, barWidth, rect.h - 2 * gap), 0, 0);
    ShowOutput(bar, 0, false);
    AddArrow(row, CZVRect(x + barWidth + gap, rect.y + gap, kArrowWidth, rect.h - 2 * gap), upId, kOutputReleaseId,
             kStockRight);
    return bar;
}

void CChlorinatorPage::BuildSuperRow(CZVWindow* row, CZVRect rect) {
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    CZVLabel* name = AddLabel(row, CZVRect(rect.x, rect.y, kCaptionWidth, rect.h), "Super Chlorinate",
                              PickByScreenHeight(*this, kSmallScreen, 20, 22));
    name->SetTextFormat(kTextCentred);
    const int left = rect.x + kCaptionWidth;
    // The left half holds the arrows with the hours between them, the right half the two buttons.
    // In a row 600 wide with a gap of 5 each half is 225: the label gets 225 - 140 = 85 and each
    // button (225 - 15) / 2 = 105. The label's width also decides which wording HoursText picks.
    const int half = (rect.x + rect.w - left) / 2;
    const int top = rect.y + gap;
    const int height = rect.h - 2 * gap;
    AddArrow(row, CZVRect(left, top, kArrowWidth, height), kHoursDownId, kHoursReleaseId, kStockLeft);
    m_hoursText = AddLabel(row, CZVRect(left + kArrowWidth + gap, top, half - 2 * (kArrowWidth + gap), height), "Off",
                           PickByScreenHeight(*this, kSmallScreen, 20, 22));
    m_hoursText->SetTextFormat(kTextCentred);
    AddArrow(row, CZVRect(left + half - kArrowWidth - gap, top, kArrowWidth, height), kHoursUpId, kHoursReleaseId,
             kStockRight);
    const int buttonWidth = (half - 3 * gap) / 2;
    m_stop = AddButton(row, CZVRect(left + half + gap, top, buttonWidth, height), kStopId, kClassMediumButton, "Stop");
    m_start = AddButton(row, CZVRect(left + half + 2 * gap + buttonWidth, top, buttonWidth, height), kStartId,
                        kClassMediumButton, "Start");
    m_stop->MakeRound();
    m_start->MakeRound();
}

void CChlorinatorPage::BuildSalt(CRRegion* panel) {
    const int gap = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    const CZVRect inner = CaptionPanelBody(panel);
    m_saltBar = &panel->AddChild<CZVLevelBar>(
        CZVRect(inner.x, inner.y, inner.w, PickByScreenHeight(*this, kSmallScreen, 20, 35)), 0, 0);
    m_saltBar->SetCaptionSizeLimit(PickByScreenHeight(*this, kSmallScreen, 20, 22));
    const int top = inner.y + m_saltBar->GetHeight() + gap;
    int start = 0;
    // Box i takes its text and colour from kSaltRanges[i], so both tables must keep the same order
    // and count. The first three ends are the range limits less 1800, as in 2250 - 1800 = 450, so
    // a changed limit needs its end changed too.
    for (size_t i = 0; i < std::size(kScaleEnds); ++i) {
        // Multiplied before dividing, as the share alone would round down to 0. The last end
        // equals the span, so the last box reaches the full width.
        const int end = inner.w * kScaleEnds[i] / kSaltSpan;
        const CZVRect box(inner.x + start + kScaleInset, top + kScaleInset, end - start - 2 * kScaleInset,
                          inner.y + inner.h - top - 2 * kScaleInset);
        CZVLabel* label =
            CreatePanelButton(panel, box, kSaltRanges[i].text, PickByScreenHeight(*this, kSmallScreen, 12, 16));
        label->SetFaceColor(MixColors(panel->GetFaceColor(), kSaltRanges[i].colour, kScaleTint));
        label->SetCornerRadius(PickByScreenHeight(*this, kSmallScreen, 5, 10));
        start = end;
    }
}

// Null for an id that is no arrow's, and for the spa arrows when the spa row was not built.
CZV3DButton* CChlorinatorPage::GetArrow(int id) const {
    if (id >= kPoolUpId && id <= kSpaDownId) return m_arrows[static_cast<size_t>(id - kPoolUpId)];
    if (id == kHoursDownId || id == kHoursUpId) return m_arrows[static_cast<size_t>(id - kHoursDownId) + 4];
    return nullptr;
}

int CChlorinatorPage::OnChildCommand(int id, int count) {
    switch (id) {
    case kPoolUpId:
    // The count is the size of the step: with the pool at 50, a count of 5 on the down arrow gives
    // 45.
    case kPoolDownId: StepOutput(m_poolOutput, id == kPoolUpId ? count : -count); break;
    case kSpaUpId:
    case kSpaDownId: StepOutput(m_spaOutput, id == kSpaUpId ? count : -count); break;
    // Sent on release, so holding an arrow through many steps makes one message.
    case kOutputReleaseId: SendOutputs(false, 0); break;
    case kStartId:
        // Start does nothing while a run is reported or no duration is chosen, the same conditions
        // under which its button is disabled.
        if (m_reportedHours == 0 && m_chosenHours >= 1) {
            SendOutputs(true, m_chosenHours);
            // Asks at once so that the page shows the gateway's state without waiting for the next
            // due poll.
            Poll();
        }
        break;
    case kStopId:
        SendOutputs(true, 0);
        Poll();
        break;
    case kHoursDownId:
    case kHoursUpId:
        m_pacer.Restamp();
        // The arrows stay within 1 to kMaxHours, so going down from 1 stays at 1. The choice is
        // kept here and not sent until Start.
        m_chosenHours = std::clamp(m_chosenHours + (id == kHoursUpId ? count : -count), 1, kMaxHours);
        ShowSuperChlorination(true);
        break;
    default: break;
    }
    // Every id is this page's: none reaches the tabs above.
    return 1;
}

void CChlorinatorPage::StepOutput(CZVLevelBar* bar, int delta) {
    if (!bar) return;
    // Puts the next poll an interval off, so that an answer does not overwrite the level while it
    // is being stepped.
    m_pacer.Restamp();
    ShowOutput(bar, std::clamp(bar->GetLevel() + delta, 0, 100), true);
}

// The message carries the whole setting each time, read from the bars, with 0 for a spa that has
// no row. It does not wait for an answer: m_outputsSent runs until ShowStatus confirms it or
// OnIdle finds it expired.
void CChlorinatorPage::SendOutputs(bool superChlorinate, int hours) {
    m_pacer.Restamp();
    CZVMSG message(0, ZVM_POOL_SETCHLORINATOR);
    message.WriteInt(m_model->GetControllerIndex());
    message.WriteInt(m_poolOutput->GetLevel());
    message.WriteInt(m_spaOutput ? m_spaOutput->GetLevel() : 0);
    message.WriteInt(superChlorinate ? 1 : 0);
    message.WriteInt(hours);
    m_model->Link().Send(message);
    m_outputsSent.Start();
}

void CChlorinatorPage::OnTimer() {
    // The question blocks, so a silent gateway is not asked at all.
    if (m_pacer.IsDue(m_model->Link().IsSilent())) Poll();
}

IdleResult CChlorinatorPage::OnIdle(bool busy) {
    const IdleResult result = CSubPanel::OnIdle(busy);
    if (result == IdleResult::kWindowGone) return result;
    if (!m_outputsSent.TakeExpired()) return result;
    // Only the output levels go back; the chosen hours stay as they are.
    ShowOutput(m_poolOutput, m_reportedPool, true);
    if (m_spaOutput) ShowOutput(m_spaOutput, m_reportedSpa, true);
    return result;
}

void CChlorinatorPage::Poll() {
    CZVMSG request(0, ZVM_POOL_GETCHLORINATORQ);
    request.WriteInt(m_model->GetControllerIndex());
    std::unique_ptr<CZVMSG> answer = m_model->Link().Ask(request, kDefaultQueryTimeout);
    // Stamped after the question, so the interval counts from the end of the wait. An answer that
    // cannot be read still counts as answered; only a missing one brings the longer pause.
    m_pacer.Polled(answer != nullptr);
    CChlorinatorStatus status;
    if (answer && ReadChlorinatorStatus(*answer, &status)) ShowStatus(status, true);
}

void CChlorinatorPage::ShowStatus(const CChlorinatorStatus& status, bool redraw) {
    // Only the output panel and the status text change here; the salt, alarms and levels stay as
    // last shown.
    if (!status.installed) {
        if (m_outputPanel->IsEnabled()) m_outputPanel->Enable(false, redraw);
        m_statusText->SetText("Not Installed", redraw);
        return;
    }
    // Enabled before ShowSuperChlorination runs below, since that reads the panel's state to set
    // its buttons.
    if (!m_outputPanel->IsEnabled()) m_outputPanel->Enable(true, redraw);
    // These zeros are what is shown when communications fail: salt 0 ppm, outputs 0 % and no super
    // chlorination running.
    int salt = 0, pool = 0, spa = 0, hours = 0;
    // Without communications no alarm is known: none stays lit.
    const int32_t alarms = status.communicationsOk ? status.alarms : 0;
    // An alarm value of 5 has bits 0 and 2 set and lights "Low Flow Error" and "Very Low Salt".
    for (int i = 0; i < kAlarms; ++i)
        SetButtonHighlight(m_alarms[static_cast<size_t>(i)], (alarms >> i & 1) != 0, redraw);
    if (status.communicationsOk) {
        m_statusText->SetText("Communications OK", redraw);
        // Multiplied in 64 bits so that a large reading cannot overflow before the clamp; a
        // negative one shows as 0.
        salt = static_cast<int>(std::clamp<int64_t>(int64_t{status.saltLevel} * kSaltUnitPpm, 0, INT_MAX));
        pool = status.poolOutput;
        spa = status.spaOutput;
        hours = status.superHours;
    } else {
        m_statusText->SetText("Communications Error", redraw);
    }
    ShowSalt(salt, redraw);
    m_outputsSent.Confirm();
    // Kept apart from the bars, whose levels the arrows change, so that OnIdle has something to go
    // back to.
    m_reportedPool = pool;
    m_reportedSpa = spa;
    ShowOutput(m_poolOutput, pool, redraw);
    if (m_spaOutput) ShowOutput(m_spaOutput, spa, redraw);
    m_reportedHours = std::clamp(hours, 0, kMaxHours);
    ShowSuperChlorination(redraw);
}

void CChlorinatorPage::ShowSalt(int ppm, bool redraw) {
    const SaltRange& range = SaltRangeOf(ppm);
    // Colour and level are set without drawing; the text set last draws the bar once. 3200 ppm
    // takes the optimum range's green, mixed half with the background.
    m_saltBar->SetFillColor(MixColors(range.colour, m_saltBar->GetBackColor(), kSaltFillShare));
    m_saltBar->SetLevel(SaltLevel(ppm), false);
    m_saltBar->SetText(("Salt Level: " + std::to_string(ppm) + " ppm").c_str(), redraw);
}

void CChlorinatorPage::ShowOutput(CZVLevelBar* bar, int level, bool redraw) {
    bar->SetLevel(level, false);
    // The text is made from the level the bar holds, so the two agree even if the bar limits what
    // it is given.
    bar->SetText(Percent(bar->GetLevel()).c_str(), redraw);
}

void CChlorinatorPage::ShowSuperChlorination(bool redraw) {
    // While it runs, its time left and "Stop"; else the chosen duration and "Start".
    const int running = m_reportedHours > 0;
    // With 3 hours reported and 12 chosen it shows 3; the 12 is untouched and comes back when the
    // run ends.
    const int hours = running ? m_reportedHours : m_chosenHours;
    m_hoursText->SetText(HoursText(hours, m_hoursText->GetWidth()).c_str(), redraw);
    const bool panelEnabled = m_outputPanel->IsEnabled();
    // At most one of Stop and Start is enabled, and neither is while the panel is disabled. The
    // hours arrows are locked during a run because the label then shows the time left.
    m_stop->Enable(panelEnabled && running, redraw);
    m_start->Enable(panelEnabled && !running && m_chosenHours >= 1, redraw);
    for (int id : {kHoursDownId, kHoursUpId}) GetArrow(id)->Enable(panelEnabled && !running, redraw);
}
