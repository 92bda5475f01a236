// The system and history lists: cell texts, colours, sorting, widths, and
// the column fitting and cell cutting they are drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sentinax/model/statuscode.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemlist.h"
#include "sentinax/record_edit.h"

namespace {

using Setup = std::function<void(CSystemRecord&)>;

// One list cell to check: setup edits a fresh record, and the text in the column of this kind is
// then compared in both lists.
struct TextCase {
    const char* what;
    int kind;
    Setup setup;
    const char* systemText;
    const char* historyText;  // null: same as the system list
};

// The column of a kind in either list.
int ColumnOf(const CSystemList& list, int kind) {
    // Both bases of CSystemList have a GetColumnCount, so the call names the one meant. The other
    // comes from CSystemColumns, the interface the mail reads.
    for (int column = 0; column < list.CSortListCtrl::GetColumnCount(); ++column) {
        if (list.GetKindOfColumn(column) == kind) return column;
    }
    // A kind the list does not show gives -1, and the cell text test then skips its check instead
    // of reading a wrong column.
    return -1;
}

// Bit 15 is 0x8000. With it set in equipmentFlags the pH, ORP, tank and water balance cells show
// readings, and the chlorine output cell stops showing its percentage.
constexpr uint32_t kChemistry = 1u << 15;

// A new record counts as never connected and has no chlorinator and no chemistry flag. A case must
// set those fields itself where the cell depends on them, or it gets a dash.
const TextCase kTextCases[] = {
    {"name", kColumnName, [](CSystemRecord& s) { s.name = "Hollis"; }, "Hollis", "1/2/2010"},
    {"serial", kColumnSerial, [](CSystemRecord& s) { s.adapterName = "Brenvik: 00-11-22"; }, "00-11-22", "1:05:09 PM"},
    {"model alone", kColumnModel, [](CSystemRecord& s) { s.modelName = "Corvanta 8"; }, "Corvanta 8", nullptr},
    {"model with chlorinator", kColumnModel,
     [](CSystemRecord& s) {
         // The chlorinator's model is appended after a slash. The case before leaves it unset and
         // shows the system's model alone.
         s.modelName = "Corvanta 8";
         s.chlorinatorModel = "Salix 40";
     },
     "Corvanta 8 / Salix 40", nullptr},
    {"temperature", kColumnAirTemp, [](CSystemRecord& s) { s.airTemperature = 71; }, "71 F", nullptr},
    {"temperature 0 is a reading", kColumnPoolTemp, [](CSystemRecord& s) { s.poolTemperature = 0; }, "0 F", nullptr},
    {"temperature in Celsius", kColumnSpaTemp,
     [](CSystemRecord& s) {
         // The flag changes the unit letter and not the number: 22 is stored and 22 is shown, with
         // no conversion.
         s.celsius = 1;
         s.spaTemperature = 22;
     },
     "22 C", nullptr},
    {"temperature 255 not read", kColumnSpaSetPoint, [](CSystemRecord& s) { s.spaSetPoint = 255; }, "-", nullptr},
    {"pump on", kColumnPoolPump, [](CSystemRecord& s) { s.poolPump = 3; }, "On", nullptr},
    {"pump off", kColumnSpaPump, [](CSystemRecord& s) { s.spaPump = 0; }, "Off", nullptr},
    {"pump not read", kColumnSpaPump, [](CSystemRecord& s) { s.spaPump = 255; }, "-", nullptr},
    {"heat mode", kColumnPoolHeatMode, [](CSystemRecord& s) { s.poolHeatModeText = "Solar Only"; }, "Solar Only",
     nullptr},
    {"remote enabled", kColumnSpaSideRemote, [](CSystemRecord& s) { s.spaSideRemote = 1; }, "Enabled", nullptr},
    {"remote disabled", kColumnSpaSideRemote, [](CSystemRecord& s) { s.spaSideRemote = 0; }, "Disabled", nullptr},
    {"remote on a model without", kColumnSpaSideRemote,
     [](CSystemRecord& s) {
         // The model name overrides the flag: the remote is set as enabled, yet the cell shows a
         // dash for this model.
         s.spaSideRemote = 1;
         s.modelName = "Orlenza 2";
     },
     "-", nullptr},
    {"lights", kColumnLights,
     [](CSystemRecord& s) {
         // The total decides whether there is anything to show. The next case sets lightsOn to 2
         // but no total, and gets a dash.
         s.lightsOn = 2;
         s.lightsTotal = 5;
     },
     "2 / 5", nullptr},
    {"no lights", kColumnLights, [](CSystemRecord& s) { s.lightsOn = 2; }, "-", nullptr},
    {"pump present before the first connection", kColumnPumpPresent, [](CSystemRecord& s) { s.equipmentFlags = 0x10; },
     "-", "Yes"},
    {"pump present", kColumnPumpPresent,
     [](CSystemRecord& s) {
         // The system list shows a dash until neverConnected is cleared, while the history answers
         // from the flags regardless. That is why the case before reads "-" in one list and "Yes"
         // in the other.
         s.neverConnected = 0;
         s.equipmentFlags = 0x800;
     },
     "Yes", nullptr},
    {"no pump", kColumnPumpPresent,
     [](CSystemRecord& s) {
         s.neverConnected = 0;
         // 0x10 and 0x800 each count as a pump, 0x1000 does not.
         s.equipmentFlags = 0x1000;
     },
     "No", nullptr},
    {"alarms before the first connection", kColumnAlarms, [](CSystemRecord&) {}, "-", "None"},
    {"alarms and warnings", kColumnAlarms,
     [](CSystemRecord& s) {
         // Alarms and warnings are added up, so one of each gives 2. With neverConnected left set,
         // the system list would show a dash, as in the case before.
         s.neverConnected = 0;
         s.alarms.emplace_back(kAlarmSystem, 1);
         s.warnings.emplace_back(kAlarmFreeze, 0);
     },
     "2", nullptr},
    {"salt", kColumnSalt,
     [](CSystemRecord& s) {
         s.chlorinatorPresent = 1;
         // One unit of the stored level is 50 on display: 64 * 50 = 3200.
         s.saltLevel = 64;
     },
     "3200", nullptr},
    {"no salt without chlorinator", kColumnSalt, [](CSystemRecord& s) { s.saltLevel = 64; }, "-", nullptr},
    {"chlorine output", kColumnPoolChlorine,
     [](CSystemRecord& s) {
         s.chlorinatorPresent = 1;
         s.poolChlorineOutput = 45;
     },
     "45%", nullptr},
    {"chlorine output under a chemistry controller", kColumnSpaChlorine,
     [](CSystemRecord& s) {
         // With the chemistry flag the cell shows MV even though a chlorinator is present and its
         // output is set to 45.
         s.chlorinatorPresent = 1;
         s.spaChlorineOutput = 45;
         s.equipmentFlags = kChemistry;
     },
     "MV", nullptr},
    {"pH", kColumnPh,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         // The pH is stored in hundredths, so 745 gives 7.45.
         s.phValue = 745;
     },
     "7.45", nullptr},
    {"pH without controller", kColumnPh, [](CSystemRecord& s) { s.phValue = 745; }, "-", nullptr},
    {"ORP", kColumnOrp,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         s.orpValue = 650;
     },
     "650", nullptr},
    {"tank level 1", kColumnAcidTank,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         // Tank levels run from 1 to 7 and show (level - 1) / 6: 1 gives 0%, 4 gives 3 / 6 = 50%
         // and 7 gives 100%. The levels 0 and 8 lie outside and show a dash.
         s.acidTankLevel = 1;
     },
     "0%", nullptr},
    {"tank level 4", kColumnChlorineTank,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         s.chlorineTankLevel = 4;
     },
     "50%", nullptr},
    {"tank level 7", kColumnAcidTank,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         s.acidTankLevel = 7;
     },
     "100%", nullptr},
    {"tank level 0", kColumnAcidTank, [](CSystemRecord& s) { s.equipmentFlags = kChemistry; }, "-", nullptr},
    {"tank level beyond full is no reading", kColumnAcidTank,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         s.acidTankLevel = 8;
     },
     "-", nullptr},
    {"water balance", kColumnWaterBalance,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         // Stored in hundredths like the pH, but signed: -25 gives -0.25.
         s.saturationIndex = -25;
     },
     "-0.25", nullptr},
    {"water balance out of range", kColumnWaterBalance,
     [](CSystemRecord& s) {
         s.equipmentFlags = kChemistry;
         // By the same rule 99 would read 0.99, but it counts as out of range and shows a dash.
         s.saturationIndex = 99;
     },
     "-", nullptr},
    {"status", kColumnStatus, [](CSystemRecord& s) { s.status = kStatusLoginRefused; }, "Login Refused", nullptr},
    {"status working", kColumnStatus, [](CSystemRecord& s) { s.status = kStatusWorking; }, "Working", nullptr},
    {"status not yet refreshed", kColumnStatus, [](CSystemRecord& s) { s.status = 0; }, "Not Yet Refreshed", nullptr},
};

TEST(SystemListTest, CellTextsOfBothLists) {
    // The second argument selects the history form, which starts with date and time instead of the
    // columns that identify a system.
    CSystemList systems(nullptr, false);
    CSystemList history(nullptr, true);
    for (const TextCase& c : kTextCases) {
        CSystem system;
        // Set before the case's own setup so that the history's date and time have known texts.
        // 1/2/2010 takes its month and day from the second and fourth arguments, and 13:05:09
        // becomes 1:05:09 PM.
        EditRecord(system, [&](CSystemRecord& record) { record.reportTime.Set(2010, 1, 6, 2, 13, 5, 9, 0); });
        EditRecord(system, c.setup);
        EXPECT_EQ(systems.GetCellText(&system, ColumnOf(systems, c.kind)), c.systemText) << c.what;
        // Name and serial are kinds 0 and 1, and the history has date and time in those two
        // places. Those cases therefore use the kind directly as the history's column, while the
        // others look theirs up.
        const int historyColumn = c.kind <= kColumnSerial ? c.kind : ColumnOf(history, c.kind);
        if (historyColumn >= 0) {
            EXPECT_EQ(history.GetCellText(&system, historyColumn), c.historyText ? c.historyText : c.systemText)
                << c.what;
        }
    }
    // A null system gives an empty text, also together with a column number past the end.
    EXPECT_EQ(systems.GetCellText(nullptr, 0), "");
    EXPECT_EQ(systems.GetCellText(nullptr, 99), "");
}

TEST(SystemListTest, HistoryTimeIsTwelveHour) {
    CSystemList history(nullptr, true);
    CSystem record;
    // The first entry spells out std::pair to fix the element type, and the bare braces after it
    // convert. Hours 0 and 12 are the edges: both read 12 and differ in AM and PM.
    for (auto [hour, text] : {std::pair{0, "12:30:00 AM"}, {11, "11:30:00 AM"}, {12, "12:30:00 PM"}}) {
        // C++17 does not let a lambda capture a structured binding by name, hence the copy into
        // at.
        EditRecord(record, [at = hour](CSystemRecord& fields) { fields.reportTime.Set(2010, 1, 6, 2, at, 30, 0, 0); });
        EXPECT_EQ(history.GetCellText(&record, 1), text);
    }
}

TEST(SystemListTest, ColumnsTitlesAndLongNames) {
    CSystemList systems(nullptr, false);
    CSystemList history(nullptr, true);
    // The history has date and time in place of the first five columns, so 27 becomes 24 and its
    // column n follows the rules of column n + 3. That is why GetRuleIndex(5) is 8 and the status
    // is at 23 instead of 26.
    ASSERT_EQ(systems.CSortListCtrl::GetColumnCount(), 27);
    ASSERT_EQ(history.CSortListCtrl::GetColumnCount(), 24);
    EXPECT_EQ(systems.GetColumnTitles()[1], "Protocol\nAdapter\nSerial #\n(Last 6 digits)");
    EXPECT_EQ(systems.GetColumnTitles()[26], "Status");
    EXPECT_EQ(history.GetColumnTitles()[0], "Date");
    EXPECT_EQ(history.GetColumnTitles()[1], "Time");
    EXPECT_EQ(history.GetColumnTitles()[2], "Air Temp");
    EXPECT_EQ(history.GetKindOfColumn(23), kColumnStatus);
    EXPECT_EQ(history.GetRuleIndex(5), 8);
    EXPECT_EQ(CSystemList::GetColumnName(kColumnModel), "Corvanta Model");
    EXPECT_EQ(CSystemList::GetColumnName(kColumnPumpPresent), "Vortana Pump Present?");
    // The lookup by kind has no name for the date, although the history's own title list has
    // "Date" at 0.
    EXPECT_EQ(CSystemList::GetColumnName(kColumnDate), "");
    // The mail reads the same names through the columns interface.
    const CSystemColumns& mail = systems;
    EXPECT_EQ(mail.GetColumnCount(), 27);
    EXPECT_EQ(mail.GetLongTitle(8), "Pool Actual Temperature");

    // The sortable columns are the five leading ones, 17 (alarms) and 26 (status). The columns 5,
    // 16, 18 and 25 are their direct neighbours, which catch a range moved by one.
    for (int column : {0, 1, 2, 3, 4, 17, 26}) EXPECT_TRUE(systems.IsSortableColumn(column)) << column;
    for (int column : {5, 16, 18, 25}) EXPECT_FALSE(systems.IsSortableColumn(column)) << column;
    EXPECT_FALSE(history.IsSortableColumn(0));
    EXPECT_FALSE(history.IsVerticalColumn(0));
    // 5 and 25 are the two ends of the run of columns with downward titles. 26 lies just past it,
    // and 4, just before it, is not centred.
    EXPECT_TRUE(systems.IsVerticalColumn(5) && systems.IsVerticalColumn(25) && systems.IsColumnCentered(25));
    EXPECT_FALSE(systems.IsVerticalColumn(26) || systems.IsColumnCentered(4));
}

// rule is the column in the system list, also for the history check, which finds its own column by
// subtracting 3.
struct ColorCase {
    const char* what;
    int rule;
    Setup setup;
    ColorRef back;
    ColorRef history;  // in the history list
};

constexpr ColorRef kFailed = Rgb(255, 100, 100);
constexpr ColorRef kPending = Rgb(255, 255, 200);

const ColorCase kColorCases[] = {
    {"pump running", kColumnPoolPump, [](CSystemRecord& s) { s.poolPump = 1; }, Rgb(100, 255, 100), Rgb(100, 255, 100)},
    {"pump not read", kColumnSpaPump, [](CSystemRecord& s) { s.spaPump = 255; }, kWhite, kWhite},
    {"heating 1", kColumnPoolHeatMode, [](CSystemRecord& s) { s.poolHeatStatus = 1; }, Rgb(200, 200, 255),
     Rgb(200, 200, 255)},
    {"heating 3", kColumnSpaHeatMode, [](CSystemRecord& s) { s.spaHeatStatus = 3; }, Rgb(255, 200, 255),
     Rgb(255, 200, 255)},
    {"not heating", kColumnSpaHeatMode, [](CSystemRecord& s) { s.spaHeatStatus = 0; }, Rgb(225, 225, 225),
     Rgb(225, 225, 225)},
    {"lights on", kColumnLights, [](CSystemRecord& s) { s.lightsOn = 1; }, Rgb(255, 255, 0), Rgb(255, 255, 0)},
    {"warnings", kColumnAlarms, [](CSystemRecord& s) { s.warnings.emplace_back(kAlarmFreeze, 0); }, Rgb(255, 225, 225),
     Rgb(255, 225, 225)},
    {"connected", kColumnStatus, [](CSystemRecord& s) { s.status = kStatusConnected; }, Rgb(200, 255, 200),
     Rgb(200, 255, 200)},
    {"working", kColumnStatus, [](CSystemRecord& s) { s.status = kStatusWorking; }, kPending, kPending},
    {"failed once", kColumnStatus, [](CSystemRecord& s) { s.status = kStatusCannotConnect; }, kPending, kFailed},
    {"failed three times", kColumnStatus,
     [](CSystemRecord& s) {
         // The system list keeps the pending colour after one failure and has turned to the failed
         // colour by the third, while the history shows the failed colour at once. A relay that is
         // not found skips this count and is failed in both.
         s.status = kStatusNoStatus;
         s.failureCount = 3;
     },
     kFailed, kFailed},
    {"relay not found", kColumnStatus, [](CSystemRecord& s) { s.status = kStatusRelayNotFound; }, kFailed, kFailed},
    {"name", kColumnName, [](CSystemRecord& s) { s.status = kStatusRelayNotFound; }, kWhite, kWhite},
};

TEST(SystemListTest, BackgroundColours) {
    CSystemList systems(nullptr, false);
    CSystemList history(nullptr, true);
    for (const ColorCase& c : kColorCases) {
        CSystem system;
        EditRecord(system, c.setup);
        EXPECT_EQ(systems.GetCellBackColor(&system, c.rule), c.back) << c.what;
        // The columns before the air temperature have no counterpart in the history. From there on
        // the offset holds: air temperature is column 5 in one list and 2 in the other.
        if (c.rule >= kColumnAirTemp) {
            EXPECT_EQ(history.GetCellBackColor(&system, c.rule - 3), c.history) << c.what;
        }
    }
    // Without a system the background is plain white, even in the status column.
    EXPECT_EQ(systems.GetCellBackColor(nullptr, kColumnStatus), kWhite);
}

TEST(SystemListTest, TextColourMarksPumpsOnAtSpeedOne) {
    CSystemList systems(nullptr, false);
    CSystem system;
    EditRecord(system, [&](CSystemRecord& record) {
        // Value 1 gets dark green text and 2 stays black, so the colour tells the speed and not
        // merely that a pump runs.
        record.poolPump = 1;
        record.spaPump = 2;
    });
    EXPECT_EQ(systems.GetCellTextColor(&system, kColumnPoolPump), Rgb(0, 100, 0));
    EXPECT_EQ(systems.GetCellTextColor(&system, kColumnSpaPump), kBlack);
    EXPECT_EQ(systems.GetCellTextColor(&system, kColumnName), kBlack);
}

// A list of four systems in a known, unsorted order. Two names tie when case is ignored and two
// statuses are equal, so a test can see whether ties keep their order.
class SortTest : public ::testing::Test {
protected:
    SortTest() : list(nullptr, false) {
        const char* names[] = {"beta", "Alpha", "gamma", "alpha"};
        const int statuses[] = {kStatusConnected, kStatusCannotConnect, kStatusWorking, kStatusConnected};
        for (int i = 0; i < 4; ++i) {
            EditRecord(systems[i], [&](CSystemRecord& record) {
                record.name = names[i];
                record.status = statuses[i];
            });
        }
        // The rows are pointers, not copies, so a test can still edit the systems afterwards.
        list.Fill({&systems[0], &systems[1], &systems[2], &systems[3]});
    }
    // Reads the names through the list's rows, so the result is the order left by the last Fill or
    // Sort.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int row = 0; row < list.GetRowCount(); ++row) names.push_back(list.GetRowData(row)->Snapshot().name);
        return names;
    }
    // Members are destroyed in reverse order, so the list goes first and its row pointers do not
    // outlive the systems.
    CSystem systems[4];
    CSystemList list;
};

TEST_F(SortTest, ByTextIgnoringCaseEitherWay) {
    // Descending by name still puts Alpha before alpha: equal texts keep the order of Fill, which
    // simply reversing the ascending result would turn round. As text, 10 alarms would come before
    // 2, so the alarm column has to compare the counts.
    struct {
        int column;
        bool descending;
        std::vector<std::string> order;
    } cases[] = {
        {kColumnName, false, {"Alpha", "alpha", "beta", "gamma"}},
        {kColumnName, true, {"gamma", "beta", "Alpha", "alpha"}},
        // "Cannot Connect" < "Connected OK" < "Working"; equal texts keep their order.
        {kColumnStatus, false, {"Alpha", "beta", "alpha", "gamma"}},
        // A column that cannot be sorted leaves the rows as they are.
        {kColumnAirTemp, false, {"beta", "Alpha", "gamma", "alpha"}},
        // Alarm counts by value ("None" is 0, "-" before it): 2 before 10.
        {kColumnAlarms, false, {"alpha", "gamma", "Alpha", "beta"}},
        {kColumnAlarms, true, {"beta", "Alpha", "gamma", "alpha"}},
    };
    // beta 10 alarms, Alpha 2, gamma none, alpha never connected.
    const size_t alarmCounts[] = {10, 2, 0};
    // The loop stops at three, so the fourth system, alpha, stays never connected and shows the
    // dash that sorts before "None".
    for (int i = 0; i < 3; ++i) {
        EditRecord(systems[i], [&](CSystemRecord& record) {
            record.neverConnected = 0;
            record.alarms.assign(alarmCounts[i], CSystemError(kAlarmSystem, 1));
        });
    }
    for (const auto& c : cases) {
        // Filled again for each case, because ties and the unsortable column are judged against
        // the starting order beta, Alpha, gamma, alpha and not against the previous result.
        list.Fill({&systems[0], &systems[1], &systems[2], &systems[3]});
        list.SetSortColumn(c.column);
        list.SetSortDescending(c.descending);
        list.Sort();
        EXPECT_EQ(Names(), c.order) << c.column << " " << c.descending;
    }
}

// Names that share a long beginning and differ only far into it, one of them
// the beginning itself: the order still follows the whole text.
TEST(SystemListSortTest, LongSharedBeginnings) {
    // The four longer names share 22 characters when case is ignored, so a comparison of a few
    // leading bytes cannot tell them apart. The names ending in A and a tie and must keep this
    // order in both directions.
    const char* names[] = {"Customer 12 Long Name B", "Customer 12 Long Name A", "Customer 12 Long Name Ab",
                           "customer 12 long name a", "Customer 12"};
    CSystem systems[5];
    std::vector<CSystem*> rows;
    for (int i = 0; i < 5; ++i) {
        EditRecord(systems[i], [&](CSystemRecord& record) { record.name = names[i]; });
        rows.push_back(&systems[i]);
    }
    CSystemList list(nullptr, false);
    // Set once, since the column survives the Fill calls in the loop. Those put the rows back in
    // their starting order before each sort.
    list.SetSortColumn(kColumnName);
    const struct {
        bool descending;
        std::vector<std::string> order;
    } cases[] = {
        {false,
         {"Customer 12", "Customer 12 Long Name A", "customer 12 long name a", "Customer 12 Long Name Ab",
          "Customer 12 Long Name B"}},
        {true,
         {"Customer 12 Long Name B", "Customer 12 Long Name Ab", "Customer 12 Long Name A", "customer 12 long name a",
          "Customer 12"}},
    };
    for (const auto& c : cases) {
        list.Fill(rows);
        list.SetSortDescending(c.descending);
        list.Sort();
        std::vector<std::string> order;
        for (int row = 0; row < list.GetRowCount(); ++row) order.push_back(list.GetRowData(row)->Snapshot().name);
        EXPECT_EQ(order, c.order) << c.descending;
    }
}

// Sorts the rows by name both ways and expects the order of a plain stable
// sort by CompareNoCase.
void ExpectTheOrderOfAStableSortByName(const std::vector<CSystem*>& rows, const std::string& what) {
    CSystemList list(nullptr, false);
    list.SetSortColumn(kColumnName);
    for (const bool descending : {false, true}) {
        std::vector<CSystem*> expected = rows;
        // Descending tests for the opposite sign instead of reversing the result, so equal names
        // keep the order of rows both ways. Reversing would turn "Alpha", "alpha" into "alpha",
        // "Alpha".
        std::stable_sort(expected.begin(), expected.end(), [&](const CSystem* a, const CSystem* b) {
            const int order = CompareNoCase(a->Snapshot().name, b->Snapshot().name);
            return descending ? order > 0 : order < 0;
        });
        list.Fill(rows);
        list.SetSortDescending(descending);
        list.Sort();
        std::vector<CSystem*> sorted;
        for (int row = 0; row < list.GetRowCount(); ++row) sorted.push_back(list.GetRowData(row));
        // Pointers are compared, not names, so two rows with the same name in swapped places fail
        // as well.
        EXPECT_EQ(sorted, expected) << what << (descending ? ", descending" : ", ascending");
    }
}

// Many names of every length, with equal names, long equal beginnings, upper
// and lower case and bytes above 0x7F: the sort gives the order of a plain
// stable sort by CompareNoCase, either way.
TEST(SystemListSortTest, ManyRowsFollowTheCaseInsensitiveOrder) {
    // A hex escape runs on as long as hex digits follow. Each one here is ended by a backslash or
    // the closing quote; a letter such as B right after it would be swallowed.
    const std::string letters = "aAbBzZ09 \x80\x8A\x9A\xC0\xE0\xFF";
    // Names of one group share their first dozen letters but for case.
    const char* const groups[] = {"", "Lakeside Pools ", "LAKESIDE POOLS \xC9", "lakeside pools \xE9"};
    std::vector<std::unique_ptr<CSystem>> systems;
    std::vector<CSystem*> rows;
    // A fixed seed gives the same 600 names on each run, so a failure can be repeated.
    uint32_t seed = 7;
    // A linear congruential generator. The arithmetic wraps modulo 2^32, which is defined for
    // unsigned types, and the shift drops the low 8 bits, which repeat in short cycles. The result
    // lies from 0 to limit - 1, so limit must not be 0.
    const auto next = [&seed](size_t limit) { return ((seed = seed * 1103515245u + 12345u) >> 8) % limit; };
    for (int i = 0; i < 600; ++i) {
        auto system = std::make_unique<CSystem>();
        EditRecord(*system, [&](CSystemRecord& record) {
            record.name = std::string("Customer ") + groups[next(std::size(groups))];
            // Adds 0 to 13 letters. The length is drawn once, before the loop, and a length of 0
            // leaves the bare beginning, which is one way equal names arise.
            for (size_t length = next(14); length > 0; --length) record.name += letters[next(letters.size())];
        });
        // The address is taken before the move empties system. The object itself stays where it is
        // on the heap, so the pointer remains valid while the vector grows.
        rows.push_back(system.get());
        systems.push_back(std::move(system));
    }
    ExpectTheOrderOfAStableSortByName(rows, "600 names");
}

// Long runs of names alike in their first bytes, each run longer than a few
// rows: equal names, names alike but for case, names that differ only by zero
// bytes at their end, and names alike for far more than eight bytes (past the
// rounds of ties ordered by their bytes, after which the rest is compared). Each run
// follows the order of a plain stable sort by CompareNoCase, either way.
TEST(SystemListSortTest, LongRunsOfAlikeNamesFollowTheCaseInsensitiveOrder) {
    // Cycles through the names until there are 80 rows, so equal names start out spread apart.
    // Three names, for example, appear 27, 27 and 26 times.
    const auto repeated = [](std::vector<std::string> names) {
        std::vector<std::string> rows;
        for (int i = 0; i < 80; ++i) rows.push_back(names[static_cast<size_t>(i) % names.size()]);
        return rows;
    };
    // Built by count, since a plain literal converted to std::string ends at its first zero byte.
    // "x" + zero is one byte longer than "x", a difference that a comparison stopping at zero
    // bytes would miss.
    const std::string zero(1, '\0');
    // 37 characters, shared by five of the seven names below when case is ignored. Its first 20
    // end in the S of "Spas", so the name cut there and continued with "z" sorts after those five,
    // because z follows p.
    const std::string beginning = "Lakeside Pools and Spas of the North ";
    const struct {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"all empty", repeated({""})},
        {"all equal but for case", repeated({"Same Name", "same name", "SAME NAME"})},
        {"zero bytes at the end", repeated({"x" + zero, "x", "x" + zero + zero, "x" + zero + zero + zero + zero})},
        {"zero bytes within the first eight", repeated({"x" + zero + "a", "x", "x" + zero, "x" + zero + zero + "b"})},
        {"alike for thirty bytes", repeated({beginning + "B", beginning + "a", "Mountain View", beginning,
                                             beginning + "A", beginning + "b" + zero, beginning.substr(0, 20) + "z"})},
        {"alike for twenty thousand bytes", repeated({std::string(20000, 'k') + "b", std::string(20000, 'K') + "A",
                                                      std::string(20000, 'k'), std::string(19999, 'k') + "z"})},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CSystem>> systems;
        std::vector<CSystem*> rows;
        for (const std::string& name : c.names) {
            systems.push_back(std::make_unique<CSystem>());
            EditRecord(*systems.back(), [&](CSystemRecord& record) { record.name = name; });
            rows.push_back(systems.back().get());
        }
        ExpectTheOrderOfAStableSortByName(rows, c.what);
    }
}

TEST_F(SortTest, SelectionTravelsWithItsRow) {
    // After the sort the rows are Alpha, alpha, beta, gamma, so the selection and the focus must
    // both have moved from row 0 to row 2.
    list.SetSelected(0, true);  // beta
    list.SetFocused(0);
    list.SetSortColumn(kColumnName);
    list.SetSortDescending(false);
    list.Sort();
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2});
    EXPECT_EQ(list.GetNextSelected(0), 2);
    // The search does not wrap round: starting at 3 it misses the selected row 2. A start past the
    // four rows, such as 9, also gives -1.
    EXPECT_EQ(list.GetNextSelected(3), -1);
    EXPECT_EQ(list.GetNextSelected(9), -1);
    // Row 1 is now selected too, but the focus travelled with beta to row 2 and takes precedence.
    // Once the focus is cleared, the search from 0 finds row 1.
    list.SetSelected(1, true);
    EXPECT_EQ(list.GetNextSelected(0), 2) << "the focused selected row comes first";
    list.ClearFocus();
    EXPECT_EQ(list.GetNextSelected(0), 1);
}

TEST(SystemListTest, DefaultWidthsFollowTheWindow) {
    CSystemList list(nullptr, false);
    // No window yet: the wide set.
    EXPECT_EQ(list.GetColumnWidths()[0], 95);
    EXPECT_EQ(list.GetColumnWidths()[2], 110);
    EXPECT_EQ(list.GetColumnWidths()[26], 50);
    // A window of 1280 takes the narrower set: column 0 falls from 95 to 90.
    list.SetWindowWidth(1280);
    list.SetDefaultWidths();
    EXPECT_EQ(list.GetColumnWidths()[0], 90);
    EXPECT_EQ(list.GetColumnWidths()[22], 25);
    EXPECT_EQ(list.GetColumnWidths()[23], 26);
    EXPECT_EQ(list.GetColumnWidths()[21], 28);
    list.SetWindowWidth(1281);
    list.SetDefaultWidths();
    EXPECT_EQ(list.GetColumnWidths()[3], 90);
    CSystemList history(nullptr, true);
    EXPECT_EQ(history.GetColumnWidths()[0], 75);
    EXPECT_EQ(history.GetColumnWidths()[1], 75);
}

// Every character 6 pixels wide, a title's line 40 high.
CListFontMeasure SixPixelFont() {
    // One measure serves cells and titles alike. The fourth member of CListFontMeasure, the
    // unrounded width, is left out here, so no text is ruled out by an estimate.
    const auto measure = [](const std::string& text) { return 6 * static_cast<int>(text.size()); };
    return {measure, measure, 40};
}

TEST(SystemListTest, DefaultWidthsShowEveryTitleAndValueWhole) {
    CSystemList list(nullptr, false);
    CSystem longName;
    // 60 characters need 360 pixels, which is past the cap, so the name column must stop at
    // kMaxReadableWidth and this name is cut.
    EditRecord(longName, [&](CSystemRecord& record) { record.name = std::string(60, 'W'); });
    CSystem hollis;
    EditRecord(hollis, [&](CSystemRecord& record) {
        record.name = "Hollis Residence";
        record.status = kStatusSystemMismatch;
    });
    list.Fill({&longName, &hollis});
    list.SetWindowWidth(800);
    // The font measure has to be in place before SetDefaultWidths. Without one the widths are the
    // fixed defaults, as in the test before.
    list.SetFontMeasure(SixPixelFont());
    list.SetDefaultWidths();
    const std::vector<int>& widths = list.GetColumnWidths();
    ASSERT_EQ(list.GetReadableWidths().size(), widths.size());
    // A value no wider than its column's cap is never cut.
    for (int column = 0; column < list.CSortListCtrl::GetColumnCount(); ++column) {
        for (const CSystem* system : {&longName, &hollis}) {
            const std::string text = list.GetCellText(system, column);
            // A text is shown whole when it is narrower than its column less the margin, so the
            // column needs one pixel more than text and margin together. Hence the strict
            // comparison here and the + 1 in the widths expected below.
            if (6 * static_cast<int>(text.size()) + CSortListCtrl::kCellMargin < CSystemList::kMaxReadableWidth) {
                EXPECT_EQ(FitCellText(text, widths[static_cast<size_t>(column)], SixPixelFont().cellText), text)
                    << "column " << column;
            }
        }
    }
    EXPECT_EQ(widths[kColumnName], CSystemList::kMaxReadableWidth);
    // "Discovery System Mismatch": 25 characters, and a pixel past the margin.
    EXPECT_EQ(widths[kColumnStatus], 25 * 6 + CSortListCtrl::kCellMargin + 1);
    // Titles across: the widest line, "(Last 6 digits)", between the margins.
    EXPECT_EQ(widths[kColumnSerial], 15 * 6 + 2 * CSortListCtrl::kTitleMargin);
    // Titles downwards: a line's height between the margins, unless the usual value,
    // "Disabled", needs more.
    EXPECT_EQ(widths[kColumnPoolPump], 40 + 2 * CSortListCtrl::kTitleMargin);
    EXPECT_EQ(widths[kColumnSpaSideRemote], 8 * 6 + CSortListCtrl::kCellMargin + 1);
    // What the titles alone need: the header keeps them whole before the usual values.
    EXPECT_EQ(list.GetTitleWidths()[kColumnSerial], 15 * 6 + 2 * CSortListCtrl::kTitleMargin);
    // The usual value "Disabled" does not count here, so this is less than the column's full width
    // above.
    EXPECT_EQ(list.GetTitleWidths()[kColumnSpaSideRemote], 40 + 2 * CSortListCtrl::kTitleMargin);
    // Never below the window's default.
    EXPECT_EQ(widths[kColumnPoolHeatMode], 65);
}

// A list of many systems shows the same texts again and again: each text is
// measured once in each font, however often the widths are measured, and
// the widths are those of the texts.
TEST(SystemListTest, MeasuresEachTextOnceInEachFont) {
    // Each map counts how often a text was measured. Both are declared before list, whose
    // measuring functions refer to them, and so are destroyed after it.
    std::map<std::string, int> cellsMeasured, titlesMeasured;
    const auto counting = [](std::map<std::string, int>& measured) {
        return [&measured](const std::string& text) {
            ++measured[text];
            return 6 * static_cast<int>(text.size());
        };
    };
    std::vector<std::unique_ptr<CSystem>> systems;
    std::vector<CSystem*> rows;
    for (int i = 0; i < 40; ++i) {
        systems.push_back(std::make_unique<CSystem>());
        EditRecord(*systems.back(), [&](CSystemRecord& record) {
            // Four different names and two statuses over 40 rows, so a list that did not remember
            // its measurements would measure the same texts many times.
            record.name = i % 4 == 0 ? "Hollis Residence" : "Customer " + std::to_string(i % 3);
            record.status = i % 2 ? kStatusSystemMismatch : kStatusConnected;
        });
        rows.push_back(systems.back().get());
    }
    CSystemList list(nullptr, false);
    list.SetFontMeasure({counting(cellsMeasured), counting(titlesMeasured), 40});
    list.Fill(rows);
    list.SetDefaultWidths();
    // Row 5 is odd and so had the mismatch text. Its new text is already known from the even rows,
    // so measuring the row again must not raise a count.
    EditRecord(*systems[5], [&](CSystemRecord& record) { record.status = kStatusConnected; });
    list.MeasureRow(5);
    list.SetDefaultWidths();
    // The loop runs over pointers, since a braced list of the maps themselves would copy them.
    for (const auto* measured : {&cellsMeasured, &titlesMeasured})
        for (const auto& [text, times] : *measured) EXPECT_EQ(times, 1) << "\"" << text << "\"";
    // The loop above would also pass on empty maps, so these two lines show that texts really were
    // measured.
    EXPECT_EQ(cellsMeasured.count("Hollis Residence"), 1u);
    EXPECT_EQ(titlesMeasured.count("(Last 6 digits)"), 1u);
    // The other odd rows still have the mismatch text, so the column stays 25 characters wide
    // after row 5 has lost it.
    EXPECT_EQ(list.GetColumnWidths()[kColumnStatus], 25 * 6 + CSortListCtrl::kCellMargin + 1);
    EXPECT_EQ(list.GetReadableWidths()[kColumnName], 16 * 6 + CSortListCtrl::kCellMargin + 1);
}

// A proportional font before its widths are rounded: "W" 11 pixels, "i" 2, a
// digit 6, "x" 5.25, anything else 5; the pair "AV" stands 4 pixels further
// apart than its two letters.
double ProportionalUnrounded(const std::string& text) {
    double width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The widths are summed before rounding because the fractions add up: sixteen "x" are 16 *
        // 5.25 = 84 pixels, but 16 * 5 = 80 if each is rounded first.
        width += c == 'W' ? 11 : c == 'i' ? 2 : c == 'x' ? 5.25 : c >= '0' && c <= '9' ? 6 : 5;
        // "AV" is spread and "VA" is not, so "AVA" is 3 * 5 + 4 = 19 pixels.
        if (i > 0 && text[i - 1] == 'A' && c == 'V') width += 4;
    }
    return width;
}

// Rounded to the nearest pixel, halves up, as a font's measure rounds.
int ProportionalText(const std::string& text) {
    // Adding 0.5 and taking the floor sends 5.25 to 5 and 10.5, the width of "xx", to 11.
    return static_cast<int>(std::floor(ProportionalUnrounded(text) + 0.5));
}

// A column measures only the values that could be its widest, yet comes out
// as wide as measuring every value makes it: also where a value shorter in
// characters is the wider (by its glyphs, by a spread pair or by the
// fractions its glyphs' widths lose when rounded one by one), or the longest
// are cut at the cap.
TEST(SystemListTest, MeasuresOnlyValuesThatCouldBeWidest) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    // 300 names of 45 * 2 = 90 pixels: long in characters but thin, so the longest name need not
    // be the widest.
    const std::vector<std::string> manyLong(300, std::string(45, 'i'));
    std::vector<std::string> wideAmongLong = manyLong;
    wideAmongLong.push_back("WWWWWWWWWWWWWWWWWWW");
    std::vector<std::string> pastTheCap = manyLong;
    // 50 * 11 = 550 pixels, past the cap, where the exact width no longer matters.
    pastTheCap.push_back(std::string(50, 'W'));
    std::vector<std::string> serials;
    // 100000 to 100299: each has six digits and is 36 pixels wide, so neither length nor width
    // singles one out.
    for (int i = 0; i < 300; ++i) serials.push_back(std::to_string(100000 + i));
    // Names wider than the column's title, "Customer Name".
    std::vector<std::string> spreadAmongLong(300, "ABCDEFGHIJKLMNOP");
    // Fifteen letters with seven spread pairs make 15 * 5 + 7 * 4 = 103 pixels, against 16 * 5 =
    // 80 for the longer names.
    spreadAmongLong.push_back("AVAVAVAVAVAVAVA");
    std::vector<std::string> fractionsAmongLong(300, std::string(41, 'i'));
    // 84 pixels against 82 for forty-one "i". Rounded glyph by glyph it would seem to be 80 and be
    // passed over wrongly.
    fractionsAmongLong.push_back(std::string(16, 'x'));
    const Case cases[] = {
        {"a shorter name is wider", {"iiiiiiiiiiii", "WWW", "ab"}},
        {"the longest is widest", {"Wi", "Hollis Residence", "-"}},
        {"a wide name among many long thin ones", wideAmongLong},
        {"a name past the cap", pastTheCap},
        {"a shorter name wider by a spread pair", spreadAmongLong},
        {"a shorter name wider by its glyphs' fractions", fractionsAmongLong},
        {"names of one length", serials},
        {"no systems", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CSystem>> systems;
        std::vector<CSystem*> rows;
        for (size_t i = 0; i < c.names.size(); ++i) {
            systems.push_back(std::make_unique<CSystem>());
            EditRecord(*systems.back(), [&](CSystemRecord& record) {
                record.name = c.names[i];
                // i % 90 and i / 90 give each row its own serial of the same length: row 0 ends in
                // 10_10 and row 299 in 39_13. Even where the names repeat, these distinct texts
                // keep the full count of measurements high.
                record.adapterName = "Brenvik: 00_" + std::to_string(10 + i % 90) + "_" + std::to_string(10 + i / 90);
                record.status = i % 2 ? kStatusSystemMismatch : kStatusConnected;
            });
            rows.push_back(systems.back().get());
        }
        const auto cellsOf = [](int& measured) {
            return [&measured](const std::string& text) {
                ++measured;
                return ProportionalText(text);
            };
        };
        const auto title = [](const std::string& text) { return ProportionalText(text); };
        int everyMeasured = 0, boundMeasured = 0;
        CSystemList every(nullptr, false), bound(nullptr, false);
        // every gets no unrounded measure and serves as the reference. bound gets one, which lets
        // it rule out texts that cannot be the widest, and both must reach the same widths.
        every.SetFontMeasure({cellsOf(everyMeasured), title, 40});
        bound.SetFontMeasure({cellsOf(boundMeasured), title, 40, ProportionalUnrounded});
        // Filling is enough: with a font measure set, the readable and title widths can be read
        // without a call to SetDefaultWidths.
        every.Fill(rows);
        bound.Fill(rows);
        EXPECT_EQ(bound.GetReadableWidths(), every.GetReadableWidths()) << c.what;
        EXPECT_EQ(bound.GetTitleWidths(), every.GetTitleWidths()) << c.what;
        // A saving is demanded of the large lists alone, where bound must need less than a fifth
        // of the measurements. With a few names there is little to leave out.
        if (c.names.size() >= 300) {
            EXPECT_LT(boundMeasured * 5, everyMeasured) << c.what;
        }
    }
}

TEST(SortListTest, StoredWidthsBeyondReasonBecomeDefault) {
    CSortListCtrl list;
    list.SetColumns({"a", "b", "c"});
    // 500 is still kept as stored, while 501 and -600 both come back as 50.
    list.SetColumnWidth(0, 501);
    list.SetColumnWidth(1, -600);
    list.SetColumnWidth(2, 500);
    list.SetColumnWidth(3, 70);  // no such column
    list.ApplyColumns();
    EXPECT_EQ(list.GetColumnWidths(), (std::vector<int>{50, 50, 500}));
}

TEST(SortListTest, FittingColumnsToTheHeader) {
    struct {
        const char* what;
        std::vector<int> widths;
        // Four pixels of the header are not shared out: 204 leaves 200 for the columns and 154
        // leaves 150. At 104 the widths are left alone, and at 105 they are fitted to 101.
        int header;
        // Shrinking stops at 12 pixels and spares the first column, so the result can still be
        // wider than the header: 300 + 12 + 12 = 324 where 200 are available.
        std::vector<int> fitted;
        bool changed;
        // The width each column's texts need. Columns wider than that give up the surplus first,
        // from the right: 60, 50, 50 with floors 60, 30, 45 must lose 10, so the last gives 5 and
        // the middle one 5. Left empty, the rightmost column simply gives way first.
        std::vector<int> floors = {};
        // The width each title needs, a second limit below the floors. With 220 to share, the
        // columns of 80 and 60 must lose 50. They become 40 and 50 rather than 45 and 45, because
        // the second of them has a title 50 wide.
        std::vector<int> titles = {};
    } cases[] = {
        {"room to spare goes to the last", {50, 50, 50}, 204, {50, 50, 100}, true},
        {"exact fit", {50, 50, 100}, 204, {50, 50, 100}, false},
        {"without floors the rightmost give first", {60, 50, 50}, 154, {60, 50, 40}, true},
        {"header of 104 is not fitted", {200, 200}, 104, {200, 200}, false},
        {"header of 105 is", {50, 20}, 105, {50, 51}, true},
        {"wider than their texts give back first, from the right", {60, 50, 50}, 154, {60, 45, 45}, true, {60, 30, 45}},
        {"then the widest between the first and the last are cut level",
         {90, 80, 40, 40},
         164,
         {90, 15, 15, 40},
         true,
         {90, 40, 40, 40}},
        {"cut level to the pixel", {40, 91, 60, 20, 40}, 194, {40, 46, 45, 20, 39}, true, {40, 91, 60, 20, 39}},
        {"values are cut to their titles before a title is cut",
         {90, 80, 60, 40},
         224,
         {90, 40, 50, 40},
         true,
         {90, 80, 60, 40},
         {90, 30, 50, 40}},
        {"titles are cut level only where the header is too narrow for them",
         {90, 80, 60, 40},
         164,
         {90, 15, 15, 40},
         true,
         {90, 80, 60, 40},
         {90, 30, 50, 40}},
        {"a column already narrower than its title stays so",
         {90, 20, 80, 40},
         204,
         {90, 20, 50, 40},
         true,
         {90, 20, 80, 40},
         {90, 30, 50, 40}},
        {"none below 12", {30, 30, 30, 100}, 140, {30, 12, 12, 82}, true, {30, 30, 30, 100}},
        {"the last grows to its floor first", {60, 60, 20}, 204, {60, 60, 80}, true, {60, 60, 50}},
        {"the last keeps its floor while others are cut", {100, 100, 20}, 204, {100, 50, 50}, true, {100, 100, 50}},
        {"the first is never shrunk: what the others cannot give is scrolled to",
         {300, 50, 50},
         204,
         {300, 12, 12},
         true},
        {"nor below its floor", {300, 50, 50}, 204, {300, 12, 12}, true, {40, 40, 40}},
        {"a single column only grows", {300}, 204, {300}, false},
        {"room to spare still goes to the last", {50, 50, 50}, 204, {50, 50, 100}, true, {50, 50, 50}},
    };
    for (auto& c : cases) {
        std::vector<int> widths = c.widths;
        // The vector is changed in place, hence the copy above. The return value says whether a
        // width changed, so an exact fit gives false.
        EXPECT_EQ(FitColumnWidths(widths, c.header, c.floors, c.titles), c.changed) << c.what;
        // A level cut can leave an odd pixel, which goes to the left column: 91 and 60 must lose
        // 60 between them, and the remaining 91 become 46 and 45.
        EXPECT_EQ(widths, c.fitted) << c.what;
    }
}

TEST(SortListTest, CellTextIsCutWithEllipsis) {
    // Every character 6 pixels wide.
    const auto measure = [](const std::string& text) { return static_cast<int>(text.size()) * 6; };
    // The column first loses 4 pixels of margin, and the text must be narrower than what is left
    // to be shown whole. At width 2 that leaves -2, which the empty text's 0 is not below, so the
    // dots appear alone.
    struct {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"Hollis", 41, "Hollis"},  // 36 < 37
        {"Hollis", 40, "Hol..."},  // 36 >= 36: cut until 18 + 18 fits in 36
        {"Hollis", 10, "H..."},    // one character is never cut
        {"", 2, "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(FitCellText(c.text, c.width, measure), c.shown) << c.text << " " << c.width;
}

TEST(SortListTest, SelectedBackgroundIsDarker) {
    // Each channel drops by 25: 120 gives 95 and 255 gives 230, while 20 stops at 0.
    EXPECT_EQ(SelectedBackColor(Rgb(20, 120, 255)), Rgb(0, 95, 230));
    // 25 lands exactly on 0 and 24 would fall below it, where an unsigned channel must not wrap
    // round to a bright value.
    EXPECT_EQ(SelectedBackColor(Rgb(25, 25, 24)), Rgb(0, 0, 0));
}

TEST(SortListTest, CaseInsensitiveOrder) {
    EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
    // A text that is the beginning of the other one comes first, whatever the case of its letters.
    EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_EQ(CompareNoCase("\xC9t\xE9", "\xE9T\xC9"), 0);  // accented capitals
}

// The sort compares folded keys byte by byte: the same order as CompareNoCase,
// bytes above 0x7F included.
TEST(SortListTest, FoldedTextsCompareAsCompareNoCase) {
    const std::string texts[] = {"", "a", "B", "ab", "ABC", "\xC9t\xE9", "\xE9T", "z", "\x8A", "\x9F", "~", "5.2"};
    // std::string::compare promises a sign but no particular size, so both results are reduced to
    // -1, 0 or 1 before they are compared.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            EXPECT_EQ(sign(FoldCase(a).compare(FoldCase(b))), sign(CompareNoCase(a, b))) << a << " / " << b;
}

// Receives the list's calls in place of a window and records them, so a test can look at them
// afterwards.
class RecordingListView : public CSortListView {
public:
    void OnListChanged() override { ++changes; }
    void ScrollToRow(int row) override { scrolled = row; }
    void ShowSystemErrors(CSystem& system) override { errorsOf = &system; }
    int changes = 0;
    int scrolled = -1;
    // Points to a record the test owns. Null means that no errors have been asked for since the
    // last reset.
    CSystem* errorsOf = nullptr;
};

TEST(SystemListTest, RightClickOnAlarmsShowsThatRowsErrors) {
    CSystem record;
    CSystemList history(nullptr, true);
    RecordingListView view;
    history.SetView(&view);
    history.Fill({&record});
    history.OnRightClick(0, 14, 5, 5);  // history column 14 is the alarms column
    EXPECT_EQ(view.errorsOf, &record);
    // Cleared so that one check covers both clicks below: column 3 is not the alarms column, and
    // row 1 does not exist in a list of one row.
    view.errorsOf = nullptr;
    history.OnRightClick(0, 3, 5, 5);
    history.OnRightClick(1, 14, 5, 5);  // no such row
    EXPECT_EQ(view.errorsOf, nullptr);
    // view is declared after history and so is destroyed before it. Detaching it keeps the list
    // from holding a pointer to a view that is gone.
    history.SetView(nullptr);
}

}  // namespace
