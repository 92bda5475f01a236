#pragma once
// "Customer Information": creates and edits one customer system, its
// recipients and which alarms are mailed, and sends a test mail.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sentinax/model/emailmessage.h"
#include "sentinax/model/mailqueue.h"
#include "sentinax/model/systemcolumns.h"
#include "sentinax/model/systemdlgview.h"

class CSystem;

// The stored adapter name for what the user typed: six characters become
// "12-34-56", a leading "BRENVIK:" (any case) and blanks go, and the rest
// follows "Brenvik: ".
std::string MakeAdapterName(const std::string& entered);
// The texts the dialog refuses an entry with.
inline constexpr char kEmptyAdapterText[] = "Please enter the Protocol Adapter's address.";
inline constexpr char kBadRecipientText[] = "Please enter a valid email address, such as name@example.com.";
inline constexpr char kNoTestRecipient[] = "Test Email: no recipient is listed.";

class CSystemDlg {
public:
    static constexpr char kTestSubject[] = "Subject: EMAIL TEST";

    // The refusal text for an adapter name the user typed, empty when it is taken.
    using AdapterCheck = std::function<std::string(const std::string& adapterName)>;

    // showEmailLog opens the main window's e-mail log; refuseAdapter, when given, is asked
    // for a changed adapter name before OK stores anything.
    CSystemDlg(CSystem& system, CMailQueue& mail, const CSystemColumns& columns, std::function<void()> showEmailLog,
               CSystemDlgView& view, AdapterCheck refuseAdapter = {});

    void OnInitDialog();
    void OnOK();
    void OnAddEmail();
    void OnDeleteEmail();
    void OnSendTestEmail();
    // Shows what became of the test mail since it was last shown; the view calls it
    // while the dialog is open.
    void OnTestMailTick();
    // One line per recipient of the last test mail: sending, sent or not sent and why.
    std::string TestMailReport() const;

private:
    void InsertSorted(const std::string& email);

    CSystem& m_system;
    CMailQueue& m_mail;
    const CSystemColumns& m_columns;
    std::function<void()> m_showEmailLog;
    CSystemDlgView& m_view;
    AdapterCheck m_refuseAdapter;
    CSystemFields m_fields;
    // The adapter address as the dialog first showed it.
    std::string m_shownAddress;
    std::vector<std::string> m_emails;
    struct TestMail {
        std::string recipient;
        std::shared_ptr<CMailOutcome> outcome;
    };
    std::vector<TestMail> m_testMails;
    bool m_testSent = false;
    std::string m_shownReport;
};
