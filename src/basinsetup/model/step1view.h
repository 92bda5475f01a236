#pragma once
// What step 1's logic asks of the window that shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "basinsetup/model/askingview.h"
#include "basinsetup/model/step1values.h"

class CStep1View : public CAskingView {
public:
    virtual void ShowControl(int id, bool shown) = 0;
    virtual void EnableControl(int id, bool on) = 0;
    virtual void SetControlText(int id, const std::string& text) = 0;
    virtual void SetHomePages(const std::vector<CHomePage>& pages) = 0;
    // Puts the values into the controls.
    virtual void PutValues(const CStep1Values& values) = 0;
    // Reads the controls over the values; a latitude or longitude that is
    // no number reads as NaN.
    virtual void GetValues(CStep1Values& values) = 0;
    // Sets the scale's radio buttons alone.
    virtual void ShowScale(bool celsius) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The step's one timer, calling CStep1Dlg::OnTimer.
    virtual void StartTimer(uint32_t intervalMs) = 0;
    virtual void StopTimer() = 0;
    // Ends the step with kStepBack, kStepNext or kStepCancel.
    virtual void EndDialog(int result) = 0;
    // The modal dialogs the step opens.
    virtual void RunEmailSettings(const std::string& adapterName) = 0;
    virtual void RunSetPassword() = 0;
};
