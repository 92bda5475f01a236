// The audio records: source path lists read from a zone state and compared,
// zone records, the program-wide audio values and the title requests.
#include "vistrel/media/audio/auddatalist.h"
#include "vistrel/media/audio/audiozone.h"

#include <gtest/gtest.h>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/wire.h"
#include "support/assert_counter.h"
#include "vistrel/media/audio/audiovalues.h"
#include "vistrel/media/audio/titlerequests.h"
#include "widgets/window/gateway.h"

namespace {

using samplegateway::PayloadWriter;

// One entry to encode; the name is not here because ListOf gives every entry of a list the same
// one.
struct AudioEntry {
    int32_t id;
    int32_t kind;
};

// A path list as a zone state carries it: a count, then id, name, kind.
CAudDataList ListOf(std::initializer_list<AudioEntry> entries, const char* name = "x") {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(entries.size()));
    for (const AudioEntry& e : entries) out.Int(e.id).String(name).Int(e.kind);
    const samplegateway::Bytes bytes = out;
    CZVMSG message(0, ZVM_AUDIO_ZONECHANGED);
    message.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Rewinds to the count, since the list's constructor reads from the message's current
    // position.
    message.ResetPosition();
    return CAudDataList(&message);
}

TEST(AudDataList, ReadsEntriesInOrder) {
    const CAudDataList list = ListOf({{5, 1}, {9, 1004}}, "Albums");
    // Asserted, not just expected: GetAt gives null outside the list, and the lines below
    // dereference its result.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.ok());
    EXPECT_EQ(list.GetAt(1)->id, 9);
    EXPECT_EQ(list.GetAt(1)->kind, 1004);
    EXPECT_STREQ(CZVString(list.GetAt(0)->name).GetAnsi(), "Albums");
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(AudDataList, ACountBeyondTheMessageReadsWhatIsThere) {
    PayloadWriter out;
    // The count claims 1000000 entries but only one follows, so the list must stop at the
    // message's end, keep that entry and turn ok() false.
    out.Int(1000000).Int(3).String("A").Int(1);
    const samplegateway::Bytes bytes = out;
    CZVMSG message(0, ZVM_AUDIO_ZONECHANGED);
    message.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    message.ResetPosition();
    const CAudDataList list(&message);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(list.ok());
}

TEST(AudDataList, SamenessByIdOrRadioDirectory) {
    struct Case {
        CAudDataList a;
        CAudDataList b;
        bool same;
    };
    // Entries are compared pair by pair at the same position, and the lengths must match. A pair
    // matches on equal ids, whatever the kinds and names, or when both kinds are 1004: in the
    // first case 5 equals 5, and 1004 against 9 passes on kind alone. One 1004 is not enough, as
    // the last case shows.
    const Case cases[] = {
        {ListOf({{5, 1}, {1004, 1004}}), ListOf({{5, 2}, {9, 1004}}, "other"), true},
        {ListOf({{5, 1}, {6, 1}}), ListOf({{5, 1}, {7, 1}}), false},
        {ListOf({{5, 1}}), ListOf({{5, 1}, {6, 1}}), false},
        {ListOf({}), ListOf({{5, 1}}), false},
        {ListOf({}), ListOf({}), true},
        {ListOf({{3, 1004}}), ListOf({{3, 1}}), true},
        {ListOf({{3, 1004}}), ListOf({{4, 1}}), false},
    };
    // Asked both ways round, because the answer must not depend on which list is the receiver.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsSame(c.b), c.same);
        EXPECT_EQ(c.b.IsSame(c.a), c.same);
    }
}

TEST(AudDataList, CopyFromReplacesTheEntries) {
    CAudDataList list = ListOf({{5, 1}, {6, 1}});
    // An empty source must clear the list, not leave the two old entries.
    list.CopyFrom(ListOf({}));
    EXPECT_EQ(list.GetCount(), 0);
    // The source is a temporary that ends with this statement, so the entry read below has to
    // outlive it.
    list.CopyFrom(ListOf({{8, 2}}));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->id, 8);
}

TEST(AudioZone, HoldsItsSourcesInOrder) {
    CAudioZone zone(2, "Patio", 0, CAudioZone::kNoSettingsLayout, 0);
    zone.AddSource(3000, 3000, "Music Server", "");
    zone.AddSource(3100, 3100, "FM Tuner", "TUNER");
    ASSERT_EQ(zone.GetSourceCount(), 2);
    EXPECT_STREQ(CZVString(zone.GetSource(1)->name).GetAnsi(), "FM Tuner");
    EXPECT_STREQ(CZVString(zone.GetSource(1)->iconName).GetAnsi(), "TUNER");
    EXPECT_EQ(zone.GetSource(2), nullptr);
}

// An index outside a list is reported under the numbers the gateway's logs know.
TEST(AudioRecords, IndexesOutsideTheListsAreReportedUnderTheirChecks) {
    // Stands before the first bad index so that both reports are counted; the final count of 2
    // means one report for each bad call.
    testsupport::AssertCounter asserts;
    EXPECT_EQ(ListOf({{4, 1}}).GetAt(1), nullptr);
    EXPECT_EQ(asserts.LastSource(), "auddata");
    // A fixed number that the check reports, so it has to stay the same when the code around the
    // check moves.
    EXPECT_EQ(asserts.LastLine(), 98);
    CAudioZone zone(2, "Patio", 0, CAudioZone::kNoSettingsLayout, 0);
    EXPECT_EQ(zone.GetSource(-1), nullptr);
    EXPECT_EQ(asserts.LastSource(), "auddata");
    EXPECT_EQ(asserts.LastLine(), 219);
    EXPECT_EQ(asserts.Count(), 2);
}

TEST(AudioValues, TheKindWordSplitsIntoTypeAndFeatures) {
    // The type is the low 16 bits, 0x0BB9 = 3001; the features are the high 16 bits left in place,
    // not shifted down.
    EXPECT_EQ(SourceTypeOf(0x02000BB9), 3001);  // features 0x2000000, type 3001
    EXPECT_EQ(SourceFeaturesOf(0x02000BB9), 0x2000000);
    // With every bit set the type comes out as 65535, not sign-extended to -1, while the features
    // keep the sign bit and are negative.
    EXPECT_EQ(SourceTypeOf(-1), 0xFFFF);
    EXPECT_EQ(SourceFeaturesOf(-1), static_cast<int>(0xFFFF0000u));
}

TEST(AudioValues, AGatewayFaceStartsWithNoSourceChosen) {
    const CGatewayFace gateway(nullptr);
    // No source is -1, not 0, unlike the kind word and the tab, which start at 0.
    EXPECT_EQ(gateway.GetAudioSource(), -1);
    EXPECT_EQ(gateway.GetSourceKindWord(), 0);
    EXPECT_EQ(gateway.GetAudioTab(), 0);
}

}  // namespace
