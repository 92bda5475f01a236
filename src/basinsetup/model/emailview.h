#pragma once
// What the e-mail settings' logic asks of the window that shows it.
#include <optional>
#include <string>
#include <vector>

#include "basinsetup/model/emailsettings.h"

class CEmailView {
public:
    virtual ~CEmailView() = default;
    // The status line, painted at once.
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetBusy(bool busy) = 0;
    // Enables the alerts' switch and "Done"; until the settings are read
    // only Escape and the close box act.
    virtual void EnableSettings(bool on) = 0;
    virtual void StopTimer() = 0;
    // Puts the settings into the controls (recipients as the list's rows).
    virtual void PutSettings(const CEmailSettings& settings) = 0;
    // Reads the controls over the settings, the recipients' list excepted;
    // false when that fails.
    virtual bool GetSettings(CEmailSettings& settings) = 0;
    virtual void SetRecipients(const std::vector<std::string>& recipients) = 0;
    // The row chosen in the recipients' list, -1 for none.
    virtual int SelectedRecipient() = 0;
    // Enables the alert checks, the recipients' part and the fields that
    // travel only with alerts on: password, address, city and ZIP code.
    virtual void EnableAlertControls(bool on) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // "New Email Recipient": the address, or nothing when cancelled; its OK
    // takes only what RecipientAddress accepts.
    virtual std::optional<std::string> AskNewRecipient() = 0;
    virtual void EndDialog(bool ok) = 0;
};
