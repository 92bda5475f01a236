// The readers of the climate lists' answers and the texts of their rows.
#include "vistrel/home/climate/climaterows.h"

#include <gtest/gtest.h>

#include "core/messages/climatemessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "vistrel/home/climate_fixture.h"

namespace {

using climatetest::Message;
using climatetest::PayloadWriter;

// Feeds hand-made values and payloads to the functions behind the climate lists and compares what
// comes out. Tables of status bytes go through ThermostatRowTexts and HumidistatRowTexts, and
// single sensors through SensorValueText, each checked as the text a row would show. The last test
// builds payloads with PayloadWriter, wraps them as messages and gives them to the readers, which
// fill a vector and return 1 for a complete list or 0 for one that broke off. The tests share no
// state and do not depend on their order.
struct ThermostatCase {
    uint8_t status;
    // Signed, so a case writes -1 for the byte 0xFF.
    int8_t heat;
    int8_t room;
    int blinkOn;
    const char* statusText;
    const char* low;
    const char* value;
    const char* high;
    const char* fan;
    // Set in one case only, 0x61 with the blink on. Against 0x21 that status adds the bit 0x40,
    // and with the blink off the mark is gone.
    int flagged;
};

TEST(ClimateRows, AThermostatRowShowsWhatItsStatusByteSays) {
    const ThermostatCase cases[] = {
        {0x21, 68, 70, 1, "Heat Active", "68\xB0", "70\xB0", "", "On", 0},
        {0x01, 68, 70, 1, "Heat Mode", "68\xB0", "70\xB0", "", "On", 0},
        {0x61, 68, 70, 1, "Heat Active", "68\xB0", "70\xB0", "", "On", 1},
        {0x61, 68, 70, 0, "Heat Active", "68\xB0", "70\xB0", "", "On", 0},
        {0x13, 68, 70, 1, "Cool Active", "", "70\xB0", "76\xB0", "On", 0},
        {0x24, 68, 70, 1, "Auto (Heat Active)", "68\xB0", "70\xB0", "76\xB0", "On", 0},
        {0x00, 68, 70, 1, "Off", "", "70\xB0", "", "On", 0},
        {0x84, 68, 70, 1, "Network Override", "68\xB0", "70\xB0", "76\xB0", "On", 0},
        // Not ready wins over the override, and its values are not current.
        {0x85, 68, 70, 1, "Not Ready", "--", "--", "--", "--", 0},
        // The byte 0xFF is no value.
        {0x04, -1, -1, 1, "Auto Mode", "--", "--", "76\xB0", "On", 0},
        {0x09, 68, 70, 1, "", "68\xB0", "70\xB0", "76\xB0", "On", 0},
    };
    for (const ThermostatCase& c : cases) {
        CThermostatRowValues row;
        row.status = c.status;
        row.heat = c.heat;
        row.room = c.room;
        // The same in each case, so whether the high column shows 76 depends on the status: 0x01
        // leaves it empty, 0x04 shows it.
        row.cool = 76;
        row.fan = 1;
        row.hold = 2;
        const CStatusRowTexts t = ThermostatRowTexts(row, c.blinkOn);
        // The int keeps the stream from printing the byte as a character. The testing qualifier is
        // needed because Message alone names the fixture's.
        SCOPED_TRACE(testing::Message() << std::hex << int{c.status} << " blink " << c.blinkOn);
        EXPECT_STREQ(CZVString(t.status).GetAnsi(), c.statusText);
        EXPECT_STREQ(CZVString(t.low).GetAnsi(), c.low);
        EXPECT_STREQ(CZVString(t.value).GetAnsi(), c.value);
        EXPECT_STREQ(CZVString(t.high).GetAnsi(), c.high);
        EXPECT_STREQ(CZVString(t.fan).GetAnsi(), c.fan);
        EXPECT_STREQ(CZVString(t.program).GetAnsi(), c.status == 0x85 ? "--" : "Temp Hold");
        EXPECT_EQ(t.flagged, c.flagged);
    }
}

TEST(ClimateRows, AHumidistatRowShowsPerCentsAndItsModes) {
    struct Case {
        uint8_t status;
        const char* statusText;
        const char* value;
    };
    // 0x34 sets both 0x20 and 0x10, which singly read as humidifying and dehumidifying; together
    // they give the plain mode text.
    const Case cases[] = {
        {0x34, "Auto Mode", "55 %"},       {0x14, "Auto (Dehumidify Active)", "55 %"},
        {0x21, "Humidify Active", "55 %"}, {0x03, "Dehumidify Mode", "55 %"},
        {0x05, "Not Ready", "--"},
    };
    for (const Case& c : cases) {
        CHumidistatRowValues row;
        row.status = c.status;
        row.room = 55;
        row.humidify = 45;
        row.dehumidify = 60;
        const CStatusRowTexts t = HumidistatRowTexts(row, true);
        EXPECT_STREQ(CZVString(t.status).GetAnsi(), c.statusText) << std::hex << int{c.status};
        EXPECT_STREQ(CZVString(t.value).GetAnsi(), c.value) << std::hex << int{c.status};
    }
}

TEST(ClimateRows, ASensorIsAPerCentOrATemperature) {
    // The third field picks the unit: 0x06 gives per cent, 0 gives degrees.
    EXPECT_STREQ(SensorValueText({"Basement", 55, 0x06}).GetAnsi(), "55 %");
    EXPECT_STREQ(SensorValueText({"Attic", 104, 0}).GetAnsi(), "104\xB0");
}

TEST(ClimateRows, ReadersKeepTheRecordsBeforeABreakAndBoundTheirCounts) {
    PayloadWriter rows;
    // Announces 1000 records but holds one, eight bytes and an integer, plus two bytes of a
    // second. The fourth byte is the status, the closing integer the schedule.
    rows.Int(1000).Byte(72).Byte(68).Byte(76).Byte(0x14).Byte(1).Byte(0).Byte(0).Byte(0).Int(7);
    rows.Byte(70).Byte(70);
    std::vector<CThermostatRowValues> thermostats;
    EXPECT_EQ(ReadThermostatRows(Message(ZVM_HVAC_GETTHERMOSTATSA, rows).get(), &thermostats), 0);
    ASSERT_EQ(thermostats.size(), 1u);
    EXPECT_EQ(thermostats[0].scheduleId, 7);
    EXPECT_EQ(thermostats[0].status, 0x14);

    std::vector<CSensorRowValues> sensors;
    PayloadWriter sensorRows;
    // Two sensors are announced, and the second stops after its name, so it must not appear in the
    // list.
    sensorRows.Int(2).String("Attic").Int(104).Int(0).String("Cut");
    EXPECT_EQ(ReadSensorRows(Message(ZVM_HVAC_GETSENSORSA, sensorRows).get(), &sensors), 0);
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_EQ(sensors[0].name, "Attic");

    std::vector<CClimateZoneEntry> zones;
    int32_t history = 0;
    PayloadWriter zoneList;
    // The history value comes before the count, so it is read even though only one of the
    // 0x40000000 announced zones follows.
    zoneList.Int(1).Int(0x40000000).Int(4).String("Pool House").Int(0x40);
    EXPECT_EQ(ReadClimateZones(Message(ZVM_HVAC_GETDEVICESA, zoneList).get(), &history, &zones), 0);
    EXPECT_EQ(history, 1);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].flags, 0x40);

    std::vector<CClimateIcon> icons;
    // A negative count reads as a complete, empty list, hence 1 where the broken lists return 0.
    EXPECT_EQ(ReadClimateIcons(Message(ZVM_HVAC_SUBSCRIBECLIMATEA, PayloadWriter().Int(-4)).get(), &icons), 1);
    EXPECT_TRUE(icons.empty());
}

}  // namespace
