// The pool page against the sample gateway: tabs from the feature flags,
// subscription and status requests, the link-state box, routing of inner
// ids, the writes that come back as status, and the retried load.
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolcircuitpage_peer.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolheatpage_peer.h"
#include "vistrel/home/pool/poolmainpage_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/zvquery.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/cues.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "vistrel/home/pool/poolcircuitpage.h"
#include "vistrel/home/pool/poolheat.h"
#include "vistrel/home/pool/poolmainpage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/pagebase_peer.h"
#include "vistrel/shell/silenceprobe.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using testsupport::Frame;

class PoolPageTest : public pooltest::PoolTest {
protected:
    void Serve(const samplegateway::House& house) { samplegateway::Serve(gateway.Engine(), house); }
    void SetUp() override {
        Serve(testsupport::SampleHouse());
        Connect();
    }

    CPoolControlPage* Build() { return page = Keep(new CPoolControlPage(window.get(), window->GetPageArea(), server)); }
    void Close() {
        Drop(page);
        page = nullptr;
    }
    // Waits until the model holds the sample status.
    void WaitForStatus() {
        ASSERT_TRUE(PollUntil([&] { return page->GetModel()->GetBody(0)->temperature == 81; }));
    }
    void PushLinkState(int32_t link) {
        gateway.Push(ZVM_POOL_STATUSCHANGED, testsupport::SampleStatus(link), page->GetId());
        ASSERT_TRUE(PollUntil([&] { return page->GetModel()->GetLinkState() == link; }));
    }
    CTabContainer* Tabs() { return static_cast<CTabContainer*>(page->GetTabControl()); }
    CPoolMainPage* Main() { return dynamic_cast<CPoolMainPage*>(CPoolControlPageTestPeer::TabWindow(*page)); }

    CPoolControlPage* page = nullptr;
    size_t pushes = 0;
};

TEST_F(PoolPageTest, TabsFollowTheFeatureFlags) {
    struct Case {
        int32_t flags;
        std::vector<std::string> captions;
    } cases[] = {
        {0x21, {"Main", "Lights", "History"}},
        {0x00, {"Main"}},
        {0x44, {"Main", "Schedule", "Equipment"}},
        {127, {"Main", "Lights", "Schedule", "History", "Equipment"}},
    };
    for (const Case& c : cases) {
        samplegateway::House house = testsupport::SampleHouse();
        ASSERT_TRUE(house.Set("tablet_features", int64_t{c.flags}));
        Serve(house);
        Build();
        std::vector<std::string> captions;
        for (int i = 0; i < Tabs()->GetTabCount(); ++i) captions.push_back(Tabs()->GetTab(i)->GetText().GetAnsi());
        EXPECT_EQ(captions, c.captions) << c.flags;
        Close();
    }
}

TEST_F(PoolPageTest, SubscribesAsksTheStatusAndUnsubscribesWhenItGoes) {
    Build();
    const uint16_t sink = page->GetId();
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_GETSTATUSQ));
    const std::vector<Frame> config = gateway.RequestsOf(ZVM_POOL_GETCONFIGQ);
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(IntsOf(config[0]), (std::vector<int32_t>{0, 0}));
    const std::vector<Frame> subscribe = gateway.RequestsOf(ZVM_POOL_SUBSCRIBE);
    ASSERT_EQ(subscribe.size(), 1u);
    EXPECT_EQ(subscribe[0].sender, 0);
    EXPECT_EQ(IntsOf(subscribe[0]), (std::vector<int32_t>{0, sink}));
    const std::vector<Frame> status = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ);
    EXPECT_EQ(status[0].sender, sink);
    EXPECT_EQ(IntsOf(status[0]), (std::vector<int32_t>{0}));
    WaitForStatus();
    EXPECT_FALSE(page->IsStatusShown());
    EXPECT_TRUE(CPoolControlPageTestPeer::TabWindow(*page)->IsEnabled());

    Close();
    Frame unsubscribe;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_UNSUBSCRIBE, &unsubscribe));
    EXPECT_EQ(IntsOf(unsubscribe), (std::vector<int32_t>{0, sink}));
}

TEST_F(PoolPageTest, TheBoxNamesTheLinkStateAndTheTabWindowFollowsIt) {
    Build();
    WaitForStatus();
    struct Case {
        int32_t link;
        bool shown;
        const char* text;
        COLORREF colour;
    } cases[] = {
        {2, true, "Talking to Marquel...", 0xFF0000},
        {3, true, "Service Mode", 0x00FF00},
        {0, true, "Connecting To Marquel...", 0x0000FF},
        {1, false, nullptr, 255},
    };
    for (const Case& c : cases) {
        PushLinkState(c.link);
        EXPECT_EQ(page->IsStatusShown() != 0, c.shown) << c.link;
        if (c.text) {
            EXPECT_EQ(std::string(page->GetStatusText().GetAnsi()), c.text) << c.link;
        }
        EXPECT_EQ(CPageBaseTestPeer::StatusColour(*page), c.colour) << c.link;
        EXPECT_EQ(CPoolControlPageTestPeer::TabWindow(*page)->IsEnabled(), !c.shown) << c.link;
    }
}

TEST_F(PoolPageTest, AnUnchangedLinkStateChangesNothing) {
    Build();
    WaitForStatus();
    PushLinkState(2);
    CPoolControlPageTestPeer::TabWindow(*page)->Enable(true, false);
    PushLinkState(2);
    EXPECT_TRUE(page->IsStatusShown());
    EXPECT_TRUE(CPoolControlPageTestPeer::TabWindow(*page)->IsEnabled());
}

TEST_F(PoolPageTest, HistoryAsksNoStatusYetFollowsTheLinkState) {
    Build();
    WaitForStatus();
    PushLinkState(2);
    const size_t asked = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size();
    page->OnCommand(CPoolControlPage::kHistoryTab);
    ASSERT_NE(CPoolControlPageTestPeer::TabWindow(*page), nullptr);
    EXPECT_EQ(CPoolControlPageTestPeer::StatusWindow(*page), nullptr);
    EXPECT_FALSE(page->IsStatusShown());
    EXPECT_TRUE(CPoolControlPageTestPeer::TabWindow(*page)->IsEnabled());
    PushLinkState(3);
    EXPECT_TRUE(page->IsStatusShown());
    EXPECT_FALSE(CPoolControlPageTestPeer::TabWindow(*page)->IsEnabled());
    PushLinkState(1);
    EXPECT_FALSE(page->IsStatusShown());
    EXPECT_TRUE(CPoolControlPageTestPeer::TabWindow(*page)->IsEnabled());
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size(), asked);
}

// The main tab's feature panel reaches a pixel past the tab's window: another tab shown in its
// place leaves nothing of it on the screen.
TEST_F(PoolPageTest, AnotherTabLeavesTheScreenAsARepaintDrawsIt) {
    Build();
    WaitForStatus();
    for (int tab : {CPoolControlPage::kScheduleTab, CPoolControlPage::kEquipmentTab}) {
        page->SelectTab(CPoolControlPage::kMainTab, true);
        window->PaintAll();
        page->SelectTab(tab, true);
        window->PaintAndPresent();
        const testsupport::Image565 shown = testsupport::PresentedFrame(*largerScreen);
        window->PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::PresentedFrame(*largerScreen),
                                                    "pool_tab_" + std::to_string(tab)));
    }
}

TEST_F(PoolPageTest, AnIdThatNamesNoTabAsksTheStatusAgain) {
    Build();
    WaitForStatus();
    CZVWindow* shown = CPoolControlPageTestPeer::TabWindow(*page);
    const size_t asked = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size();
    page->OnCommand(4242);
    ASSERT_TRUE(PollUntil([&] { return gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size() == asked + 1; }));
    EXPECT_EQ(CPoolControlPageTestPeer::TabWindow(*page), shown);
}

TEST_F(PoolPageTest, InnerIdsThatShareTabNumbersChangeNoTab) {
    samplegateway::House house = testsupport::SampleHouse();
    std::vector<std::vector<samplegateway::Value>> circuits = {
        {int64_t{505}, std::string("Pool"), int64_t{2}, int64_t{2}, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0},
         int64_t{0}, int64_t{6}, int64_t{720}, int64_t{0}, int64_t{0}},
        {int64_t{510}, std::string("Aux 2"), int64_t{4}, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0},
         int64_t{0}, int64_t{11}, int64_t{720}, int64_t{0}, int64_t{0}}};
    for (int i = 0; i < 25; ++i)
        circuits.push_back({int64_t{600 + i}, "F" + std::to_string(i), int64_t{0}, int64_t{0}, int64_t{2}, int64_t{0},
                            int64_t{0}, int64_t{0}, int64_t{0}, int64_t{50 + i}, int64_t{720}, int64_t{0}, int64_t{0}});
    ASSERT_TRUE(house.SetList("tablet_circuits", circuits));
    Serve(house);
    Build();
    WaitForStatus();
    CZVWindow* shown = CPoolControlPageTestPeer::TabWindow(*page);
    CPoolCircuitPage* features = CPoolMainPageTestPeer::FeaturePage(*Main());
    ASSERT_NE(features, nullptr);
    features->GetNext()->OnCommand(CPoolCircuitPage::kNextId);
    EXPECT_EQ(CPoolCircuitPageTestPeer::FirstIndex(*features), 20);
    CPoolHeatPage* heat = CPoolMainPageTestPeer::HeatPanel(*Main(), 0);
    ASSERT_NE(heat, nullptr);
    heat->GetArrow(CPoolHeatPage::kUpId)->OnCommand(CPoolHeatPage::kUpId);
    heat->GetModeButton(CPoolHeatPage::kModeHeat)->OnCommand(CPoolHeatPage::kHeatId);
    EXPECT_EQ(CPoolControlPageTestPeer::TabWindow(*page), shown);
    EXPECT_EQ(Tabs()->GetSelectedIndex(), 0);
}

TEST_F(PoolPageTest, WritesComeBackAsTheGatewaysStatus) {
    Build();
    WaitForStatus();
    CPoolMainPage* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(CPoolMainPageTestPeer::HeatPanel(*main, 0), nullptr);
    ASSERT_NE(CPoolMainPageTestPeer::HeatPanel(*main, 1), nullptr);  // the spa light makes the spa's panel

    // A feature switched on: 0x30F2 goes out, and the pushed status keeps it on.
    CPoolCircuitPage* features = CPoolMainPageTestPeer::FeaturePage(*main);
    ASSERT_NE(features, nullptr);
    CZVCheckButton* jets = nullptr;
    CPoolCircuit* circuit = nullptr;
    for (int i = 0; i < features->GetShown().GetCount(); ++i) {
        CZVCheckButton* button = features->GetShown().GetButton(i);
        if (std::string(button->GetText().GetAnsi()) == "Jets") jets = button;
    }
    ASSERT_NE(jets, nullptr);
    circuit = features->GetShown().FindByCommand(jets->GetCommandId());
    jets->SetCheck(true, false);
    jets->OnCommand(jets->GetCommandId());
    Frame set;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETCIRCUIT, &set));
    EXPECT_EQ(IntsOf(set), (std::vector<int32_t>{0, 540, 1}));
    circuit->SetState(0);  // only the gateway's push can put it back
    ASSERT_TRUE(PollUntil([&] { return circuit->GetState() == 1; }));
    EXPECT_TRUE(jets->GetCheck());

    // The pool's set point one up, and the spa heated.
    CPoolMainPageTestPeer::HeatPanel(*main, 0)->GetArrow(CPoolHeatPage::kUpId)->OnCommand(CPoolHeatPage::kUpId);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETSETPOINT, &set));
    EXPECT_EQ(IntsOf(set), (std::vector<int32_t>{0, 0, 83}));
    ASSERT_TRUE(PollUntil([&] { return page->GetModel()->GetBody(0)->setPoint == 83; }));
    CPoolMainPageTestPeer::HeatPanel(*main, 1)
        ->GetModeButton(CPoolHeatPage::kModeHeat)
        ->OnCommand(CPoolHeatPage::kHeatId);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETHEATMODE, &set));
    EXPECT_EQ(IntsOf(set), (std::vector<int32_t>{0, 1, 3}));
    ASSERT_TRUE(PollUntil([&] { return page->GetModel()->GetBody(1)->heatMode == 3; }));
    EXPECT_TRUE(CPoolMainPageTestPeer::HeatPanel(*main, 1)->GetModeButton(CPoolHeatPage::kModeHeat)->GetCheck());

    // Confirmed by the gateway's status, the changes stay past the confirmation's wait.
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    page->OnIdle(false);
    EXPECT_TRUE(jets->GetCheck());
    EXPECT_EQ(CPoolHeatPageTestPeer::SetPoint(*CPoolMainPageTestPeer::HeatPanel(*main, 0)), 83);
    EXPECT_TRUE(CPoolMainPageTestPeer::HeatPanel(*main, 1)->GetModeButton(CPoolHeatPage::kModeHeat)->GetCheck());
}

// A change of the main tab that no status of the pool confirms within
// CUnconfirmedChange::kConfirmWait goes back to the gateway's last status: a feature switched,
// the pool's set point stepped, the spa's heat mode chosen.
TEST_F(PoolPageTest, AnUnconfirmedChangeGoesBackToThePoolsLastStatus) {
    struct Case {
        const char* name;
        uint16_t write;
        std::function<void(CPoolMainPage&)> change;
        // What the page shows of the change: the changed value, or the status's.
        std::function<int(CPoolMainPage&)> shown;
        int changed;
        int last;
    };
    const auto jets = [](CPoolMainPage& main) -> CZVCheckButton* {
        const CCircuitButtons& shown = CPoolMainPageTestPeer::FeaturePage(main)->GetShown();
        for (int i = 0; i < shown.GetCount(); ++i)
            if (std::string(shown.GetButton(i)->GetText().GetAnsi()) == "Jets") return shown.GetButton(i);
        return nullptr;
    };
    const Case cases[] = {
        {"feature", ZVM_POOL_SETCIRCUIT,
         [&](CPoolMainPage& main) {
             CZVCheckButton* button = jets(main);
             button->SetCheck(true, false);
             button->OnCommand(button->GetCommandId());
         },
         [&](CPoolMainPage& main) { return jets(main)->GetCheck(); }, 1, 0},
        {"set point", ZVM_POOL_SETSETPOINT,
         [](CPoolMainPage& main) {
             CPoolMainPageTestPeer::HeatPanel(main, 0)->GetArrow(CPoolHeatPage::kUpId)->OnCommand(CPoolHeatPage::kUpId);
         },
         [](CPoolMainPage& main) {
             return CPoolHeatPageTestPeer::SetPoint(*CPoolMainPageTestPeer::HeatPanel(main, 0));
         },
         83, 82},
        {"heat mode", ZVM_POOL_SETHEATMODE,
         [](CPoolMainPage& main) {
             CPoolMainPageTestPeer::HeatPanel(main, 1)
                 ->GetModeButton(CPoolHeatPage::kModeHeat)
                 ->OnCommand(CPoolHeatPage::kHeatId);
         },
         [](CPoolMainPage& main) {
             return CPoolMainPageTestPeer::HeatPanel(main, 1)->GetModeButton(CPoolHeatPage::kModeHeat)->GetCheck();
         },
         1, 0},
    };
    Build();
    WaitForStatus();
    CPoolMainPage* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(CPoolMainPageTestPeer::FeaturePage(*main), nullptr);
    ASSERT_NE(jets(*main), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.On(c.write, [](const Frame&) { return std::vector<Frame>{}; });
        ASSERT_EQ(c.shown(*main), c.last);
        c.change(*main);
        ASSERT_TRUE(gateway.WaitForRequest(c.write));
        EXPECT_EQ(c.shown(*main), c.changed);
        clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
        page->OnIdle(false);
        EXPECT_EQ(c.shown(*main), c.changed);
        clock.Advance(1);
        page->OnIdle(false);
        EXPECT_EQ(c.shown(*main), c.last);
    }
}

// A gateway may take a change and lose only its word: the page falls back to the pool's last
// status, and once the gateway speaks again after the silence the page asks for the status and
// shows what the gateway holds.
TEST_F(PoolPageTest, AfterASilenceThePageShowsTheGatewaysStatusNotTheOneItKept) {
    Build();
    WaitForStatus();
    CPoolMainPage* main = Main();
    ASSERT_NE(main, nullptr);
    CPoolHeatPage* heat = CPoolMainPageTestPeer::HeatPanel(*main, 0);
    const auto setPoint = [&] { return CPoolHeatPageTestPeer::SetPoint(*heat); };
    ASSERT_EQ(setPoint(), 82);
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
    heat->GetArrow(CPoolHeatPage::kUpId)->OnCommand(CPoolHeatPage::kUpId);
    Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_POOL_SETSETPOINT, &sent));
    EXPECT_EQ(setPoint(), 83);
    // The silent gateway takes the change; its word is lost.
    gateway.Engine().Handle(sent);
    RunFor(CUnconfirmedChange::kConfirmWait);
    EXPECT_EQ(setPoint(), 82) << "the last status, while the gateway is silent";

    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
    const size_t asked = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size();
    RunFor(CSilenceProbe::kInterval);
    ASSERT_TRUE(PollUntil([&] { return setPoint() == 83; }));
    EXPECT_GT(gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size(), asked);
}

TEST_F(PoolPageTest, RunTimesAreStoredWithoutSendingAnything) {
    Build();
    WaitForStatus();
    // Every request the page made on opening has reached the gateway: its thread may record the
    // last of them only after the status came back.
    ASSERT_TRUE(Settle());
    const size_t sent = gateway.Requests().size();
    struct Case {
        int32_t id, minutes;
        uint16_t stored;  // Jets' run time afterwards
    } cases[] = {
        {540, 60, 60},    {999, 30, 60},  // no such circuit
        {540, 70000, 60},                 // beyond what a run time holds
        {540, -5, 60},    {540, 720, 720},
    };
    for (const Case& c : cases) {
        gateway.Push(ZVM_POOL_RUNTIMECHANGED, testsupport::PayloadWriter().Int(c.id).Int(c.minutes), page->GetId());
        gateway.Push(ZVM_POOL_STATUSCHANGED, testsupport::SampleStatus(1, 70 + static_cast<int32_t>(pushes)),
                     page->GetId());  // a marker that the notice before it was handled
        ++pushes;
        ASSERT_TRUE(PollUntil([&] { return page->GetModel()->GetAirTemp() == 69 + static_cast<int32_t>(pushes); }));
        EXPECT_EQ(page->GetModel()->FindCircuitById(540)->GetRunTime(), c.stored) << c.id << " " << c.minutes;
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gateway.Requests().size(), sent);
}

TEST_F(PoolPageTest, ALoadThatFailsIsRetriedLessAndLessOftenUntilItLoads) {
    const samplegateway::House house = testsupport::SampleHouse();
    std::atomic<int> silent = 6;  // the first loads get no answer
    // The home page's pool controls behind the page ask for the configuration too: only the
    // page's own asks, which carry its id, are counted and left unanswered (the first comes while
    // the page is being made, before any other).
    std::atomic<uint16_t> pageId = 0;
    std::mutex asksMutex;
    std::vector<uint32_t> asks;  // when each of the page's loads asked
    gateway.On(ZVM_POOL_GETCONFIGQ, [&](const Frame& request) {
        if (pageId != 0 && request.sender != pageId) return house.Respond(request);
        {
            std::lock_guard lock(asksMutex);
            asks.push_back(clock.TickCount());
        }
        return silent.fetch_sub(1) > 0 ? std::vector<Frame>{} : house.Respond(request);
    });
    const auto asked = [&] {
        std::lock_guard lock(asksMutex);
        return asks;
    };
    // The main loop runs until the gateway has been asked `count` times, for a few minutes at most.
    const auto runUntilAsked = [&](size_t count) {
        for (int second = 0; second < 300 && asked().size() < count; ++second) RunFor(1000);
        return asked().size() == count;
    };
    Build();
    pageId = page->GetId();
    ASSERT_EQ(asked().size(), 1u);
    ASSERT_FALSE(page->GetModel()->IsLoaded());
    EXPECT_EQ(Tabs()->GetTabCount(), 5);  // the flags of a model that did not load
    for (size_t retry = 1; retry < 6; ++retry) {
        ASSERT_TRUE(runUntilAsked(retry + 1)) << retry;
        ASSERT_FALSE(page->GetModel()->IsLoaded());
        // A status for the page while it has no model of its own: nothing reaches a freed window.
        EXPECT_EQ(CPoolControlPageTestPeer::TabWindow(*page), nullptr);
        EXPECT_EQ(CPoolControlPageTestPeer::StatusWindow(*page), nullptr);
        PushLinkState(0);
    }
    ASSERT_TRUE(runUntilAsked(7));
    ASSERT_TRUE(page->GetModel()->IsLoaded());
    // Within the configuration's wait an ask is never sent again: its answer may still come. The
    // next ask goes on the page's first tick after the wait, and the ticks come twice as far apart
    // after each ask left unanswered (2, 4, 8, 16, 32 s), a minute apart at most: the last two
    // asks go as the retry's time has passed, on the tick a millisecond after it.
    const std::vector<uint32_t> times = asked();
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t tick = (CPoolControlPage::kFirstRetry << i) + 1;
        EXPECT_GE(gaps[i], CPoolConfigLink::kConfigWait) << i;
        EXPECT_LT(gaps[i], CPoolConfigLink::kConfigWait + tick + CZVQuery::kDefaultTimeout) << i;
    }
    EXPECT_EQ(gaps[4], 16 * CPoolControlPage::kFirstRetry + 1);
    EXPECT_EQ(gaps[5], CPoolControlPage::kLastRetry + 1);
    // Loaded, the page asks no more.
    RunFor(2 * CPoolControlPage::kLastRetry);
    EXPECT_EQ(asked().size(), 7u);
    EXPECT_EQ(CPoolControlPageTestPeer::RetryInterval(*page), CPoolControlPage::kFirstRetry);
    ASSERT_NE(Main(), nullptr);
    EXPECT_NE(CPoolMainPageTestPeer::HeatPanel(*Main(), 0), nullptr);
    // The status asked for when the gateway spoke after its last silence is in.
    ASSERT_TRUE(PollUntil([&] { return vistreltest::NothingOnItsWay(gateway, server); }));
    PushLinkState(1);
    EXPECT_FALSE(page->IsStatusShown()) << page->GetStatusText().GetAnsi();
}

// A gateway that never answers the pool's configuration, to the page or to the home page's pool
// controls behind it: while the page asks again and again and the home page is built anew, no pass
// of the main loop holds the screen for more than one question's time-out.
TEST_F(PoolPageTest, ASilentGatewayHoldsNoPassOfTheLoopLongerThanOneQuestion) {
    gateway.On(ZVM_POOL_GETCONFIGQ, [](const Frame&) { return std::vector<Frame>{}; });
    Build();
    uint32_t longest = 0;
    const uint32_t end = clock.TickCount() + 4 * CPoolControlPage::kLastRetry;
    while (static_cast<int32_t>(end - clock.TickCount()) > 0) {
        clock.Advance(std::clamp(platform::TakeWakeDelay(testsupport::kQuietStep), 1u, testsupport::kQuietStep));
        const uint32_t start = clock.TickCount();
        RunLoopPass();
        longest = std::max(longest, clock.TickCount() - start);
    }
    EXPECT_LT(longest, 2 * CZVQuery::kDefaultTimeout);
    // The page went on asking all the while, each ask after the configuration's wait.
    const std::vector<Frame> asks = gateway.RequestsOf(ZVM_POOL_GETCONFIGQ);
    EXPECT_GE(std::count_if(asks.begin(), asks.end(), [&](const Frame& ask) { return ask.sender == page->GetId(); }),
              4);
    EXPECT_FALSE(page->GetModel()->IsLoaded());
}

// A gateway that gathers the pool's configuration for longer than a query's time-out: building the
// page waits one time-out, the screen says the system does not answer, and the answer that comes
// within the configuration's wait loads the page without asking again, and the text goes.
TEST_F(PoolPageTest, AConfigurationThatComesLateLoadsWithoutHoldingTheScreenLonger) {
    std::atomic<bool> held = false;
    gateway.On(ZVM_POOL_GETCONFIGQ, [&](const Frame&) {
        held = true;
        return std::vector<Frame>{};
    });
    ASSERT_TRUE(Settle());
    const uint32_t start = clock.TickCount();
    window->OnCommand(kCommandPoolControl);
    auto* built = dynamic_cast<CPoolControlPage*>(window->GetCurrentPage());
    ASSERT_NE(built, nullptr);
    page = built;
    EXPECT_LE(clock.TickCount() - start, CZVQuery::kDefaultTimeout + 500);
    ASSERT_TRUE(held);
    ASSERT_FALSE(built->GetModel()->IsLoaded());
    EXPECT_TRUE(built->IsUnanswered());
    EXPECT_EQ(std::string(built->GetStatusText().GetAnsi()), CPageBase::kNotAnsweringText);

    clock.Advance(CPoolConfigLink::kConfigWait / 2);
    const Frame asked = gateway.RequestsOf(ZVM_POOL_GETCONFIGQ).front();
    const std::vector<Frame> answer = testsupport::SampleHouse().Respond(asked);
    ASSERT_FALSE(answer.empty());
    ASSERT_TRUE(gateway.Push(answer.front().id, answer.front().payload, asked.sender));
    // The answer comes to the page, which loads on its timer's next tick, a millisecond or two
    // later: the idle walk over the main window's children ticks it. (The window's own upkeep is
    // left out: after the unanswered ask it reloads the menu, which would take the page down.)
    ASSERT_TRUE(PollUntil([&] { return vistreltest::NothingOnItsWay(gateway, server); }));
    clock.Advance(2);
    window->CZVWindow::OnIdle(false);
    ASSERT_TRUE(built->GetModel()->IsLoaded());
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_GETCONFIGQ).size(), 1u);
    EXPECT_NE(Main(), nullptr);
    EXPECT_FALSE(built->IsUnanswered());
    EXPECT_FALSE(CPageBaseTestPeer::IsRebuildRequested(*built));
}

}  // namespace
