#include "basinsetup/model/basinsetupdlg.h"

#include <sys/socket.h>

#include <cctype>
#include <cstdio>
#include <utility>

#include "basinsetup/model/searchgateway.h"
#include "core/formatted.h"
#include "core/messages/setupmessages.h"
#include "core/zvlogin.h"
#include "core/zvquery.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/process.h"

namespace {

constexpr uint32_t kTimerInterval = 1000;
// An adapter older than this major version has no viewer to start.
constexpr uint16_t kViewerMajorVersion = 4;

// A query without payload; the answer stays with the query.
CZVMSG* Ask(CZVQuery& query, CZVServer& server, uint16_t id) {
    CZVMSG request(0, id, 0, 1, server.GetVariant());
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request) ? answer : nullptr;
}

}  // namespace

void ParseVersionText(const std::string& text, uint16_t& major, uint16_t& minor) {
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // Digits and dots stay; any other character becomes one dot (none at the
    // start) and the characters after it up to the next digit go.
    std::string digits;
    for (size_t at = 0; at < text.size();) {
        if (isDigit(text[at]) || text[at] == '.') {
            digits += text[at++];
            continue;
        }
        if (!digits.empty()) digits += '.';
        for (++at; at < text.size() && !isDigit(text[at]);) ++at;
    }
    uint16_t numbers[4] = {};
    size_t part = 0;
    for (char c : digits) {
        if (c == '.') {
            if (++part == 4) break;
        } else {
            numbers[part] = static_cast<uint16_t>(numbers[part] * 10 + (c - '0'));  // kept to 16 bits
        }
    }
    major = numbers[0];
    minor = numbers[2];
}

void DeleteLeftoverCopy(const std::string& directory) {
    // A file that cannot go stays; nothing depends on it.
    std::remove((directory + "/" + kLeftoverCopy).c_str());
}

std::vector<std::string> NoSystemRowsFor(const std::string& givenAddress) {
    return {kNoSystemRows[0], "Nor did the system at /IP:" + givenAddress + " answer:",
            "check that it is switched on and that this is its address."};
}

std::string FormatCountdown(int remainingSeconds) {
    return Formatted("Auto-Start %0d min %02d sec", remainingSeconds / 60, remainingSeconds % 60);
}

std::vector<std::string> BuildVersionRows(const CBasinSetup& model, const std::string& versionText,
                                          const std::string& adapterName) {
    const uint8_t* firmware = model.GetTable(1);
    const int firmwareCount = model.GetTableCount(1);
    const double firmwareVersion =
        GetByteAt(firmware, firmwareCount, 0) + GetByteAt(firmware, firmwareCount, 1) / 1000.0;
    std::vector<std::string> rows = {
        "Controller Type\t" + model.GetControllerName(),
        Formatted("Controller Firmware\t %.3f", firmwareVersion),
        "Protocol Adapter Version\t" + versionText,
        "Protocol Adapter Name\t" + adapterName,
        std::string("Configurator Version\t") + kConfiguratorVersion,
    };
    const int units = model.GetExpansionByte() >> 6;
    for (int unit = 1; unit <= units; ++unit)
        rows.push_back(
            Formatted(model.HasCircuitGroup(unit - 1) ? "Slave %d       \tm10X" : "Slave %d       \tm5X", unit));
    return rows;
}

int NextWizardStep(int index, int result, bool adapterBefore4) {
    if (result == kStepCancel) return -1;
    const int step = result == kStepNext ? 1 : -1;
    int next = index + step;
    if (adapterBefore4 && next == 3) next += step;
    return next;
}

std::vector<std::string> BuildViewerArguments(bool remote, const std::string& userName, const std::string& password,
                                              const sockaddr_in& gateway) {
    if (remote) return RemoteLoginArguments(userName, password);
    std::vector<std::string> arguments = {"/IP:" + FormatDottedQuad(gateway.sin_addr.s_addr)};
    const uint16_t port = ntohs(gateway.sin_port);
    if (port != 0 && port != 80) arguments.push_back("/PORT:" + std::to_string(port));
    arguments.push_back(kTitleArgument);
    return arguments;
}

void CBasinSetupDlg::Sink::OnMessage(CZVMSG* message) {
    // Its own answers only: a status the gateway pushes to every sink answers no question.
    if (!message || message->GetSenderId() != GetId()) return;
    if (message->GetId() == ZVM_POOL_GETSTATUSA)
        m_dialog.OnStatusAnswer(*message);
    else
        m_dialog.OnActionAnswer(*message);
}

CBasinSetupDlg::CBasinSetupDlg(CZVServer& server, CGatewayLink& link, CBasinSetupView& view, CViewerStarter& viewer,
                               Options options)
    : m_server(server),
      m_link(link),
      m_view(view),
      m_viewer(viewer),
      m_options(std::move(options)),
      m_sink(server, *this),
      m_countdownStart(platform::GetTickCount()),
      m_searchPending(!m_options.remote && m_options.noInheritedSocket && !server.IsConnected()) {
    m_server.RegisterSink(&m_sink);
}

CBasinSetupDlg::~CBasinSetupDlg() {
    if (m_sink.GetServer()) m_sink.GetServer()->UnregisterSink(&m_sink);
}

void CBasinSetupDlg::OnInitDialog() {
    m_initialised = true;
    DeleteLeftoverCopy(platform::GetExecutableDirectory());
    SetRows({kLookingRow});
    m_view.EnableControl(IDC_START_HINT, false);
    if (!m_options.noInheritedSocket) {
        m_view.ShowControl(IDC_START_VIEWER, false);
        m_view.ShowControl(IDC_START_HINT, false);
        m_view.ShowControl(IDC_COUNTDOWN, false);
    }
    // The search waits a second, so that the window shows first and a
    // connection made meanwhile by the server's own search makes it needless.
    if (m_searchPending) m_view.StartTimer(kTimerInterval);
}

void CBasinSetupDlg::SetRows(const std::vector<std::string>& rows) { m_view.ShowRows(rows); }

void CBasinSetupDlg::OnConnectionChanged(bool connected) {
    if (!m_initialised || m_reported == connected) return;
    m_reported = connected;
    if (connected) {
        m_searchPending = false;  // the search is only for a program that has no gateway
        if (!m_autoStartArmed || !m_options.noInheritedSocket) m_view.ShowControl(IDC_COUNTDOWN, false);
        if (CheckAdapterVersion()) {
            ShowVersions();
            EnableActions(true);
            m_versionsShown = true;
            // Without the timer's status poll (stopped for good by "Configure") nothing else
            // offers the house address again to a gateway that answers.
            if (!m_autoStartArmed) OfferHouseAddress(m_model && m_model->IsLoaded());
        }
        return;
    }
    m_view.StopTimer();
    ForgetStatus();
    if (EndAction() == Action::kConfigure) m_view.CallSoon([this] { m_view.ShowMessage(kWizardLinkLost); });
    m_notAnswering = false;  // a connection made again is asked anew
    m_view.SetCountdownText("Disconnected");
    m_view.ShowControl(IDC_COUNTDOWN, true);  // hidden by "Configure" or a handed connection, yet the loss shows
    m_model.reset();                          // a wizard step that runs keeps its own reference
    EnableActions(false);
    SetRows({kLookingRow});
    m_view.EnableControl(IDC_VERSION_LIST, false);
    OfferHouseAddress(false);  // there is no gateway to send it to
}

bool CBasinSetupDlg::CheckAdapterVersion() {
    CZVQuery query(m_server);
    CZVMSG* answer = Ask(query, m_server, ZVM_SYSCONFIG_GETVERSIONQ);
    if (!answer) return false;
    std::string version;
    int32_t type = -1;
    answer->ReadString(version);
    answer->ReadInt(type);
    if (type == 1 || type == 6 || type == 7) return m_server.IsConnected();
    return true;
}

void CBasinSetupDlg::ShowVersions() {
    if (m_autoStartArmed) {
        m_view.StartTimer(kTimerInterval);
        m_countdownStart = platform::GetTickCount();
    }
    m_view.EnableControl(IDC_VERSION_LIST, true);
    std::string version = "Error";
    {
        CZVQuery query(m_server);
        if (CZVMSG* answer = Ask(query, m_server, ZVM_SYSCONFIG_GETVERSIONQ)) {
            std::string text;
            if (answer->ReadString(text)) version = text;
        }
    }
    m_adapterName.clear();
    {
        CZVQuery query(m_server);
        if (CZVMSG* answer = Ask(query, m_server, ZVM_SYSCONFIG_GETSYSTEMINFOQ)) {
            int32_t skipped = 0;
            if (answer->ReadInt(skipped) && answer->ReadInt(skipped)) answer->ReadString(m_adapterName);
        }
    }
    uint16_t major = 0, minor = 0;
    ParseVersionText(version, major, minor);
    if (major < kViewerMajorVersion) m_view.EnableControl(IDC_START_VIEWER, false);
    m_model.reset();
    m_model = std::make_shared<CBasinSetup>(m_link, m_server.GetVariant(), 0, major, minor);
    if (!m_model->IsLoaded()) {
        SetRows({});
        return;
    }
    SetRows(BuildVersionRows(*m_model, version, m_adapterName));
}

void CBasinSetupDlg::EnableActions(bool on) {
    const bool loaded = on && m_model && m_model->IsLoaded();
    m_viewerAllowed = loaded && m_model->IsVersionAtLeast(4, 0);
    m_configureOffered = loaded;
    ShowActionButtons();
    m_view.EnableControl(IDC_START_VIEWER, m_viewerAllowed);
    m_view.EnableControl(IDC_START_HINT, m_viewerAllowed);
}

void CBasinSetupDlg::OnEnter() {
    if (m_viewerAllowed) StartViewer();
}

void CBasinSetupDlg::OnTimer() {
    if (m_actionQuestion.GivesUp()) GiveUpAction();
    // "Configure" stopped the status poll for good: the timer runs on only while an action waits.
    if (!m_autoStartArmed) return;
    if (m_searchPending) SearchForGateway();
    if (!m_server.IsConnected()) {
        // Nothing to ask; a connection starts the timer again with the versions.
        m_view.StopTimer();
        return;
    }
    if (m_model && !m_model->IsLoaded())
        m_server.GetSocket()->Disconnect();  // the manager connects again and the model is rebuilt
    // One question at a time: the window goes on answering while the gateway thinks, and a
    // gateway that hangs is asked again only once the question has waited its time-out.
    if (!m_status.IsWaiting()) {
        AskStatus();
    } else if (m_status.GivesUp()) {
        GiveUpStatus();
    }
}

void CBasinSetupDlg::AskStatus() {
    if (!m_status.Ask(m_server.GetVariant(), ZVM_POOL_GETSTATUSQ, {0})) m_countdownStart = platform::GetTickCount();
}

// As a status not had does, the countdown starts over; the window says why it stands.
void CBasinSetupDlg::GiveUpStatus() {
    ForgetStatus();
    m_notAnswering = true;
    m_countdownStart = platform::GetTickCount();
    m_view.SetCountdownText(kNotAnsweringText);
    m_view.ShowControl(IDC_COUNTDOWN, true);  // hidden where a handed connection has no countdown, yet told
}

void CBasinSetupDlg::ForgetStatus() { m_status.Forget(); }

void CBasinSetupDlg::OnStatusAnswer(CZVMSG& status) {
    if (!m_status.Takes(status)) return;
    if (std::exchange(m_notAnswering, false) && !m_options.noInheritedSocket) m_view.ShowControl(IDC_COUNTDOWN, false);
    if (m_model) {
        std::shared_ptr<CBasinSetup> model = m_model;
        status.ResetPosition();
        model->ReadStatus(status);
        ShowControllerState(*model);
    }
    if (!m_options.noInheritedSocket) return;
    if (m_model && !m_model->IsVersionAtLeast(4, 0)) {
        m_view.SetCountdownText("Viewer Not Available (Version 3.0)");
        return;
    }
    RunCountdown();
}

void CBasinSetupDlg::ShowControllerState(const CBasinSetup& model) {
    if (model.IsReady() && !model.IsSynchronizing() && !model.IsServiceMode()) {
        OfferHouseAddress(true);
        if (!m_versionsShown) {
            ShowVersions();
            m_versionsShown = true;
            EnableActions(true);
        }
        return;
    }
    if (model.IsSynchronizing()) {
        SetRows({"Synchronizing..."});
        OfferHouseAddress(true);
    } else if (model.IsServiceMode()) {
        SetRows({"Marquel in Service Mode"});
    } else {
        SetRows({"Connecting To Marquel..."});
        OfferHouseAddress(false);
    }
    EnableActions(false);
    m_versionsShown = false;
    m_countdownStart = platform::GetTickCount();
}

void CBasinSetupDlg::RunCountdown() {
    const int remaining =
        static_cast<int>(kAutoStartSeconds) - static_cast<int>(platform::TicksSince(m_countdownStart) / 1000);
    if (remaining < 0) {
        m_view.StopTimer();
        StartViewer();
        return;
    }
    m_view.SetCountdownText(FormatCountdown(remaining));
}

void CBasinSetupDlg::SearchForGateway() {
    m_searchPending = false;
    uint32_t found = 0;
    {
        std::unique_ptr<CSearchProgress> progress = m_view.OpenSearchProgress();
        found = FindLocalGateways(progress.get());
    }
    if (m_server.IsConnected()) return;
    if (found) {
        m_server.ConnectLocal(found, m_options.gatewayPort, -1);
        return;
    }
    SetRows(m_options.givenAddress ? NoSystemRowsFor(FormatDottedQuad(m_options.givenAddress)) : kNoSystemRows);
    m_view.EnableControl(IDC_VERSION_LIST, true);  // read in full colour, not greyed
    m_view.SetCountdownText(kStillLooking);
}

void CBasinSetupDlg::OnConfigure() {
    m_autoStartArmed = false;
    m_view.ShowControl(IDC_COUNTDOWN, false);
    m_view.StopTimer();
    ForgetStatus();
    // Known not to answer: nothing is asked, so the window does not wait for it. Nothing tells
    // afterwards whether the gateway answers again, so a later Configure asks it.
    const bool silent = std::exchange(m_notAnswering, false);
    if (!m_view.RunConfigWarning()) return;
    if (silent) {
        m_view.ShowMessage(kWizardNotAnswered);
        return;
    }
    // The wizard opens once the gateway has answered the first thing step 1 reads, its clock:
    // a gateway that has gone silent keeps the window waiting, not frozen, and is told.
    AskForAction(Action::kConfigure, ZVM_SYSCONFIG_GETCLOCKQ, {});
}

void CBasinSetupDlg::RunWizard() {
    for (int index = 0; index != -1 && index < kWizardSteps;) index = RunWizardStep(index);
}

int CBasinSetupDlg::RunWizardStep(int index) {
    // The step works on the model of the moment and keeps it alive, even when
    // a lost connection drops the dialog's own reference meanwhile.
    std::shared_ptr<CBasinSetup> model = m_model;
    if (index < 0 || index >= kWizardSteps) return -1;
    if (!model || !model->IsLoaded()) {
        m_view.ShowMessage(kWizardLinkLost);
        return -1;
    }
    const int result = m_view.RunWizardStepDialog(index, model, m_adapterName);
    return NextWizardStep(index, result, !model->IsVersionAtLeast(4, 0));
}

sockaddr_in CBasinSetupDlg::GatewayAddress() const {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int handle = m_server.GetSocket()->GetHandle();
    if (handle != -1 && getpeername(handle, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
        peer.sin_family == AF_INET)
        return peer;
    return m_server.GetGatewayAddress();
}

void CBasinSetupDlg::StartViewer() {
    const std::vector<std::string> arguments =
        BuildViewerArguments(m_options.remote, m_options.userName, m_options.password, GatewayAddress());
    m_server.GetSocket()->Disconnect();  // the tablet program takes the gateway's connection
    if (m_viewer.Start(arguments))
        OnCancel();
    else
        m_view.ShowMessage("Error Starting Vistrel");
}

void CBasinSetupDlg::OnSyncHouseAddress() {
    if (!m_view.RunHouseCode()) return;
    AskForAction(Action::kHouseAddress, ZVM_POOL_SETHOUSEADDRESSQ, {m_model ? m_model->GetControllerIndex() : 0});
}

// Asked as the status is: the window goes on answering, shows that it waits and offers nothing
// that would ask another question until the answer comes or the question has waited its
// time-out (the timer runs meanwhile).
void CBasinSetupDlg::AskForAction(Action action, uint16_t id, std::initializer_list<int32_t> values) {
    if (!m_actionQuestion.Ask(m_server.GetVariant(), id, values)) {
        if (action == Action::kConfigure) m_view.ShowMessage(kWizardLinkLost);
        return;
    }
    m_action = action;
    m_view.ShowWaiting(true);
    ShowActionButtons();
    m_view.StartTimer(kTimerInterval);
}

CBasinSetupDlg::Action CBasinSetupDlg::EndAction() {
    m_actionQuestion.Forget();
    const Action ended = std::exchange(m_action, Action::kNone);
    if (ended == Action::kNone) return ended;
    m_view.ShowWaiting(false);
    ShowActionButtons();
    if (!m_autoStartArmed) m_view.StopTimer();
    return ended;
}

// Any answer, a refusal too, shows that the gateway answers: step 1 reads what it needs and
// tells what it could not. What follows opens windows of its own, so it runs from the window's
// event loop, not from the poll that brought the answer.
void CBasinSetupDlg::OnActionAnswer(const CZVMSG& answer) {
    if (!m_actionQuestion.Takes(answer)) return;
    const bool answered = m_actionQuestion.IsAnswer(answer);
    const Action action = EndAction();
    if (action == Action::kConfigure) {
        m_view.CallSoon([this] { RunWizard(); });
    } else if (action == Action::kHouseAddress && answered) {
        m_view.CallSoon([this] { m_view.ShowMessage("House Address Change\n\nClick OK to synchronize."); });
    }
}

// An unanswered house address is told by no word, as a refused one.
void CBasinSetupDlg::GiveUpAction() {
    if (EndAction() == Action::kConfigure) m_view.CallSoon([this] { m_view.ShowMessage(kWizardNotAnswered); });
}

void CBasinSetupDlg::OfferHouseAddress(bool on) {
    m_houseOffered = on;
    ShowActionButtons();
}

void CBasinSetupDlg::ShowActionButtons() {
    const bool idle = m_action == Action::kNone;
    m_view.EnableControl(IDC_CONFIGURE, m_configureOffered && idle);
    m_view.EnableControl(IDC_SYNC_HOUSE, m_houseOffered && idle);
}
