// What the sample house's answers follow: the thermostats' rows the zones' set points, modes
// and shared schedules, a partition's history its own zones, and, for the program, the
// gateway's clock the machine's and the recorder's clips the gateway's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/messages/climatemessages.h"
#include "core/messages/mediamessages.h"
#include "core/messages/securitymessages.h"
#include "core/messages/setupmessages.h"
#include "core/zvtimespan.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "samplegateway/media/dvr.h"
#include "support/gateway_session.h"
#include "support/keeping_sink.h"
#include "support/sample_installation.h"

namespace {

using samplegateway::Bytes;
using samplegateway::PayloadReader;
using samplegateway::PayloadWriter;

CZVTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    CZVTime time;
    time.Set(year, month, 0, day, hour, minute, second, 0);
    time.Normalize();
    return time;
}

class SampleHouseFollows : public testsupport::GatewaySession {
protected:
    void SetUp() override {
        testsupport::ServeSampleInstallation(gateway);
        Connect();
    }
    // The last answer to the request.
    Bytes Ask(uint16_t id, const Bytes& payload, uint16_t answer) {
        SendAndDrain(sink.GetId(), id, payload);
        const auto answers = sink.Of(answer);
        return answers.empty() ? Bytes() : answers.back().payload;
    }
    CZVTime Clock() {
        const Bytes answer = Ask(ZVM_SYSCONFIG_GETCLOCKQ, {}, ZVM_SYSCONFIG_GETCLOCKA);
        PayloadReader in(answer);
        return samplegateway::ReadTime(in).value_or(CZVTime());
    }
    // The thermostats' rows: each the eight bytes before its shared schedule.
    std::vector<std::vector<uint8_t>> Rows() { return RowsAndSchedules().first; }
    // The shared schedule each row names.
    std::vector<int32_t> Schedules() { return RowsAndSchedules().second; }
    std::pair<std::vector<std::vector<uint8_t>>, std::vector<int32_t>> RowsAndSchedules() {
        const Bytes answer = Ask(ZVM_HVAC_GETTHERMOSTATSQ, {}, ZVM_HVAC_GETTHERMOSTATSA);
        PayloadReader in(answer);
        int32_t count = 0, schedule = 0;
        std::vector<std::vector<uint8_t>> rows;
        std::vector<int32_t> schedules;
        for (in.Int(&count); static_cast<int32_t>(rows.size()) < count;) {
            std::vector<uint8_t> row(8);
            if (!in.Raw(row.data(), row.size()) || !in.Int(&schedule)) break;
            rows.push_back(row);
            schedules.push_back(schedule);
        }
        return {rows, schedules};
    }
    // The recorder's clip map of the day before `to`, an hour a column: the time it names as now
    // and the columns with a clip.
    std::pair<CZVTime, std::vector<int>> Clips(const CZVTime& to) {
        PayloadWriter request;
        request.Int(samplegateway::kRecorderId).Int(24).Int(1440);
        samplegateway::WriteTime(request, PlusMinutes(to, -1440));
        samplegateway::WriteTime(request, to);
        const Bytes answer = Ask(ZVM_DVR_GETCLIPSQ, request, ZVM_DVR_GETCLIPSA);
        PayloadReader in(answer);
        const auto earliest = samplegateway::ReadTime(in), now = samplegateway::ReadTime(in),
                   start = samplegateway::ReadTime(in);
        int32_t cells = 0, size = 0;
        std::vector<int> columns;
        if (!earliest || !now || !start || !in.Int(&cells) || !in.Int(&size)) return {CZVTime(), columns};
        Bytes map(static_cast<size_t>(size));
        in.Raw(map.data(), map.size());
        for (int32_t i = 0; i < cells; ++i)
            if ((map[static_cast<size_t>(i / 2)] >> (4 * (i % 2))) & 0xF) columns.push_back(i);
        return {*now, columns};
    }

    testsupport::KeepingSink sink{server};
};

TEST_F(SampleHouseFollows, TheThermostatRowsFollowTheZonesSetPointsAndModes) {
    // The Living Room: room 72, heat 68, cool 76, cooling in mode 4; Upstairs heating in mode 1.
    EXPECT_EQ(Rows(),
              (std::vector<std::vector<uint8_t>>{{72, 68, 76, 0x14, 1, 0, 0, 0}, {70, 70, 78, 0x21, 0, 3, 0, 0}}));
    SendAndDrain(sink.GetId(), ZVM_HVAC_SETHEATSETPOINT, PayloadWriter().Int(1).Int(69));
    SendAndDrain(sink.GetId(), ZVM_HVAC_SETCOOLSETPOINT, PayloadWriter().Int(2).Int(80));
    SendAndDrain(sink.GetId(), ZVM_HVAC_SETMODE, PayloadWriter().Int(1).Int(1).Int(0));
    SendAndDrain(sink.GetId(), ZVM_HVAC_SETHOLD, PayloadWriter().Int(2).Int(0));
    EXPECT_EQ(Rows(),
              (std::vector<std::vector<uint8_t>>{{72, 69, 76, 0x11, 1, 0, 0, 0}, {70, 70, 80, 0x21, 0, 0, 0, 0}}));
}

// A zone that follows a shared schedule on its Schedule tab names it in its row, one that leaves
// it names none (its own program); the schedules' own answers stay as they were.
TEST_F(SampleHouseFollows, TheThermostatRowsFollowTheSharedScheduleAZoneFollows) {
    // The Living Room runs its own program; Upstairs follows "Vacation Saver" (7).
    EXPECT_EQ(Schedules(), (std::vector<int32_t>{0, 7}));
    SendAndDrain(sink.GetId(), ZVM_HVAC_SETZONEVALUEQ, PayloadWriter().Int(1).Int(8));
    EXPECT_EQ(sink.Of(ZVM_HVAC_SETZONEVALUEA).size(), 1u);
    EXPECT_EQ(Schedules(), (std::vector<int32_t>{8, 7}));
    SendAndDrain(sink.GetId(), ZVM_HVAC_CLEARZONEVALUEQ, PayloadWriter().Int(2).Int(7));
    EXPECT_EQ(sink.Of(ZVM_HVAC_CLEARZONEVALUEA).size(), 1u);
    EXPECT_EQ(Schedules(), (std::vector<int32_t>{8, 0}));
    // A zone without a thermostat changes no row.
    SendAndDrain(sink.GetId(), ZVM_HVAC_SETZONEVALUEQ, PayloadWriter().Int(3).Int(7));
    EXPECT_EQ(Schedules(), (std::vector<int32_t>{8, 0}));
}

TEST_F(SampleHouseFollows, APartitionsHistoryNamesItsOwnZones) {
    for (const int32_t partition : {1, 2}) {
        SCOPED_TRACE(partition);
        // The names of the partition's area (the house's partitions are areas 1 and 2).
        const Bytes names = Ask(ZVM_SECURITY_GETLISTSQ, PayloadWriter().Int(partition), ZVM_SECURITY_GETLISTSA);
        PayloadReader lists(names);
        int32_t count = 0, key = 0;
        std::string name;
        std::vector<int32_t> named;
        lists.Int(&count);  // the first list, which the house leaves empty
        for (lists.Int(&count); lists.Int(&key) && lists.String(&name);) named.push_back(key);
        ASSERT_FALSE(named.empty());

        PayloadWriter request;
        request.Int(partition);
        samplegateway::WriteTime(request, At(2011, 6, 14, 0, 0));
        samplegateway::WriteTime(request, At(2011, 6, 15, 14, 0));
        const Bytes history = Ask(ZVM_SECURITY_GETHISTORYQ, request, ZVM_SECURITY_GETHISTORYA);
        PayloadReader in(history);
        int32_t states = 0, events = 0, zones = 0;
        uint8_t packed[12];  // a packed time (6 bytes) and a 16-bit value, or two packed times
        std::string text;
        ASSERT_TRUE(in.Int(&states));
        for (int32_t i = 0; i < states; ++i) ASSERT_TRUE(in.Raw(packed, 8));
        ASSERT_TRUE(in.Int(&events));
        for (int32_t i = 0; i < events; ++i) ASSERT_TRUE(in.Raw(packed, 8) && in.String(&text));
        ASSERT_TRUE(in.Int(&zones));
        EXPECT_GE(zones, 2);
        for (int32_t i = 0; i < zones; ++i) {
            int32_t zone = 0, ranges = 0;
            ASSERT_TRUE(in.Int(&zone) && in.Int(&ranges));
            EXPECT_NE(std::find(named.begin(), named.end(), zone), named.end()) << "zone " << zone;
            for (int32_t r = 0; r < ranges; ++r) ASSERT_TRUE(in.Raw(packed, 12));
        }
    }
}

class MachineClockFollows : public SampleHouseFollows {
protected:
    void SetUp() override {
        samplegateway::ServeOptions options;
        options.machineClock = true;
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse(), options);
        Connect();
    }
};

// Seconds from one time to another.
int64_t Seconds(const CZVTime& from, const CZVTime& to) {
    const CZVTimeSpan span = to - from;
    return (span.IsNegative() ? -1 : 1) * span.GetTotalSeconds();
}

TEST_F(MachineClockFollows, TheProgramsClockIsTheMachinesAndMoves) {
    CZVTime machine;
    machine.SetNow(0);
    // Within the few virtual seconds that asking takes.
    EXPECT_NEAR(Seconds(machine, Clock()), 0, 5);
    clock.Advance(90 * 1000);
    EXPECT_NEAR(Seconds(machine, Clock()), 90, 5);
}

// The first ten minutes of each hour of the day before the gateway's time hold a clip, so a day's
// map an hour a column up to the whole hour before it shows one in each column but perhaps the
// first, which may lie more than a day back.
TEST_F(MachineClockFollows, TheRecordersClipsLieInTheDayBeforeTheGatewaysTime) {
    const CZVTime now = Clock();
    CZVTime hour = now;
    hour.SetMinute(0);
    hour.SetSecond(0);
    hour.SetMilliseconds(0);
    auto [told, columns] = Clips(hour);
    EXPECT_NEAR(Seconds(now, told), 0, 5);
    EXPECT_GE(columns.size(), 23u);

    // The clock set a year later takes the clips along.
    const CZVTime later = At(hour.GetYear() + 1, 6, 15, 9, 30);
    PayloadWriter set;
    samplegateway::WriteTime(set, later);
    set.Int(1);
    SendAndDrain(sink.GetId(), ZVM_SYSCONFIG_SETCLOCKQ, set);
    EXPECT_NEAR(Seconds(later, Clock()), 0, 5);
    std::tie(told, columns) = Clips(At(hour.GetYear() + 1, 6, 15, 9, 0));
    EXPECT_NEAR(Seconds(later, told), 0, 5);
    EXPECT_GE(columns.size(), 23u);
    EXPECT_TRUE(Clips(hour).second.empty());
}

}  // namespace
