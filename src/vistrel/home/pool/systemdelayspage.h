#pragma once
// The first tab of the pool page's Equipment tab: the controller's errors,
// the running delays with "Cancel Delays", and the spa-side remotes switch.
#include <array>
#include <vector>

#include "vistrel/home/pool/equipreaders.h"
#include "vistrel/home/pool/pollpacer.h"
#include "vistrel/shell/subpanel.h"

class CRRegion;
class CTRRegion;
class CZV3DButton;
class CZVCheckButton;
class CZVLabel;

class CSystemDelaysPage : public CSubPanel {
public:
    enum : int { kCancelDelaysId = 1000, kDisableId = 1001, kEnableId = 1002 };
    static constexpr int kPollInterval = 1000;  // ms
    static constexpr int kUnshownErrors = 3;    // the answer's last entries

    CSystemDelaysPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model);

    int OnChildCommand(int id, int count) override;
    void OnStatusUpdate() override;
    void OnTimer() override;

    // Asks the error list when due and shows it; the labels are redrawn with redraw.
    void PollErrors(bool redraw);
    // Shows an error list as the gateway sent it.
    void ShowErrors(const std::vector<CPoolErrorEntry>& entries, bool redraw);

private:
    friend struct CSystemDelaysPageTestPeer;

    int GetErrorCount() const { return static_cast<int>(m_errorLabels.size()); }

    void BuildDelays(CRRegion* panel);
    void BuildRemotes(CRRegion* panel);
    void RebuildErrorLabels(const std::vector<CPoolErrorEntry>& entries, int count, bool redraw);
    void ShowRemotes(bool enabled, bool redraw);

    CRRegion* m_errorsPanel = nullptr;
    std::vector<CZVLabel*> m_errorLabels;
    std::array<CZVLabel*, 3> m_delays{};
    CZVCheckButton* m_disable = nullptr;
    CZVCheckButton* m_enable = nullptr;
    CPollPacer m_pacer{kPollInterval};
};
