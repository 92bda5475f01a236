// "Customer Information": what it stores in the system, its recipients and
// its test mail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "sentinax/model/system.h"
#include "sentinax/model/systemdlg.h"
#include "sentinax/model/systemlist.h"
#include "sentinax/record_edit.h"
#include "support/wait.h"

namespace {

// The dialog shows the whole adapter name after the brand, so that what OK
// stores back is what was there.
TEST(AdapterNameTest, EnteredAddressesAndWhatIsShown) {
    // Each entry is turned into the stored name and that name back into what is shown. Six
    // characters without dashes are split into pairs, so "001122" is stored as "Brenvik:
    // 00-11-22". A typed brand is recognised in any case and written in one spelling, and leading
    // blanks go. Text in front of a dashed address stays, as in "abc 00-11-22".
    struct {
        const char* entered;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"001122", "Brenvik: 00-11-22", "00-11-22"},
        {"brenvik: 00-11-22", "Brenvik: 00-11-22", "00-11-22"},
        {"BRENVIK:00-11-22", "Brenvik: 00-11-22", "00-11-22"},
        {"00-11-22", "Brenvik: 00-11-22", "00-11-22"},
        {"abc 00-11-22", "Brenvik: abc 00-11-22", "abc 00-11-22"},
        {"   7", "Brenvik: 7", "7"},
        {"", "Brenvik: ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeAdapterName(c.entered), c.stored) << c.entered;
        EXPECT_EQ(AdapterSerialOf(c.stored), c.shown) << c.entered;
    }
    // A name stored without the brand is shown whole.
    EXPECT_EQ(AdapterSerialOf("12-34"), "12-34");
}

// Plays the dialog's window: a test puts what the user would enter into typed, selected and
// newEmail, and finds what the dialog showed in the other fields.
class FakeSystemView : public CSystemDlgView {
public:
    void PutFields(const CSystemFields& fields) override { shown = fields; }
    bool GetFields(CSystemFields& fields) override {
        // Plays a form the window itself does not accept; the caller's fields stay untouched.
        if (!accept) return false;
        fields = typed;
        return true;
    }
    void ShowEmails(const std::vector<std::string>& emails) override { list = emails; }
    int SelectedEmail() override { return selected; }
    std::optional<std::string> AskNewEmail() override { return newEmail; }
    void StayOnTop() override { onTop = true; }
    void ShowRefusal(const std::string& text) override { refusals.push_back(text); }
    void ShowTestResult(const std::string& text) override { testResults.push_back(text); }
    void EndDialog(bool ok) override { ended = ok ? 1 : 0; }

    bool accept = true;
    CSystemFields shown;
    CSystemFields typed;
    std::vector<std::string> list;
    int selected = -1;
    // Empty optional means the user cancelled, which is not the same as entering an empty address.
    std::optional<std::string> newEmail;
    bool onTop = false;
    // Texts are collected, not overwritten, so tests can count how often the dialog spoke.
    std::vector<std::string> refusals;
    std::vector<std::string> testResults;
    // -1 while the dialog is still open, 1 after OK and 0 after Cancel.
    int ended = -1;
};

// Keeps the messages it is handed, so a test can read them and later set their outcome as a sender
// would.
class FakeMail : public CMailQueue {
public:
    void Queue(std::unique_ptr<CEmailMessage> message) override { queued.push_back(std::move(message)); }
    std::string GetDefaultRecipient() const override { return fallback; }
    // Empty when no default recipient is set up.
    std::string fallback;
    std::vector<std::unique_ptr<CEmailMessage>> queued;
};

class SystemDlgTest : public ::testing::Test {
protected:
    SystemDlgTest() {
        EditRecord(system, [&](CSystemRecord& record) {
            record.name = "Hollis";
            record.adapterName = "Brenvik: 00-11-22";
            record.password = "pw";
            // Deliberately out of order: the dialog has to sort what it shows, and a test can tell
            // the stored list from the sorted one.
            record.emailList = {"zed@example.com", "Amy@example.com", "bob@example.com"};
            record.notifyChemistry = 1;
            record.includeDefaultEmail = 1;
        });
        // An optional, so that a test can emplace another dialog for a different system or with an
        // owner's check.
        dialog.emplace(
            system, mail, columns, [this] { ++logShown; }, view);
    }
    CSystem system;
    CSystemList columns{nullptr, false};
    FakeMail mail;
    FakeSystemView view;
    int logShown = 0;
    // Declared last and so destroyed first, while the system, mail and view it was given still
    // exist.
    std::optional<CSystemDlg> dialog;
};

TEST_F(SystemDlgTest, ShowsTheSystemWithItsRecipientsSorted) {
    dialog->OnInitDialog();
    EXPECT_EQ(view.shown.name, "Hollis");
    EXPECT_EQ(view.shown.adapterAddress, "00-11-22");
    // Not set by the fixture: a new record starts with system errors mailed and heat pump alarms
    // not. Only the chemistry flag was switched on there.
    EXPECT_EQ(view.shown.notify[CSystemFields::kSystem], 1);
    EXPECT_EQ(view.shown.notify[CSystemFields::kChemistry], 1);
    EXPECT_EQ(view.shown.notify[CSystemFields::kHeatPump], 0);
    EXPECT_EQ(view.shown.includeDefault, 1);
    EXPECT_EQ(view.list, (std::vector<std::string>{"Amy@example.com", "bob@example.com", "zed@example.com"}));
}

TEST_F(SystemDlgTest, OkStoresEveryFieldAndTheSortedList) {
    dialog->OnInitDialog();
    // Starts from what was shown, as a real form would, so the fields not touched below go back as
    // they came.
    view.typed = view.shown;
    view.typed.name = "Hollis Pool";
    view.typed.adapterAddress = "334455";
    view.typed.notes = "gate code 12\r\nask for Lu";
    view.typed.address = "1 Main St";
    view.typed.city = "Tarnow";
    view.typed.zip = "12345";
    view.typed.phone = "555-0100";
    view.typed.notify[CSystemFields::kFreeze] = 0;
    view.typed.notify[CSystemFields::kHeatPump] = 1;
    view.typed.includeDefault = 0;
    // Goes into its sorted place, not to the end. The list becomes Amy, bob, carl, zed, which puts
    // zed at index 3 for the deletion.
    view.newEmail = "carl@example.com";
    dialog->OnAddEmail();
    view.selected = 3;  // zed
    dialog->OnDeleteEmail();
    dialog->OnOK();

    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(system.Snapshot().name, "Hollis Pool");
    // The six digits typed come back with dashes and the brand.
    EXPECT_EQ(system.Snapshot().adapterName, "Brenvik: 33-44-55");
    EXPECT_EQ(system.Snapshot().notes, "gate code 12\r\nask for Lu");
    EXPECT_EQ(system.Snapshot().address, "1 Main St");
    EXPECT_EQ(system.Snapshot().city, "Tarnow");
    EXPECT_EQ(system.Snapshot().zip, "12345");
    EXPECT_EQ(system.Snapshot().phone, "555-0100");
    EXPECT_EQ(system.Snapshot().notifyFreeze, 0);
    EXPECT_EQ(system.Snapshot().notifyHeatPump, 1);
    EXPECT_EQ(system.Snapshot().includeDefaultEmail, 0);
    EXPECT_EQ(system.Snapshot().emailList,
              (std::vector<std::string>{"Amy@example.com", "bob@example.com", "carl@example.com"}));
}

TEST_F(SystemDlgTest, RefusedFieldsKeepTheDialogOpenAndTheSystemAsItWas) {
    view.accept = false;
    dialog->OnOK();
    // Still open: EndDialog was not called.
    EXPECT_EQ(view.ended, -1);
    EXPECT_EQ(system.Snapshot().name, "Hollis");
}

// Addresses are checked on entry, where the user can mend them; a bad one
// would only fail, unseen, when an alarm is mailed.
TEST_F(SystemDlgTest, RecipientsAreCheckedOnEntry) {
    // In turn: nothing, no @, nothing before it, nothing after it, two of them, a blank, a stray
    // bracket, and a domain that starts or ends with a dot. Each is refused once, which makes
    // nine.
    for (const char* refused : {"", "bob", "@example.com", "bob@", "a@b@c", "bob smith@example.com", "bob@example.com>",
                                "bob@.example.com", "bob@example.com."}) {
        view.newEmail = refused;
        dialog->OnAddEmail();
    }
    EXPECT_EQ(view.refusals.size(), 9u);
    EXPECT_EQ(view.refusals.front(), kBadRecipientText);
    // A recipient already in the list is accepted again, and both copies stay.
    view.newEmail = "bob@example.com";
    dialog->OnAddEmail();
    EXPECT_EQ(view.list,
              (std::vector<std::string>{"Amy@example.com", "bob@example.com", "bob@example.com", "zed@example.com"}));
    view.newEmail.reset();  // cancelled
    dialog->OnAddEmail();
    // No selection, and then an index past the end: neither may delete anything. The list keeps
    // its four entries, and the cancelled entry adds no refusal to the nine.
    view.selected = -1;
    dialog->OnDeleteEmail();
    view.selected = 42;
    dialog->OnDeleteEmail();
    EXPECT_EQ(view.list.size(), 4u);
    EXPECT_EQ(view.refusals.size(), 9u);
}

// The adapter name is the system's identity and names its history file: OK
// keeps it unless the user changed it, and never stores an empty one.
TEST_F(SystemDlgTest, TheAdapterNameChangesOnlyWhenEditedAndNeverToNothing) {
    // Four pairs, not the usual three: shown and stored back whole, since cutting it to the usual
    // length would give the system another identity.
    EditRecord(system, [&](CSystemRecord& record) { record.adapterName = "Brenvik: 0A-00-11-22"; });
    dialog.emplace(
        system, mail, columns, [] {}, view);
    dialog->OnInitDialog();
    EXPECT_EQ(view.shown.adapterAddress, "0A-00-11-22");
    view.typed = view.shown;
    view.typed.name = "Renamed";
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(system.Snapshot().adapterName, "Brenvik: 0A-00-11-22");

    // All three leave nothing once the brand and blanks are gone.
    for (const char* empty : {"", "  ", "Brenvik:"}) {
        // Reset because the accepted OK above left it at 1.
        view.ended = -1;
        view.typed.adapterAddress = empty;
        view.typed.name = "Emptied";
        dialog->OnOK();
        EXPECT_EQ(view.ended, -1) << empty;
        EXPECT_EQ(system.Snapshot().adapterName, "Brenvik: 0A-00-11-22");
        // The new name typed along with the empty address is not stored either: a refused OK
        // changes nothing at all.
        EXPECT_EQ(system.Snapshot().name, "Renamed");
    }
    EXPECT_EQ(view.refusals, std::vector<std::string>(3, kEmptyAdapterText));

    // A new system must be given one.
    CSystem added;
    dialog.emplace(
        added, mail, columns, [] {}, view);
    // The form of a new system as it starts, with no address typed. There is no stored name to
    // fall back on, so this is the fourth refusal.
    view.typed = CSystemFields();
    dialog->OnOK();
    EXPECT_EQ(view.refusals.size(), 4u);
    EXPECT_TRUE(added.Snapshot().adapterName.empty());
}

TEST_F(SystemDlgTest, TestMailGoesToEachRecipientAndTheDefault) {
    struct {
        int includeDefault;
        const char* fallback;
        // Three recipients of its own, plus the default when it is wanted and known: 4, then 3
        // because no default exists, then 3 because the form leaves it out.
        size_t messages;
    } cases[] = {{1, "office@example.com", 4}, {1, "", 3}, {0, "office@example.com", 3}};
    for (const auto& c : cases) {
        mail.queued.clear();
        mail.fallback = c.fallback;
        // Taken from the form as it stands. The stored record still says 1, so the third case
        // would send four if the dialog looked there.
        view.typed.includeDefault = c.includeDefault;
        dialog->OnSendTestEmail();
        ASSERT_EQ(mail.queued.size(), c.messages) << c.includeDefault << c.fallback;
        EXPECT_EQ(mail.queued[0]->GetRecipient(), "Amy@example.com");
        EXPECT_EQ(mail.queued[0]->GetHeaders(), std::vector<std::string>{"Subject: EMAIL TEST"});
        // The default recipient comes after the sorted list.
        EXPECT_EQ(mail.queued.back()->GetRecipient(), c.messages == 4 ? c.fallback : "zed@example.com");
    }
    // The log is brought up once for each of the three test mails, not once for each message.
    EXPECT_EQ(logShown, 3);
    EXPECT_TRUE(view.onTop);
    // The dialog's unsaved fields go nowhere: Cancel leaves the system as it was.
    EXPECT_EQ(system.Snapshot().name, "Hollis");
    // The stored list is still unsorted, so the dialog sorted a copy of its own.
    EXPECT_EQ(system.Snapshot().emailList.front(), "zed@example.com");
}

TEST_F(SystemDlgTest, TestMailReportsTheStoredSystem) {
    // The mail must not pick this up: its report describes the system as stored, not the form.
    view.typed.name = "Typed Name";
    dialog->OnSendTestEmail();
    ASSERT_FALSE(mail.queued.empty());
    const auto& lines = mail.queued[0]->GetLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Customer Name:          \tHollis"), lines.end());
}

// The dialog itself tells what became of each test mail, as the sender learns it, and
// tells each change once.
TEST_F(SystemDlgTest, TestMailResultShowsInTheDialog) {
    // Leaves the default out, so there is one message for each of the three recipients.
    view.typed.includeDefault = 0;
    dialog->OnSendTestEmail();
    ASSERT_EQ(mail.queued.size(), 3u);
    EXPECT_EQ(view.testResults, std::vector<std::string>{"Test Email: sending to Amy@example.com...\n"
                                                         "Test Email: sending to bob@example.com...\n"
                                                         "Test Email: sending to zed@example.com..."});
    dialog->OnTestMailTick();
    EXPECT_EQ(view.testResults.size(), 1u);  // nothing new
    // The message and the dialog share the outcome object, which is how the dialog learns the
    // result after the message was queued. The second message is left unsettled on purpose.
    mail.queued[0]->GetOutcome()->Set(CMailOutcome::kSent);
    mail.queued[2]->GetOutcome()->Set(CMailOutcome::kNotSent, "550 No such user here");
    dialog->OnTestMailTick();
    // Two outcomes changed before the tick, yet they bring one new text. It lists every recipient
    // again, including the one still being sent to.
    ASSERT_EQ(view.testResults.size(), 2u);
    EXPECT_EQ(view.testResults[1],
              "Test Email: sent to Amy@example.com\n"
              "Test Email: sending to bob@example.com...\n"
              "Test Email: not sent to zed@example.com: 550 No such user here");

    // With nobody to send to, the dialog says so.
    CSystem empty;
    // The form still leaves the default out, and this system has no recipients of its own.
    dialog.emplace(
        empty, mail, columns, [] {}, view);
    view.testResults.clear();
    dialog->OnSendTestEmail();
    EXPECT_EQ(view.testResults, std::vector<std::string>{kNoTestRecipient});
}

// An adapter another system monitors is refused while the dialog is open: nothing
// typed is lost, nothing is stored, and another address is then taken. An adapter
// left as it was is not asked about.
TEST_F(SystemDlgTest, AnAdapterTheOwnerRefusesKeepsTheDialogAndTheForm) {
    std::vector<std::string> asked;
    // The owner's answer: an empty text lets the adapter through, any other is the reason shown to
    // the user. Each name asked about is recorded, so a test can see when the dialog asked at all.
    const auto refuse = [&](const std::string& adapterName) {
        asked.push_back(adapterName);
        return adapterName == "Brenvik: 33-44-55" ? std::string("taken") : std::string();
    };
    dialog.emplace(
        system, mail, columns, [] {}, view, refuse);
    dialog->OnInitDialog();
    view.typed = view.shown;
    // Only the customer's name changes, so the dialog closes without asking the owner.
    view.typed.name = "Renamed";
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_TRUE(asked.empty());

    CSystem added;
    dialog.emplace(
        added, mail, columns, [] {}, view, refuse);
    dialog->OnInitDialog();
    view.ended = -1;
    view.typed = CSystemFields();
    view.typed.name = "Second Pool";
    view.typed.adapterAddress = "334455";
    view.typed.city = "Aspen";
    dialog->OnOK();
    // The owner is asked about the full name as it would be stored, not about the digits typed.
    EXPECT_EQ(asked, std::vector<std::string>{"Brenvik: 33-44-55"});
    EXPECT_EQ(view.refusals, std::vector<std::string>{"taken"});
    EXPECT_EQ(view.ended, -1);
    EXPECT_TRUE(added.Snapshot().adapterName.empty());
    // Only the address is corrected. The name and city typed before the refusal are still in the
    // form and go in with it.
    view.typed.adapterAddress = "334456";
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(added.Snapshot().adapterName, "Brenvik: 33-44-56");
    EXPECT_EQ(added.Snapshot().city, "Aspen");
}

// True once the thread sleeps in the kernel: the OK thread does nothing
// else that sleeps, so it waits on the system's lock.
bool IsThreadAsleep(pid_t thread) {
    // The kernel's line for a thread reads like "71 (name) S 1 ...". The name may itself contain a
    // bracket, so the last one is looked for; a blank follows it and then the state letter. If the
    // file cannot be read the text is empty and the answer is false.
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');  // the state follows the name in brackets
    return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'S';
}

TEST_F(SystemDlgTest, OkWaitsForAReaderOfTheSystem) {
    dialog->OnInitDialog();
    view.typed = view.shown;
    view.typed.name = "Changed";
    std::atomic<bool> done{false};
    std::atomic<pid_t> okThread{0};
    // This thread plays the reader, holding the lock while another thread presses OK.
    system.Mutex().lock();
    std::thread ok([&] {
        // Published first, since the wait below can only look at the thread once its id is no
        // longer 0.
        okThread = gettid();
        dialog->OnOK();
        done = true;
    });
    // Either OK waits on the lock, or it went ahead and wrote: the test sees which.
    const bool settled = testsupport::WaitUntil([&] { return done || (okThread != 0 && IsThreadAsleep(okThread)); });
    // Read before the lock is released; afterwards OK finishes anyway and the flag would say
    // nothing.
    const bool wentAhead = done.load();
    const std::string nameWhileHeld = system.Record().name;
    // Released and joined before any assertion. OK cannot finish while the lock is held, and
    // leaving the test with the thread unjoined would end the program.
    system.Mutex().unlock();
    ok.join();
    // If neither state was reached in time, the checks below would mean nothing.
    ASSERT_TRUE(settled);
    EXPECT_FALSE(wentAhead) << "the system changed while a poll thread held it";
    EXPECT_EQ(nameWhileHeld, "Hollis");
    EXPECT_EQ(system.Snapshot().name, "Changed");
}

}  // namespace
