#include "basinsetup/model/basinsetupdlg.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/setup_session.h"
#include "core/messages/setupmessages.h"
#include "core/zvquery.h"
#include "platform/settings.h"
#include "support/net_config_sandbox.h"
#include "support/search_responder.h"
#include "support/temp_dir.h"

namespace {

using bstest::SetupSession;

const std::vector<std::string> kSampleRows = {
    "Controller Type\tCorvanta Pool/Spa",
    "Controller Firmware\t 2.170",
    "Protocol Adapter Version\t4.1 Build 612.0 Rel",
    "Protocol Adapter Name\tBackyard Adapter",
    "Configurator Version\t4.0 Build 1499.0 Rel",
    "Slave 1       \tm5X",
};

struct VersionCase {
    const char* text;
    uint16_t major;
    uint16_t minor;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class VersionText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionText, GivesMajorAndBuild) {
    uint16_t major = 99, minor = 99;
    ParseVersionText(GetParam().text, major, minor);
    EXPECT_EQ(major, GetParam().major);
    EXPECT_EQ(minor, GetParam().minor);
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionText,
                         ::testing::Values(VersionCase{"4.0 Build 1499.0 Rel", 4, 1499},
                                           VersionCase{"3.1 Build 200", 3, 200}, VersionCase{"Error", 0, 0},
                                           VersionCase{"", 0, 0}, VersionCase{"Rel 5.2 Build 738.0", 5, 738},
                                           VersionCase{"4.0 build 70000", 4, 70000 % 65536},
                                           VersionCase{"1.2.3.4.5.6", 1, 3}),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

// The copy left by an update goes at once, without a wait; nothing else goes.
TEST(LeftoverCopy, IsDeletedWithoutWaiting) {
    testsupport::VirtualClock clock;
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir.File(kLeftoverCopy), "old program");
    testsupport::WriteFileText(dir.File("basinsetup"), "program");
    DeleteLeftoverCopy(dir.Path());
    EXPECT_NE(access(dir.File(kLeftoverCopy).c_str(), F_OK), 0);
    EXPECT_EQ(access(dir.File("basinsetup").c_str(), F_OK), 0);
    DeleteLeftoverCopy(dir.Path());  // none there: nothing happens
    EXPECT_EQ(clock.TotalSlept(), 0u);
}

TEST(Countdown, MinutesAndPaddedSeconds) {
    EXPECT_EQ(FormatCountdown(300), "Auto-Start 5 min 00 sec");
    EXPECT_EQ(FormatCountdown(239), "Auto-Start 3 min 59 sec");
    EXPECT_EQ(FormatCountdown(0), "Auto-Start 0 min 00 sec");
}

struct StepCase {
    bool before4;
    int index;
    int result;
    int next;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.index << " -> " << c.next; }

class WizardTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(WizardTable, GivesTheNextStep) {
    const StepCase& c = GetParam();
    EXPECT_EQ(NextWizardStep(c.index, c.result, c.before4), c.next);
}

INSTANTIATE_TEST_SUITE_P(Versions, WizardTable,
                         ::testing::Values(StepCase{false, 0, kStepNext, 1}, StepCase{false, 2, kStepNext, 3},
                                           StepCase{false, 3, kStepNext, 4}, StepCase{false, 4, kStepNext, 5},
                                           StepCase{false, 4, kStepBack, 3}, StepCase{false, 0, kStepBack, -1},
                                           StepCase{false, 2, kStepCancel, -1}, StepCase{true, 2, kStepNext, 4},
                                           StepCase{true, 4, kStepBack, 2}, StepCase{true, 4, kStepNext, 5},
                                           StepCase{true, 0, kStepBack, -1}, StepCase{true, 1, kStepCancel, -1}),
                         [](const auto& info) {
                             const StepCase& c = info.param;
                             return std::string(c.before4 ? "V3" : "V4") + "Step" + std::to_string(c.index) +
                                    (c.result == kStepNext   ? "Next"
                                     : c.result == kStepBack ? "Back"
                                                             : "Cancel");
                         });

TEST(ViewerArguments, RemoteAndDirectForms) {
    sockaddr_in gateway{};
    gateway.sin_family = AF_INET;
    gateway.sin_addr.s_addr = inet_addr("192.168.1.20");
    gateway.sin_port = htons(80);
    EXPECT_EQ(BuildViewerArguments(false, "", "", gateway),
              (std::vector<std::string>{"/IP:192.168.1.20", "/TITLE:Marquel"}));
    gateway.sin_port = htons(8080);
    EXPECT_EQ(BuildViewerArguments(false, "", "", gateway),
              (std::vector<std::string>{"/IP:192.168.1.20", "/PORT:8080", "/TITLE:Marquel"}));
    // Credentials of any length go whole, one argument each.
    const std::string longName(100, 'n'), longPassword = "pass word/" + std::string(90, 'p');
    EXPECT_EQ(BuildViewerArguments(true, longName, longPassword, gateway),
              (std::vector<std::string>{"/R", "/USER:" + longName, "/PASS:" + longPassword, "/TITLE:Marquel"}));
}

TEST_F(SetupSession, ShowsTheVersionsOnceConnected) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    EXPECT_EQ(view.rows, kSampleRows);
    EXPECT_TRUE(view.enabled[IDC_CONFIGURE]);
    EXPECT_TRUE(view.enabled[IDC_START_VIEWER]);
    EXPECT_TRUE(view.enabled[IDC_VERSION_LIST]);
    EXPECT_TRUE(view.timerRunning);
    ASSERT_NE(CBasinSetupDlgTestPeer::Model(*dialog), nullptr);
}

TEST_F(SetupSession, ReactsOncePerChangeOfTheConnection) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    for (int pass = 0; pass < 50; ++pass) app->RunPass();
    // Both the loop and the manager report the connection; one reaction runs.
    EXPECT_EQ(RequestsWithId(ZVM_SYSCONFIG_GETVERSIONQ), 2);  // the check and the rows
    EXPECT_EQ(RequestsWithId(ZVM_POOL_GETCONFIGQ), 1);
    ASSERT_TRUE(TickAnswered());
    EXPECT_TRUE(view.enabled[IDC_SYNC_HOUSE]);

    gateway.Drop();
    ASSERT_TRUE(RunUntil([this] { return view.rows == std::vector<std::string>{kLookingRow}; }));
    EXPECT_EQ(view.countdown, "Disconnected");
    EXPECT_EQ(CBasinSetupDlgTestPeer::Model(*dialog), nullptr);
    EXPECT_FALSE(view.enabled[IDC_CONFIGURE]);
    EXPECT_FALSE(view.enabled[IDC_VERSION_LIST]);
    EXPECT_FALSE(view.enabled[IDC_SYNC_HOUSE]);  // nothing to send the house address to
    EXPECT_FALSE(view.timerRunning);

    // The manager connects again and the rows come back, once.
    ASSERT_TRUE(Connected());
    for (int pass = 0; pass < 50; ++pass) app->RunPass();
    EXPECT_EQ(RequestsWithId(ZVM_POOL_GETCONFIGQ), 2);
    EXPECT_EQ(view.rows, kSampleRows);
}

TEST_F(SetupSession, CountdownRunsAndStartsOverWhileSynchronizing) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.countdown, "Auto-Start 5 min 00 sec");
    clock.Advance(61500);
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.countdown, "Auto-Start 3 min 59 sec");

    gateway.Answer(ZVM_POOL_GETSTATUSQ, testsupport::SampleStatus(2));
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.rows, std::vector<std::string>{"Synchronizing..."});
    EXPECT_TRUE(view.enabled[IDC_SYNC_HOUSE]);
    EXPECT_FALSE(view.enabled[IDC_START_VIEWER]);

    clock.Advance(30000);  // held at its start while not ready
    gateway.Answer(ZVM_POOL_GETSTATUSQ, testsupport::SampleStatus(1));
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.rows, kSampleRows);
    EXPECT_TRUE(view.enabled[IDC_START_VIEWER]);
    clock.Advance(1500);
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.countdown, "Auto-Start 4 min 59 sec");

    clock.Advance(300000);
    ASSERT_TRUE(TickAnswered());
    ASSERT_EQ(viewer.started.size(), 1u);
    EXPECT_EQ(viewer.started[0],
              (std::vector<std::string>{"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port()), "/TITLE:Marquel"}));
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_FALSE(view.timerRunning);
}

TEST_F(SetupSession, StatusFailureStartsTheCountdownOver) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    clock.Advance(100500);
    gateway.On(ZVM_POOL_GETSTATUSQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    dialog->OnTimer();  // asked, and left unanswered
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_GETSTATUSQ));
    clock.Advance(CZVQuery::kDefaultTimeout);
    dialog->OnTimer();  // still within the question's wait
    clock.Advance(1);
    dialog->OnTimer();  // given up: the countdown starts again from now
    EXPECT_EQ(view.countdown, kNotAnsweringText);
    EXPECT_FALSE(gateway.WaitForRequest(ZVM_POOL_GETSTATUSQ, nullptr, 100)) << "asked again while unanswered";
    gateway.Answer(ZVM_POOL_GETSTATUSQ, testsupport::SampleStatus(1));
    clock.Advance(500);
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.countdown, "Auto-Start 5 min 00 sec");
    EXPECT_EQ(RequestsWithId(ZVM_POOL_GETSTATUSQ), 2);
}

TEST_F(SetupSession, FailedViewerStartIsReportedAndTheProgramGoesOn) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    viewer.succeeds = false;
    dialog->StartViewer();
    EXPECT_EQ(view.messages, std::vector<std::string>{"Error Starting Vistrel"});
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_FALSE(app->Server().IsConnected());  // given up for the viewer; the manager reconnects
    ASSERT_TRUE(RunUntil([this] { return app->Server().IsConnected(); }));
}

TEST_F(SetupSession, WizardWalksEveryStepOfVersion4) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    view.stepResults = {kStepNext, kStepNext, kStepBack, kStepNext, kStepNext, kStepNext, kStepNext};
    dialog->OnConfigure();
    ASSERT_TRUE(RunUntil([this] { return !view.steps.empty(); }));  // once the gateway has answered
    EXPECT_EQ(view.steps, (std::vector<int>{0, 1, 2, 1, 2, 3, 4}));
    EXPECT_FALSE(view.visible[IDC_COUNTDOWN]);
    EXPECT_FALSE(view.timerRunning);
}

TEST_F(SetupSession, CancelledWarningRunsNoWizardButStopsTheAutoStart) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    view.goOn = false;
    dialog->OnConfigure();
    EXPECT_TRUE(view.steps.empty());
    EXPECT_FALSE(view.timerRunning);
    gateway.Drop();
    ASSERT_TRUE(RunUntil([this] { return CBasinSetupDlgTestPeer::Model(*dialog) == nullptr; }));
    ASSERT_TRUE(Connected());
    EXPECT_FALSE(view.timerRunning);  // not armed again by the new connection
}

TEST_F(SetupSession, StepKeepsItsModelWhenTheConnectionGoes) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    std::string seen;
    view.duringStep = [&](CBasinSetup& model) {
        gateway.Drop();
        RunUntil([this] { return CBasinSetupDlgTestPeer::Model(*dialog) == nullptr; });
        seen = model.GetControllerName();  // still alive for the step
    };
    view.stepResults = {kStepCancel};
    dialog->OnConfigure();
    ASSERT_TRUE(RunUntil([this] { return !view.steps.empty(); }));
    EXPECT_EQ(seen, "Corvanta Pool/Spa");
    EXPECT_EQ(CBasinSetupDlgTestPeer::Model(*dialog), nullptr);
}

TEST_F(SetupSession, HouseAddressIsSentOnContinue) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    dialog->OnSyncHouseAddress();
    testsupport::Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETHOUSEADDRESSQ, &request));
    EXPECT_EQ(request.payload, (testsupport::Bytes{0, 0, 0, 0}));
    ASSERT_TRUE(RunUntil([this] { return !view.messages.empty(); }));  // told once answered
    EXPECT_EQ(view.messages, std::vector<std::string>{"House Address Change\n\nClick OK to synchronize."});
    view.goOn = false;
    dialog->OnSyncHouseAddress();
    EXPECT_EQ(RequestsWithId(ZVM_POOL_SETHOUSEADDRESSQ), 1);
}

class OldAdapter : public SetupSession {
protected:
    OldAdapter() : SetupSession(bstest::SampleWithAdapter("3.1 Build 200")) {}
};

TEST_F(OldAdapter, NoViewerAndNoPumpStep) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    EXPECT_FALSE(view.enabled[IDC_START_VIEWER]);
    EXPECT_TRUE(view.enabled[IDC_CONFIGURE]);
    ASSERT_TRUE(TickAnswered());
    EXPECT_EQ(view.countdown, "Viewer Not Available (Version 3.0)");
    view.stepResults = {kStepNext, kStepNext, kStepNext, kStepBack, kStepNext, kStepNext};
    dialog->OnConfigure();
    ASSERT_TRUE(RunUntil([this] { return !view.steps.empty(); }));
    EXPECT_EQ(view.steps, (std::vector<int>{0, 1, 2, 4, 2, 4}));
}

class RemoteStart : public SetupSession {};

TEST_F(RemoteStart, FailedRemoteConnectionEndsTheProgram) {
    app = std::make_unique<CBasinSetupApp>([this](const std::string& text) { appMessages.push_back(text); });
    EXPECT_FALSE(app->InitInstance({"/USER:nobody", "/PASS:secret"}));
    EXPECT_EQ(appMessages, std::vector<std::string>{"ERROR: Could not connect to protocol adapter"});
    EXPECT_EQ(app->ExitStatus(), CBasinSetupApp::kRemoteFailedStatus) << "the end tells the failure";
}

}  // namespace

namespace {

// How the program reaches the gateway at its start.
enum class Reach { kNone, kDirect, kInherited };

// The gateway's connection handed over as a parent program hands it: the program takes it by number.
std::vector<std::string> HandedArguments(testsupport::FakeGateway& gateway) {
    return {"/SOCKET:" + std::to_string(bstest::OpenParentConnection(gateway))};
}

struct EnterCase {
    const char* name;
    Reach reach;
    const char* adapterVersion;
    bool configAnswered;
    bool starts;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterKey : public SetupSession, public ::testing::WithParamInterface<EnterCase> {
protected:
    EnterKey() : SetupSession(bstest::SampleWithAdapter(GetParam().adapterVersion)) {}
};

// Enter acts exactly when "Start Marquel Now" is enabled, or would be where a
// handed connection hides it; else it does nothing and the program stays.
TEST_P(EnterKey, StartsTheViewerOnlyWhenStartMay) {
    const EnterCase& c = GetParam();
    if (!c.configAnswered)
        gateway.On(ZVM_POOL_GETCONFIGQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    switch (c.reach) {
    case Reach::kNone: Start({}); break;
    case Reach::kDirect: Start(DirectArguments()); break;
    case Reach::kInherited: Start(HandedArguments(gateway)); break;
    }
    if (c.reach != Reach::kNone) {
        ASSERT_TRUE(RunUntil([this] { return CBasinSetupDlgTestPeer::Model(*dialog) != nullptr; }));
    }
    EXPECT_EQ(view.enabled[IDC_START_VIEWER], c.starts);
    EXPECT_EQ(view.enabled[IDC_START_HINT], view.enabled[IDC_START_VIEWER]);  // the hint greys with Start
    dialog->OnEnter();
    EXPECT_EQ(viewer.started.size(), c.starts ? 1u : 0u);
    EXPECT_EQ(dialog->IsClosing(), c.starts);
}

INSTANTIATE_TEST_SUITE_P(States, EnterKey,
                         ::testing::Values(EnterCase{"Disconnected", Reach::kNone, "4.1 Build 612.0 Rel", true, false},
                                           EnterCase{"Version3", Reach::kDirect, "3.1 Build 200", true, false},
                                           EnterCase{"NotLoaded", Reach::kDirect, "4.1 Build 612.0 Rel", false, false},
                                           EnterCase{"Direct4", Reach::kDirect, "4.1 Build 612.0 Rel", true, true},
                                           EnterCase{"Inherited4", Reach::kInherited, "4.1 Build 612.0 Rel", true,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// kNoAnswerAfterAddress: the command line named a gateway ("/IP:") that did not answer either.
enum class SearchStart { kFound, kConnectedFirst, kRemote, kInherited, kNoAnswer, kNoAnswerAfterAddress };

struct SearchCase {
    const char* name;
    SearchStart start;
    bool pending;  // the search waits for the first tick
    int probes;    // probes that reach the responder
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// The subnet search aimed by the settings at a few loopback addresses, where
// the responder answers for the gateway; the server's own broadcast goes to
// an address nobody answers on.
class StartSearch : public SetupSession, public ::testing::WithParamInterface<SearchCase> {
protected:
    StartSearch() {
        ZVNetConfig config = GetNetConfig();
        config.searchPort = responder.Port();
        config.broadcastAddress = inet_addr("127.0.0.2");
        SetNetConfig(config);
        EXPECT_TRUE(platform::WriteSettingString("GatewaySearch", "Subnet", "127.0.0.0/30"));
    }

    testsupport::NetConfigSandbox sandbox{"basinsetup"};
    testsupport::SearchResponder responder;
};

// Unconnected, not remote and on no handed connection, the program searches
// once, a second after its window shows, and connects to what it finds; a
// connection that comes first makes the search needless, and it never
// replaces a link. A tick without a connection asks no status.
TEST_P(StartSearch, SearchesOnlyWhenItHasNoGateway) {
    const SearchCase& c = GetParam();
    const bool noAnswer = c.start == SearchStart::kNoAnswer || c.start == SearchStart::kNoAnswerAfterAddress;
    if (!noAnswer) {
        testsupport::GatewayRecord record;
        record.kind = 2;
        record.sub_kind = 12;
        responder.AddReply({record});
    }
    CBasinSetupDlg::Options options;
    options.gatewayPort = gateway.Port();
    options.remote = c.start == SearchStart::kRemote;
    if (c.start == SearchStart::kNoAnswerAfterAddress) options.givenAddress = inet_addr("127.0.0.3");
    Start(c.start == SearchStart::kInherited ? HandedArguments(gateway) : std::vector<std::string>{}, options);
    EXPECT_EQ(view.timerRunning, c.pending);  // the tick that searches
    if (c.start == SearchStart::kConnectedFirst) {
        app->Server().ConnectLocal(htonl(INADDR_LOOPBACK), gateway.Port(), -1);
        ASSERT_TRUE(Connected());
    }
    const int connections = gateway.Connections();
    // The search waits on the virtual clock; each of its waits holds for real until the
    // responder's thread has answered, however slowly the machine lets it run, and while
    // the gateway answers what the program asks it.
    clock.HoldWhile([this, &c] { return responder.Answered() < c.probes || gateway.Owes(); });
    dialog->OnTimer();
    testsupport::HoldClockWhileGatewayAnswers(clock, gateway, app->Server());
    // The responder's thread counts a probe when it has read it.
    if (c.probes > 0) {
        EXPECT_TRUE(responder.WaitForRequests(c.probes));
    }
    EXPECT_EQ(responder.Requests(), c.probes);
    if (c.start == SearchStart::kFound) {
        ASSERT_TRUE(Connected());
        EXPECT_EQ(view.rows, kSampleRows);
    } else if (c.start == SearchStart::kConnectedFirst || c.start == SearchStart::kInherited) {
        EXPECT_EQ(gateway.Connections(), connections);  // the link stays
    } else {
        // A search that nobody answered says so, and what the user can do: the advice fits the
        // address the command line named, when it named one.
        const std::vector<std::string> rows = c.start == SearchStart::kNoAnswer ? kNoSystemRows
                                              : noAnswer ? std::vector<std::string>{"No System Answered The Search",
                                                                                    "Nor did the system at "
                                                                                    "/IP:127.0.0.3 answer:",
                                                                                    "check that it is switched on "
                                                                                    "and that this is its address."}
                                                         : std::vector<std::string>{kLookingRow};
        EXPECT_EQ(view.rows, rows);
        if (noAnswer) {
            EXPECT_EQ(view.countdown, kStillLooking);
        }
        EXPECT_FALSE(view.timerRunning);
        EXPECT_EQ(RequestsWithId(ZVM_POOL_GETSTATUSQ), 0);
    }
    dialog->OnTimer();
    EXPECT_EQ(responder.Requests(), c.probes);  // once only
}

INSTANTIATE_TEST_SUITE_P(Starts, StartSearch,
                         ::testing::Values(SearchCase{"Found", SearchStart::kFound, true, 1},
                                           SearchCase{"ConnectedFirst", SearchStart::kConnectedFirst, true, 0},
                                           SearchCase{"Remote", SearchStart::kRemote, false, 0},
                                           SearchCase{"Inherited", SearchStart::kInherited, false, 0},
                                           SearchCase{"NoAnswer", SearchStart::kNoAnswer, true, 1},
                                           SearchCase{"NoAnswerAfterAddress", SearchStart::kNoAnswerAfterAddress, true,
                                                      1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lost link shows, even once "Configure" has hidden the countdown, a
// wizard it ends says so, and the link back offers the house address again.
TEST_F(SetupSession, LostLinkShowsAfterConfigureAndEndsTheWizardWithAWord) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    view.duringStep = [&](CBasinSetup&) {
        gateway.Drop();
        RunUntil([this] { return CBasinSetupDlgTestPeer::Model(*dialog) == nullptr; });
    };
    view.stepResults = {kStepNext};
    dialog->OnConfigure();
    ASSERT_TRUE(RunUntil([this] { return !view.messages.empty(); }));
    EXPECT_EQ(view.steps, std::vector<int>{0});
    EXPECT_EQ(view.messages, std::vector<std::string>{kWizardLinkLost});
    EXPECT_TRUE(view.visible[IDC_COUNTDOWN]);
    EXPECT_EQ(view.countdown, "Disconnected");
    EXPECT_FALSE(view.enabled[IDC_START_HINT]);
    EXPECT_FALSE(view.enabled[IDC_SYNC_HOUSE]);
    ASSERT_TRUE(Connected());
    EXPECT_FALSE(view.visible[IDC_COUNTDOWN]);  // no countdown runs after "Configure"
    EXPECT_FALSE(view.timerRunning);
    // The house address is offered again, and goes to the gateway.
    ASSERT_TRUE(view.enabled[IDC_SYNC_HOUSE]);
    dialog->OnSyncHouseAddress();
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETHOUSEADDRESSQ));
    EXPECT_EQ(RequestsWithId(ZVM_POOL_SETHOUSEADDRESSQ), 1);
}

}  // namespace
