/*
 * Runs the wizard's general settings step against a sample gateway and compares what the view is
 * given, what requests the gateway receives and how the step ends. A gateway test connects, opens
 * the step on a recording view, edits the view's values in place as a user would and calls the
 * step's handlers. Those values are shared state: the step fills them on opening and reads them
 * back on Next and Finish. Connect comes before Open, and sensor readings arrive while TickUntil
 * runs the step's timer. The list and location conversions are tested without a gateway.
 */
#include "basinsetup/model/step1dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "basinsetup/model/basinsetupdlg.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"
#include "basinsetup/step1_session.h"
#include "core/formatted.h"
#include "core/messages/setupmessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace {

using bstest::RecordingStep1View;
using bstest::Step1Session;
using bstest::TableEntry;
using testsupport::Bytes;
using testsupport::PayloadWriter;
using testsupport::SampleInstallation;

// In this list a page's id equals its row, so the two cannot be told apart here; HomePageAdapter
// uses ids 10 to 12 for that.
const std::vector<CHomePage> kFixedPages = {{0, "Weather Only"}, {1, "Pool Summary"}, {2, "Weather + Pool Summary"}};

// A control's entry number is the value itself for hours and minutes, so the order of these lists
// is part of the contract. For zones the entry is the offset plus 12: GMT -8 is entry 4, and entry
// 25 is GMT +13.
TEST(Step1Lists, HoursMinutesAndZonesByEntry) {
    const std::vector<std::string> hours = HourChoices();
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[0], "12 AM");
    EXPECT_EQ(hours[11], "11 AM");
    EXPECT_EQ(hours[12], "12 PM");
    EXPECT_EQ(hours[13], "1 PM");
    const std::vector<std::string> minutes = MinuteChoices();
    ASSERT_EQ(minutes.size(), 60u);
    EXPECT_EQ(minutes[5], "05");
    EXPECT_EQ(minutes[59], "59");
    const std::vector<std::string> zones = TimeZoneChoices();
    ASSERT_EQ(zones.size(), 26u);
    EXPECT_EQ(zones[0], "GMT -12");
    EXPECT_EQ(zones[4], "GMT -8");
    EXPECT_EQ(zones[12], "GMT +0");
    EXPECT_EQ(zones[25], "GMT +13");
}

// The prefix is matched with its case and its colon, and the spaces after it go too. A name that
// is nothing but the prefix becomes empty, while one without the colon stays whole.
TEST(Step1Lists, HomePageNamesLoseTheirPrefix) {
    EXPECT_EQ(HomePageName("Brenvik:   Pool"), "Pool");
    EXPECT_EQ(HomePageName("Brenvik:Spa"), "Spa");
    EXPECT_EQ(HomePageName("brenvik: Spa"), "brenvik: Spa");
    EXPECT_EQ(HomePageName("Brenvik"), "Brenvik");
    EXPECT_EQ(HomePageName("Brenvik:  "), "");
}

// A location written back unchanged is the location that was read, straight
// from the step or through the four decimals its view shows, so that Next
// and Finish never move the pool. Every latitude and longitude in range.
TEST(Step1Location, EveryValueInRangeWritesBackWhatWasRead) {
    // The wire holds ten-thousandths of a degree, so 1800000 is 180 degrees. Latitudes lie inside
    // the same interval and need no loop of their own.
    for (int32_t stored = -1800000; stored <= 1800000; ++stored) {
        const double degrees = LocationFromWire(stored);
        // Most of these fractions have no exact binary form, so the way back has to round; cutting
        // off the decimals could lose a step.
        ASSERT_EQ(LocationToWire(degrees), stored);
        // Formatting is the slow part, so one value in seven takes it. Multiples of 7 still run
        // through all ten last digits, and the test for a zero remainder works for negative values
        // too.
        if (stored % 7 == 0) {
            const std::string shown = Formatted("%.4f", degrees);
            ASSERT_EQ(LocationToWire(std::strtod(shown.c_str(), nullptr)), stored) << shown;
        }
    }
}

// A half step rounds away from zero on both sides: 0.00005 degrees is 0.5 steps and gives 1,
// -0.00005 gives -1. Below the half it drops, as 0.00004 is 0.4 steps and gives 0; 12.34567 is
// 123456.7 steps and gives 123457.
TEST(Step1Location, TypedDegreesGoToTheNearestStep) {
    const struct {
        double degrees;
        int32_t written;
    } cases[] = {{33.749, 337490}, {-84.388, -843880}, {0.00004, 0},   {0.00005, 1},
                 {-0.00005, -1},   {12.34567, 123457}, {-90, -900000}, {180, 1800000}};
    for (const auto& c : cases) EXPECT_EQ(LocationToWire(c.degrees), c.written) << c.degrees;
}

// Uses the session's default sample installation; the tests that need another gateway derive their
// own fixture and pass a changed sample to the base.
class GeneralSettings : public Step1Session {};

TEST_F(GeneralSettings, OpensWithWhatTheGatewayHolds) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    EXPECT_TRUE(shown.ended.empty());
    EXPECT_EQ(shown.timer, CStep1Dlg::kTimerInterval);
    const CStep1Values& v = shown.shown;
    EXPECT_EQ(std::tie(v.year, v.month, v.day, v.hour, v.minute), std::make_tuple(2011, 6, 15, 14, 35));
    EXPECT_EQ(v.daylightSaving, 1);
    EXPECT_EQ(v.celsius, 0);  // bit 0 of 0x40
    EXPECT_EQ(v.manualPriority, 1);
    EXPECT_EQ(shown.homePages, kFixedPages);
    // This is the row in the list, not the id sent to the gateway.
    EXPECT_EQ(v.homePage, 1);
    EXPECT_EQ(v.zip, "30301");
    EXPECT_DOUBLE_EQ(v.latitude, 33.749);
    EXPECT_DOUBLE_EQ(v.longitude, 84.388);
    // Offset -5 plus 12 gives entry 7.
    EXPECT_EQ(v.timeZone, 7);  // GMT -5
    // One body of water: the spa's row goes and the pool's is the water's.
    EXPECT_FALSE(shown.visible.at(IDC_STEP1_SPA_LABEL));
    EXPECT_FALSE(shown.visible.at(IDC_STEP1_SPA_VALUE));
    EXPECT_EQ(shown.texts.at(IDC_STEP1_POOL_LABEL), "Water");
    // The map has no entry for these two controls, which means the step did not touch their
    // visibility; a hidden control would have an entry holding false.
    EXPECT_FALSE(shown.visible.count(IDC_STEP1_SET_PASSWORD));
    EXPECT_FALSE(shown.visible.count(IDC_STEP1_PRIORITY));
}

// Next sends system information, home page and tables even when nothing was edited. The clock is
// the exception, because writing back the time read on opening would set the gateway's clock
// behind by as long as the step was open.
TEST_F(GeneralSettings, NextWithoutChangesWritesAllButTheClock) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    step->OnNext();
    EXPECT_EQ(shown.ended, std::vector<int>{kStepNext});
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_SETCLOCKQ).empty());
    ASSERT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).size(), 1u);
    // Everything read goes back as it was, the first value and the two texts
    // that are not kept excepted.
    const Bytes info = PayloadWriter()
                           .Int(0)
                           .String("Backyard Adapter")
                           .String("30301")
                           .Int(337490)
                           .Int(843880)
                           .Int(-5)
                           .Int(31)
                           .Int(32)
                           .String("field e")
                           .Int(36)
                           .String("field g");
    EXPECT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ)[0].payload, info);
    ASSERT_EQ(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).size(), 1u);
    EXPECT_EQ(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ)[0].payload, Bytes(PayloadWriter().Int(1)));
    const auto tables = gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ);
    ASSERT_EQ(tables.size(), 1u);
    // The scale byte keeps 0x40 with bit 0 clear, and the priority byte keeps 1, so an unedited
    // step leaves both as they were read.
    EXPECT_EQ(TableEntry(tables[0].payload, 4, 2), 0x40);
    EXPECT_EQ(TableEntry(tables[0].payload, 7, 5), 1);
}

TEST_F(GeneralSettings, ChangesGoToTheGatewayOnFinish) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    // A reference to the view's own values, not a copy: edits made through it are what the step
    // reads, and what OnZipChanged fills in shows up here.
    CStep1Values& v = shown.shown;
    // OnClockChanged is not called in this test, yet one clock write is expected below: the
    // changed values have to be enough for Finish.
    v.year = 2012, v.month = 2, v.day = 29, v.hour = 23, v.minute = 5;
    v.daylightSaving = 0;
    v.manualPriority = 0;
    v.homePage = 2;
    v.celsius = 1;
    v.zip = "94110";
    // The lookup overwrites latitude, longitude and zone together. The zone comes back as a list
    // entry, -8 plus 12 being 4.
    step->OnZipChanged();
    EXPECT_DOUBLE_EQ(v.latitude, 37.75);
    EXPECT_DOUBLE_EQ(v.longitude, 122.25);
    EXPECT_EQ(v.timeZone, 4);  // GMT -8
    step->OnFinish();
    // Finish closes with the same result as a cancelled step, so the result alone does not tell
    // whether anything was written; the requests below do.
    EXPECT_EQ(shown.ended, std::vector<int>{kStepCancel});

    const auto clockWrites = gateway.RequestsOf(ZVM_SYSCONFIG_SETCLOCKQ);
    ASSERT_EQ(clockWrites.size(), 1u);
    testsupport::PayloadReader reader(clockWrites[0].payload);
    uint16_t fields[8] = {};
    // The eight 16-bit time fields come first in the payload, and reading them moves the reader on
    // to the daylight saving value that follows.
    ASSERT_TRUE(reader.Raw(fields, sizeof fields));
    // Year, month, weekday (29 February 2012 was a Wednesday: 2 with Monday
    // as 0, as on the wire), day, hour, minute; the seconds start from 0.
    EXPECT_EQ(std::vector<uint16_t>(fields, fields + 7), (std::vector<uint16_t>{2012, 2, 2, 29, 23, 5, 0}));
    // Starts at a value that differs from the expected 0, so an untouched variable cannot pass for
    // an answer.
    int32_t daylightSaving = -1;
    ASSERT_TRUE(reader.Int(&daylightSaving));
    EXPECT_EQ(daylightSaving, 0);

    SystemInfoWrite written;
    ASSERT_TRUE(TheSystemInfoWrite(written));
    EXPECT_EQ(written.zip, "94110");
    // Degrees times 10000: 37.75 becomes 377500. The zone entry is turned back into an offset in
    // the same write, 4 minus 12 giving -8.
    EXPECT_EQ(written.latitude, 377500);
    EXPECT_EQ(written.longitude, 1222500);
    EXPECT_EQ(written.offset, -8);
    EXPECT_EQ(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).at(0).payload, Bytes(PayloadWriter().Int(2)));
    const auto tables = gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ);
    // Looks at the last table write, as that one leaves the gateway's final state, however many
    // came before it.
    ASSERT_FALSE(tables.empty());
    // Celsius sets bit 0 and leaves the rest of the byte alone: 0x40 becomes 0x41.
    EXPECT_EQ(TableEntry(tables.back().payload, 4, 2), 0x41);
    EXPECT_EQ(TableEntry(tables.back().payload, 7, 5), 0);
    EXPECT_TRUE(model->IsCelsius());
}

// Next to NextWithoutChangesWritesAllButTheClock this shows the other half of the rule: one edited
// clock field is enough to send the clock, and it is sent once.
TEST_F(GeneralSettings, AChangedHourAloneSetsTheClock) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    shown.shown.hour = 3;
    step->OnClockChanged();
    step->OnNext();
    EXPECT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_SETCLOCKQ).size(), 1u);
}

// Back skips even the three writes that Next sends for an unedited step.
TEST_F(GeneralSettings, BackWritesNothing) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    step->OnBack();
    EXPECT_EQ(shown.ended, std::vector<int>{kStepBack});
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ).empty());
}

// One typed place and the outcome expected from both Next and Finish. The postal code comes last
// with a default, so cases about coordinates can leave it out.
struct LocationCase {
    const char* name;
    double latitude, longitude;
    const char* message;  // null: taken
    std::string zip = "30301";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class Step1Range : public Step1Session, public ::testing::WithParamInterface<LocationCase> {};

// Next and Finish take a place on earth and a postal code only; anything else is named with its
// range and the step stays open, writing nothing, while the scale buttons
// still write at once.
TEST_P(Step1Range, NextAndFinishTakeOnlyAPlaceOnEarth) {
    const LocationCase& c = GetParam();
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    shown.shown.latitude = c.latitude;
    shown.shown.longitude = c.longitude;
    shown.shown.zip = c.zip;
    shown.shown.celsius = 1;
    // The scale handler does not check the location, so its write goes out even while the latitude
    // or longitude is out of range.
    step->OnScaleChanged();
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ).size(), 1u);
    EXPECT_TRUE(model->IsCelsius());
    // Both buttons are pressed on one step. The recording view notes an end without destroying the
    // step, so the second press still runs and both outcomes can be compared.
    step->OnNext();
    step->OnFinish();
    if (!c.message) {
        EXPECT_TRUE(shown.messages.empty());
        EXPECT_EQ(shown.ended, (std::vector<int>{kStepNext, kStepCancel}));
        // One system information write for each press, with no memory that the first already sent
        // the same values.
        EXPECT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).size(), 2u);
        return;
    }
    // The same message twice, one for each press: a rejected Next does not silence Finish.
    EXPECT_EQ(shown.messages, (std::vector<std::string>{c.message, c.message}));
    EXPECT_TRUE(shown.ended.empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).empty());
    // Still the single write of the scale button, so neither press reached the tables.
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ).size(), 1u);
}

// The limits themselves are accepted, and -90.0001 is the first wire step outside. NaN fails every
// comparison, so a check that merely asks whether a value is too small or too large would let it
// through. 1e12 degrees does not fit a 32-bit wire value, so the range has to be tested before
// converting. An empty postal code is accepted; a 300-character one and one with a semicolon are
// not. The case names become test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, Step1Range,
    ::testing::Values(LocationCase{"Edges", -90, 180, nullptr}, LocationCase{"OtherEdges", 90, -180, nullptr},
                      LocationCase{"LatitudeTooFar", 500, 84.388, kLatitudeOutOfRange},
                      LocationCase{"LatitudeJustOver", -90.0001, 0, kLatitudeOutOfRange},
                      LocationCase{"LatitudeNoNumber", std::nan(""), 84.388, kLatitudeOutOfRange},
                      LocationCase{"LongitudeHuge", 33.749, 1e12, kLongitudeOutOfRange},
                      LocationCase{"LongitudeNoNumber", 33.749, std::nan(""), kLongitudeOutOfRange},
                      LocationCase{"ZipPlusFour", 33.749, 84.388, nullptr, "30301-1234"},
                      LocationCase{"PostCodeWithSpace", 33.749, 84.388, nullptr, "SW1A 1AA"},
                      LocationCase{"NoZip", 33.749, 84.388, nullptr, ""},
                      LocationCase{"ZipTooLong", 33.749, 84.388, kZipNotValid, std::string(300, '3')},
                      LocationCase{"ZipNotACode", 33.749, 84.388, kZipNotValid, "303;01"}),
    [](const auto& info) { return std::string(info.param.name); });

// The request left unanswered and those that must then stay unsent.
struct WriteRefusalCase {
    const char* name;
    uint16_t refused;
    std::vector<uint16_t> notSent;  // the writes after the refused one
};

void PrintTo(const WriteRefusalCase& c, std::ostream* os) { *os << c.name; }

class Step1Refusal : public Step1Session, public ::testing::WithParamInterface<WriteRefusalCase> {};

// A write the gateway does not answer stops Next: the user is told once, the
// writes after it are not sent and the step stays open; refused table bytes
// go back to what the gateway holds.
TEST_P(Step1Refusal, StopsNextAndTellsOnce) {
    const WriteRefusalCase& c = GetParam();
    // An empty list of frames means that no reply goes out, which the step has to treat as a
    // refusal.
    gateway.On(c.refused, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    // The hour is changed so that there is a clock write to refuse, and the priority so that the
    // table bytes differ from the gateway's and a missing rollback would show.
    shown.shown.hour = 3;
    step->OnClockChanged();
    shown.shown.manualPriority = 0;
    step->OnNext();
    EXPECT_EQ(shown.messages, std::vector<std::string>{kChangeRefused});
    EXPECT_TRUE(shown.ended.empty());
    // One request, so the step does not send a refused write again by itself.
    EXPECT_EQ(gateway.RequestsOf(c.refused).size(), 1u);
    for (uint16_t id : c.notSent) EXPECT_TRUE(gateway.RequestsOf(id).empty()) << id;
    EXPECT_EQ(ConfigByte(*model, 7, 5), 1);  // the priority the gateway holds
}

// Read together, the lists fix the order of the writes: clock, system information, home page,
// tables. A new write in Next needs its id in the lists of the cases before it, and a case of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Writes, Step1Refusal,
    ::testing::Values(WriteRefusalCase{"Clock",
                                       ZVM_SYSCONFIG_SETCLOCKQ,
                                       {ZVM_SYSCONFIG_SETSYSTEMINFOQ, ZVM_LAYOUT_SETHOMEPAGEQ, ZVM_POOL_SETEXTCONFIGQ}},
                      WriteRefusalCase{"SystemInformation",
                                       ZVM_SYSCONFIG_SETSYSTEMINFOQ,
                                       {ZVM_LAYOUT_SETHOMEPAGEQ, ZVM_POOL_SETEXTCONFIGQ}},
                      WriteRefusalCase{"HomePage", ZVM_LAYOUT_SETHOMEPAGEQ, {ZVM_POOL_SETEXTCONFIGQ}},
                      WriteRefusalCase{"Tables", ZVM_POOL_SETEXTCONFIGQ, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused scale goes back on the buttons and in the model, so that later
// table writes carry the scale the gateway holds.
TEST_F(GeneralSettings, RefusedScaleClickGoesBack) {
    gateway.On(ZVM_POOL_SETEXTCONFIGQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    shown.shown.celsius = 1;
    step->OnScaleChanged();
    EXPECT_EQ(shown.messages, std::vector<std::string>{kChangeRefused});
    // Three places have to agree after the refusal: the button, the model's scale and the raw
    // byte, which is back from 0x41 to 0x40.
    EXPECT_EQ(shown.shown.celsius, 0);
    EXPECT_FALSE(model->IsCelsius());
    EXPECT_EQ(ConfigByte(*model, 4, 2), 0x40);
}

TEST_F(GeneralSettings, ScaleIsWrittenAtOnce) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    shown.shown.celsius = 1;
    step->OnScaleChanged();
    const auto tables = gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(TableEntry(tables[0].payload, 4, 2), 0x41);
    EXPECT_TRUE(model->IsCelsius());
    // The model's texts follow the new scale at once. The number itself is not converted, 30
    // staying 30 with another unit.
    EXPECT_EQ(model->GetTempText(30), "30 C");
}

// Four characters, six characters and an unknown code of five leave the location and zone as they
// were, without clearing them. The known code afterwards shows that the failed attempts did not
// block the lookup.
TEST_F(GeneralSettings, ZipNeedsFiveCharactersAndAKnownCode) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    for (const char* typed : {"9411", "941100", "12345"}) {
        shown.shown.zip = typed;
        step->OnZipChanged();
        EXPECT_DOUBLE_EQ(shown.shown.latitude, 33.749) << typed;
        EXPECT_EQ(shown.shown.timeZone, 7) << typed;
    }
    shown.shown.zip = "10001";
    step->OnZipChanged();
    EXPECT_DOUBLE_EQ(shown.shown.longitude, 73.9972);
}

TEST_F(GeneralSettings, CalibrationWaitsForTheGatewayToShowTheTarget) {
    // A gateway that acknowledges the calibration before its sensor follows.
    gateway.On(ZVM_POOL_ADJUSTSENSORQ, [](const testsupport::Frame& request) {
        // The reply's id is the request's id plus one, and it is addressed to the sender of the
        // request.
        return std::vector<testsupport::Frame>{{request.sender, ZVM_POOL_ADJUSTSENSORQ + 1, {}}};
    });
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.texts[IDC_STEP1_AIR_VALUE] == "78 F"; }));
    const auto status = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ);
    ASSERT_FALSE(status.empty());
    EXPECT_NE(status.back().sender, 0);  // the step's own sink
    EXPECT_EQ(shown.texts[IDC_STEP1_POOL_VALUE], "81 F");

    step->OnCalibrate(CStep1Dlg::kPool, +1);
    ASSERT_EQ(gateway.RequestsOf(ZVM_POOL_ADJUSTSENSORQ).size(), 1u);
    // All three sensors travel with the request in the order air, pool, spa. The chosen one
    // carries its wanted value, 81 plus 1, and the others their current readings.
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_ADJUSTSENSORQ)[0].payload,
              Bytes(PayloadWriter().Int(0).Int(78).Int(82).Int(99)));
    EXPECT_EQ(shown.texts[IDC_STEP1_POOL_VALUE], "Wait...");
    // The wait locks the buttons of the other sensors too, so a second calibration cannot start
    // before the first is settled.
    EXPECT_FALSE(shown.enabled[IDC_STEP1_POOL_UP]);
    EXPECT_FALSE(shown.enabled[IDC_STEP1_AIR_DOWN]);

    // The old reading keeps the wait; the air is shown again meanwhile.
    shown.texts[IDC_STEP1_AIR_VALUE].clear();
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.texts[IDC_STEP1_AIR_VALUE] == "78 F"; }));
    EXPECT_EQ(shown.texts[IDC_STEP1_POOL_VALUE], "Wait...");
    EXPECT_FALSE(shown.enabled[IDC_STEP1_POOL_UP]);

    // From here the gateway reports 82 for the pool, the wanted value, and that match ends the
    // wait and frees the buttons.
    gateway.Answer(ZVM_POOL_GETSTATUSQ, testsupport::SampleStatus(1, 78, 82, 99));
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.texts[IDC_STEP1_POOL_VALUE] == "82 F"; }));
    EXPECT_TRUE(shown.enabled[IDC_STEP1_POOL_UP]);
    EXPECT_TRUE(shown.enabled[IDC_STEP1_SPA_DOWN]);
}

// The sample gateway's sensors read what the calibration asks: the wait ends.
TEST_F(GeneralSettings, CalibrationCompletesWithTheSampleGateway) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    // A calibration needs a reading to start from, and the enabled button is the sign that one has
    // arrived.
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.enabled[IDC_STEP1_AIR_UP]; }));
    step->OnCalibrate(CStep1Dlg::kAir, +1);
    EXPECT_EQ(shown.texts[IDC_STEP1_AIR_VALUE], "Wait...");
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.texts[IDC_STEP1_AIR_VALUE] == "79 F"; }));
    EXPECT_EQ(shown.texts[IDC_STEP1_POOL_VALUE], "81 F");
    EXPECT_TRUE(shown.enabled[IDC_STEP1_AIR_UP]);
}

// Readings of a lost link are not shown as live: values and buttons stay
// disabled until the gateway sends a status again.
TEST_F(GeneralSettings, LostLinkDisablesTheReadingsUntilAStatusComes) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.enabled[IDC_STEP1_AIR_UP]; }));
    EXPECT_TRUE(shown.enabled[IDC_STEP1_AIR_VALUE]);
    gateway.Drop();
    ASSERT_TRUE(TickUntil(*step, [&] { return !shown.enabled[IDC_STEP1_AIR_VALUE]; }));
    for (int id : {IDC_STEP1_POOL_VALUE, IDC_STEP1_AIR_UP, IDC_STEP1_POOL_DOWN}) EXPECT_FALSE(shown.enabled[id]) << id;
    // Calls the handler directly, past the disabled button: the step has to refuse by its own
    // state and not rely on the view.
    step->OnCalibrate(CStep1Dlg::kAir, +1);
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_ADJUSTSENSORQ).empty());
}

// The wanted value of a calibration is the reading plus the step: the
// buttons wait for a reading from the gateway, and a sensor that the
// gateway reports as not read (255) cannot be calibrated.
TEST_F(GeneralSettings, CalibrationNeedsAValidReading) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    // No tick has run yet, so there is no reading, and a press now would have no value to add the
    // step to.
    EXPECT_FALSE(shown.enabled[IDC_STEP1_POOL_UP]);
    EXPECT_FALSE(shown.enabled[IDC_STEP1_AIR_DOWN]);
    step->OnCalibrate(CStep1Dlg::kPool, +1);
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_ADJUSTSENSORQ).empty());

    gateway.Answer(ZVM_POOL_GETSTATUSQ, testsupport::SampleStatus(1, 78, CStep1Dlg::kNotRead, 99));
    ASSERT_TRUE(TickUntil(*step, [&] { return shown.texts[IDC_STEP1_AIR_VALUE] == "78 F"; }));
    EXPECT_TRUE(shown.enabled[IDC_STEP1_AIR_UP]);
    EXPECT_TRUE(shown.enabled[IDC_STEP1_AIR_DOWN]);
    EXPECT_FALSE(shown.enabled[IDC_STEP1_POOL_UP]);
    EXPECT_FALSE(shown.enabled[IDC_STEP1_POOL_DOWN]);
    // Without the check, 255 minus 1 would be sent as a wanted value of 254, which no longer looks
    // like an unread sensor.
    step->OnCalibrate(CStep1Dlg::kPool, -1);
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_ADJUSTSENSORQ).empty());
    EXPECT_NE(shown.texts[IDC_STEP1_POOL_VALUE], "Wait...") << "no calibration waits";

    // An unread pool sensor does not block the air: buttons and checks go by sensor. The gateway
    // keeps answering 78, so the wait for 79 lasts to the end of the test.
    step->OnCalibrate(CStep1Dlg::kAir, +1);
    ASSERT_EQ(gateway.RequestsOf(ZVM_POOL_ADJUSTSENSORQ).size(), 1u);
    EXPECT_EQ(shown.texts[IDC_STEP1_AIR_VALUE], "Wait...") << "the calibration waits for 79 F";
}

// The view notes the timer's interval at the moment the e-mail dialog opens, where 0 means
// stopped. Afterwards the step has to start the timer again, or the readings would stay frozen.
// The dialog also gets the adapter's name from the system information.
TEST_F(GeneralSettings, EmailDialogStopsTheTimerAndPasswordDialogDoesNot) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    step->OnEmailSettings();
    EXPECT_EQ(shown.emailOpened, std::vector<std::string>{"Backyard Adapter"});
    EXPECT_EQ(shown.timerDuringEmail, 0u);
    EXPECT_EQ(shown.timer, CStep1Dlg::kTimerInterval);
    step->OnSetPassword();
    EXPECT_EQ(shown.passwordOpened, 1);
    EXPECT_EQ(shown.timer, CStep1Dlg::kTimerInterval);
}

class HomePageAdapter : public Step1Session {
protected:
    HomePageAdapter() : Step1Session(Sample()) {}
    // Static because the result is passed to the base constructor, which runs before this object's
    // own members exist.
    static SampleInstallation Sample() {
        SampleInstallation sample;
        sample.adapterType = 6;
        sample.homePage = 12;
        sample.controllerType = 13;  // its three bodies show every sensor
        return sample;
    }
};

TEST_F(HomePageAdapter, ListsTheGatewaysPagesAndHidesThePassword) {
    ASSERT_TRUE(Connect());
    RecordingStep1View shown;
    auto step = Open(shown);
    EXPECT_EQ(shown.homePages, (std::vector<CHomePage>{{10, "Pool Page"}, {11, "Weather"}, {12, "Gardens"}}));
    // The gateway holds page id 12, which is the third entry and so row 2. Mixing up id and row
    // would show here.
    EXPECT_EQ(shown.shown.homePage, 2);
    EXPECT_FALSE(shown.visible.at(IDC_STEP1_SET_PASSWORD));
    EXPECT_FALSE(shown.visible.at(IDC_STEP1_PRIORITY));
    EXPECT_FALSE(shown.visible.at(IDC_STEP1_PRIORITY_GROUP));
    EXPECT_FALSE(shown.visible.count(IDC_STEP1_SPA_LABEL));
    EXPECT_FALSE(shown.texts.count(IDC_STEP1_POOL_LABEL));

    // No page chosen: the gateway keeps the one it has, which the list may
    // simply not offer, rather than being given the first entry.
    shown.shown.homePage = -1;
    step->OnNext();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).empty());
    EXPECT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).size(), 1u);
}

// A gateway whose answers the step cannot use: the step ends the wizard at
// once, says whether the gateway left it unanswered or answered what it
// cannot read, and writes nothing, not even when asked to.
struct BrokenOpening {
    const char* name;
    uint16_t request;
    Bytes answer;
    bool answered;
};

void PrintTo(const BrokenOpening& c, std::ostream* os) { *os << c.name; }

class BrokenGateway : public Step1Session, public ::testing::WithParamInterface<BrokenOpening> {};

TEST_P(BrokenGateway, EndsTheStepWithoutWriting) {
    // The connection is made before the answer is spoiled, so connecting succeeds and the failure
    // falls into the step's own opening.
    ASSERT_TRUE(Connect());
    const BrokenOpening& c = GetParam();
    if (c.answered)
        gateway.Answer(c.request, c.answer);
    else
        gateway.On(c.request, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    RecordingStep1View shown;
    auto step = Open(shown);
    EXPECT_EQ(shown.ended, std::vector<int>{kStepCancel});
    EXPECT_EQ(shown.messages, std::vector<std::string>{c.answered ? kWizardUnreadable : kWizardNotAnswered});
    EXPECT_EQ(shown.timer, 0u);
    // The step object outlives its end in this test, so a late press can still reach it and has to
    // write nothing.
    step->OnNext();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_SETCLOCKQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_SETEXTCONFIGQ).empty());
}

// The three opening requests are each tried unanswered and with an answer that is too short.
// Int(2011) has four bytes where the time fields alone take sixteen, and the short system
// information stops after its first text.
INSTANTIATE_TEST_SUITE_P(
    Answers, BrokenGateway,
    ::testing::Values(BrokenOpening{"NoClock", ZVM_SYSCONFIG_GETCLOCKQ, {}, false},
                      BrokenOpening{"ClockWithoutTime", ZVM_SYSCONFIG_GETCLOCKQ, PayloadWriter().Int(2011), true},
                      BrokenOpening{"NoSystemInfo", ZVM_SYSCONFIG_GETSYSTEMINFOQ, {}, false},
                      BrokenOpening{"ShortSystemInfo", ZVM_SYSCONFIG_GETSYSTEMINFOQ,
                                    PayloadWriter().Int(1).Int(0).String("Backyard Adapter"), true},
                      BrokenOpening{"NoHomePage", ZVM_LAYOUT_GETHOMEPAGEQ, {}, false},
                      BrokenOpening{"EmptyHomePage", ZVM_LAYOUT_GETHOMEPAGEQ, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Offset 14 would be entry 26, one past the last entry 25, and the clock answer carries no
// daylight saving value.
class OddGateway : public Step1Session {
protected:
    OddGateway() : Step1Session(Sample()) {}
    static SampleInstallation Sample() {
        SampleInstallation sample;
        sample.clockHasDaylightSaving = false;
        sample.gmtOffset = 14;  // east of the list's last zone
        sample.adapterType = 7;
        sample.homePages = {{3, "Brenvik: Only"}};
        return sample;
    }
};

TEST_F(OddGateway, KeepsWhatTheControlsCannotShow) {
    ASSERT_TRUE(Connect());
    // A list that announces more pages than it carries gives what it carries.
    PayloadWriter pages;
    // The payload is the current page's id, the announced count, then id and name for each page.
    // With a million announced and one sent, the reader has to stop at the end of the data.
    pages.Int(3).Int(1000000).Int(3).String("Brenvik: Only");
    gateway.Answer(ZVM_LAYOUT_GETHOMEPAGEQ, pages);
    RecordingStep1View shown;
    auto step = Open(shown);
    ASSERT_TRUE(shown.ended.empty());
    EXPECT_FALSE(shown.enabled.at(IDC_STEP1_DST));
    EXPECT_EQ(shown.homePages, (std::vector<CHomePage>{{3, "Only"}}));
    // No entry fits, so nothing is selected.
    EXPECT_EQ(shown.shown.timeZone, -1);
    step->OnNext();
    SystemInfoWrite written;
    ASSERT_TRUE(TheSystemInfoWrite(written));
    // The offset read on opening goes back. Converting the empty selection like an entry would
    // send -1 minus 12, that is -13.
    EXPECT_EQ(written.offset, 14);
}

}  // namespace
