#pragma once
// CPumpPage: the Equipment tab of one variable-speed pump: its alarms,
// whether it runs, its power, speed and flow, the filter's state, and its
// speed or flow presets, each tied to a circuit the user can switch and
// whose value the user can step. The pump's state is asked every five
// seconds, answered to the page's own sink; a preset sent that no answer
// confirms within CUnconfirmedChange::kConfirmWait shows the gateway's last
// value again.
#include <array>
#include <cstdint>

#include "core/zvserver.h"
#include "vistrel/home/pool/equipreaders.h"
#include "vistrel/shell/subpanel.h"
#include "widgets/window/unconfirmedchange.h"

class CBevelPanel;
class CCaptionFitter;
class CLampMeter;
class CRRegion;
class CZV3DButton;
class CZVCheckButton;
class CZVLabel;

class CPumpPage : public CSubPanel, public CSocketSink {
public:
    enum : int { kUpId = 1010, kDownId = 1020, kReleaseId = 1030, kCircuitId = 1040 };
    static constexpr int kPollInterval = 5000;  // ms
    // Editing ends by itself this long after the last arrow step, so that a
    // release that never comes cannot stop the updates for good.
    static constexpr uint32_t kEditingTimeout = 3000;
    static constexpr int kAlarms = 10;
    static constexpr int kMinRows = 4;
    static constexpr int kLamps = 35;
    // The filter gauge's colour groups, from the left: lamps of each.
    static constexpr int kLampGroups[4] = {18, 8, 5, 4};
    static constexpr int kMinRpm = 400, kMaxRpm = 3450, kRpmStep = 10;
    static constexpr int kMinGpm = 15, kMaxGpm = 130;
    static constexpr int kMaxWatts = 3300;

    // The value of a preset stepped by count in either mode, within its limits.
    static int StepPreset(int value, int count, bool rpmMode);

    CPumpPage(CZVWindow* parent, CZVRect rect, int pump, CBasinSetup* model, CZVServer& server);
    ~CPumpPage() override;

    int OnChildCommand(int id, int count) override;
    void OnTimer() override;
    IdleResult OnIdle(bool busy) override;
    void OnShow(bool show) override;
    void OnStatusUpdate() override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    void RequestStatus();
    void ShowStatus(const CPumpStatus& status, bool redraw);

    int GetRowCount() const { return m_rowCount; }

private:
    friend struct CPumpPageTestPeer;

    // Lamps lit for a filter percentage.
    static int LitLamps(int filter) { return (kLamps * filter + 99) / 100; }

    void BuildStatus();
    void BuildOutput();
    CBevelPanel* BuildValueBox(CZVRect rect, const char* caption, CCaptionFitter& captions);
    void BuildPresets();
    void ShowPresetLabel(int slot, bool redraw);
    void ShowValue(CBevelPanel* display, int value, int full, bool redraw);
    void StepSlot(int slot, int count);
    void SendPreset(int slot);

    int m_pump;
    bool m_presetsBuilt = false;
    bool m_rpmMode = false;
    int m_rowCount = 0;
    bool m_editing = false;
    uint32_t m_lastStep = 0;
    std::array<int32_t, CPumpStatus::kPresets> m_presetValues{};
    std::array<int32_t, CPumpStatus::kPresets> m_reportedValues{};  // the gateway's last word
    CUnconfirmedChange m_presetSent;
    std::array<uint8_t, CPumpStatus::kPresets> m_presetCircuits{};
    std::array<CZVLabel*, CPumpStatus::kPresets> m_presetLabels{};
    std::array<CZVCheckButton*, CPumpStatus::kPresets> m_circuitButtons{};
    std::array<CZVLabel*, kAlarms> m_alarms{};
    CZVLabel* m_pumpOn = nullptr;
    CZVLabel* m_pumpOff = nullptr;
    CBevelPanel* m_watts = nullptr;
    CBevelPanel* m_rpm = nullptr;
    CBevelPanel* m_gpm = nullptr;
    CLampMeter* m_filterGauge = nullptr;
    CZVLabel* m_filterText = nullptr;
    CRRegion* m_statusPanel = nullptr;
    CRRegion* m_presetPanel = nullptr;
    CRRegion* m_outputPanel = nullptr;
};
