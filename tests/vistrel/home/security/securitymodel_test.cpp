// The partition model: its record, modes, status answers and subscription.
#include "vistrel/home/security/securitymodel.h"
#include "vistrel/home/security/securitylists.h"

#include <gtest/gtest.h>

#include "core/messages/securitymessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "vistrel/home/security/security_fixture.h"

namespace {

using securitytest::Bytes;
using securitytest::HouseRecord;
using securitytest::Message;
using securitytest::PayloadWriter;
using securitytest::ReadRecord;
using securitytest::Record;
using securitytest::Status;
using SecurityModelTest = securitytest::SecurityTest;

// Checks the partition model from its bytes up to its traffic with the gateway. Records and status
// answers are built by the fixture and either read directly or handed to the partition, which then
// tells its subscribed listener; the listener's count shows whether an answer was taken. The later
// tests let the sample gateway answer instead, so they wait for a count or a request before they
// look at the partition.
TEST(SecurityRecord, TheModeBytesAreReadUnpaddedBeforeTheirNames) {
    const CSecurityRecord record = ReadRecord(HouseRecord(1, 0));
    EXPECT_EQ(record.name, "House");
    EXPECT_EQ(record.keypadAllowed, 1);
    EXPECT_EQ(record.bypassAllowed, 0);
    ASSERT_EQ(record.modes.size(), 5u);
    // Four single bytes stand before each mode name, so a reader that padded them would lose its
    // place; names and bytes this far down the list come out right only when the earlier entries
    // were read at their true size.
    EXPECT_EQ(record.modes[3].name, "Instant");
    EXPECT_EQ(record.modes[3].armWithoutCode, 1);
    EXPECT_EQ(record.modes[2].codeLength, 4);
    EXPECT_EQ(record.modes[4].shown, 0);
    ASSERT_EQ(record.zones.size(), 5u);
    EXPECT_EQ(record.zones[4].name, "Garage Entry");
    // The fixture writes 0 after each zone's name, so this 1 is not that field.
    EXPECT_EQ(record.zones[4].area, 1);
}

TEST(SecurityRecord, ACountBeyondThePayloadReadsWhatIsThereAndFails) {
    PayloadWriter w;
    // The payload ends right after a mode count of 1000000. The reader has to fail on the missing
    // bytes and not make room for the count it was told.
    w.String("X").Int(1).Int(1).Int(0).Int(1).Int(1).Int(1000000);
    CSecurityRecord record;
    EXPECT_EQ(ReadSecurityRecord(*Message(0x0443, w), &record), 0);
    EXPECT_TRUE(record.modes.empty());
}

TEST_F(SecurityModelTest, ShownModesCountOnlyTheShownAndTheStatusNamesTheCurrentOne) {
    // Hidden sits between the two shown modes, so a position among the shown modes and a mode's
    // value differ: On has value 2 but position 1.
    CSecurityPartition partition(
        server, ReadRecord(Record({{0, 1, 0, 4, "Off"}, {1, 0, 0, 4, "Hidden"}, {2, 1, 0, 4, "On"}}, {})));
    EXPECT_EQ(partition.GetShownModeCount(), 2);
    EXPECT_EQ(partition.GetShownMode(1)->value, 2);
    EXPECT_EQ(partition.GetShownMode(2), nullptr);
    struct Case {
        int32_t word;
        int index;
        const char* name;
    };
    // The mode's value is in the upper 16 bits of the word. Value 2 is On at shown position 1;
    // value 1 is hidden, so it has a name but no position; value 3 is not in the record and gets
    // neither, hence -1 and "Unknown".
    for (const Case& c :
         {Case{0x01 | 2 << 16, 1, "On"}, Case{0x01 | 1 << 16, -1, "Hidden"}, Case{0x01 | 3 << 16, -1, "Unknown"}}) {
        Deliver(partition, Status({}, {}, c.word));
        EXPECT_EQ(partition.GetCurrentModeIndex(), c.index) << c.word;
        EXPECT_STREQ(partition.GetCurrentModeName().GetAnsi(), c.name) << c.word;
    }
}

TEST_F(SecurityModelTest, AStatusAnswerSetsEveryZoneOfAnIdAndTellsTheListener) {
    // Two zones share id 7, so an update that stopped at the first match would leave "Hall again"
    // without its state.
    CSecurityPartition partition(server, ReadRecord(Record({}, {{7, "Hall"}, {7, "Hall again"}, {8, "Porch"}})));
    Listener listener;
    partition.Subscribe(&listener);
    // Zone 99 is not in the record; its pair is passed over and the rest of the answer still
    // counts.
    Deliver(partition, Status({"Low Battery"}, {{7, 0x05}, {99, 0x04}}, 0x08));
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(partition.GetStatusWord(), 0x08);
    EXPECT_STREQ(partition.GetStatusLine(0).GetAnsi(), "Low Battery");
    // An index past the last line gives an empty string.
    EXPECT_STREQ(partition.GetStatusLine(1).GetAnsi(), "");
    // The argument is a mask, and one common bit is enough: 0x05 matches 0x04 here, and 0x02
    // matches 0x06 below.
    EXPECT_EQ(partition.GetZonesByState(0x04).size(), 2u);
    // The next answer starts every zone afresh.
    Deliver(partition, Status({}, {{8, 0x02}}, 0x04));
    // Both zones of id 7 are absent from the second answer. Had they kept 0x05 they would match
    // 0x06 too and the size would be 3.
    const auto bypassed = partition.GetZonesByState(0x06);
    ASSERT_EQ(bypassed.size(), 1u);
    EXPECT_EQ(bypassed[0]->name, "Porch");
    EXPECT_EQ(partition.GetStatusLineCount(), 0);
}

TEST_F(SecurityModelTest, AStatusAnswerCutShortChangesNothingAndTellsNobody) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    Listener listener;
    partition.Subscribe(&listener);
    Deliver(partition, Status({"Fault"}, {{2, 0x05}}, 0x08));
    // The shortened answer would set zone 2 to 0x00 and the word to 0x04. As the word comes last,
    // the loss shows only after the lines and zones have been read, so nothing may be stored
    // before the whole answer is in.
    Bytes cut = Status({"Fault"}, {{2, 0x00}}, 0x04);
    cut.resize(cut.size() - 4);  // no status word
    Deliver(partition, cut);
    // The one change counted is that of the first, complete answer.
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(partition.GetStatusWord(), 0x08);
    EXPECT_EQ(partition.GetZonesByState(0x04).size(), 1u);
    EXPECT_EQ(partition.GetStatusLineCount(), 1);
}

TEST_F(SecurityModelTest, SubscribingTwiceSendsOnceAndAReconnectionSubscribesAgain) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    Listener listener;
    partition.Subscribe(&listener);
    partition.Subscribe(&listener);
    testsupport::Frame status;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SECURITY_GETSTATUSQ, &status));
    // Waiting for the answer gives a second subscription time to reach the gateway before the
    // requests are counted.
    ASSERT_TRUE(PollUntil([&] { return listener.changes == 1; }));  // the sample's answer
    EXPECT_EQ(Asked(ZVM_SECURITY_SUBSCRIBE), 1);
    // The status request names its partition in the sender field, while the subscription below
    // goes out with 0 there.
    EXPECT_EQ(status.sender, partition.GetId());
    testsupport::Frame subscribe = LastRequest(ZVM_SECURITY_SUBSCRIBE);
    EXPECT_EQ(subscribe.sender, 0);
    // A new connection knows nothing of the old subscription, so both the subscription and the
    // status request are sent a second time.
    partition.OnConnect(true);
    ASSERT_TRUE(PollUntil([&] { return Asked(ZVM_SECURITY_SUBSCRIBE) == 2 && Asked(ZVM_SECURITY_GETSTATUSQ) == 2; }));
    // The double Subscribe above counted once: one Unsubscribe ends it, and the next returns 0
    // because nothing is left to end.
    EXPECT_EQ(partition.Unsubscribe(), 1);
    EXPECT_EQ(partition.Unsubscribe(), 0);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SECURITY_UNSUBSCRIBE));
}

TEST_F(SecurityModelTest, AStatusChangeNoticeAsksTheStatusAgain) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    Listener listener;
    partition.Subscribe(&listener);
    // The answer to the subscription itself has to be in first, or the second change could not be
    // put down to the notice.
    ASSERT_TRUE(PollUntil([&] { return listener.changes == 1; }));
    // The notice has no payload, only the partition's id as sender; the new word therefore has to
    // come from a status request that follows it.
    ASSERT_TRUE(gateway.Push(ZVM_SECURITY_STATUSCHANGED, {}, partition.GetId()));
    ASSERT_TRUE(PollUntil([&] { return listener.changes == 2; }));
    EXPECT_EQ(partition.GetStatusWord(), 0x08);
}

TEST_F(SecurityModelTest, TheListsNameTheSampleZonesAndUnknownOtherwise) {
    CSecurityLists lists(server, 1);
    EXPECT_STREQ(lists.GetName(3).GetAnsi(), "Kitchen Window");
    // Id 42 is not among the sample's zones, so the fallback text is returned instead of an empty
    // name.
    EXPECT_STREQ(lists.GetName(42).GetAnsi(), "UNKNOWN");
}

}  // namespace
