/*
 * Carries out the main window's commands and idle turns on the roster of systems, the mail server
 * and the program launcher, and shows the outcome through the view. The roster holds the systems,
 * and m_shown shares ownership of those the list's rows point to. A refresh ends by posting an
 * idle pump, and the pump redraws the rows that changed and shows waiting notices. Adding or
 * deleting a system runs in a fixed order: change the roster, save, refill the list, then sort it,
 * which also sets which commands are enabled.
 */
#include "sentinax/model/sentinaxdlg.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "platform/program.h"
#include "platform/settings.h"
#include "sentinax/model/backup.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/emaillogdlg.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/model/systemstore.h"

namespace {

// A system whose model name contains this text cannot be connected to: its command stays disabled.
constexpr char kNoRemoteModel[] = "Orlenza";

std::string DeleteQuestion(const std::string& name) { return "Are you sure you want to delete " + name + "?"; }

std::string SharedHistoryText(const std::string& serial) {
    return "The Protocol Adapter " + serial + " is already monitored as another system.";
}

std::string SaveFailedText(const std::string& folder) {
    return std::string(kConfigFileName) + " could not be saved in " + folder +
           ". Changes to the customer systems are kept while the program runs; it tries to save them again at "
           "every change and when it closes.";
}

}  // namespace

CSentinaxDlg::CSentinaxDlg(CEmailServer& email, CConnectGates& gates, CSentinaxView& view,
                           CSystemRoster::RefreshFunction refresh, RosterThreads threads)
    : m_email(email),
      m_view(view),
      m_list(this, false),
      m_roster(
          CRefreshContext{
              .gates = &gates, .mailQueue = &email, .columns = &m_list, .log = &email, .notices = &m_notices},
          [this, refresh = std::move(refresh)](CSystem& system, const CRefreshContext& context) {
              // A refresh function given to the constructor takes the place of the system's own
              // Update.
              if (refresh)
                  refresh(system, context);
              else
                  system.Update(context);
              // Posted after the refresh has returned, so that the pump finds the changes it
              // noted.
              m_view.PostIdlePump();
          },
          threads) {}

CSentinaxDlg::~CSentinaxDlg() {
    // Stopped first: a refresh still running uses this object, its list and its notice box through
    // the pointers the constructor handed out.
    m_roster.StopPollThreads();
    m_list.DeleteAllRows();
}

void CSentinaxDlg::OnInitDialog() {
    for (const std::string& notice : {platform::SettingsFileNotice(), OverrideFileNotice()}) {
        if (!notice.empty()) m_view.ShowMessage(notice);
    }
    // LoadConfig may already have placed the window; when the configuration did not load whole,
    // the window is maximised all the same.
    if (!LoadConfig()) m_view.Maximise();
    FillList();
    ShowColumns();
    // Begun once the loaded systems are in the roster and have their rows.
    m_roster.Begin();
    m_list.SetSortColumn(0);
    m_list.SetSortDescending(false);
    Resort();
}

void CSentinaxDlg::OnDestroy() { SaveConfig(); }

// False means that the id is none of these commands. A command the user cancelled, or one that
// failed, still gives true.
bool CSentinaxDlg::OnCommand(int id) {
    switch (id) {
    case ID_CUSTOMERS_ADD: OnAddSystem(); break;
    case ID_CUSTOMERS_DELETE: OnDeleteSystems(); break;
    case ID_CUSTOMERS_EDIT: OnEditSystem(); break;
    case ID_CUSTOMERS_REFRESH: OnRefreshSelected(); break;
    case ID_CUSTOMERS_CONNECT: OnConnectToSystem(); break;
    case ID_CUSTOMERS_ERRORS: OnShowSystemErrors(); break;
    case ID_CUSTOMERS_LOG: OnShowLog(); break;
    case ID_EMAIL_SMTP: OnSmtpSettings(); break;
    case ID_EMAIL_LOG: OnShowEmailLog(); break;
    case ID_ABOUT: m_view.ShowAbout(); break;
    case ID_CUSTOMERS_REFRESH_ALL: OnRefreshAll(); break;
    case ID_CUSTOMERS_BACKUP: OnBackup(); break;
    case ID_CUSTOMERS_RESTORE: OnRestore(); break;
    case ID_VIEW_DEFAULT_WIDTHS: OnDefaultColumnWidths(); break;
    default: return false;
    }
    return true;
}

void CSentinaxDlg::OnIdlePump() {
    m_email.StartSender();
    if (m_emailLog) m_emailLog->Refresh();
    // Only the systems that noted a change cost anything here; one no longer shown is left alone.
    bool widened = false;
    for (const CSystem* noted : m_roster.TakeChangedSystems()) {
        const int row = m_list.FindRow(noted);
        // The noted pointer is not followed here, as its system may have been deleted since. It
        // serves to find the row, and the system is then taken from the row, which m_shown keeps
        // alive.
        if (row < 0) continue;
        CSystem* system = m_list.GetRowData(row);
        bool changed = false;
        {
            // Read and cleared under one lock, so that a change noted by a refresh in between is
            // not lost.
            CGuardLock lock(system->Mutex());
            changed = system->Record().statusChanged != 0;
            system->Record().statusChanged = 0;
        }
        if (changed) {
            // MeasureRow stands first so that it runs for each changed row: with `widened` first,
            // the || would skip the measuring of all rows after the first that widened.
            widened = m_list.MeasureRow(row) || widened;
            m_view.RedrawRow(row);
        }
    }
    // A longer text (a new status) widens its column where the window has room.
    if (widened) m_view.ApplyColumnWidths();
    m_roster.RunScheduledWork();
    m_launcher.Reap();
    // Last, as a message waits for its OK while the pump turns again.
    for (const std::string& notice : m_notices.Take()) m_view.ShowMessage(notice);
}

// With three rows selected, delete and refresh are enabled and the four commands that need a
// single system are not.
void CSentinaxDlg::OnSystemListItemChanged() {
    const size_t selected = m_list.GetSelectedRows().size();
    CSystem* single = SingleSelection();
    bool connectable = false;
    if (single) {
        CGuardLock lock(single->Mutex());
        connectable = single->Record().modelName.find(kNoRemoteModel) == std::string::npos;
    }
    for (int id : {ID_CUSTOMERS_EDIT, ID_CUSTOMERS_ERRORS, ID_CUSTOMERS_LOG}) m_view.EnableCommand(id, selected == 1);
    for (int id : {ID_CUSTOMERS_DELETE, ID_CUSTOMERS_REFRESH}) m_view.EnableCommand(id, selected >= 1);
    m_view.EnableCommand(ID_CUSTOMERS_CONNECT, connectable);
}

void CSentinaxDlg::OnAddSystem() {
    // Until AddSystem is called the new system is held here alone, so a cancelled dialog or a
    // refused adapter drops it without a trace in the roster.
    auto system = std::make_shared<CSystem>();
    if (!m_view.RunSystemDialog(*system)) return;
    // The dialog refuses such a name while it is open; a view that did not ask is caught here.
    const std::string refusal = AdapterRefusal(*system, system->GetAdapterName());
    if (!refusal.empty()) {
        m_view.ShowMessage(refusal);
        return;
    }
    m_roster.AddSystem(system);
    // The result is not needed: when the file cannot be written, the system still stays in the
    // roster and gets its row.
    SaveConfig();
    FillList();
    system->RequestLookup();
    system->RequestRefresh();
    Resort();
}

void CSentinaxDlg::OnEditSystem() {
    CSystem* system = SingleSelection();
    if (!system) return;
    // The dialog edits the system in place, so the old adapter name must be taken before it runs.
    const std::string adapterBefore = system->GetAdapterName();
    if (!m_view.RunSystemDialog(*system)) return;
    const std::string refusal = AdapterRefusal(*system, system->GetAdapterName());
    if (!refusal.empty()) {
        // Shown before the lock is taken, so that the system's mutex is not held while the message
        // waits.
        m_view.ShowMessage(refusal);
        CGuardLock lock(system->Mutex());
        // Just the adapter name goes back; the dialog's other changes stay and are saved below.
        system->Record().adapterName = adapterBefore;
    }
    SaveConfig();
    Resort();
    OnRefreshSelected();
}

void CSentinaxDlg::OnDeleteSystems() {
    // Nothing is deleted until all questions are answered: a cancel at the third question also
    // spares the two systems already confirmed.
    std::vector<CSystem*> marked;
    for (int row : m_list.GetSelectedRows()) {
        CSystem* system = m_list.GetRowData(row);
        std::string name;
        {
            // The name is copied out so that the system's mutex is free while the question waits
            // for its answer.
            CGuardLock lock(system->Mutex());
            name = system->Record().name;
        }
        const CSentinaxView::Answer answer = m_view.AskYesNoCancel(DeleteQuestion(name));
        if (answer == CSentinaxView::kCancel) return;
        if (answer == CSentinaxView::kYes) marked.push_back(system);
    }
    // A system in the middle of a refresh lives on until that refresh ends.
    for (CSystem* system : marked) m_roster.DeleteSystem(system);
    SaveConfig();
    FillList();
    Resort();
}

void CSentinaxDlg::OnShowSystemErrors() {
    if (CSystem* system = SingleSelection()) m_view.ShowSystemErrors(*system);
}

void CSentinaxDlg::OnShowLog() {
    if (CSystem* system = SingleSelection()) m_view.ShowHistory(*system);
}

void CSentinaxDlg::OnShowEmailLog() {
    if (m_emailLog)
        m_view.RaiseEmailLog();
    else
        m_emailLog = m_view.OpenEmailLog();
}

void CSentinaxDlg::CloseEmailLog() {
    if (!m_emailLog) return;
    // Cleared before the window is destroyed, so that OnIdlePump no longer refreshes a log that is
    // going away.
    m_emailLog = nullptr;
    m_view.DestroyEmailLog();
}

void CSentinaxDlg::OnSmtpSettings() {
    if (m_view.RunEmailSettings()) SaveConfig();
}

void CSentinaxDlg::OnDefaultColumnWidths() {
    m_list.SetDefaultWidths();
    m_view.ApplyColumnWidths();
}

void CSentinaxDlg::OnRefreshSelected() {
    std::vector<const CSystem*> rows;
    for (int row : m_list.GetSelectedRows()) rows.push_back(m_list.GetRowData(row));
    m_roster.RefreshSelected(rows);
}

void CSentinaxDlg::OnRefreshAll() { m_roster.RefreshAll(); }

void CSentinaxDlg::OnConnectToSystem() {
    CSystem* system = SingleSelection();
    if (!system) return;
    // The launcher's text is empty when the other program was started.
    const std::string problem = m_launcher.ConnectToSystem(*system);
    if (!problem.empty()) m_view.ShowMessage(problem);
}

void CSentinaxDlg::OnBackup() {
    // A true answer turns the reminder off. That is saved at once, so it holds even when the
    // backup itself is then cancelled.
    if (m_backupReminder && m_view.RunBackupReminder()) {
        m_backupReminder = 0;
        SaveConfig();
    }
    const std::optional<bool> withHistory = m_view.RunBackupOptions();
    // Tests whether there is an answer, not what it is: no value means cancelled, while a value of
    // false goes on to a backup without the history.
    if (!withHistory) return;
    const std::optional<std::string> archive = m_view.AskArchiveName(true);
    if (!archive) return;
    const bool done = CreateBackup(platform::GetProgramFolder(), *archive, *withHistory);
    m_view.ShowMessage(done ? kBackupSuccessText : kBackupErrorText);
}

void CSentinaxDlg::OnRestore() {
    const std::optional<std::string> archive = m_view.AskArchiveName(false);
    if (!archive || !m_view.AskYesNo(kRestoreWarningText)) return;
    bool restored = false;
    bool configRefused = false;
    {
        // A poll thread's history write waits until the restored files are in
        // place, so that none rewrites a file from its old contents meanwhile.
        // Systems that share a file share its lock, which is taken once.
        std::set<std::string> files;
        for (const SystemPtr& system : m_roster.GetSystems()) files.insert(system->GetHistoryFileName(false));
        std::vector<std::unique_lock<std::mutex>> held;
        held.reserve(files.size());
        // Locking one std::mutex twice in a thread is undefined, so the names went through a set:
        // two systems on one file give one lock.
        for (const std::string& file : files) held.emplace_back(HistoryFileLock(file));
        // The archive's configuration must load before any file is put in
        // place: a damaged one would otherwise replace the good one.
        restored = RestoreBackup(*archive, platform::GetProgramFolder(), [&](const std::string& staged) {
            // The staged file is read into a throwaway configuration and mail server, so that a
            // refused archive changes nothing in the running program.
            CMonitorConfig config;
            CEmailServer email;
            // RestoreBackup gives false for a refused configuration and for its other failures
            // alike; this flag tells them apart for the message below.
            configRefused = !ReadConfig(staged, config, email);
            return !configRefused;
        });
    }
    // The history locks were released with the block above, so no history write is held up while a
    // message waits.
    if (!restored) {
        m_view.ShowMessage(configRefused ? kRestoreDamagedText : kRestoreErrorText);
        return;
    }
    // The rows go before m_shown lets go of the systems they point to.
    m_list.DeleteAllRows();
    m_shown.clear();
    // The files are already in place here; if the new configuration does not load whole, the user
    // gets the error text, with whatever was read on show.
    const bool loaded = LoadConfig();
    FillList();
    ShowColumns();
    Resort();
    m_view.ShowMessage(loaded ? kRestoreSuccessText : kRestoreErrorText);
}

void CSentinaxDlg::ShowContextMenu(int x, int y) { m_view.ShowContextMenu(x, y); }

bool CSentinaxDlg::LoadConfig() {
    CMonitorConfig config;
    const std::string path = GetConfigPath();
    // The leading :: calls the free function instead of this method. It fills `config` and the
    // mail server, and what it read is used below even when the result is false.
    const bool whole = ::LoadConfig(path, config, m_email);
    if (config.damaged) m_view.ShowMessage(DamagedConfigText(config));
    if (!config.unreadable.empty()) m_view.ShowMessage(UnreadableConfigText(path, config));
    // A file that could not be read, or a damaged one that could not be kept
    // elsewhere, is the only copy of what it holds: nothing is written over it.
    m_saveRefused = IsSaveRefused(config);
    m_roster.ReplaceSystems(config.systems);
    m_backupReminder = config.backupReminder;
    // Stored widths are taken when there is one for each column: 8 widths for a list of 10 columns
    // are passed over and the defaults are used.
    const bool widthsFit = static_cast<int>(config.columnWidths.size()) == m_list.CSortListCtrl::GetColumnCount();
    // ShowColumns reads this after the rows are filled in, since the defaults depend on the rows'
    // texts.
    m_defaultWidths = config.OpenMaximised() || !widthsFit;
    if (config.OpenMaximised()) {
        m_view.Maximise();
    } else {
        m_view.PlaceWindow(config.left, config.top, config.width, config.height);
        // The place the window took, fitted to the screens.
        int32_t left = 0, top = 0, width = 0, height = 0;
        m_view.GetWindowPlace(left, top, width, height);
        // Kept for SaveConfig, which stores this place if the window is minimised by then.
        m_shownPlace = {left, top, width, height};
        if (widthsFit) {
            for (size_t i = 0; i < config.columnWidths.size(); ++i)
                m_list.SetColumnWidth(static_cast<int>(i), config.columnWidths[i]);
        }
    }
    return whole;
}

bool CSentinaxDlg::SaveConfig() {
    // Gives up without a message, before anything is gathered or written.
    if (m_saveRefused) return false;
    CMonitorConfig config;
    config.placementRead = true;
    // If the reported place is not shown on a screen and no earlier one is known, the reported one
    // is stored as it is.
    m_view.GetWindowPlace(config.left, config.top, config.width, config.height);
    // A minimised window reports a place no screen shows: the place it is
    // restored to is stored instead.
    if (IsPlacementShown(config.left, config.top, config.width, config.height))
        m_shownPlace = {config.left, config.top, config.width, config.height};
    else if (m_shownPlace)
        std::tie(config.left, config.top, config.width, config.height) = *m_shownPlace;
    config.columnWidths.assign(m_list.GetColumnWidths().begin(), m_list.GetColumnWidths().end());
    config.systems = m_roster.GetSystems();
    config.backupReminder = m_backupReminder;
    // A failure is told once; a later successful save does not clear the flag, so another failure
    // after it stays silent.
    if (::SaveConfig(GetConfigPath(), config, m_email)) return true;
    // Noted before it is told: a save while the message waits (the close's) tells nothing again.
    if (!std::exchange(m_saveFailureTold, true)) m_view.ShowMessage(SaveFailedText(platform::GetProgramFolder()));
    return false;
}

void CSentinaxDlg::FillList() {
    // Shared pointers are kept beside the raw ones in the rows, so that a system taken out of the
    // roster stays alive while its row still points to it.
    m_shown = m_roster.GetSystems();
    std::vector<CSystem*> rows;
    for (const SystemPtr& system : m_shown) rows.push_back(system.get());
    m_list.Fill(rows);
}

// Widths are measured once the rows are in (the fill measures them): the
// defaults show the rows' texts whole, and stored widths are fitted knowing
// what the rows need.
void CSentinaxDlg::ShowColumns() {
    if (m_defaultWidths) m_list.ApplyDefaultWidths();
    m_view.ApplyColumnWidths();
}

void CSentinaxDlg::Resort() {
    m_list.Sort();
    // Callers come here after rows or their contents changed, so the enabled commands are worked
    // out again too.
    OnSystemListItemChanged();
}

// Returns the text to show, or an empty string when the adapter name can be used. The history file
// bases are compared rather than the names, because two different names with the same base would
// share one history file. The system itself is passed over by its address, so an edit that keeps
// the adapter name is not refused.
std::string CSentinaxDlg::AdapterRefusal(const CSystem& system, const std::string& adapterName) const {
    const std::string base = HistoryFileBase(adapterName);
    const std::vector<SystemPtr> systems = m_roster.GetSystems();
    const bool shared = std::any_of(systems.begin(), systems.end(), [&](const SystemPtr& other) {
        return other.get() != &system && HistoryFileBase(other->GetAdapterName()) == base;
    });
    return shared ? SharedHistoryText(AdapterSerialOf(adapterName)) : std::string();
}

// Null both when nothing is selected and when several rows are, so callers need a single test. The
// pointer is borrowed from the list and must not be kept past the next fill.
CSystem* CSentinaxDlg::SingleSelection() const {
    const std::vector<int> selected = m_list.GetSelectedRows();
    return selected.size() == 1 ? m_list.GetRowData(selected.front()) : nullptr;
}
