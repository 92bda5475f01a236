// The whole start-up against a fake gateway with the headless window on the
// virtual clock: connection, style, first paint, the main loop, another
// copy's knock and the teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvtime.h"
#include "platform/tablet/keys.h"
#include "platform/wake.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/sample_installation.h"
#include "support/setserver_peer.h"
#include "support/shell_fixture.h"
#include "support/surface_image.h"
#include "vistrel/shell/messageloop.h"
#include "vistrel/shell/raiselistener.h"
#include "vistrel/shell/singleinstance.h"
#include "widgets/style/setserver.h"

namespace {

using testsupport::PayloadWriter;
using vistreltest::TestHost;

class TabletRun : public ::testing::Test {
protected:
    TabletRun() {
        gateway.Answer(ZVM_UI_GETSETTINGSQ, PayloadWriter().Int(2));
        // An empty home page: a gateway that never answers would have every idle pass wait out
        // the page's question again.
        gateway.Answer(ZVM_LAYOUT_GETSECTIONSQ, PayloadWriter().Int(0));
        gateway.Answer(ZVM_LAYOUT_GETCONTROLSQ, PayloadWriter().Int(0));
        // A query waits while the gateway is still answering, however slowly its thread runs.
        clock.HoldWhile([this] { return gateway.Owes(); });
    }
    ~TabletRun() override {
        clock.HoldWhile({});
        g_nClockOffsetMinutes = 0;
    }
    std::vector<std::string> Arguments() { return {"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())}; }

    vistreltest::ShellEnvironment environment;
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
};

TEST_F(TabletRun, StartsWithTheStyleShowsTheWindowRunsAndShutsDown) {
    int loadedAtFirstPass = -1;
    int clientType = -1;
    int framesAtFirstPass = 0;
    testsupport::Image565 first;
    TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer& server, int pass) {
        if (pass == 1) {
            loadedAtFirstPass = CSetServerTestPeer::IsLoaded(*CSetServer::Get());
            framesAtFirstPass = host.native->GetFramesShown();
            first = {host.native->GetWidth(), host.native->GetHeight(), host.native->GetFrame()};
            EXPECT_TRUE(server.IsConnected());
            clientType = server.DefaultClientType();
            EXPECT_EQ(CSetServer::Get()->GetScreen(), static_cast<CStyleScreen*>(&window));
        }
        return pass == 20;
    });
    EXPECT_EQ(TabletMain(Arguments(), host), 0);
    EXPECT_EQ(host.passes, 20);
    EXPECT_EQ(loadedAtFirstPass, 1);
    EXPECT_EQ(framesAtFirstPass, 1);  // the whole tree, shown once
    // A 1024 x 768 screen: an 800 x 600 window with a caption.
    EXPECT_EQ(host.openedWith.width, 800);
    EXPECT_EQ(host.openedWith.height, 600);
    EXPECT_FALSE(host.openedWith.fullScreen);
    EXPECT_EQ(host.openedWith.title, "Vistrel");
    EXPECT_TRUE(testsupport::MatchesGolden(first, "vistrel_started"));

    testsupport::Frame settings;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_UI_GETSETTINGSQ, &settings));
    EXPECT_EQ(settings.payload, testsupport::Bytes(PayloadWriter().Int(0)));  // layout of 800 x 600
    // The loop's first poll told the main window of the connection.
    EXPECT_TRUE(gateway.WaitForRequest(ZVM_SYSCONFIG_GETCLOCKQ));
    EXPECT_EQ(clientType, 0);  // layout 0 of the 800 x 600 window

    EXPECT_TRUE(gateway.WaitForDisconnect());
    EXPECT_EQ(CSetServer::Get(), nullptr);
}

TEST_F(TabletRun, ShowsTheGatewaysMenuBesideTheHomePage) {
    testsupport::ServeSampleInstallation(gateway);
    testsupport::Image565 shown;
    bool taken = false;
    vistreltest::SettledRun settled;
    TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer& server, int) {
        if (!settled.Check(window, gateway, server)) return false;
        vistreltest::ShowClocksOnTheMinute(window, clock);
        window.PaintAll();
        shown = {host.native->GetWidth(), host.native->GetHeight(), host.native->GetFrame()};
        taken = true;
        return true;
    });
    EXPECT_TRUE(vistreltest::RunsWhole(Arguments(), host));
    ASSERT_TRUE(taken);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_menu"));
}

class StyledTabletRun : public TabletRun, public ::testing::WithParamInterface<samplegateway::Style> {};

TEST_P(StyledTabletRun, FirstFrameInTheGatewaysStyle) {
    testsupport::SampleInstallation sample;
    sample.style = GetParam();
    testsupport::ServeSampleInstallation(gateway, sample);
    testsupport::Image565 shown;
    int compact = -1;
    vistreltest::SettledRun settled;
    TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer& server, int) {
        if (!settled.Check(window, gateway, server)) return false;
        compact = CSetServer::CurrentCompactLayout();
        vistreltest::ShowClocksOnTheMinute(window, clock);
        window.PaintAll();
        shown = {host.native->GetWidth(), host.native->GetHeight(), host.native->GetFrame()};
        return true;
    });
    EXPECT_TRUE(vistreltest::RunsWhole(Arguments(), host));
    const bool wantCompact = GetParam() == samplegateway::Style::kCompact;
    EXPECT_EQ(compact, wantCompact ? 1 : 0);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, wantCompact ? "vistrel_compact" : "vistrel_themed"));
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledTabletRun,
                         ::testing::Values(samplegateway::Style::kThemed, samplegateway::Style::kCompact));

// "/WNDX:" and "/WNDY:" place the window's top-left corner on the screen; an axis not given is
// centred.
TEST_F(TabletRun, WindowStandsWhereTheCommandLinePlacesIt) {
    struct Case {
        std::vector<std::string> switches;
        platform::WindowPlace place;
    } cases[] = {
        {{"/WNDX:40", "/WNDY:-20"}, {40, -20}},
        {{"/WNDY:0"}, {std::nullopt, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = Arguments();
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        platform::WindowPlace shown;
        TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd&, CZVServer&, int) {
            shown = host.native->GetPlace();
            return true;
        });
        EXPECT_EQ(TabletMain(arguments, host), 0);
        EXPECT_EQ(host.openedWith.place, c.place) << ::testing::PrintToString(c.switches);
        EXPECT_EQ(shown, c.place) << ::testing::PrintToString(c.switches);
    }
}

TEST_F(TabletRun, TabletScreenGivesFullScreenAndLogsInWithTheClientTypeOfItsLayout) {
    int clientType = -1;
    TestHost host(environment.Folder(), 800, 480, [&](CMainWnd&, CZVServer& server, int pass) {
        clientType = server.DefaultClientType();
        return pass == 2;
    });
    EXPECT_EQ(TabletMain(Arguments(), host), 0);
    EXPECT_TRUE(host.openedWith.fullScreen);
    EXPECT_EQ(host.openedWith.width, 800);
    EXPECT_EQ(host.openedWith.height, 480);
    EXPECT_EQ(clientType, 6);
    const std::vector<testsupport::LoginRecord> logins = gateway.Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].well_formed);
    EXPECT_EQ(logins[0].client_type, 6) << "the direct login announces the layout's client type";
}

TEST_F(TabletRun, ExitCommandEndsTheLoopThroughTheIdlePass) {
    TestHost host(environment.Folder(), 1024, 768, [](CMainWnd& window, CZVServer&, int pass) {
        if (pass == 3) window.DoCommand(kCommandExit, false);
        EXPECT_LE(pass, 3);  // the same pass's idle step ends the loop
        return false;
    });
    EXPECT_EQ(TabletMain(Arguments(), host), 0);
    EXPECT_EQ(host.passes, 3);
}

// A switch the tablet does not take, on the command line or in the command file, is named on
// standard error, and the tablet starts with the others all the same.
TEST_F(TabletRun, AnUnknownSwitchIsNamedAndTheTabletStartsAnyway) {
    std::ofstream(environment.Folder() + "/vistrel.cmd") << "/COLOUR:3";
    std::vector<std::string> arguments = Arguments();
    arguments.emplace_back("/FULLSCREEN");
    bool connected = false;
    TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd&, CZVServer& server, int) {
        connected = server.IsConnected();
        return connected;
    });
    testing::internal::CaptureStderr();
    const int ended = TabletMain(arguments, host);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(connected);
    EXPECT_NE(told.find("unknown switch \"/FULLSCREEN\""), std::string::npos) << told;
    EXPECT_NE(told.find("unknown switch \"/COLOUR:3\""), std::string::npos) << told;
    EXPECT_EQ(told.find("/IP:"), std::string::npos) << told;
    EXPECT_EQ(told.find("/PORT:"), std::string::npos) << told;
}

TEST_F(TabletRun, AnotherCopyKnocksAndTheFirstRaisesItsWindow) {
    int raisedBefore = -1;
    TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd&, CZVServer&, int pass) {
        if (pass == 2) {
            raisedBefore = host.native->GetRaiseCount();  // the connection raised it once
            // A second copy's start-up with another window of its own.
            TestHost second(environment.Folder(), 1024, 768, [](CMainWnd&, CZVServer&, int) { return true; });
            EXPECT_EQ(TabletMain({}, second), 0);
            EXPECT_EQ(second.native, nullptr);
        }
        if (pass == 4) {
            EXPECT_EQ(host.native->GetRaiseCount(), raisedBefore + 1);
        }
        return pass == 4;
    });
    EXPECT_EQ(TabletMain(Arguments(), host), 0);
    // The lock went with the first copy.
    CSingleInstance next(environment.Folder());
    EXPECT_TRUE(next.Claim());
}

TEST(SingleInstance, OneHolderAndKnocksOnItsDoor) {
    testsupport::TempDir dir;
    auto first = std::make_unique<CSingleInstance>(dir.Path());
    ASSERT_TRUE(first->Claim());
    EXPECT_EQ(first->TakeRaiseRequests(), 0);
    CSingleInstance second(dir.Path());
    EXPECT_FALSE(second.Claim());
    EXPECT_FALSE(second.Claim());
    EXPECT_EQ(first->TakeRaiseRequests(), 2);
    first.reset();
    EXPECT_FALSE(AskToRaise(dir.File("VistrelMutex.door")));  // nobody listens any more
    CSingleInstance third(dir.Path());
    EXPECT_TRUE(third.Claim());
}

}  // namespace

// What the tests count of the main loop that nothing else of the program asks it.
struct CMessageLoopTestPeer {
    // PollAll calls made so far.
    static uint64_t Polls(const CMessageLoop& loop) { return loop.m_polls; }
    // The rest one pass plans once its work is done: nothing when the pass worked or the rest has no
    // bound, as the passes of a loop that is to go on do.
    static std::optional<uint32_t> PlannedRest(CMessageLoop& loop, CMainWnd& window) {
        const std::optional<CMessageLoop::PlannedRest> rest = loop.RunPassWork(window);
        return rest ? rest->ms : std::optional<uint32_t>(0);
    }
    // The rest the loop plans after a pass that asked for no wake.
    static std::optional<uint32_t> RestWithNothingDue(CMessageLoop& loop) {
        platform::TakeWake();
        return loop.PlanRest().ms;
    }
};

namespace {

class MessageLoop : public vistreltest::ShellTest {
protected:
    // Settles the connection's requests and answers.
    void Settle() {
        host.OnMainWindow(*window, server);
        Connect();
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop.RunPass(*window));
    }
    // One pass of the loop; the rest it ended with (0 when it did not rest), as the host was told.
    uint32_t RestOfPass(CMessageLoop& passLoop) {
        const uint64_t before = host.rested;
        EXPECT_TRUE(passLoop.RunPass(*window));
        return static_cast<uint32_t>(host.rested - before);
    }
    // One pass during which the idle work asks to be woken within wakeMs; the rest it ended with.
    uint32_t RestWithWake(uint32_t wakeMs) {
        duringPass = [wakeMs] { platform::WakeWithin(wakeMs, "test wake"); };
        const uint32_t rest = RestOfPass(loop);
        duringPass = {};
        return rest;
    }

    std::function<void()> duringPass;
    TestHost host{environment.Folder(), 320, 240, [this](CMainWnd&, CZVServer&, int) {
                      if (duringPass) duringPass();
                      return false;
                  }};
    CMessageLoop loop{server, native, host};
};

// The window tree's own timers ask for wakes too: a rest ends at the earliest of
// theirs and the one asked for here, so each case looks over a few passes.
TEST_F(MessageLoop, AQuietPassPollsOnceAndRestsUntilTheEarliestWake) {
    Settle();
    const uint64_t polls = CMessageLoopTestPeer::Polls(loop);
    constexpr int kPasses = 5;
    uint32_t longest = 0, total = 0;
    for (int i = 0; i < kPasses; ++i) {
        const uint32_t rest = RestOfPass(loop);
        longest = std::max(longest, rest);
        total += rest;
    }
    EXPECT_EQ(longest, testsupport::kQuietStep) << "nothing due: the longest rest the host allows";
    EXPECT_GT(total, kPasses * 10 * CMessageLoop::kRestTime);
    longest = 0;
    for (int i = 0; i < kPasses; ++i) longest = std::max(longest, RestWithWake(37));
    EXPECT_EQ(longest, 37u);
    EXPECT_EQ(RestWithWake(0), 0u) << "due now: no rest";
    EXPECT_EQ(CMessageLoopTestPeer::Polls(loop) - polls, 2u * kPasses + 1);
}

// The loop wakes only for what is due: a quiet pass rests until the earliest wake asked for, however
// far off (the connected, themed tablet's status report every 5 s), and the host learns what ended
// the rest by name; with no wake asked for, nothing bounds the rest but what arrives.
TEST_F(MessageLoop, ARestLastsUntilTheNextDueWakeAndIsUnboundedWithNoneDue) {
    host.quietRest = std::nullopt;
    Settle();
    uint32_t longest = 0;
    for (int i = 0; i < 5; ++i)
        longest = std::max(longest, CMessageLoopTestPeer::PlannedRest(loop, *window).value_or(0));
    EXPECT_GT(longest, 1000u) << "no second's cap: the next wake is seconds away";
    EXPECT_LE(longest, CClientStatus::kInterval + 1);
    EXPECT_EQ(CMessageLoopTestPeer::RestWithNothingDue(loop), std::nullopt) << "nothing due: no bound";

    duringPass = [] { platform::WakeWithin(37, "test wake"); };
    uint32_t rest = 0;
    for (int i = 0; i < 5 && rest != 37; ++i) rest = RestOfPass(loop);
    duringPass = {};
    EXPECT_EQ(rest, 37u);
    EXPECT_EQ(host.lastWake, "test wake");
}

TEST_F(MessageLoop, RestsStayShortWhileAFingerIsDownAndForASecondAfterInput) {
    Settle();
    // The longest rest of a few passes.
    const auto longestRest = [&] {
        uint32_t longest = 0;
        for (int pass = 0; pass < 5; ++pass) longest = std::max(longest, RestWithWake(100));
        return longest;
    };
    native.QueueMouse(platform::kWmLButtonDown, 10, 10, platform::MK_LBUTTON);
    EXPECT_EQ(longestRest(), CMessageLoop::kRestTime);
    clock.Advance(2 * CMessageLoop::kInputSettle);  // held
    EXPECT_EQ(longestRest(), CMessageLoop::kRestTime);
    native.QueueMouse(platform::kWmLButtonUp, 10, 10, 0);
    EXPECT_EQ(longestRest(), CMessageLoop::kRestTime);
    clock.Advance(CMessageLoop::kInputSettle);
    EXPECT_EQ(longestRest(), 100u);
}

TEST_F(MessageLoop, NoRestWhileInputOrAKnockWaits) {
    Settle();
    native.QueueMouse(platform::kWmMouseMove, 10, 10, 0);
    native.QueueMouse(platform::kWmMouseMove, 11, 10, 0);
    clock.Advance(CMessageLoop::kInputSettle);
    EXPECT_EQ(RestWithWake(100), 0u) << "the second move waits";

    // Another copy knocks during a pass: the rest ends at once and the next pass raises the window.
    CSingleInstance instance(environment.Folder());
    ASSERT_TRUE(instance.Claim());
    CMessageLoop doorLoop{server, native, host, &instance};
    ASSERT_TRUE(doorLoop.RunPass(*window));
    clock.Advance(CMessageLoop::kInputSettle);
    const int raised = native.GetRaiseCount();
    duringPass = [&] { EXPECT_TRUE(AskToRaise(environment.Folder() + "/VistrelMutex.door")); };
    EXPECT_EQ(RestOfPass(doorLoop), 0u);
    duringPass = {};
    ASSERT_TRUE(doorLoop.RunPass(*window));
    EXPECT_EQ(native.GetRaiseCount(), raised + 1);
}

TEST_F(MessageLoop, AStillScreenIsNotSentAgainAndARedrawSendsOnlyWhatChanged) {
    Connect();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop.RunPass(*window));
    window->PaintAll();
    const int frames = native.GetFramesShown();
    // Quiet passes (each ends in a long rest) send nothing.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(loop.RunPass(*window));
    EXPECT_EQ(native.GetFramesShown(), frames);

    // A window's redraw outside a full paint, as an effect or a video frame makes it:
    // the window's area is sent.
    CZVWindow spot(window.get(), CZVRect(30, 40, 10, 5), 0);
    CZVDC(&spot).FillRect(MakeColor(255, 0, 0), 2, 1, 3, 3, false);
    const uint64_t pixels = native.GetPixelsShown();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(loop.RunPass(*window));
    EXPECT_EQ(native.GetFramesShown(), frames + 1);
    EXPECT_EQ(native.GetPixelsShown() - pixels, 50u);
    EXPECT_EQ(native.GetFrame(), testsupport::ImageOf(*window->GetScreen()).pixels);
}

TEST_F(MessageLoop, BurstIsTakenInOnePass) {
    Connect();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(loop.RunPass(*window));
    // Three notices in one write; the socket holds them all before the pass.
    std::vector<testsupport::Frame> frames;
    for (int mode = 1; mode <= 3; ++mode)
        frames.push_back({CZVServer::kEverySink, ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(mode).Int(0)});
    ASSERT_TRUE(gateway.PushFrames(frames));
    ASSERT_TRUE(testsupport::PollAllUntil(
        server, [&] { return server.GetSocket()->HasData() || CMainWndTestPeer::HouseMode(*window) > 0; }));
    const uint64_t polls = CMessageLoopTestPeer::Polls(loop);
    ASSERT_TRUE(loop.RunPass(*window));
    EXPECT_EQ(CMainWndTestPeer::HouseMode(*window), 3);
    EXPECT_GE(CMessageLoopTestPeer::Polls(loop) - polls, 3u);
}

TEST_F(MessageLoop, EachPassTakesOneWindowEvent) {
    for (int i = 0; i < 3; ++i) native.QueueMouse(platform::kWmMouseMove, 10 + i, 10, 0);
    for (int left : {2, 1, 0}) {
        ASSERT_TRUE(loop.RunPass(*window));
        EXPECT_EQ(native.PendingEvents(), left);
    }
}

TEST_F(MessageLoop, CloseEndsTheLoop) {
    platform::WindowEvent close;
    close.message = platform::kWmClose;
    native.Queue(close);
    EXPECT_FALSE(loop.RunPass(*window));
    EXPECT_TRUE(window->IsDestroyRequested());
}

}  // namespace
