#pragma once
// The configuration program's logic against the sample installation on a
// loopback fake gateway, on the virtual clock, with a view and a viewer
// starter that record what reaches them.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basinsetup/basinsetupapp.h"
#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/model/basinsetupdlg.h"
#include "basinsetup/model/searchgateway.h"
#include "basinsetup/model/viewerstarter.h"
#include "core/zvsock.h"
#include "support/fake_gateway.h"
#include "support/gateway_session.h"
#include "support/loopback.h"
#include "support/sample_installation.h"
#include "support/virtual_clock.h"
#include "support/wait.h"

namespace bstest {

// The gateway's connection as a parent program holds it before handing it
// over: open, its preamble sent, and seen by the gateway.
inline int OpenParentConnection(testsupport::FakeGateway& gateway) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = gateway.Address();
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(send(fd, kConnectPreamble, sizeof kConnectPreamble - 1, MSG_NOSIGNAL),
              static_cast<ssize_t>(sizeof kConnectPreamble - 1));
    EXPECT_TRUE(gateway.WaitForClient());
    return fd;
}

// The sample installation behind an adapter of another version; its layout answers are those
// of the version's major.
inline testsupport::SampleInstallation SampleWithAdapter(const char* version) {
    testsupport::SampleInstallation sample;
    sample.adapterVersion = version;
    sample.layout4 = version[0] >= '4';
    return sample;
}

class RecordingView : public CBasinSetupView {
public:
    void ShowRows(const std::vector<std::string>& shown) override { rows = shown; }
    void EnableControl(int id, bool on) override { enabled[id] = on; }
    void ShowControl(int id, bool shown) override { visible[id] = shown; }
    void SetCountdownText(const std::string& text) override { countdown = text; }
    void StartTimer(uint32_t) override { timerRunning = true; }
    void StopTimer() override { timerRunning = false; }
    void ShowWaiting(bool on) override { waiting = on; }
    // Kept until the test's loop runs them, as the window's event loop would.
    void CallSoon(std::function<void()> call) override { soon.push_back(std::move(call)); }
    void RunSoonCalls() {
        for (std::function<void()>& call : std::exchange(soon, {})) call();
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool RunConfigWarning() override { return goOn; }
    bool RunHouseCode() override { return goOn; }
    int RunWizardStepDialog(int index, std::shared_ptr<CBasinSetup> model, const std::string&) override {
        steps.push_back(index);
        if (duringStep) duringStep(*model);
        if (stepResults.empty()) return kStepCancel;
        int result = stepResults.front();
        stepResults.erase(stepResults.begin());
        return result;
    }
    std::unique_ptr<CSearchProgress> OpenSearchProgress() override { return nullptr; }

    std::vector<std::string> rows;
    std::map<int, bool> enabled;
    std::map<int, bool> visible;
    std::string countdown;
    bool timerRunning = false;
    std::vector<std::string> messages;
    bool waiting = false;
    std::vector<std::function<void()>> soon;
    bool goOn = true;
    std::vector<int> steps;
    std::vector<int> stepResults;
    std::function<void(CBasinSetup&)> duringStep;
};

class RecordingViewer : public CViewerStarter {
public:
    bool Start(const std::vector<std::string>& arguments) override {
        started.push_back(arguments);
        return succeeds;
    }
    bool succeeds = true;
    std::vector<std::vector<std::string>> started;
};

// Keeps every network step of the test on loopback.
class LoopbackNet {
public:
    LoopbackNet() {
        ZVNetConfig config = m_saved;
        config.broadcastAddress = htonl(INADDR_LOOPBACK);
        config.searchPort = m_searchPort.Port();
        config.serviceHost = "127.0.0.1";
        SetNetConfig(config);
    }
    ~LoopbackNet() { SetNetConfig(m_saved); }

private:
    testsupport::ReservedUdpPort m_searchPort;
    const ZVNetConfig m_saved = GetNetConfig();
};

class SetupSession : public ::testing::Test {
protected:
    explicit SetupSession(const testsupport::SampleInstallation& sample = {}) {
        testsupport::ServeSampleInstallation(gateway, sample);
    }

    std::vector<std::string> DirectArguments() const {
        return {"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())};
    }

    void Start(const std::vector<std::string>& arguments, CBasinSetupDlg::Options options = {}) {
        app = std::make_unique<CBasinSetupApp>([this](const std::string& text) { appMessages.push_back(text); });
        // A query waits for the gateway's answer however slowly the gateway's thread runs, from
        // the start: a handed-over connection is probed before the program's server stands.
        clock.HoldWhile([this] { return parentHanding.load() || serving->Owes(); });
        ASSERT_TRUE(app->InitInstance(arguments));
        testsupport::HoldClockWhileGatewayAnswers(clock, *serving, app->Server(),
                                                  [this] { return parentHanding.load(); });
        options.noInheritedSocket = !app->UsesInheritedSocket();
        dialog = std::make_unique<CBasinSetupDlg>(app->Server(), app->Link(), view, viewer, options);
        app->SetDialog(dialog.get());
        dialog->OnInitDialog();
    }

    // Runs the program's loop until the condition holds; false after the wait limit.
    bool RunUntil(const std::function<bool()>& condition) {
        return testsupport::WaitUntil(condition, [this] {
            view.RunSoonCalls();
            if (app->RunPass()) return true;
            clock.Advance(10);
            return false;
        });
    }

    // One tick of the dialog's timer, then the program's passes, the clock held, until the
    // status it asked has been answered and shown; false after the wait limit.
    bool TickAnswered(CBasinSetupDlg& ticked) {
        ticked.OnTimer();
        return testsupport::WaitUntil([&ticked] { return !CBasinSetupDlgTestPeer::Asking(ticked); },
                                      [this] { return app->RunPass(); });
    }
    bool TickAnswered() { return TickAnswered(*dialog); }

    int RequestsWithId(uint16_t id) const { return static_cast<int>(gateway.RequestsOf(id).size()); }

    bool Connected() {
        return RunUntil([this] { return view.rows.size() > 1; });
    }

    void TearDown() override {
        clock.HoldWhile({});
        if (app) app->SetDialog(nullptr);
        dialog.reset();
        app.reset();
    }

    LoopbackNet net;
    // True while a parent program of the test is still handing a connection over: the clock
    // holds meanwhile, so that the program's wait for it is not timed out by the test's pace.
    std::atomic<bool> parentHanding{false};
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
    // The gateway the program starts against: the session's own, unless a test starts it again
    // against another.
    testsupport::FakeGateway* serving = &gateway;
    RecordingView view;
    RecordingViewer viewer;
    std::vector<std::string> appMessages;
    std::unique_ptr<CBasinSetupApp> app;
    std::unique_ptr<CBasinSetupDlg> dialog;
};

}  // namespace bstest
