/*
 * Checks the state kept for one monitored system: when a refresh or an address lookup falls due,
 * how a lookup's answer is stored, where alarms go, how the serial is cut from the adapter name
 * and when the row is marked for redraw. Values go in through EditRecord and come out through
 * Snapshot, while a virtual clock supplies the ticks. IsDue and NeedsLookup are more than
 * questions: a yes uses up the request and restarts the wait, so the order of the calls in a test
 * matters.
 */
#include "sentinax/model/system.h"
#include "sentinax/record_edit.h"

#include <gtest/gtest.h>

#include "sentinax/model/statuscode.h"
#include "support/virtual_clock.h"

namespace {

class CSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The interval is shared by all systems and one test shortens it, so it is set again
        // before each test.
        SetRefreshInterval(600000);
        // Without an adapter name the system would never be due, and the timing tests would have
        // nothing to see.
        EditRecord(system, [&](CSystemRecord& record) { record.adapterName = "Brenvik: 01-23-45"; });
    }

    // Declared before the system, whose starting ticks are taken from it.
    testsupport::VirtualClock clock{5000};
    CSystem system;
};

TEST_F(CSystemTest, StartsWithTheDocumentedValues) {
    const CSystem fresh;
    EXPECT_EQ(fresh.Snapshot().neverConnected, 1);
    EXPECT_EQ(fresh.Snapshot().refreshRequested, 1);
    EXPECT_EQ(fresh.Snapshot().firstPoll, 1);
    EXPECT_EQ(fresh.Snapshot().statusText, "Not Connected");
    EXPECT_EQ(fresh.Snapshot().name, "New System");
    EXPECT_EQ(fresh.Snapshot().modelName, "UNKNOWN");
    EXPECT_EQ(fresh.Snapshot().firmwareVersion, "UNKNOWN");
    EXPECT_EQ(fresh.Snapshot().includeDefaultEmail, 1);
    EXPECT_EQ(fresh.Snapshot().lastRefreshTick, 5000u);
    EXPECT_EQ(fresh.Snapshot().lastLookupTick, 5000u);
    EXPECT_EQ(fresh.Snapshot().freezeStartTick, 5000u);
    EXPECT_EQ(fresh.Snapshot().airTemperature, 255);
    EXPECT_EQ(fresh.Snapshot().poolHeatMode, 255);
    EXPECT_EQ(fresh.Snapshot().spaChlorineOutput, 255);
    EXPECT_EQ(fresh.Snapshot().poolHeatModeText, "-");
    EXPECT_EQ(GetRefreshInterval(), 600000u);
}

TEST_F(CSystemTest, IsDueOnRequestOrAfterTheInterval) {
    EXPECT_TRUE(system.IsDue());  // a new system is refreshed at once
    // The yes above has used up the request a new system starts with, so the next question is
    // answered by the time alone.
    EXPECT_EQ(system.Snapshot().refreshRequested, 0);
    EXPECT_FALSE(system.IsDue());
    clock.Advance(600000);
    EXPECT_FALSE(system.IsDue());  // the interval must be exceeded
    clock.Advance(1);
    EXPECT_TRUE(system.IsDue());
    // 5000 at the start, plus 600000, plus 1: the yes stamps the current tick, from which the next
    // interval counts.
    EXPECT_EQ(system.Snapshot().lastRefreshTick, 605001u);
    system.RequestRefresh();
    EXPECT_TRUE(system.IsDue());
    // A new interval applies at once to systems that already exist: 1001 ticks exceed 1000.
    SetRefreshInterval(1000);
    clock.Advance(1001);
    EXPECT_TRUE(system.IsDue());
}

TEST_F(CSystemTest, IntervalSurvivesTheTickCounterWrap) {
    // 256 ticks before the 32-bit counter wraps. After 1000 more it reads 744, yet the unsigned
    // difference from the last refresh is still 1000, well under the interval. With another 600000
    // it is 601000 and the system is due.
    clock.Set(0xFFFFFF00u);
    CSystem late;
    EditRecord(late, [&](CSystemRecord& record) { record.adapterName = "X"; });
    EXPECT_TRUE(late.IsDue());
    clock.Advance(1000);  // wraps
    EXPECT_FALSE(late.IsDue());
    clock.Advance(600000);
    EXPECT_TRUE(late.IsDue());
}

TEST_F(CSystemTest, WithoutAdapterNameNeverDueNorLookedUp) {
    CSystem unnamed;
    unnamed.RequestRefresh();
    unnamed.RequestLookup();
    clock.Advance(10000000);
    EXPECT_FALSE(unnamed.IsDue());
    EXPECT_FALSE(unnamed.NeedsLookup());
    // A no leaves the time of the last refresh alone.
    EXPECT_EQ(unnamed.Snapshot().lastRefreshTick, 5000u);
}

TEST_F(CSystemTest, NeedsLookupRules) {
    EditRecord(system, [&](CSystemRecord& record) { record.refreshRequested = 0; });
    EXPECT_FALSE(system.NeedsLookup());
    clock.Advance(240001);
    EXPECT_TRUE(system.NeedsLookup());
    // 5000 + 240001: the yes records when the lookup was asked for, so the same question asked
    // again at once gets a no.
    EXPECT_EQ(system.Snapshot().lastLookupTick, 245001u);
    EXPECT_FALSE(system.NeedsLookup());
    // An explicit request does not wait for the time to pass.
    system.RequestLookup();
    EXPECT_TRUE(system.NeedsLookup());

    // Adapters of version 4 are never batched.
    EditRecord(system, [](CSystemRecord& record) { record.majorVersion = 4; });
    EXPECT_FALSE(system.NeedsLookup());
    EditRecord(system, [](CSystemRecord& record) {
        record.majorVersion = 5;
        record.cachedAddress = "1.2.3.4";
    });
    EXPECT_FALSE(system.NeedsLookup());
}

TEST_F(CSystemTest, BatchResultSetsAddressAndConnectStatus) {
    struct Case {
        bool present;
        LookupResult result;
        int32_t connectStatus;
    };
    // No answer, or one whose third field is 0, means not posting, even with a good address. With
    // that field set, a missing port or address means the relay was not found. A complete answer
    // clears the status to 0.
    const Case cases[] = {
        {false, {}, kStatusNotPosting},
        {true, {"1.2.3.4", 80, 0, ""}, kStatusNotPosting},
        {true, {"1.2.3.4", 0, 1, ""}, kStatusRelayNotFound},
        {true, {"", 80, 1, ""}, kStatusRelayNotFound},
        {true, {"1.2.3.4", 80, 1, ""}, 0},
    };
    for (const Case& c : cases) {
        CSystem target;
        // None of the outcomes is 99, so a path that forgot to set the status would fail.
        EditRecord(target, [&](CSystemRecord& record) { record.connectStatus = 99; });
        // Moves the clock off the tick at which the target was made, so the lookup time checked
        // below can only come from the call.
        clock.Advance(7);
        target.ApplyBatchResult(c.present ? &c.result : nullptr);
        EXPECT_EQ(target.Snapshot().connectStatus, c.connectStatus) << c.result.address << ":" << c.result.port;
        EXPECT_EQ(target.Snapshot().lastLookupTick, clock.TickCount());
        if (c.present) {
            EXPECT_EQ(target.Snapshot().cachedAddress, c.result.address);
            EXPECT_EQ(target.Snapshot().cachedPort, c.result.port);
        }
    }
}

TEST_F(CSystemTest, ChangedAddressRequestsARefresh) {
    const LookupResult result{"10.0.0.1", 8080, 1, ""};
    EditRecord(system, [&](CSystemRecord& record) { record.refreshRequested = 0; });
    system.ApplyBatchResult(&result);
    EXPECT_EQ(system.Snapshot().refreshRequested, 1);
    // The request is cleared by hand so that the second, identical answer can be seen not to raise
    // it again.
    EditRecord(system, [&](CSystemRecord& record) { record.refreshRequested = 0; });
    system.ApplyBatchResult(&result);
    EXPECT_EQ(system.Snapshot().refreshRequested, 0);
    system.ApplyBatchResult(nullptr);  // no answer keeps the cached address
    EXPECT_EQ(system.Snapshot().cachedAddress, "10.0.0.1");
}

TEST_F(CSystemTest, AlarmsGoWhereTheirCategoryIsMailed) {
    struct Case {
        int32_t type;
        // A pointer to member lets one loop switch a different flag for each type. Types 3 and 10
        // share the pump flag.
        int32_t CSystemRecord::*flag;
    };
    const Case cases[] = {
        {0, &CSystemRecord::notifySystemErrors}, {1, &CSystemRecord::notifyChlorinator},
        {2, &CSystemRecord::notifyFreeze},       {3, &CSystemRecord::notifyPumpErrors},
        {10, &CSystemRecord::notifyPumpErrors},  {11, &CSystemRecord::notifyChemistry},
        {12, &CSystemRecord::notifyHeatPump},
    };
    for (const Case& c : cases) {
        // With the flag on, the alarm goes to the alarms and nowhere else; with it off, to the
        // warnings and nowhere else.
        for (int32_t on : {0, 1}) {
            CSystem target;
            EditRecord(target, [&](CSystemRecord& record) { record.*c.flag = on; });
            target.AddAlarm(c.type, 3);
            EXPECT_EQ(target.Snapshot().alarms.size(), on ? 1u : 0u) << c.type;
            EXPECT_EQ(target.Snapshot().warnings.size(), on ? 0u : 1u) << c.type;
        }
    }
    CSystem all;
    EditRecord(all, [](CSystemRecord& record) {
        for (int32_t CSystemRecord::*flag :
             {&CSystemRecord::notifyChlorinator, &CSystemRecord::notifyChemistry, &CSystemRecord::notifyHeatPump})
            record.*flag = 1;
    });
    // Types that belong to no category are kept as warnings even with mailing switched on, and are
    // not dropped.
    all.AddAlarm(13, 0);
    all.AddAlarm(-1, 0);
    EXPECT_TRUE(all.Snapshot().alarms.empty());
    EXPECT_EQ(all.CopyWarnings().size(), 2u);
    // Clears the warnings as well, despite its name.
    all.ClearAlarms();
    EXPECT_TRUE(all.CopyWarnings().empty());
}

TEST_F(CSystemTest, AdapterSerialDropsTheBrand) {
    struct Case {
        const char* adapterName;
        const char* serial;
    };
    // The brand is matched in any case, then the colons, blanks and tabs behind it are skipped.
    // "Brenvi" is too short to be the brand and stays whole, while the brand alone leaves an empty
    // serial.
    const Case cases[] = {
        {"brenvik:  01-23-45", "01-23-45"},
        {"Brenvik: AB-CD-EF", "AB-CD-EF"},
        {"BRENVIK::\t 12", "12"},
        {"AB-CD-EF", "AB-CD-EF"},
        {"Brenvi", "Brenvi"},
        {"Brenvik", ""},
        {"Brenvik:", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EditRecord(system, [&](CSystemRecord& record) { record.adapterName = c.adapterName; });
        EXPECT_EQ(system.GetAdapterSerial(), c.serial) << c.adapterName;
        EXPECT_EQ(system.GetAdapterName(), c.adapterName);
    }
}

TEST_F(CSystemTest, StatusChangesMarkTheRowForRedraw) {
    // Setting what is already there must not mark the row.
    system.SetStatus(0);
    system.SetStatusText("Not Connected");
    EXPECT_EQ(system.Snapshot().statusChanged, 0);
    system.SetStatus(kStatusWorking);
    EXPECT_EQ(system.Snapshot().statusChanged, 1);
    // Cleared so that the next mark can only come from the text.
    EditRecord(system, [&](CSystemRecord& record) { record.statusChanged = 0; });
    system.SetStatusText("Connecting");
    EXPECT_EQ(system.Snapshot().statusChanged, 1);
    EXPECT_EQ(system.Snapshot().statusText, "Connecting");
}

}  // namespace
