/*
 * Tests the pool model against a scripted gateway link. A test puts answers into the link, builds
 * a model, whose constructor performs the load, and then checks both the model's values and the
 * requests the link recorded. Answers must therefore be scripted before the model is made. Status
 * messages and damaged tables are handed straight to the model's read methods, while commands are
 * checked through what was sent or asked. Program variant and gateway version decide which fields,
 * tables and texts are expected, so many tests run over tables of cases.
 */
#include "core/basinsetup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "core/pool_fixtures.h"
#include "core/zvoblist.h"
#include "platform/report.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The constants below sit on the borders the model cares about: 3.377 is still without the freeze
// byte and 3.378 has it, 4.0 brings pump bytes and table 10, 4.519 brings table 11, and 5.1 is
// used for the chemistry values of the monitor.
struct Version {
    uint16_t major, minor;
};
constexpr Version kV3{3, 377};
constexpr Version kV3Freeze{3, 378};
constexpr Version kV4{4, 0};
constexpr Version kV4Table11{4, 519};
constexpr Version kV5{5, 1};

// Owns the link and builds models on it. Load scripts a complete set of answers first; Make builds
// on whatever the test has scripted, which is how missing, short or damaged answers are tested.
class PoolModelTest : public ::testing::Test {
protected:
    // Scripts a whole load for that program and gateway version, then builds the model.
    std::unique_ptr<CBasinSetup> Load(ZVVariant variant, Version version, const ConfigFixture& config = {},
                                      ExtFixture ext = {}) {
        // The configuration answer has a different layout from version 4 on, so the fixture has to
        // build the one that the model will expect for this version.
        const bool v4 = version.major >= 4;
        link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(config, variant, v4));
        // A test that gives its own tables keeps them. Otherwise the count follows the version:
        // 3.377 gets 9, 4.0 gets 10, and 4.519 and 5.1 get 11, except that the monitor gets 12
        // from version 4 on. With the wrong count the model would run out of data or leave tables
        // unread.
        if (ext.tables.empty()) {
            int tables = v4 ? 10 : 9;
            if (variant == ZVVariant::Monitor && v4)
                tables = 12;
            else if (version.major > 4 || (version.major == 4 && version.minor >= 519))
                tables = 11;
            ext.tables = DistinctTables(tables);
        }
        // The tablet asks for nothing beyond the configuration, so it needs no extended answers.
        if (variant != ZVVariant::Tablet) ScriptExtended(link, ext);
        return Make(variant, version);
    }

    std::unique_ptr<CBasinSetup> Make(ZVVariant variant, Version version) {
        // The 0 is the controller index. It comes back as the first number in most of the requests
        // checked below and is not the controller id, which is 7 in the fixture.
        return std::make_unique<CBasinSetup>(link, variant, 0, version.major, version.minor);
    }

    // As a member of the fixture it outlives the models, which are locals of the tests and go on
    // sending through it after their load.
    FakeLink link;
};

// Long form ----------------------------------------------------------------

TEST_F(PoolModelTest, LongFormFromVersion4ReadsEveryField) {
    // The values expected here come from the default fixtures, and many tests below rely on the
    // same four circuits: index 0 is the spa, 1 the pool, 2 is "Aux 1" with id 502, and 3 is
    // "Garden" with id 503.
    auto pool = Load(ZVVariant::Config, kV4);
    ASSERT_TRUE(pool->IsLoaded());
    EXPECT_TRUE(pool->IsReady());
    EXPECT_EQ(pool->GetControllerId(), 7);
    EXPECT_EQ(pool->GetControllerName(), "Backyard");
    EXPECT_EQ(pool->GetEquipmentFlags(), 0x2u);
    EXPECT_EQ(pool->GetBody(0)->setPointMin, 40);
    EXPECT_EQ(pool->GetBody(0)->setPointMax, 104);
    EXPECT_EQ(pool->GetBody(1)->setPointMin, 50);
    EXPECT_EQ(pool->GetBody(1)->setPointMax, 102);
    EXPECT_EQ(pool->GetSecondText(), "second");
    EXPECT_EQ(pool->GetTrailingValue(), 42);
    EXPECT_EQ(pool->GetPumpCircuit(0), 6);
    EXPECT_EQ(pool->GetPumpCircuit(7), 255);
    // The extended answer decides type and expansion.
    EXPECT_EQ(pool->GetControllerType(), 2);
    EXPECT_EQ(pool->GetExpansionByte(), 0x40);

    ASSERT_EQ(pool->GetCircuitCount(), 4);
    const CPoolCircuit* aux = pool->GetCircuit(2);
    EXPECT_EQ(aux->GetCircuitId(), 502);
    EXPECT_EQ(aux->GetInterface(), 4);
    EXPECT_EQ(aux->GetFlags(), 2);
    EXPECT_EQ(aux->GetColorSet(), 3);
    EXPECT_EQ(aux->GetColorPosition(), 5);
    EXPECT_EQ(aux->GetColorStagger(), 7);
    EXPECT_EQ(aux->GetDeviceId(), 2);
    EXPECT_EQ(aux->GetRunTime(), 60);
    // A state of -1 means that no status has arrived for the circuit yet. The status tests use it
    // to tell untouched circuits from those that were switched off.
    EXPECT_EQ(aux->GetState(), -1);
    EXPECT_EQ(aux->GetRecordIndex(), 2);
    EXPECT_EQ(pool->GetCircuit(3)->GetColorSet(), 9);
    EXPECT_EQ(pool->GetCircuit(3)->GetColorPosition(), 14);

    ASSERT_EQ(pool->GetColorCount(), 2);
    EXPECT_EQ(pool->GetColor(1)->name, "Red");
    // Red sits in the lowest byte of the colour value, so pure red is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(pool->GetColor(1)->color, 0x0000FFu);
    EXPECT_EQ(pool->GetColor(2), nullptr);

    // Names come from the built-in list, then the custom list.
    EXPECT_EQ(pool->GetCircuit(0)->GetName(), "Spa");
    // Four built-in names come first in the numbering, so the custom names start at index 4.
    // "Garden" is the first custom name and "Waterfall", at index 5, the second.
    EXPECT_EQ(pool->GetCircuit(3)->GetName(), "Garden");

    // The order matters: the count of built-in names has to be known before the names can be asked
    // for, and the extended configuration comes last.
    EXPECT_THAT(link.AskedIds(),
                ElementsAre(ZVM_POOL_GETCONFIGQ, ZVM_POOL_GETCUSTOMNAMECOUNTQ, ZVM_POOL_GETCUSTOMNAMESQ,
                            ZVM_POOL_GETSTRINGLISTQ, ZVM_POOL_GETNAMEDITEMSQ, ZVM_POOL_GETEXTCONFIGQ));
    // The first number is the controller index. The second is 1 for this long form; the tablet
    // sends 0 there and gets the short form.
    EXPECT_THAT(IntsOf(*link.asked[0].message), ElementsAre(0, 1));
    EXPECT_EQ(link.asked[0].timeout, kDefaultQueryTimeout);
    // Controller index, first name and number of names: the four built-in names fit into a single
    // request.
    EXPECT_THAT(IntsOf(*link.asked[2].message), ElementsAre(0, 0, 4));
    EXPECT_THAT(IntsOf(*link.asked[5].message), ElementsAre(0));
}

// The old layout has no equipment flags of its own. Type 0 gives flags 0, while types 1 and 7 both
// give 1, so the type byte is not copied but reduced to a single flag.
TEST_F(PoolModelTest, BeforeVersion4TheLegacyTypeByteGivesTheEquipmentFlags) {
    struct Case {
        uint8_t legacyType;
        uint32_t flags;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.legacyType);
        FakeLink fresh;
        // Swapping in a fresh link drops the scripted answers and the recorded requests of the
        // previous case. Without it, answers left over from one case could serve the next, and
        // counts of requests would add up.
        std::swap(link, fresh);
        ConfigFixture config;
        config.legacyType = c.legacyType;
        auto pool = Load(ZVVariant::Config, kV3, config);
        ASSERT_TRUE(pool->IsLoaded());
        EXPECT_EQ(pool->GetEquipmentFlags(), c.flags);
        EXPECT_EQ(pool->GetPumpCircuit(0), 0);  // no pump bytes before 4.0
        EXPECT_EQ(pool->GetTrailingValue(), 42);
        EXPECT_EQ(pool->GetTableCount(10), 0);
    }
}

// With nothing scripted the very first request fails. The model must still be usable afterwards:
// its getters return fixed defaults, and the single recorded request shows that the load gave up
// at once instead of asking on.
TEST_F(PoolModelTest, NoAnswerLeavesTheDefaults) {
    auto pool = Make(ZVVariant::Config, kV4);
    EXPECT_FALSE(pool->IsLoaded());
    EXPECT_EQ(pool->GetLinkState(), 0);
    EXPECT_EQ(pool->GetControllerId(), -1);
    EXPECT_EQ(pool->GetControllerName(), "General");
    EXPECT_EQ(pool->GetTrailingValue(), 127);
    EXPECT_EQ(pool->GetCircuitCount(), 0);
    EXPECT_EQ(pool->GetBody0Name(), "Pool");
    EXPECT_EQ(pool->GetBody1Name(), "Spa");
    EXPECT_EQ(pool->GetTriggerName(140), "None");
    EXPECT_EQ(pool->GetFunctionName(0), "Error");
    EXPECT_EQ(link.asked.size(), 1u);
}

TEST_F(PoolModelTest, ConfigurationCutShortIsNotALoad) {
    auto full = ConfigAnswer(ConfigFixture{}, ZVVariant::Config);
    // Cut inside the colour list.
    full->SetLength(full->GetLength() - 16);
    link.Answer(ZVM_POOL_GETCONFIGQ, std::move(full));
    // The extended answers are ready, so the load can only fail because of the shortened
    // configuration. That just one request was made shows that the extended part is not started
    // after a damaged first answer.
    ScriptExtended(link, ExtFixture{});
    auto pool = Make(ZVVariant::Config, kV4);
    EXPECT_FALSE(pool->IsLoaded());
    EXPECT_EQ(link.asked.size(), 1u);
}

// The message carries one circuit record, while the count claims about two thousand million, minus
// five, or five. The reader has to stop where the data ends, must not reserve room by the count,
// and may keep at most the one record that is there.
TEST_F(PoolModelTest, HostileCircuitCountStopsAtTheEndOfTheMessage) {
    for (int32_t count : {0x7FFFFFFF, -5, 5}) {
        SCOPED_TRACE(count);
        MsgBuilder m(ZVM_POOL_GETCONFIGA);
        m.Int(7).Bytes({40, 104, 40, 104, 0, 0, 0, 0}).Int(0).String("X").Int(count);
        m.Int(500).Bytes({1, 2, 0, 0, 0, 1}).Short(720);  // one record of the count
        link.Answer(ZVM_POOL_GETCONFIGQ, m.Take());
        auto pool = Make(ZVVariant::Config, kV4);
        EXPECT_FALSE(pool->IsLoaded());
        EXPECT_LE(pool->GetCircuitCount(), 1);
    }
}

// Short form and program variants -------------------------------------------

TEST_F(PoolModelTest, TabletReadsTheShortFormWithoutExtendedLoad) {
    auto pool = Load(ZVVariant::Tablet, Version{0, 0});
    ASSERT_TRUE(pool->IsLoaded());
    EXPECT_TRUE(pool->IsReady());
    EXPECT_THAT(link.AskedIds(), ElementsAre(ZVM_POOL_GETCONFIGQ));
    EXPECT_THAT(IntsOf(*link.asked[0].message), ElementsAre(0, 0));
    EXPECT_EQ(link.asked[0].timeout, 30000u);
    // No version: the flags and pumps are read all the same.
    EXPECT_EQ(pool->GetEquipmentFlags(), 0x2u);
    EXPECT_EQ(pool->GetPumpCircuit(0), 6);
    EXPECT_EQ(pool->GetTrailingValue(), 42);
    ASSERT_EQ(pool->GetCircuitCount(), 4);
    const CPoolCircuit* garden = pool->GetCircuit(3);
    EXPECT_EQ(garden->GetName(), "Garden");
    EXPECT_EQ(garden->GetColorSet(), 9);
    EXPECT_EQ(garden->GetColorPosition(), 14);
    EXPECT_EQ(garden->GetColorStagger(), 2);
    EXPECT_EQ(garden->GetDeviceId(), 3);
    EXPECT_EQ(garden->GetRunTime(), 120);
    EXPECT_EQ(pool->GetColor(0)->name, "White");
}

// The monitor counts as loaded once the configuration answer is read, whether or not the extended
// part follows. Without that part the type, subtype and expansion come from the configuration
// answer; with it, the extended answer replaces the type and subtype.
TEST_F(PoolModelTest, MonitorKeepsItsExtraFieldsAndLoadsWithoutTheExtendedPart) {
    link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(ConfigFixture{}, ZVVariant::Monitor));
    auto bare = Make(ZVVariant::Monitor, kV4);
    EXPECT_TRUE(bare->IsLoaded());
    EXPECT_TRUE(bare->IsReady());
    EXPECT_EQ(bare->GetControllerType(), 2);
    EXPECT_EQ(bare->GetControllerSubType(), 9);
    EXPECT_EQ(bare->GetExpansionByte(), 0x40);
    EXPECT_EQ(bare->GetFurtherConfigValue(), 99);

    ExtFixture ext;
    // The low byte is the type and the next byte the subtype: 0x0305 gives type 5 and subtype 3,
    // in place of the 2 and 9 read from the configuration above.
    ext.type = 0x0305;
    auto pool = Load(ZVVariant::Monitor, kV4, ConfigFixture{}, ext);
    ASSERT_TRUE(pool->IsLoaded());
    EXPECT_EQ(pool->GetControllerType(), 5);
    EXPECT_EQ(pool->GetControllerSubType(), 3);
    // In the generated tables, table n has n + 2 entries, so table 12 has 14.
    EXPECT_EQ(pool->GetTableCount(12), 14);
    EXPECT_EQ(pool->GetFirmwareVersion(), 2150);
}

TEST_F(PoolModelTest, ConfigurationProgramStaysUnloadedWhenTheExtendedLoadFails) {
    link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(ConfigFixture{}, ZVVariant::Config));
    // The answer has the right id, which is the id of the question plus one, but carries no count.
    // For this variant the load ends there: the model is not loaded, yet the circuits from the
    // first answer remain.
    link.Answer(ZVM_POOL_GETCUSTOMNAMECOUNTQ, MsgBuilder(ZVM_POOL_GETCUSTOMNAMECOUNTQ + 1).Take());
    auto pool = Make(ZVVariant::Config, kV4);
    EXPECT_FALSE(pool->IsLoaded());
    EXPECT_EQ(pool->GetCircuitCount(), 4);  // what was read stays
    EXPECT_THAT(link.AskedIds(), ElementsAre(ZVM_POOL_GETCONFIGQ, ZVM_POOL_GETCUSTOMNAMECOUNTQ));
}

// Extended load -------------------------------------------------------------

TEST_F(PoolModelTest, TablesArriveByVersion) {
    struct Case {
        ZVVariant variant;
        Version version;
        int tables;
    };
    const Case cases[] = {
        {ZVVariant::Config, kV3, 9},         {ZVVariant::Config, kV4, 10}, {ZVVariant::Config, {4, 518}, 10},
        {ZVVariant::Config, kV4Table11, 11}, {ZVVariant::Config, kV5, 11}, {ZVVariant::Monitor, kV3, 9},
        {ZVVariant::Monitor, kV4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.major * 1000 + c.version.minor);
        FakeLink fresh;
        std::swap(link, fresh);
        auto pool = Load(c.variant, c.version);
        ASSERT_TRUE(pool->IsLoaded());
        const auto expected = DistinctTables(c.tables);
        // Runs past the tables of the case up to the model's own limit, so that tables which this
        // version does not have are checked to be empty. Tables are numbered from 1 and the vector
        // from 0, hence the t - 1.
        for (int t = 1; t <= kPoolTableCount; ++t) {
            if (t <= c.tables) {
                std::vector<uint8_t> got(pool->GetTable(t), pool->GetTable(t) + pool->GetTableCount(t));
                EXPECT_EQ(got, expected[static_cast<size_t>(t - 1)]) << "table " << t;
            } else {
                EXPECT_EQ(pool->GetTableCount(t), 0) << "table " << t;
            }
        }
    }
}

// Damages table 2 in four ways. Reading has to fail, table 2 has to stay empty, and table 1, which
// was read before the damage, keeps its two bytes. In the first case all 1001 bytes are present,
// so it is the limit of 1000 and not a lack of data that refuses the table.
TEST_F(PoolModelTest, ATableThatCannotBeReadFailsTheLoad) {
    struct Case {
        const char* what;
        std::function<void(MsgBuilder&)> table2;
    };
    const Case cases[] = {
        {"count above 1000", [](MsgBuilder& m) { m.Int(1001).Bytes(std::vector<uint8_t>(1001, 1)); }},
        {"negative count", [](MsgBuilder& m) { m.Int(-1); }},
        {"bytes missing",
         [](MsgBuilder& m) {
             // Announces 40 bytes but delivers 3.
             m.Int(40).Bytes({1, 2, 3});
         }},
        {"padding missing",
         [](MsgBuilder& m) {
             // Five bytes are padded to eight in the message. Only one of the three padding bytes
             // is here, and that alone must fail the read.
             m.Int(5).Bytes({1, 2, 3, 4, 5, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLink fresh;
        std::swap(link, fresh);
        ExtFixture ext;
        link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(ConfigFixture{}, ZVVariant::Config, false));
        ScriptExtended(link, ext);  // its extended answer has no tables; replace it
        // Builds the start of an extended answer by hand: type 2, expansion 0, a whole table 1,
        // and then the damaged table 2 of the case.
        MsgBuilder m(ZVM_POOL_GETEXTCONFIGQ + 1);
        m.Int(2).Int(0);
        AppendTable(m, {2, 150});
        c.table2(m);
        auto pool = std::make_unique<CBasinSetup>(link, ZVVariant::Config, 0, 3, 0);
        EXPECT_FALSE(pool->IsLoaded());
        EXPECT_EQ(pool->GetTableCount(2), 0);
        // The damaged message goes directly into the read method, on a model whose own load has
        // already failed. The return value 0 reports the failure.
        EXPECT_EQ(pool->ReadExtConfig(*m.Take()), 0);
        EXPECT_EQ(pool->GetTableCount(2), 0);
        EXPECT_EQ(pool->GetTableCount(1), 2);
    }
}

// Table 1 with the bytes 2 and 150 gives firmware 2150. It is read before the negative count of
// table 2 stops the reading, so the version survives, and the monitor stays loaded although the
// read returns 0.
TEST_F(PoolModelTest, MonitorKeepsTheFirmwareWhenALaterTableIsDamaged) {
    link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(ConfigFixture{}, ZVVariant::Monitor));
    auto pool = Make(ZVVariant::Monitor, kV4);
    MsgBuilder m(ZVM_POOL_GETEXTCONFIGQ + 1);
    m.Int(2).Int(0);
    AppendTable(m, {2, 150});
    m.Int(-1);  // table 2
    EXPECT_EQ(pool->ReadExtConfig(*m.Take()), 0);
    EXPECT_TRUE(pool->IsLoaded());
    EXPECT_EQ(pool->GetFirmwareVersion(), 2150);
}

// Sixty names take three requests: 25 from 0, 25 from 25, and the remaining 10 from 50. The last
// request must ask for the rest and not for a full chunk.
TEST_F(PoolModelTest, BuiltInNamesAreAskedInChunksOf25) {
    ExtFixture ext;
    ext.builtIn.clear();
    for (int i = 0; i < 60; ++i) ext.builtIn.push_back("Name " + std::to_string(i));
    auto pool = Load(ZVVariant::Config, kV4, ConfigFixture{}, ext);
    ASSERT_TRUE(pool->IsLoaded());
    EXPECT_EQ(pool->GetBuiltInNames().size(), 60u);
    std::vector<std::vector<int32_t>> chunks;
    for (const auto& request : link.asked) {
        if (request.message->GetId() == ZVM_POOL_GETCUSTOMNAMESQ) chunks.push_back(IntsOf(*request.message));
    }
    EXPECT_THAT(chunks, ElementsAre(ElementsAre(0, 0, 25), ElementsAre(0, 25, 25), ElementsAre(0, 50, 10)));
}

TEST_F(PoolModelTest, BuiltInNamesAreAskedOnlyAsFarAsAnIndexReaches) {
    // The gateway announces a huge list and answers every chunk in full; it
    // gives up after 100 requests, so that asking on fails the load.
    link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(ConfigFixture{}, ZVVariant::Config));
    ExtFixture ext;
    ext.builtIn.clear();
    ext.tables = DistinctTables(10);
    ScriptExtended(link, ext);
    // The helper has already scripted an ordinary count and list. Both are withdrawn so that the
    // huge count and the responder below take their place.
    link.Forget(ZVM_POOL_GETCUSTOMNAMECOUNTQ);
    link.Answer(ZVM_POOL_GETCUSTOMNAMECOUNTQ, MsgBuilder(ZVM_POOL_GETCUSTOMNAMECOUNTQ + 1).Int(INT32_MAX).Take());
    link.Forget(ZVM_POOL_GETCUSTOMNAMESQ);
    std::vector<std::vector<int32_t>> chunks;
    link.Respond(ZVM_POOL_GETCUSTOMNAMESQ, [&](CZVMSG& request) -> std::unique_ptr<CZVMSG> {
        chunks.push_back(IntsOf(request));
        // A model that believed the announced count would ask more than 100 times, get no answer
        // and fail its load, so the test ends quickly instead of running almost without end.
        if (chunks.size() > 100) return nullptr;
        // The request holds the controller index, the first name and the number of names, so
        // positions 1 and 2 tell which names to make up.
        const int32_t start = chunks.back()[1], count = chunks.back()[2];
        std::vector<std::string> names;
        for (int32_t i = start; i < start + count; ++i) names.push_back("Name " + std::to_string(i));
        return StringListAnswer(ZVM_POOL_GETCUSTOMNAMESQ + 1, names);
    });

    auto pool = Make(ZVVariant::Config, kV4);
    ASSERT_TRUE(pool->IsLoaded());
    // A name index is a byte and reaches from 0 to 255, so 256 names are enough. Ten chunks of 25
    // make 250, and the eleventh asks for the last 6.
    ASSERT_EQ(chunks.size(), 11u);
    EXPECT_THAT(chunks.front(), ElementsAre(0, 0, 25));
    EXPECT_THAT(chunks.back(), ElementsAre(0, 250, 6));
    ASSERT_EQ(pool->GetBuiltInNames().size(), 256u);
    EXPECT_EQ(pool->GetBuiltInNames().back(), "Name 255");
}

// The custom names start at the announced count, not at the number of names that arrived. Index 30
// is therefore the first custom name and 31 the second, although only 25 built-in names are kept.
TEST_F(PoolModelTest, ShortBuiltInListDoesNotShiftCustomNames) {
    // 30 names announced, only 27 to be had: the second chunk comes back short.
    ExtFixture ext;
    ext.builtIn.clear();
    for (int i = 0; i < 27; ++i) ext.builtIn.push_back("Built " + std::to_string(i));
    ext.announced = 30;
    ConfigFixture config;
    // The third value of each record is the name index: 3 lies in the chunk that arrived, 28 in
    // the one that did not, 30 and 31 are the two custom names, and 32 is past both lists.
    config.circuits = {{500, "", 3, 0, 0, 0, 0, 0, 0, 1, 720},
                       {501, "", 28, 0, 0, 0, 0, 0, 0, 2, 720},
                       {502, "", 30, 0, 0, 0, 0, 0, 0, 3, 720},
                       {503, "", 31, 0, 0, 0, 0, 0, 0, 4, 720},
                       {504, "", 32, 0, 0, 0, 0, 0, 0, 5, 720}};
    auto pool = Load(ZVVariant::Config, kV4, config, ext);
    ASSERT_TRUE(pool->IsLoaded());  // the load goes on after a short chunk
    // The second chunk asks for 5 names and gets 2. It is dropped as a whole, so the two that did
    // arrive are not kept either.
    EXPECT_EQ(pool->GetBuiltInNames().size(), 25u);
    EXPECT_EQ(pool->GetCircuit(0)->GetName(), "Built 3");
    EXPECT_EQ(pool->GetCircuit(1)->GetName(), "None");  // announced but never arrived
    EXPECT_EQ(pool->GetCircuit(2)->GetName(), "Garden");
    EXPECT_EQ(pool->GetCircuit(3)->GetName(), "Waterfall");
    EXPECT_EQ(pool->GetCircuit(4)->GetName(), "None");
}

TEST_F(PoolModelTest, FunctionNamesAreOptional) {
    link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(ConfigFixture{}, ZVVariant::Config));
    ExtFixture ext;
    ext.tables = DistinctTables(10);
    ScriptExtended(link, ext);
    // Takes away just the answer with the function names. Unlike the count of built-in names, its
    // absence does not fail the load: lookups then return a null entry and the code -1.
    link.Forget(ZVM_POOL_GETNAMEDITEMSQ);
    auto pool = Make(ZVVariant::Config, kV4);
    ASSERT_TRUE(pool->IsLoaded());
    EXPECT_EQ(pool->GetFunctionEntry(0), nullptr);
    EXPECT_EQ(pool->GetFunctionCode(0), -1);
}

// The lookups fail in different ways: by index an unknown function is "Error" with the code -1,
// while by code the result is an empty text. Callers cannot test for one of these in place of the
// other.
TEST_F(PoolModelTest, FunctionNameLookups) {
    auto pool = Load(ZVVariant::Config, kV4);
    EXPECT_EQ(pool->GetFunctionName(1), "Light");
    EXPECT_EQ(pool->GetFunctionCode(1), 7);
    EXPECT_EQ(pool->GetFunctionName(2), "Error");
    EXPECT_EQ(pool->GetFunctionCode(-1), -1);
    EXPECT_EQ(pool->GetFunctionNameByCode(7), "Light");
    EXPECT_EQ(pool->GetFunctionNameByCode(8), "");
}

// Status --------------------------------------------------------------------

TEST_F(PoolModelTest, StatusFillsBodiesAndCircuits) {
    auto pool = Load(ZVVariant::Config, kV4);
    StatusFixture status;
    // Cut to its low byte, 0x302 is 2, the state that counts as synchronizing. A comparison with
    // the whole number would miss it.
    status.link = 0x302;  // only the low byte counts
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status)));
    EXPECT_TRUE(pool->IsSynchronizing());
    EXPECT_EQ(pool->GetFreezeMode(), 1);
    EXPECT_EQ(pool->GetFreezeText(), "Yes");
    EXPECT_EQ(pool->GetRemotesEnabled(), 1);
    EXPECT_EQ(pool->GetDelayFlag(1), 1);
    EXPECT_EQ(pool->GetAirTemp(), 80);
    EXPECT_EQ(pool->GetBody(0)->temperature, 78);
    EXPECT_EQ(pool->GetBody(0)->heatStatus, 2);
    EXPECT_EQ(pool->GetBody(0)->setPoint, 82);
    EXPECT_EQ(pool->GetBody(0)->heatMode, 3);
    EXPECT_EQ(pool->GetBody(1)->temperature, 101);
    EXPECT_EQ(pool->GetBody(1)->heatMode, 1);
    EXPECT_EQ(pool->GetCircuit(0)->GetState(), 1);
    const CPoolCircuit* aux = pool->GetCircuit(2);
    EXPECT_EQ(aux->GetState(), 1);
    EXPECT_EQ(aux->GetColorSet(), 4);
    EXPECT_EQ(aux->GetColorPosition(), 6);
    EXPECT_EQ(aux->GetColorStagger(), 8);
    EXPECT_EQ(aux->GetDelay(), 1);
    // No record of this status concerns circuit 1, so it keeps the -1 from the load instead of
    // being set to off.
    EXPECT_EQ(pool->GetCircuit(1)->GetState(), -1);

    // The notification has the same layout; other ids are not status.
    status.air = 60;
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status, true, false, ZVM_POOL_STATUSCHANGED)));
    EXPECT_EQ(pool->GetAirTemp(), 60);
    status.air = 50;
    // The message is well formed and differs only by its id. It has to be refused before anything
    // is stored, so the air temperature stays 60 and does not become 50.
    EXPECT_FALSE(pool->ReadStatus(*StatusMessage(status, true, false, ZVM_POOL_GETCONFIGA)));
    EXPECT_EQ(pool->GetAirTemp(), 60);
}

// The message is built without the freeze byte. A model that read one anyway would take everything
// after it from the wrong place, which is why values from the flags at the start to a circuit near
// the end are checked.
TEST_F(PoolModelTest, StatusBeforeVersion3_378HasNoFreezeByte) {
    auto pool = Load(ZVVariant::Config, kV3);
    StatusFixture status;
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status, false)));
    EXPECT_EQ(pool->GetFreezeText(), "No");
    EXPECT_EQ(pool->GetRemotesEnabled(), 1);
    EXPECT_EQ(pool->GetDelayFlag(1), 1);
    EXPECT_EQ(pool->GetAirTemp(), 80);
    EXPECT_EQ(pool->GetBody(1)->temperature, 101);
    EXPECT_EQ(pool->GetCircuit(2)->GetColorPosition(), 6);
}

// Before 3.378 the flag is worked out from the air temperature: up to 36 in Fahrenheit or up to 2
// in Celsius sets it. The case of 30 degrees Celsius shows that the unit matters, since 30 would
// be below the Fahrenheit limit. From 3.378 on the byte alone decides: 20 degrees with a 0 gives
// no flag, 90 degrees with a 1 does.
TEST_F(PoolModelTest, FreezeFlagFollowsTheAirInTheControllersUnit) {
    struct Case {
        Version version;
        uint8_t celsius;
        int32_t air;
        uint8_t freezeByte;
        int flag;
    };
    const Case cases[] = {
        {kV3, 0, 36, 0, 1}, {kV3, 0, 37, 0, 0},       {kV3, 1, 2, 0, 1},        {kV3, 1, 3, 0, 0},
        {kV3, 1, 30, 0, 0}, {kV3Freeze, 0, 20, 0, 0}, {kV3Freeze, 0, 90, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version.minor << " celsius " << int(c.celsius) << " air " << c.air);
        FakeLink fresh;
        std::swap(link, fresh);
        ConfigFixture config;
        config.celsius = c.celsius;
        auto pool = Load(ZVVariant::Config, c.version, config);
        StatusFixture status;
        status.air = c.air;
        status.freeze = c.freezeByte;
        // The message must match the version given to the model, so the freeze byte goes in from
        // minor version 378 on. That test is enough because all cases have major version 3.
        ASSERT_TRUE(pool->ReadStatus(*StatusMessage(status, c.version.minor >= 378)));
        EXPECT_EQ(pool->GetFreezeFlag(), c.flag);
    }
}

TEST_F(PoolModelTest, ExtraBodyRecordsAreSkippedNotReadAsCircuits) {
    auto pool = Load(ZVVariant::Config, kV4);
    StatusFixture status;
    // A third record that again names body 0. It must not replace the 78 degrees of the pool, but
    // its bytes have to be consumed, or the circuits behind it would be read from the wrong place.
    status.bodies.push_back({0, 55, 3, 66, 0, 2});
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status)));
    EXPECT_EQ(pool->GetBody(0)->temperature, 78);
    EXPECT_EQ(pool->GetBody(1)->temperature, 101);
    EXPECT_EQ(pool->GetCircuit(0)->GetState(), 1);
    EXPECT_EQ(pool->GetCircuit(2)->GetColorPosition(), 6);
}

TEST_F(PoolModelTest, BodyNumberOutsideTheTwoNeverOverwritesThePool) {
    auto pool = Load(ZVVariant::Config, kV4);
    StatusFixture status;
    // The second record carries body number 7. It is dropped, so the pool keeps its 78 degrees and
    // the spa its starting value of 0, while the circuits that follow are still read correctly.
    status.bodies = {{0, 78, 2, 82, 0, 3}, {7, 11, 1, 12, 0, 0}};
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status)));
    EXPECT_EQ(pool->GetBody(0)->temperature, 78);
    EXPECT_EQ(pool->GetBody(0)->heatMode, 3);
    EXPECT_EQ(pool->GetBody(1)->temperature, 0);
    EXPECT_EQ(pool->GetCircuit(0)->GetState(), 1);
}

// The tablet ignores odd body records as the others do but also reports them. The two messages
// together must give exactly two reports, each starting with a different place. As no version is
// known here, the freeze byte is expected regardless.
TEST_F(PoolModelTest, TabletReportsOddBodiesAndReadsTheFreezeByteAlways) {
    std::mutex lock;
    std::vector<std::string> reports;
    ASSERT_TRUE(platform::InstallReportHook([&](platform::ReportKind, const std::string& text) {
        std::lock_guard<std::mutex> guard(lock);
        reports.push_back(text);
    }));
    auto pool = Load(ZVVariant::Tablet, Version{0, 0});
    StatusFixture status;
    status.bodies = {{0, 78, 2, 82, 0, 3}, {1, 90, 0, 0, 0, 0}, {9, 1, 1, 1, 0, 1}};
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status)));
    status.bodies = {{5, 1, 1, 1, 0, 1}};
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status)));
    // The hook refers to the local mutex and vector, so it has to be removed before they go out of
    // scope. Removing it here also means that no further report can change the vector while it is
    // checked.
    platform::RemoveReportHook();
    EXPECT_EQ(pool->GetFreezeMode(), 1);
    EXPECT_EQ(pool->GetBody(0)->temperature, 78);
    EXPECT_EQ(pool->GetBody(1)->temperature, 90);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0], ::testing::StartsWith("basinsetup(line 570"));
    EXPECT_THAT(reports[1], ::testing::StartsWith("basinsetup(line 582"));
}

TEST_F(PoolModelTest, UnknownCircuitIdIsSkippedWithItsBytes) {
    auto pool = Load(ZVVariant::Config, kV4);
    StatusFixture status;
    // No circuit has the id 999. Its record must be stepped over in full so that the record of 503
    // starts at the right place; the stagger of 4, near the end of that record, shows that it
    // does.
    status.circuits = {{999, 1, 1, 1, 1, 1}, {503, 1, 2, 3, 4, 0}};
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(status)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->GetCircuit(i)->GetState(), -1);
    EXPECT_EQ(pool->GetCircuit(3)->GetState(), 1);
    EXPECT_EQ(pool->GetCircuit(3)->GetColorStagger(), 4);
}

// A status is applied as it is read and not undone on failure. After a shortened message the model
// holds a mixture: air and pool from the new status, spa and circuits from the one before. The
// return value is the only sign of this.
TEST_F(PoolModelTest, StatusCutShortKeepsWhatDidNotArrive) {
    auto pool = Load(ZVVariant::Config, kV4);
    ASSERT_TRUE(pool->ReadStatus(*StatusMessage(StatusFixture{})));
    StatusFixture second;
    second.air = 61;
    second.bodies = {{0, 70, 0, 71, 0, 0}, {1, 99, 0, 98, 0, 0}};
    second.circuits = {{500, 0, 0, 0, 0, 0}, {502, 0, 0, 0, 0, 0}};
    auto message = StatusMessage(second);
    // From the end, 24 bytes are the two circuit records of 12 bytes, 4 are their count, and 20
    // belong to the record of the spa.
    message->SetLength(message->GetLength() - 20 - 4 - 24);  // the spa and what follows
    EXPECT_FALSE(pool->ReadStatus(*message));
    EXPECT_EQ(pool->GetAirTemp(), 61);
    EXPECT_EQ(pool->GetBody(0)->temperature, 70);
    EXPECT_EQ(pool->GetBody(1)->temperature, 101);
    EXPECT_EQ(pool->GetCircuit(0)->GetState(), 1);

    // An empty status fails as well, but it sets the link state to 0, while the temperatures keep
    // their last values.
    EXPECT_FALSE(pool->ReadStatus(*MsgBuilder(ZVM_POOL_GETSTATUSA).Take()));
    EXPECT_EQ(pool->GetLinkState(), 0);
    EXPECT_EQ(pool->GetAirTemp(), 61);
}

// Each message has room for one record at most. A count that is far too large must end at the end
// of the data, and a negative one must fail the read rather than pass for zero records.
TEST_F(PoolModelTest, HostileStatusCountsStopAtTheEnd) {
    auto pool = Load(ZVVariant::Config, kV4);
    for (int32_t count : {0x7FFFFFFF, -1}) {
        MsgBuilder bodies(ZVM_POOL_GETSTATUSA);
        bodies.Int(1).Bytes({0, 0, 0, 0, 0, 0, 0, 0}).Int(70).Int(count).Int(0).Int(75).Int(0).Int(0).Int(0);
        EXPECT_FALSE(pool->ReadStatus(*bodies.Take()));
        MsgBuilder circuits(ZVM_POOL_GETSTATUSA);
        circuits.Int(1).Bytes({0, 0, 0, 0, 0, 0, 0, 0}).Int(70).Int(0).Int(count).Int(500).Int(0).Bytes({0, 0, 0, 0});
        EXPECT_FALSE(pool->ReadStatus(*circuits.Take()));
    }
}

TEST_F(PoolModelTest, MonitorStatusFromVersion5_1CarriesChemistry) {
    ExtFixture ext;
    auto pool = Load(ZVVariant::Monitor, kV5, ConfigFixture{}, ext);
    EXPECT_EQ(pool->GetChemistry(2), 255);  // saturation index until read
    // The last argument adds what this version carries for the monitor: one more value in each
    // body record, and the chemistry values. The heat mode and the circuit are checked too,
    // because they would shift if the extra value were not read.
    EXPECT_TRUE(pool->ReadStatus(*StatusMessage(StatusFixture{}, true, true)));
    EXPECT_EQ(pool->GetBody(0)->extra, 11);
    EXPECT_EQ(pool->GetBody(0)->heatMode, 3);
    EXPECT_EQ(pool->GetBody(1)->extra, 12);
    EXPECT_EQ(pool->GetChemistry(0), 740);
    EXPECT_EQ(pool->GetChemistry(2), 12);
    EXPECT_EQ(pool->GetChemistry(7), 5);
    EXPECT_EQ(pool->GetCircuit(2)->GetColorPosition(), 6);
}

// Lookups -------------------------------------------------------------------

std::vector<int32_t> IdsOf(CPoolCircuitList& list) {
    std::vector<int32_t> ids;
    // GetNext returns the circuit at the position and moves the position on; it becomes null after
    // the last one, which ends the loop.
    for (ZVPOSITION position = list.GetHeadPosition(); position;) ids.push_back(list.GetNext(position)->GetCircuitId());
    return ids;
}

// Searches by id, device and function return the model's own circuit objects, so the pointers can
// be compared directly. Next and previous run in a ring through the circuits, from index 3 on to 0
// and from 0 back to 3.
TEST_F(PoolModelTest, CircuitLookups) {
    auto pool = Load(ZVVariant::Config, kV4);
    EXPECT_EQ(pool->FindCircuitById(502), pool->GetCircuit(2));
    EXPECT_EQ(pool->FindCircuitById(1), nullptr);
    EXPECT_EQ(pool->FindCircuitByDevice(6), pool->GetCircuit(1));
    EXPECT_EQ(pool->FindCircuitByFunction(7), pool->GetCircuit(3));
    EXPECT_TRUE(pool->GetCircuit(0)->IsPoolOrSpa());
    EXPECT_FALSE(pool->GetCircuit(2)->IsPoolOrSpa());

    CPoolCircuitList lights;
    pool->GetCircuitsByInterface(lights, 4);
    EXPECT_THAT(IdsOf(lights), ElementsAre(502, 503));
    // Function 7 belongs to 503, which moves ahead of 502. Function 42 belongs to no circuit in
    // the list, and the order then stays as it is.
    CBasinSetup::MoveFunctionToFront(lights, 7);
    EXPECT_THAT(IdsOf(lights), ElementsAre(503, 502));
    CBasinSetup::MoveFunctionToFront(lights, 42);
    EXPECT_THAT(IdsOf(lights), ElementsAre(503, 502));

    EXPECT_EQ(pool->NextCircuit(pool->GetCircuit(3)), pool->GetCircuit(0));
    EXPECT_EQ(pool->PrevCircuit(pool->GetCircuit(0)), pool->GetCircuit(3));
    EXPECT_EQ(pool->NextCircuit(pool->GetCircuit(1)), pool->GetCircuit(2));
    // This circuit is made for the same model but is not in its list, so there is no neighbour to
    // return, just as for a null pointer.
    CPoolCircuit stranger(pool.get(), 0);
    EXPECT_EQ(pool->NextCircuit(&stranger), nullptr);
    EXPECT_EQ(pool->PrevCircuit(nullptr), nullptr);
}

// The colour positions of the circuits 1 to 5 are 3, 1, 3, 0 and 1. Sorted, that is 4, then the
// two with position 1, then the two with position 3. Within equal positions the later circuit
// comes first, hence 5 before 2 and 3 before 1; the sort is not stable, and the test fixes that
// order.
TEST_F(PoolModelTest, SortCircuitsByColourPositionReversesEqualOnes) {
    ConfigFixture config;
    config.circuits = {{1, "", 0, 0, 4, 0, 0, 3, 0, 1, 720},
                       {2, "", 0, 0, 4, 0, 0, 1, 0, 2, 720},
                       {3, "", 0, 0, 4, 0, 0, 3, 0, 3, 720},
                       {4, "", 0, 0, 4, 0, 0, 0, 0, 4, 720},
                       {5, "", 0, 0, 4, 0, 0, 1, 0, 5, 720}};
    auto pool = Load(ZVVariant::Config, kV4, config);
    CPoolCircuitList list;
    pool->GetCircuitsByInterface(list, 4);
    CBasinSetup::SortCircuits(list);
    EXPECT_THAT(IdsOf(list), ElementsAre(4, 5, 2, 3, 1));
}

// Texts ---------------------------------------------------------------------

TEST_F(PoolModelTest, HeatTexts) {
    // Flag 0x2 replaces the solar texts by those for a heat pump in both variants. The monitor
    // uses shorter words for the preferred modes, and with 0x10000 it has a different list of
    // modes, in which mode 5 is valid too. The status and solar texts do not change with that
    // flag.
    struct Case {
        ZVVariant variant;
        uint32_t flags;
        std::vector<std::string> modes;   // modes 0 to 5
        std::vector<std::string> status;  // status 0 to 4
        const char* solar;
    };
    const Case cases[] = {
        {ZVVariant::Config,
         0,
         {"Off", "Solar Only", "Solar Preferred", "Heater", "Don't Change", "Don't Change"},
         {"Off", "Solar On", "Heater On", "Heater/Solar On", "Off"},
         "Solar"},
        {ZVVariant::Config,
         0x2,
         {"Off", "H.Pump Only", "H.Pump Preferred", "Heater", "Don't Change", "Don't Change"},
         {"Off", "H.Pump On", "Heater On", "Heater/H.P. On", "Off"},
         "H.Pump"},
        {ZVVariant::Monitor,
         0,
         {"Off", "Solar Only", "Solar Pref", "Heater", "Don't Change", "Don't Change"},
         {"Off", "Solar On", "Heater On", "Heater/Solar On", "Off"},
         "Solar"},
        {ZVVariant::Monitor,
         0x2,
         {"Off", "H.Pump Only", "H.Pump Pref", "Heater", "Don't Change", "Don't Change"},
         {"Off", "H.Pump On", "Heater On", "Heater/H.P. On", "Off"},
         "H.Pump"},
        {ZVVariant::Monitor,
         0x10000,
         {"Off", "Hybrid", "Gas Only", "H.Pump Only", "Don't Change", "Dual"},
         {"Off", "Solar On", "Heater On", "Heater/Solar On", "Off"},
         "Solar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        FakeLink fresh;
        std::swap(link, fresh);
        ConfigFixture config;
        config.equipmentFlags = c.flags;
        auto pool = Load(c.variant, kV4, config);
        std::vector<std::string> modes, status;
        // The numbers run past the known modes and states on purpose: unknown modes read "Don't
        // Change" and an unknown status reads "Off".
        for (int i = 0; i < 6; ++i) modes.push_back(pool->GetHeatModeText(i));
        for (int i = 0; i < 5; ++i) status.push_back(pool->GetHeatStatusText(i));
        EXPECT_EQ(modes, c.modes);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(pool->GetHeatModeText(-1), "Don't Change");
        EXPECT_EQ(pool->GetSolarText(), c.solar);
    }
}

TEST_F(PoolModelTest, TemperatureAndSmallTexts) {
    auto fahrenheit = Load(ZVVariant::Config, kV4);
    EXPECT_EQ(fahrenheit->GetTempText(78), "78 F");
    EXPECT_EQ(fahrenheit->GetTempText(-4), "-4 F");
    // The value 255 means that there is no reading, in either unit, so it must not be shown as a
    // temperature. Negative values are real ones and keep their sign.
    EXPECT_EQ(fahrenheit->GetTempText(255), "--");
    EXPECT_EQ(fahrenheit->GetFreezeText(), "No");
    EXPECT_EQ(GetEnabledText(true), "Enabled");
    EXPECT_EQ(GetEnabledText(false), "Disabled");

    ConfigFixture config;
    config.celsius = 1;
    auto celsius = Load(ZVVariant::Config, kV4, config);
    EXPECT_EQ(celsius->GetTempText(25), "25 C");
    EXPECT_EQ(celsius->GetTempText(255), "--");
}

// Body 0 is the pool and body 1 the spa, but the circuits come the other way round, with the spa
// first. "Low Temp" and "High Temp" are shortened to "Low" and "High"; other names pass unchanged.
TEST_F(PoolModelTest, BodyNames) {
    struct Case {
        std::string pool, spa, body0, body1;
    };
    const Case cases[] = {
        {"Pool", "Spa", "Pool", "Spa"},
        {"Low Temp", "High Temp", "Low", "High"},
        {"Lap Pool", "Hot Tub", "Lap Pool", "Hot Tub"},
    };
    for (const Case& c : cases) {
        FakeLink fresh;
        std::swap(link, fresh);
        ConfigFixture config;
        config.circuits[0].name = c.spa;
        config.circuits[1].name = c.pool;
        // The tablet makes no request for name lists, so the names set in the fixture reach the
        // model directly.
        auto pool = Load(ZVVariant::Tablet, Version{0, 0}, config);
        EXPECT_EQ(pool->GetBody0Name(), c.body0);
        EXPECT_EQ(pool->GetBody1Name(), c.body1);
    }
}

TEST_F(PoolModelTest, TriggerNames) {
    ConfigFixture config;
    // These device ids lie among the trigger codes, on either side of the fixed ones from 155 to
    // 159. They show that a code without a fixed text is looked up as a device id: 140 finds "Aux
    // 1" and 160 "Garden", while 141 has no such circuit and gives "None".
    config.circuits[2].deviceId = 140;
    config.circuits[3].deviceId = 160;
    auto pool = Load(ZVVariant::Config, kV4, config);
    struct Case {
        uint8_t code;
        const char* name;
    };
    const Case cases[] = {
        {128, "Solar Active"},
        {129, "Pool or Spa Heater Active"},
        {130, "Pool Heater Active"},
        {131, "Spa Heater Active"},
        {132, "Freeze Mode Active"},
        {133, "Heat Boost"},
        {134, "Heat Enable"},
        {155, "Pool Heater"},
        {156, "Spa Heater"},
        {157, "Either Heater"},
        {158, "Solar"},
        {159, "Freeze"},
        {140, "Aux 1"},
        {160, "Garden"},
        {6, "Pool"},
        {141, "None"},
        {0, "None"},
        {255, "None"},
    };
    for (const Case& c : cases) EXPECT_EQ(pool->GetTriggerName(c.code), c.name) << int(c.code);
}

// Commands ------------------------------------------------------------------

TEST_F(PoolModelTest, CircuitCommandsAreSentAndStored) {
    auto pool = Load(ZVVariant::Config, kV4);
    CPoolCircuit* aux = pool->GetCircuit(2);

    pool->SetCircuitState(aux, true);
    pool->SetCircuitState(nullptr, true);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0]->GetId(), ZVM_POOL_SETCIRCUIT);
    EXPECT_THAT(IntsOf(*link.sent[0]), ElementsAre(0, 502, 1));
    EXPECT_EQ(aux->GetState(), 1);
    pool->SetCircuitState(aux, false);
    EXPECT_THAT(IntsOf(*link.sent[1]), ElementsAre(0, 502, 0));
    EXPECT_EQ(aux->GetState(), 0);

    link.sent.clear();
    // Nothing is sent for a run time that is already stored. With the index -1 a new value is
    // stored but not sent either, so only the last call, with a new value and a real index,
    // produces a message.
    aux->SetRunTime(3, 60);  // already stored
    aux->SetRunTime(-1, 90);
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(aux->GetRunTime(), 90);
    aux->SetRunTime(3, 120);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0]->GetId(), ZVM_POOL_SETRUNTIME);
    EXPECT_THAT(IntsOf(*link.sent[0]), ElementsAre(3, 502, 120));

    link.sent.clear();
    pool->SetColorSet(aux, 11);
    pool->SetColorSet(nullptr, 11);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0]->GetId(), ZVM_POOL_SETLIGHTCOLOR);
    // Changing the colour set sends the position 5 and the stagger 7 along, as the message always
    // holds the three light values together.
    EXPECT_THAT(IntsOf(*link.sent[0]), ElementsAre(0, 502, 11, 5, 7));
    EXPECT_EQ(aux->GetColorSet(), 11);
}

TEST_F(PoolModelTest, AskedCommandsReportTheAnswer) {
    auto pool = Load(ZVVariant::Config, kV4);
    link.asked.clear();
    // No answer is scripted yet, so the command reports failure, though the request has been made
    // and is counted below.
    EXPECT_FALSE(pool->CancelDelays());
    link.Acknowledge(ZVM_POOL_CANCELDELAYSQ);
    EXPECT_TRUE(pool->CancelDelays());
    link.Acknowledge(ZVM_POOL_SETREMOTESENABLEDQ);
    EXPECT_TRUE(pool->EnableRemotes(true));
    // One acknowledgement serves one request. The second call finds none and fails, which also
    // shows that the result belongs to the call itself.
    EXPECT_FALSE(pool->EnableRemotes(false));
    ASSERT_EQ(link.asked.size(), 4u);
    EXPECT_THAT(IntsOf(*link.asked[1].message), ElementsAre(0));
    EXPECT_THAT(IntsOf(*link.asked[2].message), ElementsAre(0, 1));
    EXPECT_THAT(IntsOf(*link.asked[3].message), ElementsAre(0, 0));
    EXPECT_EQ(link.asked[3].timeout, kDefaultQueryTimeout);
}

TEST_F(PoolModelTest, LightPositionChangesOnlyWhenAnswered) {
    auto pool = Load(ZVVariant::Config, kV4);
    link.asked.clear();
    CPoolCircuit* aux = pool->GetCircuit(2);
    // The request goes out but is not answered, so the position stays 5. Only the second,
    // acknowledged call stores the 9. Set 3 and stagger 7 are sent unchanged with it.
    EXPECT_FALSE(pool->SetLightParamsWait(aux, 9));
    EXPECT_EQ(aux->GetColorPosition(), 5);
    link.Acknowledge(ZVM_POOL_SETLIGHTCOLOR);
    EXPECT_TRUE(pool->SetLightParamsWait(aux, 9));
    EXPECT_EQ(aux->GetColorPosition(), 9);
    EXPECT_THAT(IntsOf(*link.asked[1].message), ElementsAre(0, 502, 3, 9, 7));
    EXPECT_FALSE(pool->SetLightParamsWait(nullptr, 1));
}

TEST_F(PoolModelTest, WriteCircuitSendsItsFieldsAndRenamesIt) {
    auto pool = Load(ZVVariant::Config, kV4);
    link.asked.clear();
    CPoolCircuit* aux = pool->GetCircuit(2);
    // With four built-in names, index 5 is custom name 5 - 4 = 1, "Waterfall". The circuit goes on
    // showing its old name until the write is acknowledged, although the index has already
    // changed.
    aux->SetNameIndex(5);  // the second custom name
    EXPECT_FALSE(pool->WriteCircuit(aux));
    EXPECT_EQ(aux->GetName(), "Aux 1");
    link.Acknowledge(ZVM_POOL_SETCIRCUITCONFIGQ);
    EXPECT_TRUE(pool->WriteCircuit(aux));
    EXPECT_EQ(aux->GetName(), "Waterfall");
    EXPECT_EQ(link.asked[1].message->GetId(), ZVM_POOL_SETCIRCUITCONFIGQ);
    // The controller id, not the index, leads this one.
    EXPECT_THAT(IntsOf(*link.asked[1].message), ElementsAre(7, 502, 5, 0, 4, 2, 5));
}

TEST_F(PoolModelTest, CustomNameChangesOnlyWhenAnswered) {
    auto pool = Load(ZVVariant::Config, kV4);
    link.asked.clear();
    EXPECT_FALSE(pool->SetCustomName(0, "Fountain"));
    EXPECT_EQ(pool->GetCircuit(3)->GetName(), "Garden");
    link.Acknowledge(ZVM_POOL_SETCUSTOMNAMEQ);
    EXPECT_TRUE(pool->SetCustomName(0, "Fountain"));
    EXPECT_EQ(pool->GetCustomNames()[0], "Fountain");
    // The circuit refers to the first custom name, so changing that name also changes what the
    // circuit shows.
    EXPECT_EQ(pool->GetCircuit(3)->GetName(), "Fountain");

    CZVMSG& request = *link.asked[1].message;
    request.ResetPosition();
    int32_t index = -1, nameIndex = -1;
    std::string text;
    ASSERT_TRUE(request.ReadInt(index) && request.ReadInt(nameIndex) && request.ReadString(text));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(nameIndex, 0);
    EXPECT_EQ(text, "Fountain");

    link.Acknowledge(ZVM_POOL_SETCUSTOMNAMEQ);
    // Only two custom names exist. The request for number 9 is still made and reported as
    // answered, but the list in the model must not grow.
    EXPECT_TRUE(pool->SetCustomName(9, "Beyond"));
    EXPECT_EQ(pool->GetCustomNames().size(), 2u);
}

// Sensor 0 is the air, 1 the pool and 2 the spa. The request carries all three temperatures with
// the change already added, so sensor 1 with +3 sends 80, 78 + 3 = 81 and 101. Unanswered, it
// leaves the pool at 78.
TEST_F(PoolModelTest, AdjustSensorChangesTheModelOnlyWhenAnswered) {
    auto pool = Load(ZVVariant::Config, kV4);
    ASSERT_TRUE(pool->ReadStatus(*StatusMessage(StatusFixture{})));
    link.asked.clear();

    EXPECT_FALSE(pool->AdjustSensor(1, 3));
    EXPECT_EQ(pool->GetBody(0)->temperature, 78);
    EXPECT_THAT(IntsOf(*link.asked[0].message), ElementsAre(0, 80, 81, 101));

    struct Case {
        int sensor, delta;
        std::vector<int32_t> sent;
    };
    // The cases build on each other: the air goes from 80 to 78 and stays there, then the spa goes
    // from 101 to 105. An unknown sensor sends the values as they stand, and the call still
    // succeeds.
    const Case cases[] = {
        {0, -2, {0, 78, 78, 101}},
        {2, 4, {0, 78, 78, 105}},
        {7, 3, {0, 78, 78, 105}},  // any other sensor: the current values
    };
    for (const Case& c : cases) {
        link.Acknowledge(ZVM_POOL_ADJUSTSENSORQ);
        EXPECT_TRUE(pool->AdjustSensor(c.sensor, c.delta));
        EXPECT_THAT(IntsOf(*link.asked.back().message), ElementsAreArray(c.sent));
        EXPECT_EQ(pool->GetAirTemp(), c.sent[1]);
        EXPECT_EQ(pool->GetBody(0)->temperature, c.sent[2]);
        EXPECT_EQ(pool->GetBody(1)->temperature, c.sent[3]);
    }
}

// Byte tables ---------------------------------------------------------------

// Tables 2 onwards of a 0x3118 payload, after its controller index.
std::vector<std::vector<uint8_t>> TablesOf(CZVMSG& message, int32_t& index) {
    message.ResetPosition();
    std::vector<std::vector<uint8_t>> tables;
    EXPECT_TRUE(message.ReadInt(index));
    int32_t count = 0;
    // The message does not say how many tables it holds; they end where no further count can be
    // read. An empty table has a count of 0 and no bytes, and still goes into the result so that
    // the numbering holds.
    while (message.ReadInt(count)) {
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        if (count > 0) {
            EXPECT_TRUE(message.ReadBytes(bytes.data(), count));
        }
        tables.push_back(bytes);
    }
    return tables;
}

// Table 1 is not written, so the payload starts with table 2. On 4.519 the model reads 11 tables
// and writes up to table 10.
TEST_F(PoolModelTest, TablesWrittenBackAsRead) {
    struct Case {
        Version version;
        int written;  // tables 2 to this one
    };
    for (const Case c : {Case{kV3, 9}, Case{kV4, 10}, Case{kV4Table11, 10}}) {
        SCOPED_TRACE(c.written);
        FakeLink fresh;
        std::swap(link, fresh);
        auto pool = Load(ZVVariant::Config, c.version);
        link.Acknowledge(ZVM_POOL_SETEXTCONFIGQ);
        ASSERT_TRUE(pool->WriteConfigurationTables());
        CZVMSG& request = *link.asked.back().message;
        EXPECT_EQ(request.GetId(), ZVM_POOL_SETEXTCONFIGQ);
        int32_t index = -1;
        const auto written = TablesOf(request, index);
        EXPECT_EQ(index, 0);
        const auto tables = DistinctTables(c.written);
        // Skips the first generated table, since the payload begins with table 2.
        EXPECT_EQ(written, std::vector<std::vector<uint8_t>>(tables.begin() + 1, tables.end()));

        // And the model reads its own bytes back unchanged.
        const auto all = DistinctTables(11);
        MsgBuilder echo(ZVM_POOL_GETEXTCONFIGQ + 1);
        echo.Int(2).Int(0x40);
        AppendTable(echo, all[0]);
        // Puts the written bytes into an answer of the gateway. The first 4 bytes, the controller
        // index, are left out, because an answer has the type, the expansion and table 1 in front
        // of table 2 instead.
        echo.Bytes(std::vector<uint8_t>(request.GetData() + 4, request.GetData() + request.GetLength()));
        if (c.version.minor == 519) AppendTable(echo, all[10]);  // read, never written back
        ASSERT_TRUE(pool->ReadExtConfig(*echo.Take()));
        for (int t = 1; t <= c.written; ++t) {
            std::vector<uint8_t> got(pool->GetTable(t), pool->GetTable(t) + pool->GetTableCount(t));
            EXPECT_EQ(got, tables[static_cast<size_t>(t - 1)]);
        }
    }
}

TEST_F(PoolModelTest, FiveByteTableIsPaddedToEight) {
    ExtFixture ext;
    ext.tables = DistinctTables(9);
    // Position 1 of the vector is table 2. The tables after it are emptied so that the length of
    // the message can be worked out by hand.
    ext.tables[1] = {1, 2, 3, 4, 5};
    for (size_t t = 2; t < ext.tables.size(); ++t) ext.tables[t].clear();
    auto pool = Load(ZVVariant::Config, kV3, ConfigFixture{}, ext);
    ASSERT_TRUE(pool->IsLoaded());
    link.Acknowledge(ZVM_POOL_SETEXTCONFIGQ);
    ASSERT_TRUE(pool->WriteConfigurationTables());
    CZVMSG& request = *link.asked.back().message;
    // The index takes 4 bytes, table 2 takes 12 (a count of 4 and its 5 bytes padded to 8), and
    // the seven empty tables 3 to 9 take 4 bytes for each count: 44 in all.
    ASSERT_EQ(request.GetLength(), 4 + 12 + 7 * 4);
    // The count 5 with its low byte first, the five bytes, three bytes of padding, and then the
    // zero count of table 3. The count is the real length, not the padded one.
    const uint8_t expected[] = {5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), request.GetData() + 4));
}

TEST_F(PoolModelTest, TableSettersStayInsideTheirTable) {
    auto pool = Load(ZVVariant::Config, kV4);
    link.asked.clear();
    // Table n has n + 2 entries; SetTableByteN edits table N + 1.
    EXPECT_FALSE(pool->SetTableByte1(4, 1));
    EXPECT_FALSE(pool->SetTableByte3(-1, 1, false));
    EXPECT_FALSE(pool->SetTableByte9(12, 1, false));
    EXPECT_TRUE(link.asked.empty());

    // Index 11 is the last of the 12 entries of table 10. With false the byte is changed in the
    // model alone and nothing is asked, so several edits can be gathered before one write.
    EXPECT_TRUE(pool->SetTableByte9(11, 77, false));
    EXPECT_EQ(pool->GetTable(10)[11], 77);
    EXPECT_TRUE(link.asked.empty());
    // The byte is stored before the write, so the call returns false and yet table 7 holds the 66
    // afterwards.
    EXPECT_FALSE(pool->SetTableByte6(0, 66, true));  // asked, not answered
    EXPECT_EQ(link.asked.size(), 1u);
    link.Acknowledge(ZVM_POOL_SETEXTCONFIGQ);
    EXPECT_TRUE(pool->SetTableByte2(0, 33));
    EXPECT_EQ(pool->GetTable(3)[0], 33);
    EXPECT_EQ(pool->GetTable(7)[0], 66);
    EXPECT_EQ(GetByteAt(pool->GetTable(3), pool->GetTableCount(3), 0), 33);
    // Table 3 has the entries 0 to 4. Reading outside them gives 0 rather than touching memory
    // beyond the table.
    EXPECT_EQ(GetByteAt(pool->GetTable(3), pool->GetTableCount(3), 5), 0);
    EXPECT_EQ(GetByteAt(pool->GetTable(3), pool->GetTableCount(3), -1), 0);
}

// After the load the unit is the one from the configuration answer. Editing table 5 works it out
// anew from the table: the bytes FE, 00, 01 give Celsius, and FE, 00, 02 give Fahrenheit. This
// happens whether or not the change is also written to the gateway.
TEST_F(PoolModelTest, GeneralOptionsTableSetsTheUnit) {
    ExtFixture ext;
    ext.tables = DistinctTables(10);
    ext.tables[4] = {0, 0, 0x01};
    auto pool = Load(ZVVariant::Config, kV4, ConfigFixture{}, ext);
    EXPECT_FALSE(pool->IsCelsius());
    link.Acknowledge(ZVM_POOL_SETEXTCONFIGQ);
    EXPECT_TRUE(pool->SetTableByte4(0, 0xFE, true));
    EXPECT_TRUE(pool->IsCelsius());
    EXPECT_TRUE(pool->SetTableByte4(2, 0x02, false));
    EXPECT_FALSE(pool->IsCelsius());

    FakeLink fresh;
    std::swap(link, fresh);
    // With two bytes the table lacks the third one used above. The edit must cope with that: the
    // unit goes from the Celsius of the configuration to Fahrenheit.
    ext.tables[4] = {1, 1};
    ConfigFixture config;
    config.celsius = 1;
    auto shortTable = Load(ZVVariant::Config, kV4, config, ext);
    EXPECT_TRUE(shortTable->IsCelsius());
    EXPECT_TRUE(shortTable->SetTableByte4(1, 1, false));
    EXPECT_FALSE(shortTable->IsCelsius());
}

// Slot rules ----------------------------------------------------------------

TEST_F(PoolModelTest, CircuitSlotRules) {
    struct Case {
        int32_t type;
        int32_t expansion;
        int recordIndex;
        uint8_t interface;
        bool groupNamed;  // device ids 11 to 20 all have named circuits
        int allowed;
    };
    const Case cases[] = {
        {0, 0, 6, 4, false, 1},  // shown circuits always are
        {1, 0, 6, 5, false, 1},     {0, 0, 6, 5, false, 0},    {3, 0, 5, 5, false, 1},     {1, 0, 8, 5, false, 0},
        {2, 0, 9, 5, false, 1},     {13, 0, 8, 5, false, 1},   {14, 0, 9, 5, false, 0},    {7, 0, 3, 5, false, 1},
        {0, 0, 45, 5, false, 1},    {13, 0, 45, 5, false, 0},  {7, 0, 45, 5, false, 0},    {7, 0xC0, 45, 5, false, 0},
        {7, 0xC0, 35, 5, false, 1}, {0, 0x40, 25, 5, true, 0}, {0, 0x40, 16, 5, false, 0}, {0, 0x40, 16, 5, true, 1},
        {0, 0x40, 14, 5, false, 1}, {0, 0, 12, 5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " index " << c.recordIndex);
        FakeLink fresh;
        std::swap(link, fresh);
        ConfigFixture config;
        config.circuits.clear();
        for (int i = 0; i < 50; ++i) {
            const uint8_t device = static_cast<uint8_t>(i + 1);
            // Name index 3 counts as a name and 0 does not. If the group is not to be fully named,
            // device 15 alone loses its name, so a single gap among the ten is what makes the
            // difference.
            const uint8_t name = (c.groupNamed || device < 11 || device > 20) ? 3 : (device == 15 ? 0 : 3);
            // Just the circuit under test gets the interface of the case; the other 49 have 0. Its
            // device id is its index plus one.
            config.circuits.push_back({1000 + i, "", name, 0,
                                       static_cast<uint8_t>(i == c.recordIndex ? c.interface : 0), 0, 0, 0, 0, device,
                                       720});
        }
        ExtFixture ext;
        ext.type = c.type;
        ext.expansion = c.expansion;
        auto pool = Load(ZVVariant::Config, kV4, config, ext);
        EXPECT_EQ(pool->IsCircuitAllowed(pool->GetCircuit(c.recordIndex)), c.allowed);
        EXPECT_EQ(pool->HasCircuitGroup(0), c.groupNamed);
    }
}

// Group 0 covers the devices 11 to 20 and group 1 the devices 21 to 30. One circuit without a name
// is enough to lose the group, and both 255 and 0 count as no name.
TEST_F(PoolModelTest, CircuitGroupNeedsTenNamedDevices) {
    ConfigFixture config;
    config.circuits.clear();
    for (int device = 21; device <= 30; ++device)
        config.circuits.push_back({device, "", 3, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(device), 720});
    auto pool = Load(ZVVariant::Config, kV4, config);
    EXPECT_TRUE(pool->HasCircuitGroup(1));
    // Index 9 is the circuit with device 30, the last of the group.
    pool->GetCircuit(9)->SetNameIndex(255);
    EXPECT_FALSE(pool->HasCircuitGroup(1));
    pool->GetCircuit(9)->SetNameIndex(0);
    EXPECT_FALSE(pool->HasCircuitGroup(1));
    EXPECT_FALSE(pool->HasCircuitGroup(0));
}

// Tablet additions: pump names and the program limit -----------------------

TEST_F(PoolModelTest, PumpSlotsNameTheirCircuitByDeviceId) {
    ConfigFixture config;
    config.pumps = {6, 1, 255, 99, 0, 0, 0, 0};  // the pool, the spa, VX900, no such device
    auto pool = Load(ZVVariant::Tablet, Version{0, 0}, config);
    struct Case {
        int slot;
        const char* text;
        int vx900;
    } cases[] = {{0, "Pool", 0}, {1, "Spa", 0}, {2, "VX900", 1}, {3, "", 0}, {8, "", 0}, {-1, "", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(pool->GetPumpCircuitText(c.slot), c.text) << c.slot;
        EXPECT_EQ(pool->IsPumpVX900(c.slot), c.vx900) << c.slot;
    }
}

// Types 13 and 14 allow 12 timed circuits and type 9 allows 99. The extra ones are added before
// the comparison: for type 13, 11 + 0 stays below the limit, while 11 + 1 = 12 reaches it.
TEST_F(PoolModelTest, ProgramLimitDependsOnTheControllerType) {
    struct Case {
        uint8_t type;
        int timed;
        int extra;
        int reached;
    } cases[] = {
        {13, 12, 0, 1}, {13, 11, 0, 0}, {13, 11, 1, 1}, {14, 12, 0, 1},
        {9, 12, 0, 0},  {9, 98, 0, 0},  {9, 98, 1, 1},  {9, 99, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.type} << " timed " << c.timed << " extra " << c.extra);
        FakeLink fresh;
        std::swap(link, fresh);
        ConfigFixture config;
        config.legacyType = c.type;
        config.circuits.clear();
        for (int i = 0; i < c.timed + 3; ++i)  // three without a run time do not count
            config.circuits.push_back({600 + i, "C", 0, 0, 2, 0, 0, 0, 0, static_cast<uint8_t>(i),
                                       static_cast<uint16_t>(i < c.timed ? 60 : 720)});
        auto pool = Load(ZVVariant::Tablet, Version{0, 0}, config);
        // Stops here if the type did not arrive, as the limits checked next would then mean
        // nothing.
        ASSERT_EQ(pool->GetControllerType(), c.type);
        EXPECT_EQ(pool->IsProgramLimitReached(c.extra), c.reached);
    }
}

}  // namespace
