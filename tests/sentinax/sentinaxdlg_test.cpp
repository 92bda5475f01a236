// The main window's logic without a screen: menu states, commands, the idle
// work that shows refresh results, and the e-mail log, history and errors
// dialogs' logic. The roster runs no thread, so the test's thread alone
// touches the systems.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <map>
#include <thread>

#include "platform/program.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/emaillogdlg.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/emailsetdlg.h"
#include "sentinax/model/historydlg.h"
#include "sentinax/model/sentinaxdlg.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/record_edit.h"
#include "sentinax/sentinaxdlg_peer.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace {

// Holds the log window's lines in a vector with the oldest at index 0, so a test can compare what
// the log dialog left there. DeleteFirstLine needs at least one line, because erasing begin() of
// an empty vector is undefined.
class FakeLogView : public CEmailLogView {
public:
    int GetLineCount() override { return static_cast<int>(lines.size()); }
    void DeleteFirstLine() override { lines.erase(lines.begin()); }
    void AddLine(const std::string& line) override { lines.push_back(line); }
    void SelectLastLine() override { selected = static_cast<int>(lines.size()) - 1; }
    std::vector<std::string> lines;
    // -1 stands for no selection. SelectLastLine gives the same value on an empty list, since 0 -
    // 1 is -1.
    int selected = -1;
};

// Plays the user and the screen for CSentinaxDlg. A test sets the replies first (answers,
// typedName, typedAdapter, archive, yes), runs a command on the dialog, then reads what the dialog
// asked for from the recording fields.
class FakeMainView : public CSentinaxView {
public:
    explicit FakeMainView(CEmailServer& email) : m_email(email) {}
    // Keeps the last state told for each command id. Reading enabled[id] for an id that was never
    // told inserts and returns false.
    void EnableCommand(int id, bool on) override { enabled[id] = on; }
    void RedrawRow(int row) override { redrawn.push_back(row); }
    Answer AskYesNoCancel(const std::string& question) override {
        questions.push_back(question);
        // Answers are used up from the front, one per question. When none are left the reply is
        // kNo, so a test must queue an answer for each question it wants agreed to.
        const Answer answer = answers.empty() ? kNo : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    }
    bool RunSystemDialog(CSystem& system) override {
        // An unset typedName plays the user pressing Cancel: the system stays untouched and false
        // is returned.
        if (!typedName) return false;
        EditRecord(system, [&](CSystemRecord& record) {
            record.name = *typedName;
            // Without typedAdapter each run makes a new adapter name, "Brenvik: 00-00-1", then
            // "Brenvik: 00-00-2", so that added systems do not share a history file and get
            // refused. The argument of value_or is evaluated either way, so dialogsRun also counts
            // the runs that use typedAdapter.
            record.adapterName = typedAdapter.value_or("Brenvik: 00-00-" + std::to_string(++dialogsRun));
            record.modelName = typedModel;
        });
        return true;
    }
    void ShowSystemErrors(CSystem& system) override { errorsOf = &system; }
    void ShowHistory(CSystem& system) override { historyOf = &system; }
    void ShowAbout() override {}
    bool RunEmailSettings() override { return true; }
    // The view owns the log dialog and the main dialog gets a plain pointer to it, valid until
    // DestroyEmailLog resets it. The empty callback means that nothing happens in the view when
    // the log dialog calls it.
    CEmailLogDlg* OpenEmailLog() override {
        ++logsOpened;
        log = std::make_unique<CEmailLogDlg>(m_email, logView, [] {});
        return log.get();
    }
    void RaiseEmailLog() override { ++logsRaised; }
    void DestroyEmailLog() override { log.reset(); }
    void ShowContextMenu(int, int) override {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string&) override { return yes; }
    bool RunBackupReminder() override { return false; }
    std::optional<bool> RunBackupOptions() override { return std::nullopt; }
    std::optional<std::string> AskArchiveName(bool) override { return archive; }
    void Maximise() override { maximised = true; }
    void PlaceWindow(int, int, int, int) override {}
    void GetWindowPlace(int& left, int& top, int& width, int& height) override {
        left = place[0];
        top = place[1];
        width = place[2];
        height = place[3];
    }
    void ApplyColumnWidths() override {}
    void PostIdlePump() override {}

    std::map<int, bool> enabled;
    std::vector<int> redrawn;
    std::vector<Answer> answers;
    std::vector<std::string> questions;
    std::optional<std::string> typedName;
    std::optional<std::string> typedAdapter;  // else a new one each time
    int dialogsRun = 0;
    std::string typedModel = "Corvanta 8";
    CSystem* errorsOf = nullptr;
    CSystem* historyOf = nullptr;
    int logsOpened = 0;
    int logsRaised = 0;
    std::unique_ptr<CEmailLogDlg> log;
    FakeLogView logView;
    std::vector<std::string> messages;
    bool maximised = false;
    std::optional<std::string> archive;
    bool yes = false;
    // Left, top, width and height, as GetWindowPlace hands them out. A test changes them to play a
    // window that was moved or minimised.
    int place[4] = {10, 20, 800, 500};

private:
    CEmailServer& m_email;
};

// Starts each test with an initialised main window over an empty data folder. The order of the
// members matters: dir must exist before data points the environment at it, and both before the
// dialog, which finds CONFIG.DAT there. They are destroyed in reverse, so the folder outlasts the
// dialog.
class MainDialogTest : public ::testing::Test {
protected:
    MainDialogTest() { dialog.OnInitDialog(); }

    // Adds a system the way the user does, through OnAddSystem and the view's RunSystemDialog, so
    // the checks for duplicates and the saving take part. The typed values stay set afterwards,
    // and a later OnEditSystem types them again.
    void Add(const std::string& name, const std::string& model = "Corvanta 8") {
        view.typedName = name;
        view.typedModel = model;
        dialog.OnAddSystem();
    }
    // Sets the state of each row, so rows left out are deselected, then calls the handler that a
    // real list's change notice would reach. Without that call the menu states would stay as they
    // were. Rows are positions in the sorted list, not in the configuration.
    void Select(std::vector<int> rows) {
        for (int row = 0; row < dialog.List().GetRowCount(); ++row)
            dialog.List().SetSelected(row, std::find(rows.begin(), rows.end(), row) != rows.end());
        dialog.OnSystemListItemChanged();
    }
    // Reads the names from the roster, in configuration order. This can differ from the order of
    // the list's rows.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const SystemPtr& system : CSentinaxDlgTestPeer::Roster(dialog).GetSystems())
            names.push_back(system->Snapshot().name);
        return names;
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CEmailServer email;
    CConnectGates gates;
    FakeMainView view{email};
    // The refresh function does nothing and no poll thread runs, so a system's status changes only
    // when a test changes it.
    CSentinaxDlg dialog{email, gates, view, [](CSystem&, const CRefreshContext&) {}, RosterThreads::kNone};
};

TEST_F(MainDialogTest, WithoutConfigurationItOpensMaximisedAndEmpty) {
    EXPECT_TRUE(view.maximised);
    EXPECT_EQ(dialog.List().GetRowCount(), 0);
    // This is the number of threads the roster is set to, not the number running: it reads 2
    // although kNone starts none.
    EXPECT_EQ(CSentinaxDlgTestPeer::Roster(dialog).GetPollThreadCount(), 2);
    EXPECT_FALSE(view.enabled[ID_CUSTOMERS_EDIT]);
    EXPECT_FALSE(view.enabled[ID_CUSTOMERS_DELETE]);
}

TEST_F(MainDialogTest, MenuStatesFollowTheSelection) {
    Add("Hollis");
    Add("Orchard", "Orlenza 2");
    ASSERT_EQ(dialog.List().GetRowCount(), 2);
    // The order of the ids is the order of the flags in each case below: edit, errors, log,
    // delete, refresh, connect.
    const int ids[] = {ID_CUSTOMERS_EDIT,   ID_CUSTOMERS_ERRORS,  ID_CUSTOMERS_LOG,
                       ID_CUSTOMERS_DELETE, ID_CUSTOMERS_REFRESH, ID_CUSTOMERS_CONNECT};
    // Edit, errors and log need exactly one row, while delete and refresh take several. Connect
    // needs one row whose model allows it: row 0, a Corvanta 8, turns it on, and row 1, an Orlenza
    // 2, leaves it off.
    struct {
        std::vector<int> rows;
        std::vector<bool> on;
    } cases[] = {
        {{}, {false, false, false, false, false, false}},
        {{0}, {true, true, true, true, true, true}},   // Hollis
        {{1}, {true, true, true, true, true, false}},  // Orlenza: no remote connection
        {{0, 1}, {false, false, false, true, true, false}},
    };
    for (const auto& c : cases) {
        Select(c.rows);
        for (size_t i = 0; i < std::size(ids); ++i)
            EXPECT_EQ(view.enabled[ids[i]], c.on[i]) << ids[i] << " with " << c.rows.size() << " rows";
    }
}

TEST_F(MainDialogTest, AddedSystemsAreSortedSavedAndDue) {
    Add("Marsh");
    Add("alder");
    view.typedName.reset();  // cancelled
    dialog.OnAddSystem();
    EXPECT_EQ(dialog.List().GetRowCount(), 2);
    // The list sorts without regard to case: by bytes "Marsh" would come first, since 'M' is 77
    // and 'a' is 97.
    EXPECT_EQ(dialog.List().GetRowData(0)->Snapshot().name, "alder");
    EXPECT_TRUE(std::filesystem::exists(GetConfigPath()));
    CSystem& alder = *dialog.List().GetRowData(0);
    // Record() gives direct access to the system's data, so the lock is held for as long as the
    // fields are read. Snapshot(), used above, is called without it.
    CGuardLock lock(alder.Mutex());
    EXPECT_EQ(alder.Record().refreshRequested, 1);
    EXPECT_EQ(alder.Record().lookupRequested, 1);
}

// Two systems whose adapter names differ only in punctuation would write one
// history file: a second one is refused, added or edited.
TEST_F(MainDialogTest, ASecondSystemWithTheSameHistoryFileIsRefused) {
    view.typedAdapter = "Brenvik: 00-11-22";
    Add("First");
    // Differs from the first adapter only by '_' in place of '-', which gives the same history
    // file name.
    view.typedAdapter = "Brenvik: 00_11_22";
    Add("Second");
    EXPECT_EQ(Names(), std::vector<std::string>{"First"});
    ASSERT_EQ(view.messages.size(), 1u);
    // The message names the adapter without its "Brenvik: " prefix, and in the spelling just typed
    // rather than the one already monitored.
    EXPECT_EQ(view.messages[0], "The Protocol Adapter 00_11_22 is already monitored as another system.");

    view.typedAdapter = "Brenvik: 33-44-55";
    Add("Third");
    ASSERT_EQ(Names().size(), 2u);
    Select({1});  // Third, sorted after First
    // Reduces to the file of First, so the edit must be refused just as the adding was. The name
    // typed is still "Third" from the last Add.
    view.typedAdapter = "Brenvik: 00.11.22";
    dialog.OnEditSystem();
    EXPECT_EQ(view.messages.size(), 2u);
    // RunSystemDialog writes the new adapter name into the system it is handed, so finding the old
    // name here shows that a refused edit leaves nothing behind on the listed system.
    EXPECT_EQ(dialog.List().GetRowData(1)->GetAdapterName(), "Brenvik: 33-44-55");
}

TEST_F(MainDialogTest, CancelOnAnyQuestionDeletesNothing) {
    Add("A");
    Add("B");
    Add("C");
    Select({0, 1, 2});
    // Yes for A, then Cancel at B: C is never asked about, and A stays too although its question
    // was answered with yes. The deleting therefore has to wait until the last question is
    // answered.
    view.answers = {CSentinaxView::kYes, CSentinaxView::kCancel};
    dialog.OnDeleteSystems();
    EXPECT_EQ(view.questions,
              (std::vector<std::string>{"Are you sure you want to delete A?", "Are you sure you want to delete B?"}));
    EXPECT_EQ(Names().size(), 3u);

    Select({0, 1, 2});
    // No spares only the system it was asked about: A and C go, B stays, and the questions go on
    // after it.
    view.answers = {CSentinaxView::kYes, CSentinaxView::kNo, CSentinaxView::kYes};
    dialog.OnDeleteSystems();
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(dialog.List().GetRowCount(), 1);
}

TEST_F(MainDialogTest, IdleWorkRedrawsTheRowsARefreshChanged) {
    Add("Alder");
    Add("Birch");
    // Uses up the redraws that adding the systems caused, so that the rows recorded from here on
    // come from the status change alone.
    dialog.OnIdlePump();
    view.redrawn.clear();
    CSystem& birch = *dialog.List().GetRowData(1);
    birch.SetStatus(kStatusLoginRefused);  // as a poll thread's refresh ends
    dialog.OnIdlePump();
    EXPECT_EQ(view.redrawn, std::vector<int>{1});
    // The idle work clears the mark once it has shown the change. That is why the second
    // OnIdlePump below redraws nothing.
    EXPECT_EQ(birch.Snapshot().statusChanged, 0);
    EXPECT_EQ(dialog.List().GetCellText(&birch, kColumnStatus), "Login Refused");
    EXPECT_EQ(dialog.List().GetCellBackColor(&birch, kColumnStatus), Rgb(255, 100, 100));
    dialog.OnIdlePump();
    EXPECT_EQ(view.redrawn.size(), 1u) << "a row is redrawn once per change";
}

// The idle work costs only the systems that changed: one whose lock a poll thread holds
// through its refresh does not hold the window up while another's change is shown (the idle
// work would wait for that lock for ever).
TEST_F(MainDialogTest, IdleWorkTakesNoLockOfASystemThatDidNotChange) {
    Add("Alder");
    Add("Birch");
    dialog.OnIdlePump();
    view.redrawn.clear();
    CSystem& alder = *dialog.List().GetRowData(0);
    CSystem& birch = *dialog.List().GetRowData(1);
    // Two promises fix the order of the threads: held says that the other thread has Alder's lock,
    // shown lets it go once the idle work is done. Without the first, OnIdlePump could run before
    // the lock was taken and the test would prove nothing.
    std::promise<void> held;
    std::promise<void> shown;
    std::future<void> showing = shown.get_future();
    std::thread refreshing([&] {
        CGuardLock lock(alder.Mutex());
        held.set_value();
        showing.wait();
    });
    held.get_future().wait();
    birch.SetStatus(kStatusLoginRefused);
    // Runs while Alder's lock is held elsewhere. If it waited for that lock, shown would never be
    // set and the test would hang instead of failing an expectation.
    dialog.OnIdlePump();
    shown.set_value();
    refreshing.join();
    EXPECT_EQ(view.redrawn, std::vector<int>{1});
}

TEST_F(MainDialogTest, TheEmailLogOpensOnce) {
    dialog.OnShowEmailLog();
    dialog.OnShowEmailLog();
    EXPECT_EQ(view.logsOpened, 1);
    EXPECT_EQ(view.logsRaised, 1);  // asked for again, the open one comes to the front
    // The text ends in a line break, which the shown line must not keep: its last character is the
    // 'm' of "com". The idle work is what carries the entry from the server to the open log.
    email.AddLogLine("Sending to amy@example.com\r\n");
    dialog.OnIdlePump();
    ASSERT_EQ(view.logView.lines.size(), 1u);
    EXPECT_NE(view.logView.lines[0].find("\t Sending to amy@example.com"), std::string::npos);
    EXPECT_EQ(view.logView.lines[0].back(), 'm');
    // After closing, the dialog must forget its pointer to the log, which the view has destroyed.
    // The next request then opens a new one instead of raising the old.
    dialog.CloseEmailLog();
    dialog.OnShowEmailLog();
    EXPECT_EQ(view.logsOpened, 2);
}

TEST_F(MainDialogTest, SelectionCommandsNeedExactlyOneRow) {
    Add("A");
    Add("B");
    Select({0, 1});
    dialog.OnCommand(ID_CUSTOMERS_ERRORS);
    dialog.OnCommand(ID_CUSTOMERS_LOG);
    EXPECT_EQ(view.errorsOf, nullptr);
    EXPECT_EQ(view.historyOf, nullptr);
    Select({1});
    dialog.OnCommand(ID_CUSTOMERS_ERRORS);
    dialog.OnCommand(ID_CUSTOMERS_LOG);
    EXPECT_EQ(view.errorsOf, dialog.List().GetRowData(1));
    EXPECT_EQ(view.historyOf, dialog.List().GetRowData(1));
    // An id that the window does not handle is reported with false, so a caller can tell it from a
    // command that ran.
    EXPECT_FALSE(dialog.OnCommand(4242));
}

TEST_F(MainDialogTest, ClosingSavesAndTheSystemsComeBack) {
    Add("Hollis");
    // Adding the system already saved the file. Removing it makes sure that the file found below
    // was written by OnDestroy.
    std::filesystem::remove(GetConfigPath());
    dialog.OnDestroy();
    ASSERT_TRUE(std::filesystem::exists(GetConfigPath()));
    CEmailServer email2;
    FakeMainView view2{email2};
    // A second window over the same data folder plays the next start of the program. It has its
    // own view and e-mail server, so nothing but the stored file carries over the list.
    CSentinaxDlg second{email2, gates, view2, [](CSystem&, const CRefreshContext&) {}, RosterThreads::kNone};
    second.OnInitDialog();
    EXPECT_FALSE(view2.maximised);
    ASSERT_EQ(second.List().GetRowCount(), 1);
    EXPECT_EQ(second.List().GetRowData(0)->Snapshot().name, "Hollis");
}

// Closed while minimised, the window reports a far-off place: the place it
// was last shown at is stored, so the next start does not open maximised.
TEST_F(MainDialogTest, AMinimisedWindowStoresItsShownPlace) {
    // The first save notes the shown place, 10, 20, 800, 500. The second, made with the minimised
    // place, must store those same numbers again.
    ASSERT_TRUE(dialog.SaveConfig());
    view.place[0] = view.place[1] = -32000;
    view.place[2] = 160;
    view.place[3] = 28;
    ASSERT_TRUE(dialog.SaveConfig());
    CMonitorConfig stored;
    CEmailServer email2;
    // Reads the file itself, into a fresh configuration, so the check does not rest on what the
    // dialog still holds in memory.
    ASSERT_TRUE(LoadConfig(GetConfigPath(), stored, email2));
    EXPECT_EQ(std::vector<int32_t>({stored.left, stored.top, stored.width, stored.height}),
              std::vector<int32_t>({10, 20, 800, 500}));
    EXPECT_FALSE(stored.OpenMaximised());
}

// A damaged CONFIG.DAT is told of at start: how many systems were read, where
// the damaged file was kept, and that only those will be saved.
TEST_F(MainDialogTest, ADamagedConfigurationIsToldOfAtStart) {
    Add("Hollis");
    Add("Orchard");
    dialog.OnDestroy();
    const std::string whole = testsupport::ReadFileText(GetConfigPath());
    // Cutting 30 bytes off the end damages the second system's entry and leaves the first
    // readable, hence the count of 1 in the message.
    testsupport::WriteFileText(GetConfigPath(), whole.substr(0, whole.size() - 30));
    CEmailServer email2;
    FakeMainView view2{email2};
    CSentinaxDlg second{email2, gates, view2, [](CSystem&, const CRefreshContext&) {}, RosterThreads::kNone};
    second.OnInitDialog();
    ASSERT_EQ(second.List().GetRowCount(), 1);
    ASSERT_EQ(view2.messages.size(), 1u);
    EXPECT_EQ(view2.messages[0],
              "CONFIG.DAT is damaged. Customer systems read from it: 1. The damaged file has been "
              "kept as " +
                  GetConfigPath() + ".BAD. Only the systems read will be saved.");
    EXPECT_EQ(testsupport::ReadFileText(GetConfigPath() + ".BAD"), whole.substr(0, whole.size() - 30));
}

// When the damaged file cannot be copied aside (here the disk is full while
// the program starts), nothing is saved over it, even once there is room.
TEST_F(MainDialogTest, ADamagedConfigurationThatCannotBeKeptIsNotSavedOver) {
    Add("Hollis");
    dialog.OnDestroy();
    // The first 30 bytes end before any system is complete, so the message counts 0 systems read.
    const std::string damaged = testsupport::ReadFileText(GetConfigPath()).substr(0, 30);
    testsupport::WriteFileText(GetConfigPath(), damaged);
    CEmailServer email2;
    FakeMainView view2{email2};
    CSentinaxDlg second{email2, gates, view2, [](CSystem&, const CRefreshContext&) {}, RosterThreads::kNone};
    {
        testsupport::FileFaults faults;
        // With no byte left to write, the copy to the .BAD name fails. The fault ends with this
        // block, so OnDestroy below could write the file and has to hold back by itself.
        faults.FillDiskAfter(0);
        second.OnInitDialog();
    }
    EXPECT_EQ(view2.messages, std::vector<std::string>{"CONFIG.DAT is damaged. Customer systems read from it: 0. It "
                                                       "could not be copied aside, so nothing will be saved over it."});
    second.OnDestroy();
    EXPECT_EQ(testsupport::ReadFileText(GetConfigPath()), damaged);
    EXPECT_FALSE(std::filesystem::exists(GetConfigPath() + ".BAD")) << "no half copy";
}

// A history file that cannot be written is told in the main window and the log once for the
// file: not once for each system whose adapter name gives that file, nor at each refresh.
TEST(MainDialogHistory, AFailedHistoryWriteIsToldOnceForItsFile) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CEmailServer email;
    CConnectGates gates;
    FakeMainView view{email};
    // This test builds its own dialog because the fixture's refresh function does nothing, while
    // here each refresh must try to write the history.
    CSentinaxDlg dialog{email, gates, view,
                        [](CSystem& system, const CRefreshContext& context) { system.RecordHistory(context); },
                        RosterThreads::kNone};
    dialog.OnInitDialog();
    CSystemRoster& roster = CSentinaxDlgTestPeer::Roster(dialog);
    for (const char* adapter : {"Brenvik: 00-11-22", "Brenvik: 00:11:22"}) {
        auto system = std::make_shared<CSystem>();
        EditRecord(*system, [adapter](CSystemRecord& record) { record.adapterName = adapter; });
        // Goes to the roster directly: OnAddSystem would refuse the second adapter, whose name
        // gives the same history file.
        roster.AddSystem(system);
    }
    const std::vector<SystemPtr> systems = roster.GetSystems();
    ASSERT_EQ(systems[0]->GetHistoryFileName(false), systems[1]->GetHistoryFileName(false));
    // Empties the log and the messages first, so that the counts below hold only what the failed
    // writes add.
    email.TakeNewLogEntries();
    view.messages.clear();
    const std::string told = "WARNING: The history file " + systems[0]->GetHistoryFileName(false) +
                             " could not be written; it is left as it was.";
    {
        testsupport::FileFaults faults;
        faults.FillDiskAfter(0);
        // Three rounds over two systems make six failed writes to one file, and exactly one
        // message and one log line may come of them. The idle work runs in each round, giving a
        // repeated warning the chance to show.
        for (int refresh = 0; refresh < 3; ++refresh) {
            for (const SystemPtr& system : systems) roster.RunRefresh(*system);
            dialog.OnIdlePump();
        }
    }
    EXPECT_EQ(view.messages, std::vector<std::string>{told});
    std::vector<std::string> logged;
    for (const CLogEvent& entry : email.TakeNewLogEntries()) logged.push_back(entry.text);
    EXPECT_EQ(logged, std::vector<std::string>{told});
}

TEST_F(MainDialogTest, AFailedRestoreSaysSo) {
    // No file of this name was made in the folder, so the restore fails after the user has agreed
    // to it through yes.
    view.archive = dir.File("missing.BAK");
    view.yes = true;
    dialog.OnRestore();
    EXPECT_EQ(view.messages, std::vector<std::string>{"ERROR: An error occurred during the restore"});
}

// A restore holds every system's history writes while it runs: a record a
// poll thread wrote meanwhile would be lost under the archive's copy of the
// file. The archive is a pipe, so the test knows when the restore is in it.
TEST_F(MainDialogTest, ARestoreHoldsTheHistoryWritesWhileItRuns) {
    Add("Hollis");
    const SystemPtr system = CSentinaxDlgTestPeer::Roster(dialog).GetSystems().front();
    const std::string pipe = dir.Path() + "/archive.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    view.archive = pipe;
    view.yes = true;

    EXPECT_FALSE(IsHistoryHeld(*system));
    // The restore needs a thread of its own: opening a pipe for reading blocks until someone opens
    // it for writing, which this thread does next.
    std::thread restore([this] { dialog.OnRestore(); });
    // Opening the pipe for writing returns once the restore has opened it.
    const int fd = open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // The pipe is open but holds no data, so the restore is waiting on it and the hold can be
    // looked at without a race.
    EXPECT_TRUE(IsHistoryHeld(*system));
    // Closing the only writing end gives the restore an end of file, so it stops waiting and the
    // join below can return.
    close(fd);
    restore.join();
    EXPECT_FALSE(IsHistoryHeld(*system));
    EXPECT_TRUE(system->AppendHistory());
}

// --- E-mail log and settings ---

TEST(EmailLogTest, LinesCarryDateAndTwelveHourTime) {
    // Midnight and noon are the edge cases: hour 0 becomes 12 AM and hour 12 stays 12 PM, while 13
    // becomes 1 PM. Line breaks are cut from both ends of the text, but one in the middle stays.
    struct {
        int hour, minute, second;
        const char* text;
        const char* line;
    } cases[] = {
        {13, 5, 9, "Sent\r\n", "3/7/2011 1:05:09 PM\t Sent"},
        {0, 30, 0, "\n\rConnecting", "3/7/2011 12:30:00 AM\t Connecting"},
        {12, 0, 0, "a\r\nb", "3/7/2011 12:00:00 PM\t a\r\nb"},
    };
    for (const auto& c : cases) {
        CLogEvent entry;
        // The day of the month is the fourth argument: 7 gives the 3/7 of the expected lines.
        entry.time.Set(2011, 3, 1, 7, c.hour, c.minute, c.second, 0);
        entry.text = c.text;
        EXPECT_EQ(FormatLogLine(entry), c.line);
    }
}

TEST(EmailLogTest, KeepsAboutFiveHundredLinesAndTakesOnlyNewEntries) {
    CEmailServer email;
    FakeLogView view;
    CEmailLogDlg log(email, view, [] {});
    for (int i = 0; i < 503; ++i) view.lines.push_back("old");
    email.AddLogLine("one");
    email.AddLogLine("two");
    log.Refresh();
    // Of the 503 old lines the three oldest go, which leaves 500, and the two new ones follow at
    // 500 and 501. The list may thus stand a little above 500 after a refresh.
    ASSERT_EQ(view.lines.size(), 502u);
    EXPECT_EQ(view.lines[500].substr(view.lines[500].size() - 3), "one");
    EXPECT_EQ(view.selected, 501);
    // The first refresh took the entries from the server, so a second one finds none and adds no
    // line twice.
    log.Refresh();
    EXPECT_EQ(view.lines.size(), 502u) << "nothing new";
}

// Keeps apart what the dialog displayed (shown) and what the user would have entered (typed), so a
// test can tell loading from storing.
class FakeSetView : public CEmailSetView {
public:
    void PutAccount(const CEmailAccount& account) override { shown = account; }
    bool GetAccount(CEmailAccount& account) override {
        account = typed;
        return true;
    }
    void EndDialog(bool ok) override { ended = ok; }
    CEmailAccount shown;
    CEmailAccount typed;
    bool ended = false;
};

TEST(EmailSettingsTest, RoundTripThroughTheServer) {
    CEmailServer email;
    email.SetSmtpServer("mail.example.com");
    email.SetDefaultRecipient("office@example.com");
    FakeSetView view;
    CEmailSetDlg dialog(email, view);
    dialog.OnInitDialog();
    EXPECT_EQ(view.shown.smtpServer, "mail.example.com");
    EXPECT_EQ(view.shown.defaultRecipient, "office@example.com");
    // The values are in the order of the account's fields: server, sender address, password,
    // default recipient. Each differs from what was set above, so an OnOK that stored nothing
    // would be noticed.
    view.typed = {"smtp.example.org", "me@example.org", "secret", "desk@example.org"};
    dialog.OnOK();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(email.GetSmtpServer(), "smtp.example.org");
    EXPECT_EQ(email.GetSenderAddress(), "me@example.org");
    EXPECT_EQ(email.GetPassword(), "secret");
    EXPECT_EQ(email.GetDefaultRecipient(), "desk@example.org");
}

// --- Errors and history ---

TEST(ErrorsDialogTest, TitleAndSortedLines) {
    CSystem system;
    EditRecord(system, [&](CSystemRecord& record) { record.name = "Hollis"; });
    EXPECT_EQ(GetErrorsTitle(system), "Hollis Errors");
    EXPECT_TRUE(GetErrorLines(system).empty());
    // Switching off the freeze notice does not hide the alarm: the freeze line still counts among
    // the three expected below.
    EditRecord(system, [&](CSystemRecord& record) { record.notifyFreeze = 0; });
    system.AddAlarm(kAlarmSystem, 0);
    system.AddAlarm(kAlarmFreeze, 0);
    system.AddAlarm(kAlarmChlorinator, 0);
    const std::vector<std::string> lines = GetErrorLines(system);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                               [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }));
}

// Records messages and the state of the delete command. Notices are dropped, so an expectation on
// messages covers ShowMessage alone.
class NoHistoryView : public CHistoryView {
public:
    void EnableDeleteEntries(bool on) override { deleteEnabled = on; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowNotice(const std::string&) override {}
    bool deleteEnabled = false;
    std::vector<std::string> messages;
};

// Works on one system whose history file lies in the temporary folder. The records are told apart
// by their air temperature, which serves as a label: 61 is the first written, 62 the next.
class HistoryDialogTest : public ::testing::Test {
protected:
    HistoryDialogTest() {
        EditRecord(system, [&](CSystemRecord& record) {
            record.name = "Hollis";
            record.adapterName = "Brenvik: 00-11-22";
        });
    }
    void WriteRecords(const std::vector<int>& airs) {
        CZVFile file(system.GetHistoryFileName(false), ZVVariant::Monitor);
        // The assertions need a function returning void, and a failed one leaves only this helper:
        // the calling test goes on.
        ASSERT_TRUE(file.Open(CZVFile::kCreate));
        for (int air : airs) {
            CSystem record;
            EditRecord(record, [&](CSystemRecord& record) { record.airTemperature = air; });
            ASSERT_TRUE(WriteHistoryRecord(file, record.Snapshot(), record.Snapshot().reportTime));
        }
    }
    // Reads in file order, oldest first, and stops at the first record that cannot be loaded, be
    // it the end or damage. A file that does not open gives an empty result.
    std::vector<int> FileAirs() {
        std::vector<int> airs;
        CZVFile file(system.GetHistoryFileName(false), ZVVariant::Monitor);
        CSystem record;
        if (file.Open(CZVFile::kRead)) {
            while (record.LoadHistoryRecord(file)) airs.push_back(record.Snapshot().airTemperature);
        }
        return airs;
    }
    // Reads in the window's order, which is the reverse of the file's.
    std::vector<int> ShownAirs() {
        std::vector<int> airs;
        for (int row = 0; row < dialog.List().GetRowCount(); ++row)
            airs.push_back(dialog.List().GetRowData(row)->Snapshot().airTemperature);
        return airs;
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CSystem system;
    NoHistoryView view;
    CHistoryDlg dialog{system, view};
};

TEST_F(HistoryDialogTest, WithoutAFileTheWindowIsEmpty) {
    EXPECT_EQ(dialog.GetTitle(), "System History: Hollis");
    dialog.LoadHistory();
    EXPECT_EQ(dialog.List().GetRowCount(), 0);
    // The qualified call takes the count of the base class, whatever an override in the history
    // list would return.
    EXPECT_EQ(dialog.List().CSortListCtrl::GetColumnCount(), 24);
}

TEST_F(HistoryDialogTest, ShowsTheLastRecordFirst) {
    WriteRecords({61, 62, 63});
    dialog.LoadHistory();
    EXPECT_EQ(ShownAirs(), (std::vector<int>{63, 62, 61}));
}

// The records show temperatures in the unit of the system's controller.
TEST_F(HistoryDialogTest, RecordsShowTheSystemsUnit) {
    WriteRecords({21});
    // Set after the record was written without a unit of its own choosing. The 21 must come out as
    // "21 C": the unit is taken from the system and the number is not converted.
    EditRecord(system, [&](CSystemRecord& record) { record.celsius = 1; });
    dialog.LoadHistory();
    EXPECT_EQ(dialog.List().GetCellText(dialog.List().GetRowData(0), 2), "21 C");
}

TEST_F(HistoryDialogTest, DeletingNothingKeepsTheFileOrder) {
    WriteRecords({61, 62, 63});
    dialog.LoadHistory();
    // "Delete Entries" stays grey while no row is selected.
    dialog.OnItemChanged();
    EXPECT_FALSE(view.deleteEnabled);
    dialog.List().SetSelected(0, true);
    dialog.OnItemChanged();
    EXPECT_TRUE(view.deleteEnabled);
    dialog.List().SetSelected(0, false);
    // Deleting with nothing selected counts as success, 1. The window shows the newest record
    // first, so a rewrite that followed the rows would turn the file round.
    EXPECT_EQ(dialog.OnDeleteEntries(), 1);
    EXPECT_EQ(FileAirs(), (std::vector<int>{61, 62, 63}));
}

TEST_F(HistoryDialogTest, DeletingSelectedRowsReloadsTheRest) {
    WriteRecords({61, 62, 63, 64});
    dialog.LoadHistory();
    // The rows stand as 64, 63, 62, 61, so rows 1 and 3 are the third and the first record of the
    // file.
    dialog.List().SetSelected(1, true);  // 63
    dialog.List().SetSelected(3, true);  // 61
    EXPECT_EQ(dialog.OnDeleteEntries(), 1);
    EXPECT_EQ(FileAirs(), (std::vector<int>{62, 64}));
    EXPECT_EQ(ShownAirs(), (std::vector<int>{64, 62}));
    // The name asked for with true is the temporary file of the rewrite, which must not be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
}

TEST_F(HistoryDialogTest, DeletingKeepsARecordAppendedSinceTheWindowWasFilled) {
    WriteRecords({61, 62, 63});
    dialog.LoadHistory();
    EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 70; });
    // The window still shows 63, 62, 61, while the file now ends in 70. Counted from the end of
    // the file, row 1 would be 63 rather than 62, so a row's position alone no longer finds its
    // record.
    ASSERT_TRUE(system.AppendHistory());
    dialog.List().SetSelected(1, true);  // 62
    EXPECT_EQ(dialog.OnDeleteEntries(), 1);
    EXPECT_EQ(FileAirs(), (std::vector<int>{61, 63, 70}));
    EXPECT_EQ(ShownAirs(), (std::vector<int>{70, 63, 61}));
}

TEST_F(HistoryDialogTest, DeletingOneOfTwoEqualRecordsKeepsTheOther) {
    WriteRecords({61, 62, 62});
    dialog.LoadHistory();
    // The two records of 62 have the same content, so removing every record equal to the selected
    // one would take both.
    dialog.List().SetSelected(0, true);  // the last 62
    EXPECT_EQ(dialog.OnDeleteEntries(), 1);
    EXPECT_EQ(FileAirs(), (std::vector<int>{61, 62}));
}

TEST_F(HistoryDialogTest, AFailedRewriteLeavesTheFileWhole) {
    WriteRecords({61, 62});
    dialog.LoadHistory();
    // The temporary name cannot be created: a folder stands there.
    std::filesystem::create_directory(system.GetHistoryFileName(true));
    // 0 reports the failure. The rewrite is tried even though no row is selected, which is why the
    // blocked temporary name is enough to make it fail.
    EXPECT_EQ(dialog.OnDeleteEntries(), 0);
    EXPECT_EQ(FileAirs(), (std::vector<int>{61, 62}));
}

// Deleting entries from a damaged history keeps the file as it was beside it
// and says where; the records after the damage are not lost.
TEST_F(HistoryDialogTest, DeletingFromADamagedHistoryKeepsItAside) {
    WriteRecords({61, 62, 63});
    const std::string log = system.GetHistoryFileName(false);
    // Three whole records followed by four stray bytes: reading gets 61, 62 and 63 and then meets
    // the damage.
    const std::string original = testsupport::ReadFileText(log) + "torn";
    testsupport::WriteFileText(log, original);
    dialog.LoadHistory();
    ASSERT_EQ(dialog.List().GetRowCount(), 3);
    dialog.List().SetSelected(0, true);  // 63, the last one
    EXPECT_EQ(dialog.OnDeleteEntries(), 1);
    EXPECT_EQ(FileAirs(), (std::vector<int>{61, 62}));
    // The copy must match byte for byte, with the deleted 63 and the stray bytes in it, while the
    // live file goes on with 61 and 62.
    EXPECT_EQ(testsupport::ReadFileText(log + ".BAD"), original);
    EXPECT_EQ(view.messages,
              std::vector<std::string>{"WARNING: The history file " + log + " was damaged. It has been kept as " + log +
                                       ".BAD; the records read before the damage go on in " + log + "."});
}

TEST_F(HistoryDialogTest, AFailedExportSaysSo) {
    WriteRecords({61});
    dialog.LoadHistory();
    // The folder is missing, so the file cannot be created. The message must give the full path
    // that was asked for.
    const std::string path = dir.File("no such folder/out.CSV");
    EXPECT_FALSE(dialog.ExportCsv(path));
    EXPECT_EQ(view.messages, std::vector<std::string>{"ERROR: The history could not be exported to " + path + "."});
}

TEST_F(HistoryDialogTest, ExportsTheRowsAsShown) {
    WriteRecords({61, 62});
    dialog.LoadHistory();
    const std::string path = dir.File("out.csv");
    ASSERT_TRUE(dialog.ExportCsv(path));
    const std::string text = testsupport::ReadFileText(path);
    EXPECT_EQ(text.substr(0, 19), "Date,Time,Air Temp,");
    // The export follows the rows of the window, so 62, the later record, comes before 61.
    EXPECT_LT(text.find("62 F"), text.find("61 F"));
}

}  // namespace
