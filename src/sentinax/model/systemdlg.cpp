/*
 * Edits a private copy of one system's settings and writes it back only when OK is accepted. The
 * constructor fills the copy under the system's lock, OnInitDialog shows it, and the handlers
 * change only the copy and the recipient list until OnOK stores both in one locked step. A test
 * mail goes to the recipients as they stand in the dialog, saved or not; each mail leaves behind
 * an outcome object that OnTestMailTick polls to keep the shown report up to date.
 */
#include "sentinax/model/systemdlg.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "sentinax/model/emailserver.h"
#include "sentinax/model/sortlist.h"
#include "sentinax/model/system.h"

namespace {

constexpr size_t kShortSerial = 6;
constexpr char kBrandPrefix[] = "BRENVIK:";
constexpr char kStoredPrefix[] = "Brenvik: ";

// The size test comes first, so a text shorter than the prefix never matches.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The system's fields and the dialog's, in the order the dialog lists them.
int32_t CSystemRecord::*const kNotifyFlags[CSystemFields::kNotifyCount] = {
    &CSystemRecord::notifySystemErrors, &CSystemRecord::notifyPumpErrors, &CSystemRecord::notifyChlorinator,
    &CSystemRecord::notifyChemistry,    &CSystemRecord::notifyHeatPump,   &CSystemRecord::notifyFreeze,
};

}  // namespace

std::string MakeAdapterName(const std::string& entered) {
    std::string text = entered;
    // Done on the raw entry, before the prefix is looked for: "012345" becomes "01-23-45" and ends
    // as "Brenvik: 01-23-45". Any six characters are split this way, digits or not.
    if (text.size() == kShortSerial) text = text.substr(0, 2) + "-" + text.substr(2, 2) + "-" + text.substr(4, 2);
    // std::size counts the terminating zero, so 8 characters go, the colon included.
    if (StartsWithNoCase(text, kBrandPrefix)) text.erase(0, std::size(kBrandPrefix) - 1);
    const size_t start = text.find_first_not_of(" \t");
    // When nothing but blanks is left, the whole text goes and only the stored prefix is returned;
    // AdapterSerialOf turns that into an empty serial, which OnOK refuses.
    text.erase(0, start == std::string::npos ? text.size() : start);
    return kStoredPrefix + text;
}

CSystemDlg::CSystemDlg(CSystem& system, CMailQueue& mail, const CSystemColumns& columns,
                       std::function<void()> showEmailLog, CSystemDlgView& view, AdapterCheck refuseAdapter)
    : m_system(system),
      m_mail(mail),
      m_columns(columns),
      m_showEmailLog(std::move(showEmailLog)),
      m_view(view),
      m_refuseAdapter(std::move(refuseAdapter)) {
    // Held over the whole copy, so the fields all come from one state of the record.
    // AdapterSerialOf is used below because GetAdapterSerial would take this lock a second time.
    CGuardLock lock(m_system.Mutex());
    const CSystemRecord& record = m_system.Record();
    m_fields.name = record.name;
    m_fields.password = record.password;
    // The second copy stays as shown, for OnOK to tell whether the user edited the address.
    m_fields.adapterAddress = m_shownAddress = AdapterSerialOf(record.adapterName);
    m_fields.notes = record.notes;
    for (int i = 0; i < CSystemFields::kNotifyCount; ++i) m_fields.notify[i] = record.*kNotifyFlags[i];
    m_fields.address = record.address;
    m_fields.city = record.city;
    m_fields.zip = record.zip;
    m_fields.phone = record.phone;
    m_fields.includeDefault = record.includeDefaultEmail;
    // Sorted on the way in, whatever order the record held.
    for (const std::string& email : record.emailList) InsertSorted(email);
}

void CSystemDlg::OnInitDialog() {
    m_view.PutFields(m_fields);
    m_view.ShowEmails(m_emails);
}

void CSystemDlg::OnOK() {
    // When the view gives no fields, nothing is stored and the dialog stays open.
    if (!m_view.GetFields(m_fields)) return;
    // The adapter name is the system's identity and names its history file:
    // it is never empty, and changes only when the user changed what was
    // shown.
    const bool adapterChanged = m_fields.adapterAddress != m_shownAddress;
    // Built even for an unchanged address, so that an empty one is refused in that case too.
    const std::string adapterName = MakeAdapterName(m_fields.adapterAddress);
    if (AdapterSerialOf(adapterName).empty()) {
        m_view.ShowRefusal(kEmptyAdapterText);
        return;
    }
    // Refused while the dialog is open, so that nothing typed is lost.
    const std::string refusal = adapterChanged && m_refuseAdapter ? m_refuseAdapter(adapterName) : std::string();
    if (!refusal.empty()) {
        m_view.ShowRefusal(refusal);
        return;
    }
    {
        // A poll thread may be reading the system: it changes whole.
        CGuardLock lock(m_system.Mutex());
        CSystemRecord& record = m_system.Record();
        record.name = m_fields.name;
        record.password = m_fields.password;
        // An unchanged name is left exactly as stored, since rebuilding it from the shown serial
        // could alter its spelling and so the history file it leads to.
        if (adapterChanged) record.adapterName = adapterName;
        record.notes = m_fields.notes;
        record.address = m_fields.address;
        record.city = m_fields.city;
        record.zip = m_fields.zip;
        record.phone = m_fields.phone;
        for (int i = 0; i < CSystemFields::kNotifyCount; ++i) record.*kNotifyFlags[i] = m_fields.notify[i];
        record.includeDefaultEmail = m_fields.includeDefault;
        // Replaces the stored list whole; additions and deletions made in the dialog take effect
        // only here.
        record.emailList = m_emails;
    }
    // Called after the block above has released the lock, so the view never runs under it.
    m_view.EndDialog(true);
}

void CSystemDlg::OnAddEmail() {
    const std::optional<std::string> email = m_view.AskNewEmail();
    // No value means that no address was given, and the list stays as it is.
    if (!email) return;
    // Checked here, where the user can mend it: a bad address would only
    // fail, unseen, when an alarm is mailed.
    if (!IsMailAddress(*email)) {
        m_view.ShowRefusal(kBadRecipientText);
        return;
    }
    InsertSorted(*email);
    m_view.ShowEmails(m_emails);
}

void CSystemDlg::OnDeleteEmail() {
    const int row = m_view.SelectedEmail();
    // Covers no selection as well as a row past the end. The row can serve as an index because the
    // view is given m_emails in this same order.
    if (row < 0 || row >= static_cast<int>(m_emails.size())) return;
    m_emails.erase(m_emails.begin() + row);
    m_view.ShowEmails(m_emails);
}

void CSystemDlg::OnSendTestEmail() {
    // Brings the default recipient's check box up to date before it is tested below.
    if (!m_view.GetFields(m_fields)) return;
    if (m_showEmailLog) m_showEmailLog();
    m_view.StayOnTop();
    std::vector<std::string> recipients = m_emails;
    const std::string fallback = m_mail.GetDefaultRecipient();
    // Added without looking for duplicates: a default recipient who is also listed gets two test
    // mails.
    if (m_fields.includeDefault && !fallback.empty()) recipients.push_back(fallback);
    // Drops the outcomes of an earlier test, so the report covers the latest one only.
    m_testMails.clear();
    for (const std::string& recipient : recipients) {
        auto message = std::make_unique<CEmailMessage>(recipient);
        message->AddHeader(kTestSubject);
        // The body comes from the system itself, so edits not yet confirmed with OK do not appear
        // in it.
        m_system.ComposeAlarmMail(*message, m_columns);
        auto outcome = std::make_shared<CMailOutcome>();
        // The outcome is shared between the message and the dialog. It has to be attached before
        // Queue, which takes the message away, and the dialog's reference lets it ask for the
        // result afterwards.
        message->SetOutcome(outcome);
        m_testMails.push_back({recipient, std::move(outcome)});
        m_mail.Queue(std::move(message));
    }
    // Separates a test that found no recipient from no test at all, as m_testMails is empty in
    // both cases.
    m_testSent = true;
    // Forgetting the last report makes the tick below show the new one even when its text is the
    // same, such as a second test without recipients.
    m_shownReport.clear();
    OnTestMailTick();
}

void CSystemDlg::OnTestMailTick() {
    std::string report = TestMailReport();
    // The view is told only of a change, so frequent ticks do not redraw the same text.
    if (report == m_shownReport) return;
    m_shownReport = std::move(report);
    m_view.ShowTestResult(m_shownReport);
}

std::string CSystemDlg::TestMailReport() const {
    if (!m_testSent) return std::string();
    if (m_testMails.empty()) return kNoTestRecipient;
    std::string report;
    for (const TestMail& mail : m_testMails) {
        // The line break goes between entries, so the report has none at its end.
        if (!report.empty()) report += '\n';
        switch (mail.outcome->GetState()) {
        case CMailOutcome::kPending: report += "Test Email: sending to " + mail.recipient + "..."; break;
        case CMailOutcome::kSent: report += "Test Email: sent to " + mail.recipient; break;
        case CMailOutcome::kNotSent:
            report += "Test Email: not sent to " + mail.recipient + ": " + mail.outcome->GetReason();
            break;
        }
    }
    return report;
}

// Order ignores case, and upper_bound places an equal address after those already there;
// duplicates are kept, not merged.
void CSystemDlg::InsertSorted(const std::string& email) {
    const auto at =
        std::upper_bound(m_emails.begin(), m_emails.end(), email,
                         [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    m_emails.insert(at, email);
}
