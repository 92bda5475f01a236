/*
 * Checks the two limits on starting connections: how many lookups run at once, and how far apart
 * the starts are. TryTakeConnectSlot and ReleaseConnectSlot share three slots, while PaceConnect
 * spaces the starts according to the number of systems. Both read the virtual clock, so the tests
 * step to the exact millisecond at which an answer changes. The last two tests let several threads
 * compete for a single pass.
 */
#include "sentinax/model/connectgates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "support/virtual_clock.h"

namespace {

class ConnectGatesTest : public ::testing::Test {
protected:
    // The slots still free, found by taking them one after another, each
    // attempt after the gap; a refused one waits its time on the clock.
    int TakeFreeSlots() {
        int taken = 0;
        for (;;) {
            clock.Advance(CConnectGates::kSlotAttemptGapMs);
            if (!gates.TryTakeConnectSlot()) return taken;
            ++taken;
        }
    }

    // Declared before the gates so that virtual time is in place when they are built and until
    // they are gone.
    testsupport::VirtualClock clock;
    CConnectGates gates;
};

TEST_F(ConnectGatesTest, SlotAttemptsAreSpacedEvenWithFreeSlots) {
    EXPECT_TRUE(gates.TryTakeConnectSlot());
    clock.Advance(300);
    EXPECT_FALSE(gates.TryTakeConnectSlot());  // refused at once, the attempt time stays
    clock.Advance(199);
    EXPECT_FALSE(gates.TryTakeConnectSlot());
    clock.Advance(1);
    EXPECT_TRUE(gates.TryTakeConnectSlot());
    // Two slots were taken above, and finding one more shows that the two refusals used up none.
    EXPECT_EQ(TakeFreeSlots(), 1);
}

TEST_F(ConnectGatesTest, AFourthLookupWaitsTwoHundredMillisecondsThenGivesUp) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(gates.TryTakeConnectSlot());
        // The gap also passes after the third slot, so the next attempt can fail only for want of
        // a slot.
        clock.Advance(500);
    }
    const uint32_t start = clock.TickCount();
    EXPECT_FALSE(gates.TryTakeConnectSlot());
    EXPECT_GE(clock.TickCount() - start, CConnectGates::kSlotWaitMs);
    EXPECT_LT(clock.TickCount() - start, CConnectGates::kSlotWaitMs + 50);
    gates.ReleaseConnectSlot();
    clock.Advance(500);
    EXPECT_TRUE(gates.TryTakeConnectSlot());
}

TEST_F(ConnectGatesTest, ASlotGivenBackWhileWaitingIsTaken) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(gates.TryTakeConnectSlot());
        clock.Advance(500);
    }
    std::atomic<bool> released{false};
    // The waiting thread's clock stands still until the slot is back.
    clock.HoldWhile([&] { return !released.load(); });
    bool taken = false;
    std::thread waiter([&] { taken = gates.TryTakeConnectSlot(); });
    gates.ReleaseConnectSlot();
    released = true;
    waiter.join();
    // The condition refers to a local variable, so it must be removed before the test returns; the
    // clock lives longer.
    clock.HoldWhile({});
    EXPECT_TRUE(taken);
    EXPECT_EQ(TakeFreeSlots(), 0);
}

TEST_F(ConnectGatesTest, ReleasingTooOftenCannotRaiseTheLimit) {
    gates.ReleaseConnectSlot();
    EXPECT_EQ(TakeFreeSlots(), CConnectGates::kConnectSlots);
}

TEST_F(ConnectGatesTest, PacingIs900MsForTheFirstRoundThen3000) {
    gates.SetSystemCount(2);
    EXPECT_TRUE(gates.PaceConnect());
    clock.Advance(500);
    EXPECT_FALSE(gates.PaceConnect());
    // The pause has to be exceeded, not just reached: 500 + 401 = 901 passes. In the later round
    // 901 + 2100 = 3001 passes in the same way.
    clock.Advance(401);
    EXPECT_TRUE(gates.PaceConnect());  // the second of two systems
    clock.Advance(901);
    EXPECT_FALSE(gates.PaceConnect());  // the round is over
    clock.Advance(2100);
    EXPECT_TRUE(gates.PaceConnect());
    gates.ResetConnectPacing();  // "Refresh All Status Now"
    clock.Advance(901);
    EXPECT_TRUE(gates.PaceConnect());
}

TEST_F(ConnectGatesTest, TheTimeToTheNextStartIsWhenPacingLetsItThrough) {
    gates.SetSystemCount(2);
    EXPECT_EQ(gates.TimeToNextConnectStart(), 0u);  // nothing started yet
    ASSERT_TRUE(gates.PaceConnect());
    clock.Advance(300);
    // A start passes 901 after the previous one, and 300 of these are over. At 900 it is still
    // refused, and one millisecond later the remaining time is 0.
    EXPECT_EQ(gates.TimeToNextConnectStart(), 601u);
    clock.Advance(600);
    EXPECT_FALSE(gates.PaceConnect());
    clock.Advance(1);
    EXPECT_EQ(gates.TimeToNextConnectStart(), 0u);
    ASSERT_TRUE(gates.PaceConnect());  // the second of two systems ends the round
    EXPECT_EQ(gates.TimeToNextConnectStart(), CConnectGates::kLaterPauseMs + 1);
}

TEST_F(ConnectGatesTest, OnlyOneOfManyThreadsPassesThePacing) {
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            // The latch lets the threads go together once all eight have arrived, so that they
            // really compete. Checking the last start and recording a new one must be a single
            // step, or two threads could pass.
            start.arrive_and_wait();
            if (gates.PaceConnect()) ++passed;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(passed.load(), 1);
}

TEST_F(ConnectGatesTest, OnlyOneOfManyThreadsMakesASlotAttempt) {
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            if (gates.TryTakeConnectSlot()) ++taken;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(taken.load(), 1);
    // The refused threads must not have used up slots: three less the one taken leaves two.
    EXPECT_EQ(TakeFreeSlots(), 2);
}

}  // namespace
