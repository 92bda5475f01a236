#pragma once
// The configuration program's main dialog, as plain logic over a small view
// interface: the version rows, the buttons, the countdown that starts the
// tablet program, the set-up wizard's frame, the house address and the search
// for a gateway when the program started without one.
#include <netinet/in.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basinsetup/model/basinsetupview.h"
#include "basinsetup/model/gatewayquestion.h"
#include "basinsetup/model/viewerstarter.h"
#include "core/basinsetup.h"
#include "core/notanswering.h"
#include "core/zvserver.h"

// Controls of the main dialog.
enum : int {
    IDC_VERSION_LIST = 1034,
    IDC_CONFIGURE = 1062,
    IDC_START_VIEWER = 1063,
    IDC_START_HINT = 1166,
    IDC_COUNTDOWN = 1104,
    IDC_SYNC_HOUSE = 1164,
};

// What a step dialog of the wizard ends with.
enum : int { kStepBack = -1, kStepNext = 1, kStepCancel = 2 };
inline constexpr int kWizardSteps = 5;

inline constexpr uint32_t kAutoStartSeconds = 300;
inline constexpr char kConfiguratorVersion[] = "4.0 Build 1499.0 Rel";
inline constexpr char kLookingRow[] = "Looking For Controller...";
// What the list and the countdown label tell after a search that no gateway answered: the
// program still connects to one that turns up later.
inline const std::vector<std::string> kNoSystemRows = {"No System Answered The Search",
                                                       "Check that the system is switched on and on this network,",
                                                       "or start the program with /IP:<the system's address>."};
// The same, when the command line named a gateway ("/IP:") that did not answer either.
std::vector<std::string> NoSystemRowsFor(const std::string& givenAddress);
inline constexpr char kStillLooking[] = "Still Looking For Controller...";
// Told when the wizard cannot go on to its next step because the link is gone.
inline constexpr char kWizardLinkLost[] = "The connection to the controller was lost. The configuration has ended.";
// Told when the wizard does not start because the gateway leaves its questions unanswered, or
// answers what it cannot read.
inline const std::string kWizardNotAnswered = std::string(kNotAnsweringText) + ". Nothing was changed.";
inline constexpr char kWizardUnreadable[] = "The controller's settings could not be read. Nothing was changed.";

// "4.0 Build 1499.0 Rel" gives 4 and 1499: the first and third numbers once
// every run of other characters has become one dot; missing numbers are 0.
void ParseVersionText(const std::string& text, uint16_t& major, uint16_t& minor);
// The name a running copy of the program is renamed to while a new one
// replaces it; the copy left beside the program is deleted at the next start.
inline constexpr char kLeftoverCopy[] = "_basinsetup";
// Deletes the leftover copy in the directory, when there is one.
void DeleteLeftoverCopy(const std::string& directory);

// "Auto-Start 4 min 05 sec".
std::string FormatCountdown(int remainingSeconds);
// The rows of the version list for a loaded model.
std::vector<std::string> BuildVersionRows(const CBasinSetup& model, const std::string& versionText,
                                          const std::string& adapterName);
// The step that follows index after the step's result; -1 or kWizardSteps
// end the wizard. Adapters before 4.0 have no step index 3 (the pumps).
int NextWizardStep(int index, int result, bool adapterBefore4);
// The tablet program's arguments: the remote form with the credentials, else
// the direct form with the gateway's address (and its port when not 80).
std::vector<std::string> BuildViewerArguments(bool remote, const std::string& userName, const std::string& password,
                                              const sockaddr_in& gateway);

class CBasinSetupDlg {
public:
    struct Options {
        std::string userName;
        std::string password;
        bool remote = false;
        bool noInheritedSocket = true;
        uint16_t gatewayPort = 80;  // where a gateway found by the search listens
        uint32_t givenAddress = 0;  // the gateway "/IP:" named, network order; 0 none
    };

    CBasinSetupDlg(CZVServer& server, CGatewayLink& link, CBasinSetupView& view, CViewerStarter& viewer,
                   Options options);
    ~CBasinSetupDlg();
    CBasinSetupDlg(const CBasinSetupDlg&) = delete;
    CBasinSetupDlg& operator=(const CBasinSetupDlg&) = delete;

    void OnInitDialog();
    // Reacts once to each change of the connection, from whichever reports it.
    void OnConnectionChanged(bool connected);
    // Each second: asks the controller's status without waiting for it, when no question is
    // outstanding; gives up one that has waited the query's time-out and says that the system
    // does not answer.
    void OnTimer();
    // The answer to the status question, as the program's poll hands it over.
    void OnStatusAnswer(CZVMSG& status);
    void OnConfigure();
    // The Start button and the end of the countdown.
    void StartViewer();
    // Enter: starts the viewer only when "Start Marquel Now" is enabled, or
    // would be where a handed connection hides it.
    void OnEnter();
    void OnSyncHouseAddress();
    // Escape and the close box: the program ends.
    void OnCancel() { m_closing = true; }
    int RunWizardStep(int index);

    bool IsClosing() const { return m_closing; }
    CZVServer& Server() const { return m_server; }

private:
    friend struct CBasinSetupDlgTestPeer;

    class Sink : public CSocketSink {
    public:
        Sink(CZVServer& server, CBasinSetupDlg& dialog) : CSocketSink(server), m_dialog(dialog) {}
        void OnConnect(bool connected) override { m_dialog.OnConnectionChanged(connected); }
        void OnMessage(CZVMSG* message) override;

    private:
        CBasinSetupDlg& m_dialog;
    };

    bool CheckAdapterVersion();
    void ShowVersions();
    void EnableActions(bool on);
    void SetRows(const std::vector<std::string>& rows);
    void ShowControllerState(const CBasinSetup& model);
    void RunCountdown();
    void AskStatus();
    void GiveUpStatus();
    // No status question counts any more: its answer, should it come, is dropped.
    void ForgetStatus();
    void SearchForGateway();
    sockaddr_in GatewayAddress() const;

    // What a button asked of the gateway and waits for; one at a time.
    enum class Action { kNone, kConfigure, kHouseAddress };
    void AskForAction(Action action, uint16_t id, std::initializer_list<int32_t> values);
    void OnActionAnswer(const CZVMSG& answer);
    void GiveUpAction();
    // No action waits any more; the one that waited, if any.
    Action EndAction();
    void RunWizard();
    void OfferHouseAddress(bool on);
    // "Configure" and the house address as offered, and not while an action waits.
    void ShowActionButtons();

    CZVServer& m_server;
    CGatewayLink& m_link;
    CBasinSetupView& m_view;
    CViewerStarter& m_viewer;
    const Options m_options;
    Sink m_sink;
    bool m_closing = false;
    bool m_initialised = false;
    std::optional<bool> m_reported;  // the connection state last reacted to
    std::shared_ptr<CBasinSetup> m_model;
    bool m_autoStartArmed = true;
    uint32_t m_countdownStart;
    CGatewayQuestion m_status{m_sink};  // the timer's status question
    bool m_notAnswering = false;        // the last status question went unanswered
    bool m_searchPending;
    bool m_versionsShown = false;
    bool m_viewerAllowed = false;  // what "Start Marquel Now" shows: a loaded model of version 4 or more
    bool m_configureOffered = false;
    bool m_houseOffered = false;
    Action m_action = Action::kNone;
    CGatewayQuestion m_actionQuestion{m_sink};  // what the action asked
    std::string m_adapterName;
};
