#pragma once
// What the main dialog's logic tells the window that shows it, and what it
// asks of the user there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basinsetup/model/askingview.h"
#include "core/basinsetup.h"

class CSearchProgress;

class CBasinSetupView : public CAskingView {
public:
    // The version list's rows; an item and its model column are split by a tab.
    virtual void ShowRows(const std::vector<std::string>& rows) = 0;
    virtual void EnableControl(int id, bool on) = 0;
    virtual void ShowControl(int id, bool shown) = 0;
    virtual void SetCountdownText(const std::string& text) = 0;
    // The dialog's one timer, calling CBasinSetupDlg::OnTimer.
    virtual void StartTimer(uint32_t intervalMs) = 0;
    virtual void StopTimer() = 0;
    // A message box on top.
    virtual void ShowMessage(const std::string& text) = 0;
    // The warning before configuring and the house-address confirmation;
    // true when the user goes on.
    virtual bool RunConfigWarning() = 0;
    virtual bool RunHouseCode() = 0;
    // Shows step index of the wizard modally; kStepNext, kStepBack or
    // kStepCancel. The step keeps the model for as long as it runs.
    virtual int RunWizardStepDialog(int index, std::shared_ptr<CBasinSetup> model, const std::string& adapterName) = 0;
    // The progress of the subnet search, shown while it lives; may be null.
    virtual std::unique_ptr<CSearchProgress> OpenSearchProgress() = 0;
};
