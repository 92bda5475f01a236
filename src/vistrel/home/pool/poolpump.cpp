/*
 * Shows one pump and lets its preset speeds be changed. A timer polls the gateway, OnMessage reads
 * the answer, and ShowStatus spreads it over the alarm lamps, value boxes, filter gauge and preset
 * labels. The preset rows are not built until a status lists a circuit, so their pointers can be
 * null and are tested before use. Touches come to OnChildCommand: arrow steps change a local
 * value, and the release sends it. While an arrow is held, answers are held off, and a value sent
 * but not confirmed in time falls back to the last one reported.
 */
#include "vistrel/home/pool/poolpump.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "vistrel/home/pool/commandrelay.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/bevelpanel.h"
#include "widgets/gauges/lampmeter.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kGap = 5;
constexpr int kStatusWidth = 200;
constexpr int kPumpArrowWidth = 60;
constexpr int kValueWidth = 120;
constexpr COLORREF kArrowFace = 0x00FF00;
constexpr COLORREF kArrowIcon = 0x004000;
constexpr int kDisplayBevel = 2;
constexpr int kFilterRowHeight = 32;
constexpr int kFilterRowGap = 10;
constexpr int kFilterCaptionWidth = 130;
constexpr int kValueFontSize = 20;
constexpr COLORREF kGaugeColours[] = {0x00C800, 0x4B8C00, 0x00C8C8, 0x0000FF};
constexpr int kSmallControllers[] = {13, 14};

// The alarm labels and the status bit of each.
struct AlarmEntry {
    const char* text;
    int bit;
};
// The order here is the order of the lamps from top to bottom, and the bit is a position, not a
// mask. The positions are not continuous: the last entry jumps from 9 to 15. A status with alarms
// 0x0006 has bits 1 and 2 set and lights the first two lamps.
constexpr AlarmEntry kAlarmEntries[CPumpPage::kAlarms] = {
    {"Filter Warning", 1},     {"Drive Temp. Alarm", 2},    {"Priming Alarm", 3},      {"System Blocked", 4},
    {"Unknown Alarm", 5},      {"Drive Temp. Warning", 6},  {"Power Outage Alarm", 7}, {"Over Current Alarm", 8},
    {"Over Voltage Alarm", 9}, {"Communications Lost", 15},
};

}  // namespace

// The count is signed and carries the repeats of a held arrow, so -3 takes three steps down at
// once. The clamp makes a step past either end stop at the limit of the mode in force.
int CPumpPage::StepPreset(int value, int count, bool rpmMode) {
    if (rpmMode) return std::clamp(value + count * kRpmStep, kMinRpm, kMaxRpm);
    return std::clamp(value + count, kMinGpm, kMaxGpm);
}

CPumpPage::CPumpPage(CZVWindow* parent, CZVRect rect, int pump, CBasinSetup* model, CZVServer& server)
    : CSubPanel(parent, rect, kClassPage, model),
      CSocketSink(server),
      m_pump(pump),
      m_presetSent(server, [this] { RequestStatus(); }) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    // Status and presets share this height side by side, and the output panel takes the rest. With
    // a band of 200 in a page 500 high, the output starts at 205 and is 295 high.
    const int band = PickByScreenHeight(*this, kSmallScreen, 200, 300);
    m_statusPanel = CreateCaptionPanel(this, CZVRect(0, 0, kStatusWidth, band), "Status", false);
    m_presetPanel = CreateCaptionPanel(this, CZVRect(kStatusWidth + kGap, 0, rect.w - kStatusWidth - kGap, band),
                                       "Flow Rate Settings", false);
    m_outputPanel =
        CreateCaptionPanel(this, CZVRect(0, band + kGap, rect.w, rect.h - band - kGap), "Vortana Output", false);
    BuildStatus();
    BuildOutput();
    // Comes after BuildStatus and BuildOutput, because it disables what they made. For the two
    // listed controller types the whole status and output panels are switched off; for other types
    // just the flow box and the filter gauge are.
    if (model->IsPumpVX900(pump)) {
        const uint8_t type = model->GetControllerType();
        if (std::find(std::begin(kSmallControllers), std::end(kSmallControllers), type) !=
            std::end(kSmallControllers)) {
            m_statusPanel->Enable(false, false);
            m_outputPanel->Enable(false, false);
        } else {
            m_gpm->Enable(false, false);
            m_filterGauge->Enable(false, false);
        }
    }
    // Registered once the panels exist and before the first request, so that an answer finds both
    // a sink and something to show it in.
    server.RegisterSink(this);
    RequestStatus();
    SetTimer(kPollInterval);
}

CPumpPage::~CPumpPage() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CPumpPage::BuildStatus() {
    const CZVRect area = CaptionPanelBody(m_statusPanel);
    const int top = area.y;
    // Whole division: a body 175 high with ten lamps gives rows of 17 and leaves 5 pixels free at
    // the bottom.
    const int rowHeight = area.h / kAlarms;
    const int fontSize = PickByScreenHeight(*this, kSmallScreen, 12, 0);
    for (int i = 0; i < kAlarms; ++i)
        m_alarms[static_cast<size_t>(i)] =
            CreatePanelButton(m_statusPanel, CZVRect(area.x, top + i * rowHeight, area.w, rowHeight - 1),
                              kAlarmEntries[i].text, fontSize);
}

void CPumpPage::BuildOutput() {
    const int caption = PickByScreenHeight(*this, kSmallScreen, 20, 30);
    const CZVRect area = CaptionPanelBody(m_outputPanel);
    // The two state buttons take the second and third quarters of the right-hand 70 percent. In a
    // body 800 wide a quarter is 140, so they start 380 and 520 from its left edge, and they lie
    // above the body, at the height of the panel's caption.
    const int quarter = area.w * 70 / 100 / 4;
    const int stateLeft = area.x + area.w * 30 / 100 + quarter;
    const int stateTop = area.y - caption;
    m_pumpOn = CreatePanelButton(m_outputPanel, CZVRect(stateLeft, stateTop, quarter - kGap, caption), "Pump On", 0);
    m_pumpOff = CreatePanelButton(m_outputPanel, CZVRect(stateLeft + quarter, stateTop, quarter - kGap, caption),
                                  "Pump Off", 0);

    const int filterTop = area.y + area.h - kFilterRowHeight;
    const int boxTop = area.y + kGap;
    // The boxes fill what the filter row leaves. With a body 200 high the filter row starts at
    // 168, the boxes at 5, and they are 168 - 10 - 5 = 153 high.
    const int boxHeight = filterTop - kFilterRowGap - boxTop;
    const int third = area.w / 3;
    // The three captions share the largest size at which each fits its box.
    CCaptionFitter captions(m_outputPanel);
    m_watts = BuildValueBox(CZVRect(area.x, boxTop, third - kGap, boxHeight), "Power Usage (Watts)", captions);
    m_rpm = BuildValueBox(CZVRect(area.x + third, boxTop, third - kGap, boxHeight), "RPM", captions);
    // The last box takes the remaining width, so the rounding of the thirds leaves no strip: of
    // 500 pixels a third is 166 and this box gets 168.
    m_gpm = BuildValueBox(CZVRect(area.x + 2 * third, boxTop, area.w - 2 * third, boxHeight), "Flow (GPM)", captions);
    // Has to follow all three BuildValueBox calls, as each of them adds its caption to the fitter.
    captions.Apply(PickByScreenHeight(*this, kSmallScreen, 20, 30));

    CZVLabel* filter = AddLabel(m_outputPanel, CZVRect(area.x, filterTop, kFilterCaptionWidth, kFilterRowHeight),
                                "Filter Status", kValueFontSize);
    filter->SetTextFormat(kTextCentred);
    const int gaugeLeft = area.x + kFilterCaptionWidth;
    // The caption's width comes off twice, once for the label on the left and once for the
    // percentage on the right.
    const int gaugeWidth = area.w - 2 * kFilterCaptionWidth;
    m_filterGauge =
        &m_outputPanel->AddChild<CLampMeter>(CZVRect(gaugeLeft, filterTop, gaugeWidth, kFilterRowHeight),
                                             kLampGroups[0], kLampGroups[1], kLampGroups[2], kLampGroups[3]);
    m_filterGauge->SetGroupColors(kGaugeColours[0], kGaugeColours[1], kGaugeColours[2], kGaugeColours[3]);
    m_filterText =
        AddLabel(m_outputPanel, CZVRect(gaugeLeft + gaugeWidth, filterTop, kFilterCaptionWidth, kFilterRowHeight), "",
                 kValueFontSize);
    m_filterText->SetTextFormat(kTextCentred);
}

CBevelPanel* CPumpPage::BuildValueBox(CZVRect rect, const char* caption, CCaptionFitter& captions) {
    auto* box = &m_outputPanel->AddChild<CRRegion>(rect, m_outputPanel->GetStyleClass());
    const int shape = PickByScreenHeight(*this, kSmallScreen, 5, 10);
    box->SetCornerRadius(shape);
    box->SetBevel(shape);
    CZVRect area;
    box->GetContentRect(&area);
    const int captionHeight = PickByScreenHeight(*this, kSmallScreen, 24, 36);
    CZVLabel* label = AddLabel(box, CZVRect(area.x, area.y, area.w, captionHeight), caption,
                               PickByScreenHeight(*this, kSmallScreen, 20, 30));
    label->SetTextFormat(kTextCentred);
    captions.AddWindow(label);
    const int top = area.y + captionHeight;
    auto* display =
        &box->AddChild<CBevelPanel>(CZVRect(area.x, top, area.w, area.y + area.h - top), kValueFontSize + 4);
    display->SetFontSize(kValueFontSize);
    // A rim that outlines the arc's unlit part, which has the box's colour.
    display->SetBevel(kDisplayBevel);
    return display;
}

void CPumpPage::BuildPresets() {
    int used = 0;
    for (uint8_t device : m_presetCircuits) used += device != 0;
    // At least kMinRows rows are reckoned with, so that a few circuits do not stretch over the
    // whole panel.
    m_rowCount = std::max(kMinRows, used);
    auto* rows = &m_presetPanel->AddChild<CCommandRelay>(CaptionPanelBody(m_presetPanel), this);
    const int rowHeight = rows->GetHeight() / m_rowCount;
    const int width = rows->GetWidth();
    int row = 0;
    for (int slot = 0; slot < CPumpStatus::kPresets; ++slot) {
        const uint8_t device = m_presetCircuits[static_cast<size_t>(slot)];
        if (device == 0) continue;
        // Rows are packed while ids and arrays keep the slot number. With circuits in slots 0 and
        // 3, the second row is row 1, but its arrows still send kUpId + 3 and kDownId + 3, and its
        // label is entry 3.
        const int top = row++ * rowHeight;
        const int height = rowHeight - 2;
        CZV3DButton* up = AddImageButton(rows, CZVRect(width - kPumpArrowWidth, top, kPumpArrowWidth, height),
                                         kUpId + slot, kClassMediumButton, kStockUp, kArrowIcon);
        CZV3DButton* down =
            AddImageButton(rows, CZVRect(width - 2 * kPumpArrowWidth - kGap, top, kPumpArrowWidth, height),
                           kDownId + slot, kClassMediumButton, kStockDown, kArrowIcon);
        for (CZV3DButton* arrow : {up, down}) arrow->SetFaceColor(kArrowFace);
        // A held arrow repeats its step command, and letting go sends the release command, which
        // is the moment the new value goes to the gateway.
        SetupRepeatButton(up, kUpId + slot, kReleaseId + slot);
        SetupRepeatButton(down, kDownId + slot, kReleaseId + slot);
        const int valueLeft = width - 2 * kPumpArrowWidth - kValueWidth - 2 * kGap;
        CZVLabel* value = AddLabel(rows, CZVRect(valueLeft, top, kValueWidth, height), "", kValueFontSize);
        value->SetTextFormat(kTextCentred);
        m_presetLabels[static_cast<size_t>(slot)] = value;
        CZVCheckButton* circuit = AddCheckButton(rows, CZVRect(0, top, valueLeft - kGap, height), kCircuitId + slot,
                                                 kClassMediumButton, m_model->GetTriggerName(device).c_str());
        // A device without a circuit in the model keeps its name and arrows, but its button has
        // nothing to switch.
        if (!m_model->FindCircuitByDevice(device)) circuit->Enable(false, false);
        m_circuitButtons[static_cast<size_t>(slot)] = circuit;
    }
    m_presetsBuilt = true;
    // Sets the new buttons' checks from the model at once, without waiting for the next pool
    // status.
    OnStatusUpdate();
}

// ---- polling

void CPumpPage::RequestStatus() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(CSocketSink::GetId(), ZVM_POOL_GETPUMPQ);
    message.WriteInt(m_model->GetControllerIndex());
    message.WriteInt(m_pump);
    server->Send(&message);
}

void CPumpPage::OnTimer() { RequestStatus(); }

IdleResult CPumpPage::OnIdle(bool busy) {
    const IdleResult result = CSubPanel::OnIdle(busy);
    if (result == IdleResult::kWindowGone) return result;
    // While an arrow is held, TakeExpired is not called, so an expiry is not used up and the value
    // under the finger does not jump back.
    if (m_editing || !m_presetSent.TakeExpired()) return result;
    m_presetValues = m_reportedValues;
    for (int slot = 0; slot < CPumpStatus::kPresets; ++slot) ShowPresetLabel(slot, true);
    return result;
}

void CPumpPage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_POOL_GETPUMPA || !m_model->IsReady()) return;
    if (m_editing) {
        // An answer during a hold would overwrite the value being stepped, so it is dropped. Once
        // kEditingTimeout has passed since the last step, the hold counts as over, so that a
        // release that never came cannot stop the display for good.
        if (platform::TicksSince(m_lastStep) < kEditingTimeout) return;
        m_editing = false;
    }
    message->ResetPosition();
    CPumpStatus status;
    if (!ReadPumpStatus(*message, &status)) return;
    // Confirmed after the answer was read whole; a broken one leaves the wait for the sent value
    // running.
    m_presetSent.Confirm();
    ShowStatus(status, true);
}

void CPumpPage::ShowStatus(const CPumpStatus& status, bool redraw) {
    // Set first, because ShowPresetLabel, the flow box and the filter part below all depend on it.
    m_rpmMode = status.gpm == CPumpStatus::kNoFlow;
    int listed = 0;
    for (int slot = 0; slot < CPumpStatus::kPresets; ++slot) {
        const CPumpPreset& preset = status.presets[static_cast<size_t>(slot)];
        m_presetValues[static_cast<size_t>(slot)] = preset.value;
        // Steps change m_presetValues alone, so this second copy stays what the gateway last said
        // and is what OnIdle goes back to.
        m_reportedValues[static_cast<size_t>(slot)] = preset.value;
        m_presetCircuits[static_cast<size_t>(slot)] = static_cast<uint8_t>(preset.deviceId);
        listed += m_presetCircuits[static_cast<size_t>(slot)] != 0;
    }
    // Must precede the label loop below, since BuildPresets makes the labels. It runs once, at the
    // first status that names a circuit.
    if (!m_presetsBuilt && listed > 0) {
        BuildPresets();
        if (redraw) m_presetPanel->Redraw();
    }
    for (int slot = 0; slot < CPumpStatus::kPresets; ++slot) ShowPresetLabel(slot, redraw);

    for (int i = 0; i < kAlarms; ++i)
        SetButtonHighlight(m_alarms[static_cast<size_t>(i)], (status.alarms >> kAlarmEntries[i].bit & 1) != 0, redraw);

    int running = status.running;
    // A running value other than 0 or 1 is judged by the speed when no alarm is set: at 1200 RPM
    // the pump counts as on, at 0 as off. With an alarm the value stays as it is and neither state
    // lamp lights.
    if (running != 0 && running != 1 && status.alarms == 0) running = status.rpm >= 1 ? 1 : 0;
    SetButtonHighlight(m_pumpOn, running == 1, redraw);
    SetButtonHighlight(m_pumpOff, running == 0, redraw);

    // A flow that is neither 0 nor within the limits leaves the box as it was, unless the pump
    // reports no flow at all, which shows as dashes.
    if (status.gpm == 0 || (status.gpm >= kMinGpm && status.gpm <= kMaxGpm))
        ShowValue(m_gpm, status.gpm, kMaxGpm, redraw);
    else if (m_rpmMode)
        m_gpm->SetText("--", redraw);

    if (status.filter >= 0 && status.filter <= 100 && !m_rpmMode) {
        m_filterText->SetText((std::to_string(status.filter) + " %").c_str(), redraw);
        m_filterGauge->SetValue(LitLamps(status.filter), redraw);
    }
    ShowValue(m_watts, status.watts, kMaxWatts, redraw);
    ShowValue(m_rpm, status.rpm, kMaxRpm, redraw);
}

void CPumpPage::ShowValue(CBevelPanel* display, int value, int full, bool redraw) {
    // The text is set without drawing, so the SetState call that follows does the drawing for
    // both. The arc is a percentage of full: 500 of 2000 gives 25, and a value above full stays at
    // 100. The 64-bit product keeps a large reported value from overflowing.
    display->SetText(std::to_string(value).c_str(), false);
    display->SetState(std::clamp(static_cast<int>(int64_t{value} * 100 / full), 0, 100), redraw);
}

void CPumpPage::ShowPresetLabel(int slot, bool redraw) {
    CZVLabel* label = m_presetLabels[static_cast<size_t>(slot)];
    if (!label) return;
    const std::string text = std::to_string(m_presetValues[static_cast<size_t>(slot)]) + (m_rpmMode ? " RPM" : " GPM");
    label->SetText(text.c_str(), redraw);
}

// ---- touches

int CPumpPage::OnChildCommand(int id, int count) {
    // Relies on the id bases being multiples of ten and on no more than ten presets, so that the
    // last digit is the slot.
    const int slot = id % 10;
    if (id >= kUpId && id < kUpId + CPumpStatus::kPresets) {
        StepSlot(slot, count);
    } else if (id >= kDownId && id < kDownId + CPumpStatus::kPresets) {
        StepSlot(slot, -count);
    } else if (id >= kReleaseId && id < kReleaseId + CPumpStatus::kPresets) {
        // The hold ends before the value is sent, so the next answer is let in again.
        m_editing = false;
        SendPreset(slot);
    } else if (id >= kCircuitId && id < kCircuitId + CPumpStatus::kPresets) {
        CZVCheckButton* button = m_circuitButtons[static_cast<size_t>(slot)];
        if (button)
            m_model->SetCircuitState(m_model->FindCircuitByDevice(m_presetCircuits[static_cast<size_t>(slot)]),
                                     button->GetCheck());
    }
    // Every id is this page's: none reaches the tabs above.
    return 1;
}

void CPumpPage::StepSlot(int slot, int count) {
    if (!m_presetLabels[static_cast<size_t>(slot)]) return;
    m_editing = true;
    // Renewed at each step, so the timeout in OnMessage runs from the last step and not from the
    // start of the hold.
    m_lastStep = platform::GetTickCount();
    int32_t& value = m_presetValues[static_cast<size_t>(slot)];
    value = StepPreset(value, count, m_rpmMode);
    ShowPresetLabel(slot, true);
}

void CPumpPage::SendPreset(int slot) {
    if (!m_presetLabels[static_cast<size_t>(slot)]) return;
    CZVMSG message(0, ZVM_POOL_SETPUMPSPEED);
    message.WriteInt(m_model->GetControllerIndex());
    message.WriteInt(m_pump);
    message.WriteInt(slot);
    // The value itself is sent, not the steps taken. Start then opens the wait that ends with a
    // readable answer in OnMessage or runs out in OnIdle.
    message.WriteInt(m_presetValues[static_cast<size_t>(slot)]);
    m_model->Link().Send(message);
    m_presetSent.Start();
}

void CPumpPage::OnShow(bool show) {
    // A hidden page gets no release: its arrows cannot be held.
    if (!show) m_editing = false;
    CSubPanel::OnShow(show);
}

void CPumpPage::OnStatusUpdate() {
    // Before the first painting the checks are set without drawing, and the painting to come shows
    // them.
    const int redraw = IsPaintedOnce();
    for (int slot = 0; slot < CPumpStatus::kPresets; ++slot) {
        CZVCheckButton* button = m_circuitButtons[static_cast<size_t>(slot)];
        const CPoolCircuit* circuit = m_model->FindCircuitByDevice(m_presetCircuits[static_cast<size_t>(slot)]);
        // Slots without a row have no button, and a device the model does not know has no circuit;
        // both are passed over.
        if (button && circuit) button->SetCheck(circuit->GetState() > 0, redraw);
    }
}
