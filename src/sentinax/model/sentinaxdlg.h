#pragma once
// CSentinaxDlg: the monitor's main window as logic. It owns the configured
// systems (in the roster with the poll threads) and their list, keeps the
// menu's states in step with the selection, runs the commands of the menu,
// loads and saves the configuration, and does the idle work that shows
// what the poll threads found.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sentinax/model/launcher.h"
#include "sentinax/model/noticebox.h"
#include "sentinax/model/sentinaxview.h"
#include "sentinax/model/systemlist.h"
#include "sentinax/model/systemroster.h"

class CConnectGates;
class CEmailLogDlg;
class CEmailServer;

// The menu's commands.
enum SentinaxCommand {
    ID_CUSTOMERS_ADD = 133,
    ID_CUSTOMERS_DELETE = 134,
    ID_CUSTOMERS_EDIT = 135,
    ID_CUSTOMERS_REFRESH = 136,
    ID_CUSTOMERS_CONNECT = 148,
    ID_CUSTOMERS_ERRORS = 150,
    ID_CUSTOMERS_LOG = 151,
    ID_EMAIL_SMTP = 159,
    ID_EMAIL_LOG = 160,
    ID_ABOUT = 162,
    ID_CUSTOMERS_REFRESH_ALL = 163,
    ID_CUSTOMERS_BACKUP = 166,
    ID_CUSTOMERS_RESTORE = 167,
    ID_VIEW_DEFAULT_WIDTHS = 169,
};

class CSentinaxDlg final : public CSystemList::MenuHost {
public:
    // refresh, when given, stands for CSystem::Update in the poll threads;
    // `threads` says whether the roster runs them at all.
    CSentinaxDlg(CEmailServer& email, CConnectGates& gates, CSentinaxView& view,
                 CSystemRoster::RefreshFunction refresh = {}, RosterThreads threads = RosterThreads::kRun);
    // Stops the poll threads before the systems go.
    ~CSentinaxDlg();
    CSentinaxDlg(const CSentinaxDlg&) = delete;
    CSentinaxDlg& operator=(const CSentinaxDlg&) = delete;

    void OnInitDialog();
    // The window goes away: the configuration is saved.
    void OnDestroy();
    // One menu command; false for an id that is none of them.
    bool OnCommand(int id);
    void OnIdlePump();
    void OnSystemListItemChanged();

    void OnAddSystem();
    void OnEditSystem();
    // Why the system may not take the adapter name: another system's history file has the
    // name this one's would have, and the two would mix their histories. Empty when it may.
    std::string AdapterRefusal(const CSystem& system, const std::string& adapterName) const;
    void OnDeleteSystems();
    void OnShowSystemErrors();
    void OnShowLog();
    void OnShowEmailLog();
    void CloseEmailLog();
    void OnSmtpSettings();
    void OnDefaultColumnWidths();
    void OnRefreshSelected();
    void OnRefreshAll();
    void OnConnectToSystem();
    void OnBackup();
    void OnRestore();
    void ShowContextMenu(int x, int y) override;
    // The configuration file; false when it is missing, unreadable or broke
    // off. A damaged or unreadable file is told of.
    bool LoadConfig();
    // False when the file was not written; the first failure of a run is
    // told, naming the folder, and every later save tries again.
    bool SaveConfig();

    CSystemList& List() { return m_list; }

private:
    // The tests reach the roster behind the list: its systems in
    // configuration order and its poll threads.
    friend struct CSentinaxDlgTestPeer;

    void FillList();
    // After a load and fill: default widths unless stored ones were read,
    // handed to the header.
    void ShowColumns();
    void Resort();
    // The system of the one selected row; null unless exactly one is.
    CSystem* SingleSelection() const;

    CEmailServer& m_email;
    CSentinaxView& m_view;
    // What the refreshes leave for the window to tell: a history file that
    // is damaged or could not be written.
    CNoticeBox m_notices;
    // The refreshes read the list's columns for their mails: it outlives
    // the poll threads.
    CSystemList m_list;
    CSystemRoster m_roster;
    // What the rows point to, kept while they show it.
    std::vector<SystemPtr> m_shown;
    CProgramLauncher m_launcher;
    CEmailLogDlg* m_emailLog = nullptr;
    int m_backupReminder = 1;
    // CONFIG.DAT could not be read, or was damaged and could not be copied
    // aside: it is not saved over.
    bool m_saveRefused = false;
    bool m_saveFailureTold = false;
    // The configuration held no widths to use: the defaults are taken.
    bool m_defaultWidths = true;
    // The last window placement a screen showed (left, top, width, height).
    std::optional<std::tuple<int32_t, int32_t, int32_t, int32_t>> m_shownPlace;
};
