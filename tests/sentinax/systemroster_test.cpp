/*
 * Checks how the system roster picks systems to refresh, how many threads it uses, and how its
 * batch lookup fills in addresses and stops. The queue tests stop the poll threads first and then
 * take systems by hand, so order is deterministic; the thread tests let the roster run and wait
 * for a callback to record what happened. Discovery is steered by an override file in a temporary
 * data folder, holding either a host name, which keeps the batch lookup off, or the dotted address
 * of a fake service. That file has to be written before the roster looks for the service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/program.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/discoveryclient.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/model/systemroster.h"
#include "sentinax/record_edit.h"
#include "support/fake_discovery.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"
#include "support/wait.h"

// The roster's queue, head first, and whether its batch lookup runs: what
// the poll threads take next, which no window shows.
struct CSystemRosterTestPeer {
    // Copies the queue while holding the roster's lock, so the caller can walk the result while
    // poll threads go on changing the original.
    static std::vector<SystemPtr> DueQueue(const CSystemRoster& roster) {
        CGuardLock guard(roster.m_lock);
        return {roster.m_dueQueue.begin(), roster.m_dueQueue.end()};
    }
    static bool IsBatchLookupRunning(const CSystemRoster& roster) { return roster.m_batchRunning.load(); }
};

namespace {

// How long a stop may take in the tests on the system clock: long enough for a thread at the
// lowest priority on a loaded machine, and half the silence limit that would end a silent
// lookup by itself.
constexpr auto kStopLimit = std::chrono::milliseconds(CDiscoveryClient::kSilenceLimit / 2);

SystemPtr MakeSystem(const std::string& adapter) {
    auto system = std::make_shared<CSystem>();
    EditRecord(*system, [&](CSystemRecord& record) { record.adapterName = adapter; });
    return system;
}

// Has no virtual clock, so tests built on it run in real time. The variable is declared after the
// folder because it is built from the folder's path.
class RosterFolder : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CConnectGates gates;
};

class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The discovery service named by host name: no batch lookup, no DNS.
        testsupport::WriteFileText(platform::GetProgramFilePath(kOverrideFileName), "discovery.invalid:500");
    }

    // Declared first, so it is in place before the other members and before any roster, and
    // outlasts them when the fixture is torn down.
    testsupport::VirtualClock clock;
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CConnectGates gates;
};

// The count is not monotonic: it climbs within a band and drops on entering the next, as from 12
// threads at 50 systems to 9 at 51. Above 200 it stays at 25, and a negative count is treated like
// zero.
TEST(PollThreadTarget, FollowsTheNumberOfSystemsInSteps) {
    const struct {
        int systems, threads;
    } cases[] = {{0, 2},    {1, 2},    {50, 12},  {51, 9},   {100, 18},  {101, 15},
                 {150, 22}, {151, 19}, {200, 26}, {201, 25}, {5000, 25}, {-3, 2}};
    for (const auto& c : cases) EXPECT_EQ(CSystemRoster::PollThreadTarget(c.systems), c.threads) << c.systems;
}

// The floor gives way between 37 and 38 systems: 37 times 8 seconds is 296, raised to 300, while
// 38 times 8 is 304 and stands.
TEST(RefreshInterval, EightSecondsPerSystemAndAtLeastFiveMinutes) {
    const struct {
        int systems;
        uint32_t ms;
    } cases[] = {{0, 300000}, {10, 300000}, {37, 300000}, {38, 304000}, {100, 800000}};
    for (const auto& c : cases) EXPECT_EQ(CSystemRoster::RefreshIntervalFor(c.systems), c.ms) << c.systems;
}

// A roster whose threads are stopped: the test alone takes from its queue.
class DueQueueTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        // Stopping comes before the first system is added; a live poll thread could otherwise take
        // one and upset the expected order.
        roster.StopPollThreads();
        for (const char* name : {"A", "B", "C"}) {
            systems.push_back(MakeSystem(name));
            roster.AddSystem(systems.back());
        }
    }

    // Compares by identity. The raw pointers outlive the copied queue because the tests hold their
    // own references to the systems.
    std::vector<const CSystem*> Queue() const {
        std::vector<const CSystem*> queue;
        for (const SystemPtr& system : CSystemRosterTestPeer::DueQueue(roster)) queue.push_back(system.get());
        return queue;
    }

    CSystemRoster roster{CRefreshContext{.gates = &gates}, [](CSystem&, const CRefreshContext&) {}};
    std::vector<SystemPtr> systems;
};

TEST_F(DueQueueTest, DueSystemsQueueOnceInListOrder) {
    const auto a = systems[0].get(), b = systems[1].get(), c = systems[2].get();
    roster.QueueDueSystems();
    EXPECT_EQ(Queue(), (std::vector<const CSystem*>{a, b, c}));
    // Makes A due again while it still waits in the queue, the case in which a second entry could
    // appear.
    systems[0]->RequestRefresh();
    roster.QueueDueSystems();
    EXPECT_EQ(Queue(), (std::vector<const CSystem*>{a, b, c})) << "a queued system is not queued twice";
    EXPECT_EQ(roster.TakeNextSystem().get(), a);
    // Each take marks the system as being refreshed until this call, so the two belong together.
    roster.FinishRefresh(a);
}

TEST_F(DueQueueTest, RefreshNowPutsTheSelectionAtTheHeadLastRowFirst) {
    const auto a = systems[0].get(), b = systems[1].get(), c = systems[2].get();
    roster.QueueDueSystems();
    // The selection is moved to the head one by one: B gives B, A, C, then C gives C, B, A.
    // Systems already queued are moved, not added again.
    roster.RefreshSelected({b, c});
    EXPECT_EQ(Queue(), (std::vector<const CSystem*>{c, b, a}));
    EXPECT_EQ(systems[1]->Snapshot().lookupRequested, 1);
    roster.RefreshSelected({a});
    EXPECT_EQ(Queue(), (std::vector<const CSystem*>{a, c, b}));
}

TEST_F(DueQueueTest, SystemWithoutAdapterNameAndDeletedSystemAreNeverTaken) {
    auto unnamed = MakeSystem("");
    roster.AddSystem(unnamed);
    roster.QueueDueSystems();
    // Four systems are listed but three are queued, as the one with an empty adapter name is
    // passed over.
    EXPECT_EQ(Queue().size(), 3u);
    // The fixture still holds a reference to A, so the object lives on; it is the roster that must
    // keep it from being taken.
    roster.DeleteSystem(systems[0].get());
    EXPECT_EQ(roster.TakeNextSystem(), systems[1]);
    EXPECT_EQ(roster.TakeNextSystem(), systems[2]);
    EXPECT_EQ(roster.TakeNextSystem(), nullptr);
    // B, C and the unnamed system remain: being unfit for refresh does not remove a system from
    // the list.
    EXPECT_EQ(roster.GetSystemCount(), 3);
}

TEST_F(DueQueueTest, SystemBeingRefreshedWaitsForItsFirstRefreshToEnd) {
    const auto a = systems[0].get();
    roster.QueueDueSystems();
    ASSERT_EQ(roster.TakeNextSystem().get(), a);
    // A is asked for again while its refresh is still open. The request must be neither lost nor
    // served at once: B is handed out first, and A comes ahead of C once its refresh is finished.
    roster.RefreshSelected({a});
    EXPECT_EQ(roster.TakeNextSystem(), systems[1]) << "a second thread must not start on A";
    roster.FinishRefresh(a);
    EXPECT_EQ(roster.TakeNextSystem().get(), a);
}

TEST_F(RosterTest, ThreadsScaleWithTheSystemsAndRefreshEachDueSystemOnce) {
    // Guards the list below, which several poll threads append to at the same time.
    std::mutex mutex;
    std::vector<const CSystem*> refreshed;
    CSystemRoster roster(CRefreshContext{.gates = &gates}, [&](CSystem& system, const CRefreshContext&) {
        std::lock_guard<std::mutex> guard(mutex);
        refreshed.push_back(&system);
    });
    // Construction alone starts one thread; the count is fitted to the number of systems in Begin.
    EXPECT_EQ(roster.GetPollThreadCount(), 1);
    std::vector<SystemPtr> systems;
    for (int i = 0; i < 60; ++i) systems.push_back(MakeSystem("S" + std::to_string(i)));
    roster.ReplaceSystems(systems);
    // The interval is shared by the whole process and other tests change it, so it is compared
    // with its own earlier value. By the rule of eight seconds per system, 60 systems would have
    // given 480000.
    const uint32_t interval = GetRefreshInterval();
    roster.Begin();
    EXPECT_EQ(roster.GetPollThreadCount(), 10);
    EXPECT_EQ(GetRefreshInterval(), interval) << "no batch lookup without a dotted discovery address";
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        std::lock_guard<std::mutex> guard(mutex);
        return refreshed.size() == systems.size();
    }));
    // With the threads gone, the list can be read without the mutex, and a second refresh that
    // slipped in before the stop is still caught as a duplicate.
    roster.StopPollThreads();
    std::sort(refreshed.begin(), refreshed.end());
    EXPECT_EQ(std::unique(refreshed.begin(), refreshed.end()), refreshed.end());
    EXPECT_EQ(roster.GetPollThreadCount(), 0);
}

TEST_F(RosterTest, StoppingEndsALongRefreshAtItsNextWait) {
    std::atomic<int> running{0};
    // The test passes a context with just the gates set; the stop signal read here is supplied by
    // the roster.
    CSystemRoster roster(CRefreshContext{.gates = &gates}, [&](CSystem&, const CRefreshContext& context) {
        ++running;
        while (!context.stop->IsRaised()) platform::Sleep(100);
    });
    for (int i = 0; i < 3; ++i) roster.AddSystem(MakeSystem("S" + std::to_string(i)));
    roster.Begin();
    // Three systems meet two threads, and no refresh ends before the stop, so the third system is
    // still queued when the stop comes and has to be cleared from the queue.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return running.load() == 2; }));
    const auto start = std::chrono::steady_clock::now();
    roster.StopPollThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kStopLimit);
    EXPECT_TRUE(CSystemRosterTestPeer::DueQueue(roster).empty());
}

// On the system clock: the fake service answers at once.
TEST_F(RosterFolder, BatchLookupStoresEachSystemsAddressAndSetsTheInterval) {
    testsupport::FakeDiscovery discovery;
    discovery.Know({.name = "Brenvik: 01-23-45", .address = "10.1.2.3", .port = 4500});
    testsupport::WriteFileText(platform::GetProgramFilePath(kOverrideFileName),
                               "127.0.0.1:" + std::to_string(discovery.Port()));
    CSystemRoster roster(CRefreshContext{.gates = &gates}, [](CSystem&, const CRefreshContext&) {});
    // Leaves the lookup to the direct call below, which finishes on the test's own thread, so its
    // results can be checked without waiting.
    roster.StopPollThreads();
    auto known = MakeSystem("Brenvik: 01-23-45"), unknown = MakeSystem("Brenvik: 99-99-99");
    roster.ReplaceSystems({known, unknown});
    // A starting value that differs from the expected one, so the 300000 checked later must come
    // from the lookup: two systems make 16 seconds, raised to the five-minute floor.
    SetRefreshInterval(600000);
    roster.RunBatchLookup();
    EXPECT_EQ(known->Snapshot().cachedAddress, "10.1.2.3");
    EXPECT_EQ(known->Snapshot().cachedPort, 4500);
    EXPECT_EQ(unknown->Snapshot().connectStatus, kStatusNotPosting);
    EXPECT_EQ(GetRefreshInterval(), 300000u);
    // Both names travel in a single request, not one request per system.
    ASSERT_EQ(discovery.Requests().size(), 1u);
}

// Reads under the system's own mutex because the lookup may be storing the address on another
// thread; the copy is made before the lock is released.
std::string CachedAddress(const CSystem& system) {
    CGuardLock lock(system.Mutex());
    return system.Record().cachedAddress;
}

// A discovery service that answers the batch lookup only when the test lets
// it: the idle turn that starts the lookup returns while the service is
// still silent, and the answer lands later.
TEST_F(RosterTest, SlowBatchLookupDoesNotHoldTheIdleTurn) {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false, answered = false;
    testsupport::FakeDiscovery discovery;
    discovery.On(testsupport::kDiscoveryLookupMany, [&](const testsupport::Frame&) {
        std::unique_lock<std::mutex> lock(mutex);
        // The limit keeps a failure from hanging: if the idle turn did wait for the service, this
        // would give up after five seconds, set the answered flag and let the check below fail.
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
        answered = true;
        const testsupport::DiscoveryRecord record{.name = "Brenvik: 01-23-45", .address = "10.1.2.3", .port = 4500};
        return testsupport::FakeDiscovery::Reply{testsupport::EncodeFrame(
            {0, testsupport::kDiscoveryLookupManyAnswer, testsupport::DiscoveryBatchPayload({record})})};
    });
    testsupport::WriteFileText(platform::GetProgramFilePath(kOverrideFileName),
                               "127.0.0.1:" + std::to_string(discovery.Port()));
    // Time stands still until the service has written its answer: the poll threads' pauses
    // must not run the client's silence limit out while the test holds the answer back.
    clock.HoldWhile([&discovery] { return discovery.Owes(); });
    CSystemRoster roster(CRefreshContext{.gates = &gates}, [](CSystem&, const CRefreshContext&) {});
    auto system = MakeSystem("Brenvik: 01-23-45");
    roster.AddSystem(system);
    // One millisecond past the lookup period, so the next idle turn finds the batch lookup due.
    clock.Advance(CSystemRoster::kBatchLookupMs + 1);
    roster.RunScheduledWork();
    {
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_FALSE(answered) << "the idle turn waited for the discovery service";
        // Set under the mutex the handler waits with, so the wake-up cannot be missed between its
        // test of the flag and its wait.
        released = true;
    }
    changed.notify_all();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return CachedAddress(*system) == "10.1.2.3"; }));
    // A separate wait, since the address can be visible before the lookup has cleared its running
    // flag.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !CSystemRosterTestPeer::IsBatchLookupRunning(roster); }));
}

// Closing the program while the service is silent ends the lookup at its
// next wait. On the system clock: the silence limit is far off.
TEST_F(RosterFolder, StoppingEndsASilentBatchLookup) {
    std::atomic<bool> asked{false};
    testsupport::FakeDiscovery discovery;
    discovery.On(testsupport::kDiscoveryLookupMany, [&](const testsupport::Frame&) {
        asked.store(true);
        // An empty reply sends nothing back, which leaves the client waiting.
        return testsupport::FakeDiscovery::Reply{};
    });
    testsupport::WriteFileText(platform::GetProgramFilePath(kOverrideFileName),
                               "127.0.0.1:" + std::to_string(discovery.Port()));
    CSystemRoster roster(CRefreshContext{.gates = &gates}, [](CSystem&, const CRefreshContext&) {});
    roster.AddSystem(MakeSystem("Brenvik: 01-23-45"));
    roster.StartBatchLookup();
    // Stopping before the request arrives would not show that a lookup already waiting for its
    // answer can be interrupted.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return asked.load(); }));
    const auto start = std::chrono::steady_clock::now();
    roster.StopPollThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kStopLimit);
    // Checked without a wait: the stop must return after the lookup has ended, not merely after
    // signalling it.
    EXPECT_FALSE(CSystemRosterTestPeer::IsBatchLookupRunning(roster));
    EXPECT_TRUE(CSystemRosterTestPeer::DueQueue(roster).empty());
}

}  // namespace
