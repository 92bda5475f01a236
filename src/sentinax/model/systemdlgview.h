#pragma once
// What Customer Information's logic asks of the window that shows it, and
// the fields as the window holds them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The dialog's fields, as the controls hold them.
struct CSystemFields {
    enum Notify { kSystem, kPumps, kChlorinator, kChemistry, kHeatPump, kFreeze, kNotifyCount };

    std::string name = "New System";
    std::string password;
    std::string adapterAddress;
    std::string address;
    std::string city;
    std::string zip;
    std::string phone;
    std::string notes;
    int32_t includeDefault = 0;
    int32_t notify[kNotifyCount] = {};
};

class CSystemDlgView {
public:
    virtual ~CSystemDlgView() = default;
    virtual void PutFields(const CSystemFields& fields) = 0;
    // Takes the controls' values; false when one is refused (the dialog
    // stays open).
    virtual bool GetFields(CSystemFields& fields) = 0;
    virtual void ShowEmails(const std::vector<std::string>& emails) = 0;
    // The chosen recipient's row, -1 for none.
    virtual int SelectedEmail() = 0;
    // "Add New Email Recipient": the address, or nothing when cancelled.
    virtual std::optional<std::string> AskNewEmail() = 0;
    // Keeps the dialog in front of the e-mail log window.
    virtual void StayOnTop() = 0;
    // Tells the user why an entry was refused.
    virtual void ShowRefusal(const std::string& text) = 0;
    // What became of the test mail, shown in the dialog itself: the e-mail log
    // window stays behind it while it is open.
    virtual void ShowTestResult(const std::string& text) = 0;
    virtual void EndDialog(bool ok) = 0;
};
