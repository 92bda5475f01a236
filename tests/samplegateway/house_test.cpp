/*
 * Feeds house texts to the parser and checks the bytes the resulting house answers with, by plain
 * id, by key or client, and by slice. Texts go through the small Read helper or, when the file
 * name matters, through House::Load. The tests then change named values, switches, lists and
 * blocks and build the payload again, since a change shows in the next answer. Expected payloads
 * are written by hand with PayloadWriter in the order of the fields. The later tests cover writing
 * changes out and taking them back, the errors with their lines, the size limits, and the styles
 * laid over the sample house.
 */
#include "samplegateway/common/house.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/style.h"
#include "support/gateway_wire.h"
#include "support/temp_dir.h"
#include "widgets/style/setserver.h"

namespace {

using samplegateway::House;
using samplegateway::HouseError;
using testsupport::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;

// Lets a test that expects success leave the error out: House::Read still gets a place to write
// to, and what it reports there is dropped.
std::optional<House> Read(const std::string& text, HouseError* error = nullptr) {
    HouseError ignored;
    return House::Read(text, error ? error : &ignored);
}

// A raw string, so the backslashes reach the parser untouched and its own escapes are what is
// tested. The block line gives 01 at position 0 and FF at position 4 of 6 bytes, thus 01 00 00 00
// FF 00. The count comes before the list it counts and names a list of a later section, so names
// must be resolved over the whole file.
constexpr char kHouse[] = R"(# a house of every kind of field
switch extra off
[answer 0x0100 every field]
i32 7 -5 0xFFFFFFFF
u16 2011
u8 0x40 1
string name "Pool \"A\"\x80\\"
block 6 01 @4 FF      # the rest zeros
count names
when extra
  i32 99
end
list entries i32 string
  1 "one"
  2 "two #2"
end

[slice 300 names]
list names string
  "a"
  "b"
  "c"
end
[answer 0x0102]
)";

// Answer 0x0100 of kHouse as far as its block: the numbers, the name given and the block.
PayloadWriter EveryFieldHead(std::string_view name) {
    // The name is a parameter because a later test replaces it and expects the rest of the head
    // unchanged.
    PayloadWriter payload;
    // 0xFFFFFFFF goes out as -1, the same four bytes. The Int(6) is the block's length, sent ahead
    // of its bytes; Raw needs its explicit size because the bytes contain zeros.
    payload.Int(7).Int(-5).Int(-1).Short(2011).Byte(0x40).Byte(1).String(name).Int(6).Raw("\x01\0\0\0\xFF\0", 6);
    return payload;
}

TEST(HouseFile, AnswersWithEveryKindOfField) {
    std::optional<House> house = Read(kHouse);
    ASSERT_TRUE(house);
    EXPECT_EQ(house->Ids(), (std::vector<uint16_t>{0x0100, 0x0102, 300}));  // by id
    // After the head come the count of names (3) and then the list's own count (2) with its
    // records. The 99 is absent because the switch "extra" starts off.
    const Bytes every = EveryFieldHead("Pool \"A\"\x80\\").Int(3).Int(2).Int(1).String("one").Int(2).String("two #2");
    EXPECT_EQ(house->Payload(0x0100), every);
    // An answer without fields and an id without an answer both give an empty payload. Only
    // Respond tells the latter apart, by returning no frame, as checked below.
    EXPECT_EQ(house->Payload(0x0102), Bytes());
    EXPECT_EQ(house->Payload(0x0104), Bytes());  // no such answer

    // A frame here is sender, id and payload. The answer goes back to the sender that asked, under
    // the request's id plus one.
    const std::vector<Frame> answers = house->Respond({9, 0x0100, {}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].sender, 9);
    EXPECT_EQ(answers[0].id, 0x0101);
    EXPECT_EQ(answers[0].payload, every);
    EXPECT_TRUE(house->Respond({9, 0x0104, {}}).empty());
}

// A slice request carries three integers, of which the second is the first record wanted and the
// third how many. The answer leads with the number of records really sent: from record 1, a
// hundred of three names gives 2, "b" and "c". A start past the end, a negative start or a
// negative count gives a count of 0, and still one frame rather than none.
TEST(HouseFile, SliceAnswersWhatIsAskedAsFarAsTheListGoes) {
    std::optional<House> house = Read(kHouse);
    ASSERT_TRUE(house);
    struct Case {
        Bytes request;
        Bytes answer;
    } cases[] = {
        {PayloadWriter().Int(0).Int(1).Int(1), PayloadWriter().Int(1).String("b")},
        {PayloadWriter().Int(0).Int(1).Int(100), PayloadWriter().Int(2).String("b").String("c")},
        {PayloadWriter().Int(0).Int(5).Int(2), PayloadWriter().Int(0)},
        {PayloadWriter().Int(0).Int(-1).Int(2), PayloadWriter().Int(0)},
        {PayloadWriter().Int(0).Int(0).Int(-3), PayloadWriter().Int(0)},
        {PayloadWriter().Int(0), PayloadWriter().Int(0)},  // cut short: nothing asked
    };
    for (const Case& c : cases) {
        const std::vector<Frame> answers = house->Respond({1, 300, c.request});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].id, 301);
        EXPECT_EQ(answers[0].payload, c.answer);
    }
}

TEST(HouseFile, KeyedAnswersFollowTheRequestsFirstValue) {
    // Leading numbers after the id are keys and the words after them a mere label, so "1 0 two
    // keys" has two keys. That section stands last on purpose: it must win over the one-key
    // section for a request of 1, 0 whatever the order in the file.
    const std::optional<House> house = Read(
        "[keyed 0x25AB 1 one]\ni32 11\n[keyed 0x25AB 4]\ni32 44\n"
        "[answer 0x25AB others]\ni32 0\n[keyed 0x30 2]\nu8 2\n"
        "[keyed 0x25AB 1 0 two keys]\ni32 10\n");
    ASSERT_TRUE(house);
    // An id with several sections is listed once. Ids with a plain answer come first and those
    // with only keyed ones after them, which is why 0x25AB precedes 0x30.
    EXPECT_EQ(house->Ids(), (std::vector<uint16_t>{0x25AB, 0x30}));
    // A request may carry more values than the section has keys: 1, 6 misses the keys 1, 0 and
    // falls back to key 1 alone, giving 11. Key 7 matches neither keyed section and gets the plain
    // 0.
    struct Case {
        uint16_t id;
        Bytes request;
        Bytes answer;
    } cases[] = {
        {0x25AB, PayloadWriter().Int(1).Int(6), PayloadWriter().Int(11)},
        {0x25AB, PayloadWriter().Int(1).Int(0), PayloadWriter().Int(10)},  // both keys before one
        {0x25AB, PayloadWriter().Int(1), PayloadWriter().Int(11)},
        {0x25AB, PayloadWriter().Int(4), PayloadWriter().Int(44)},
        {0x25AB, PayloadWriter().Int(7), PayloadWriter().Int(0)},  // another key: the plain answer
        {0x25AB, {}, PayloadWriter().Int(0)},                      // no key at all
        {0x30, PayloadWriter().Int(2), PayloadWriter().Byte(2)},
    };
    for (const Case& c : cases) {
        const std::vector<Frame> answers = house->Respond({3, c.id, c.request});
        ASSERT_EQ(answers.size(), 1u) << c.id;
        EXPECT_EQ(answers[0].id, c.id + 1);
        EXPECT_EQ(answers[0].payload, c.answer) << c.id;
    }
    EXPECT_TRUE(house->Respond({3, 0x30, PayloadWriter().Int(3)}).empty());  // no key and no plain answer
}

// A keyed answer may serve several keys, and an answer may follow the client type the asking
// connection logged in with; a key of the request goes first, the plain answer last.
TEST(HouseFile, AnswersMayShareKeysAndFollowTheClient) {
    // Alternatives combine freely between key positions: "1|2 5|6" serves 1 5, 1 6, 2 5 and 2 6,
    // so 2, 5 and 1, 6 are answered while 1, 7 is not.
    const std::optional<House> house = Read(
        "[keyed 0x2591 1|3 small]\ni32 13\n[keyed 0x30 1|2 5|6 pairs]\nu8 9\n"
        "[client 0x1FD2 7|8 small clients]\ni32 78\n[answer 0x1FD2]\ni32 0\n[client 0x2591 7]\ni32 77\n");
    ASSERT_TRUE(house);
    // Again the id with a plain answer leads; 0x30 and 0x2591, which have only keyed or client
    // answers, follow by number.
    EXPECT_EQ(house->Ids(), (std::vector<uint16_t>{0x1FD2, 0x30, 0x2591}));
    struct Case {
        uint16_t id;
        Bytes request;
        // The client type travels in the frame as its fourth value. For 0x2591 with key 2 it
        // decides alone: type 7 gets 77, and type 0 gets nothing, as there is no plain answer to
        // fall back on.
        int32_t client;
        Bytes answer;  // empty: none
    } cases[] = {
        {0x2591, PayloadWriter().Int(1), 0, PayloadWriter().Int(13)},
        {0x2591, PayloadWriter().Int(3), 0, PayloadWriter().Int(13)},
        {0x2591, PayloadWriter().Int(3), 7, PayloadWriter().Int(13)},  // the request's key first
        {0x2591, PayloadWriter().Int(2), 7, PayloadWriter().Int(77)},
        {0x2591, PayloadWriter().Int(2), 0, {}},
        {0x30, PayloadWriter().Int(2).Int(5), 0, PayloadWriter().Byte(9)},
        {0x30, PayloadWriter().Int(1).Int(6), 0, PayloadWriter().Byte(9)},
        {0x30, PayloadWriter().Int(1).Int(7), 0, {}},
        {0x1FD2, {}, 7, PayloadWriter().Int(78)},
        {0x1FD2, {}, 8, PayloadWriter().Int(78)},
        {0x1FD2, {}, 1, PayloadWriter().Int(0)},
        {0x1FD2, {}, 0, PayloadWriter().Int(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " client " << c.client);
        const std::vector<Frame> answers = house->Respond({3, c.id, c.request, c.client});
        // No case here expects a frame with an empty payload, so empty can stand for no frame. The
        // loop must go on before the answer is indexed.
        if (c.answer.empty()) {
            EXPECT_TRUE(answers.empty());
            continue;
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].payload, c.answer);
    }
}

// The two conditions are opposites on one switch, so exactly one number is sent at a time.
// Flipping the switch on the same house must be enough; nothing is read again.
TEST(HouseFile, WhenNotSendsWhileTheSwitchIsOff) {
    std::optional<House> house = Read("switch s off\n[answer 1]\nwhen not s\ni32 1\nend\nwhen s\ni32 2\nend\n");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->Payload(1), Bytes(PayloadWriter().Int(1)));
    ASSERT_TRUE(house->SetSwitch("s", true));
    EXPECT_EQ(house->Payload(1), Bytes(PayloadWriter().Int(2)));
}

TEST(HouseFile, NamedValuesSwitchesAndListsAreReplaced) {
    std::optional<House> house = Read(kHouse);
    ASSERT_TRUE(house);
    EXPECT_TRUE(house->Set("name", std::string("B")));
    EXPECT_TRUE(house->SetSwitch("extra", true));
    // A record is a row of values, each an int64_t or a std::string, and must match the list's
    // field types in number and kind.
    EXPECT_TRUE(house->SetList("entries", {{int64_t{5}, std::string("five")}}));
    EXPECT_TRUE(house->SetList("names", {}));
    // All four changes show in one payload: the count of names follows the emptied list down to 0,
    // the switched-on 99 comes next, and then the entries with their new count of 1.
    EXPECT_EQ(house->Payload(0x0100), Bytes(EveryFieldHead("B").Int(0).Int(99).Int(1).Int(5).String("five")));

    // What does not fit leaves the house as it was.
    EXPECT_FALSE(house->Set("name", int64_t{1}));
    EXPECT_FALSE(house->Set("nothing", int64_t{1}));
    EXPECT_FALSE(house->SetSwitch("nothing", true));
    EXPECT_FALSE(house->SetList("nothing", {}));
    // The three misfits are a record with one field of two, a string where the i32 belongs, and 1
    // << 32, which is the right kind but one past what 32 bits hold.
    EXPECT_FALSE(house->SetList("entries", {{int64_t{5}}}));
    EXPECT_FALSE(house->SetList("entries", {{std::string("5"), std::string("five")}}));
    EXPECT_FALSE(house->SetList("entries", {{int64_t{1} << 32, std::string("five")}}));
    // The size stands in for the whole payload: 26 bytes for the head's numbers and block, 16 for
    // the four numbers after it, and 18 for the two strings "B" and "five".
    EXPECT_EQ(house->Payload(0x0100).size(), 60u);
}

TEST(HouseFile, OneFieldOfARecordFoundByItsFirstField) {
    std::optional<House> house = Read(kHouse);
    ASSERT_TRUE(house);
    // The 2 is looked up in the records' first field and is not a position; the 1 after it is the
    // column, counted from 0. So the record that starts with 2 has its string replaced.
    EXPECT_TRUE(house->SetRecordField("entries", 2, 1, std::string("deux")));
    const Bytes payload = house->Payload(0x0100);
    const Bytes tail = PayloadWriter().Int(2).Int(1).String("one").Int(2).String("deux");
    // The list is the answer's last field, so only the end of the payload is compared. The size
    // check comes first because stepping back further than the payload is long would be undefined.
    ASSERT_GE(payload.size(), tail.size());
    EXPECT_EQ(Bytes(payload.end() - static_cast<std::ptrdiff_t>(tail.size()), payload.end()), tail);
    // No such record, column or list, or a value of the wrong kind: nothing changes.
    EXPECT_FALSE(house->SetRecordField("entries", 3, 1, std::string("x")));
    // Records of "entries" have columns 0 and 1, so column 2 is the first one out of range.
    EXPECT_FALSE(house->SetRecordField("entries", 2, 2, std::string("x")));
    EXPECT_FALSE(house->SetRecordField("entries", 2, 1, int64_t{4}));
    EXPECT_FALSE(house->SetRecordField("nothing", 2, 1, std::string("x")));
    EXPECT_EQ(house->Payload(0x0100), payload);
}

TEST(HouseFile, KeyedAnswersHoldNamedValuesAndListsToo) {
    // The named fields sit in a section with two keys and no plain answer, so the result has to be
    // fetched through Respond with both keys, not by id alone.
    std::optional<House> house = Read("[keyed 0x30 1 2 tablet]\ni32 flags 5\nlist items i32\n  1\nend\n");
    ASSERT_TRUE(house);
    EXPECT_TRUE(house->Set("flags", int64_t{7}));
    EXPECT_TRUE(house->SetList("items", {{int64_t{8}}, {int64_t{9}}}));
    // Column 0 is the field records are found by, and it may be changed too: the record found as 9
    // becomes 10, after which 9 would find nothing.
    EXPECT_TRUE(house->SetRecordField("items", 9, 0, int64_t{10}));
    const std::vector<Frame> answers = house->Respond({3, 0x30, PayloadWriter().Int(1).Int(2)});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload, Bytes(PayloadWriter().Int(7).Int(2).Int(8).Int(10)));
}

TEST(HouseFile, SameNameSetsEveryValueOrNone) {
    std::optional<House> house = Read("[answer 1]\nu8 level 1\n[answer 2]\ni32 level 2\n");
    ASSERT_TRUE(house);
    // 300 fits the i32 of answer 2 but not the u8 of answer 1. Every field of the name has to be
    // checked before one is written, or answer 2 would hold 300 while answer 1 kept 1.
    EXPECT_FALSE(house->Set("level", int64_t{300}));  // too big for the u8
    EXPECT_EQ(house->Payload(2), Bytes(PayloadWriter().Int(2)));
    EXPECT_TRUE(house->Set("level", int64_t{200}));
    EXPECT_EQ(house->Payload(1), Bytes(PayloadWriter().Byte(200)));
    EXPECT_EQ(house->Payload(2), Bytes(PayloadWriter().Int(200)));
}

// A house whose clients changed a value, a named block, a list and a kept value.
constexpr char kChangeable[] = R"([answer 0x10]
string title "Pool"
i32 level 3
block table 8 01 02
block 4 09                         # unnamed: never changed
list names u8 string
  1 "one"
end
[kept never sent]
block password 0
i32 offset 0
)";

TEST(HouseFile, KeptValuesAndNamedBlocksChangeButKeptOnesAreNeverSent) {
    std::optional<House> house = Read(kChangeable);
    ASSERT_TRUE(house);
    // The new bytes set the block's length as well: declared with 8 bytes, it is sent below as 6.
    // In the same way "password" grows from 0 to 16.
    EXPECT_TRUE(house->SetBlock("table", {7, 0, 0, 0, 0, 5}));
    EXPECT_TRUE(house->SetBlock("password", Bytes(16, 0xAB)));
    EXPECT_TRUE(house->Set("offset", int64_t{-60}));
    EXPECT_EQ(house->Get("offset"), samplegateway::Value(int64_t{-60}));
    EXPECT_EQ(house->GetBlock("password"), Bytes(16, 0xAB));
    EXPECT_FALSE(house->SetBlock("level", {1}));    // a value, not a block
    EXPECT_FALSE(house->Set("table", int64_t{1}));  // a block, not a value
    EXPECT_FALSE(house->SetBlock("nothing", {1}));
    // The unnamed block keeps its four bytes 09 00 00 00, and nothing of the kept section appears,
    // although both of its values were just changed.
    EXPECT_EQ(house->Payload(0x10), Bytes(PayloadWriter()
                                              .String("Pool")
                                              .Int(3)
                                              .Int(6)
                                              .Raw("\x07\0\0\0\0\x05", 6)
                                              .Int(4)
                                              .Raw("\x09\0\0\0", 4)
                                              .Int(1)
                                              .Byte(1)
                                              .String("one")));
    // A kept section has no message id and so adds none to the list.
    EXPECT_EQ(house->Ids(), std::vector<uint16_t>{0x10});
}

TEST(HouseFile, ChangesAreWrittenAsAKeptSectionAndTakenBack) {
    const std::optional<House> asRead = Read(kChangeable);
    ASSERT_TRUE(asRead);
    // The copy is changed and the house as read stays as it was, because ChangesSince needs both
    // to find the difference.
    House changed = *asRead;
    // Without a difference the text is the section header alone, which is still a house that can
    // be read.
    EXPECT_EQ(changed.ChangesSince(*asRead), "[kept changes]\n");
    ASSERT_TRUE(changed.Set("title", std::string("Spa \"B\"\\\x01\xE9")));
    ASSERT_TRUE(changed.SetBlock("table", {0, 0, 0x0A, 0, 0xFF}));
    ASSERT_TRUE(changed.SetBlock("password", Bytes(16, 0x11)));
    // Finds the record by its position, here 0, unlike SetRecordField, which goes by the first
    // field's value.
    ASSERT_TRUE(changed.SetRecordAt("names", 0, 1, std::string("uno")));
    const std::string changes = changed.ChangesSince(*asRead);
    // Fields come in the order of the house, not of the calls: "password" was set before "names"
    // but is written after it. Unchanged fields such as "level" and "offset" are left out, while a
    // list with one changed field is written whole. Zero bytes of a block are skipped by position,
    // so 00 00 0A 00 FF becomes "5 @2 0A @4 FF". Quotes, backslashes and bytes outside printable
    // ASCII are escaped so that the text reads back exactly.
    EXPECT_EQ(changes,
              "[kept changes]\n"
              "string title \"Spa \\\"B\\\"\\\\\\x01\\xE9\"\n"
              "block table 5 @2 0A @4 FF\n"
              "list names u8 string\n"
              "  1 \"uno\"\n"
              "end\n"
              "block password 16 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11\n");

    const std::optional<House> kept = Read(changes);
    ASSERT_TRUE(kept);
    House again = *asRead;
    // Take lays the changes over a fresh copy. The same payload, the same kept block and the same
    // change text again show that nothing is lost on the round trip.
    ASSERT_TRUE(again.Take(*kept));
    EXPECT_EQ(again.Payload(0x10), changed.Payload(0x10));
    EXPECT_EQ(again.GetBlock("password"), Bytes(16, 0x11));
    EXPECT_EQ(again.ChangesSince(*asRead), changes);

    // Changes that do not fit the house are not taken, not even in part.
    for (const char* misfit : {"[kept x]\nstring title \"T\"\ni32 missing 1\n", "[kept x]\ni32 title 1\n",
                               "[kept x]\nlist names string\n  \"x\"\nend\n", "[kept x]\nblock level 1 01\n"}) {
        // Each misfit is a well-formed house by itself, so reading must succeed and only Take may
        // refuse it. The first one starts with a title that would fit, which shows that the fields
        // are checked before they are applied.
        const std::optional<House> wrong = Read(misfit);
        ASSERT_TRUE(wrong) << misfit;
        House untouched = *asRead;
        EXPECT_FALSE(untouched.Take(*wrong)) << misfit;
        EXPECT_EQ(untouched.ChangesSince(*asRead), "[kept changes]\n") << misfit;
    }
}

TEST(HouseFile, AStateFileIsTakenWhenItFitsAndReportedWhenNot) {
    testsupport::TempDir dir;
    const std::optional<House> asRead = Read(kChangeable);
    ASSERT_TRUE(asRead);
    // A missing state file is a normal start: it succeeds with no problem and no change. A syntax
    // error names the file and line, a misfit only the file, since it concerns the changes as a
    // whole. Either failure leaves the title at "Pool".
    struct Case {
        const char* text;  // null: no file
        bool taken;
        std::string problem;
        const char* title;
    } cases[] = {
        {nullptr, true, "", "Pool"},
        {"[kept changes]\nstring title \"Spa\"\n", true, "", "Spa"},
        {"[kept changes]\nstring title \"Sp", false, dir.File("state.ini") + ":2: string without its closing quote",
         "Pool"},
        {"[kept changes]\ni32 nothing 1\n", false, dir.File("state.ini") + ": its changes do not fit the house",
         "Pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        // The cases share one path, so the file of the case before must go, or a case without a
        // file would read it.
        std::remove(dir.File("state.ini").c_str());
        if (c.text) testsupport::WriteFileText(dir.File("state.ini"), c.text);
        House house = *asRead;
        std::string problem;
        EXPECT_EQ(samplegateway::TakeState(house, dir.File("state.ini"), &problem), c.taken);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(house.Get("title"), samplegateway::Value(std::string(c.title)));
    }
}

TEST(HouseFile, TheSampleHouseReads) {
    std::string error;
    // Reads the sample house itself, so a slip in its syntax fails here with the file and line in
    // the message.
    std::optional<House> house = House::Load(ZV_SAMPLE_HOUSE, &error);
    ASSERT_TRUE(house) << error;
    EXPECT_EQ(house->Payload(0x1FB8), Bytes(PayloadWriter().String("4.1 Build 612.0 Rel").Int(2)));
}

TEST(HouseFile, EachBrokenRuleIsReportedWithItsLine) {
    struct Case {
        const char* name;
        std::string text;
        // The line to which the error is pinned. For a list or when without its end that is the
        // line that opened it, not the line where the reader noticed; an empty slice is reported
        // at its header, and a second list at the later of the two.
        int line;
        // Only a fragment of the message, matched anywhere in it. Some cases turn on how a word is
        // read: a second key of 0x80000000 is no key and counts as label, so that section has key
        // 1 alone and clashes with the next. "when not" by itself looks for a switch named "not".
        // Twenty nines overflow the number itself and are "no number", whereas 65536 is a number
        // but out of a u16's range. Nine alternatives by eight make 72 key pairs, over the 64
        // allowed.
        const char* message;
    } cases[] = {
        {"unknown word", "[answer 1]\ni64 1\n", 2, "unknown word \"i64\""},
        {"field outside an answer", "# head\ni32 1\n", 2, "outside an answer"},
        {"unknown section", "[reply 1]\n", 1, "unknown section"},
        {"header without bracket", "[answer 1\n", 1, "closing ']'"},
        {"id too big", "[answer 0x10000]\n", 1, "no message id"},
        {"id missing", "[answer]\n", 1, "no message id"},
        {"second answer", "[answer 5]\n\n[answer 0x5]\n", 3, "first is on line 1"},
        {"second keyed answer", "[keyed 5 1]\n[keyed 5 0x1]\n", 2, "first is on line 1"},
        {"keyed without key", "[keyed 5]\n", 1, "no key"},
        {"key too big", "[keyed 5 0x80000000]\n", 1, "no key"},
        {"key twice in a section", "[keyed 5 1|2|1]\n", 1, "a second answer for 5 key 1 in this section"},
        {"shared key taken", "[keyed 5 2]\n[keyed 5 1|2]\n", 2, "a second answer for 5 key 2 (the first is on line 1)"},
        {"client taken", "[client 5 7|8]\n[client 5 8]\n", 2,
         "a second answer for 5 client 8 (the first is on line 1)"},
        {"empty alternative", "[keyed 5 1|]\n", 1, "\"1|\" is no key"},
        {"client without key", "[client 5 small]\n", 1, "\"small\" is no key"},
        {"too many keys", "[keyed 5 1|2|3|4|5|6|7|8|9 1|2|3|4|5|6|7|8]\n", 1, "more than 64 keys"},
        {"second key too big", "[keyed 5 1 0x80000000 x]\n[keyed 5 1]\n", 2, "first is on line 1"},
        {"not a number", "[answer 1]\ni32 1 2x\n", 2, "\"2x\" is no number"},
        {"i32 out of range", "[answer 1]\ni32 0x100000000\n", 2, "out of the field's range"},
        {"i32 below range", "[answer 1]\ni32 -2147483649\n", 2, "out of the field's range"},
        {"u16 out of range", "[answer 1]\nu16 65536\n", 2, "out of the field's range"},
        {"u8 negative", "[answer 1]\nu8 -1\n", 2, "out of the field's range"},
        {"number overflow", "[answer 1]\ni32 99999999999999999999\n", 2, "is no number"},
        {"field without value", "[answer 1]\nu8\n", 2, "without a value"},
        {"named with two values", "[answer 1]\nu8 level 1 2\n", 2, "one value"},
        {"string unquoted", "[answer 1]\nstring abc def\n", 2, "double quotes"},
        {"string unterminated", "[answer 1]\nstring \"abc\n", 2, "closing quote"},
        {"bad escape", "[answer 1]\nstring \"a\\n\"\n", 2, "unknown escape"},
        {"short hex escape", "[answer 1]\nstring \"a\\x4\"\n", 2, "unknown escape"},
        {"block without size", "[answer 1]\nblock\n", 2, "block reads"},
        {"block too big", "[answer 1]\nblock 65537\n", 2, "block reads"},
        {"block overfull", "[answer 1]\nblock 1 01 02\n", 2, "more bytes than"},
        {"block bad byte", "[answer 1]\nblock 4 1\n", 2, "no byte in hex"},
        {"block bad position", "[answer 1]\nblock 4 @5 01\n", 2, "no position"},
        {"count unknown list", "[answer 1]\n\ncount nowhere\n", 3, "unknown list \"nowhere\""},
        {"count without list", "[answer 1]\ncount\n", 2, "count reads"},
        {"list without end", "[answer 1]\nlist l u8\n1\n[answer 2]\n", 2, "without its end"},
        {"list at end of file", "[answer 1]\n\nlist l u8\n1\n", 3, "without its end"},
        {"list of blocks", "[answer 1]\nlist l block\n", 2, "no record field type"},
        {"list without types", "[answer 1]\nlist l\n", 2, "list reads"},
        {"second list", "[answer 1]\nlist l u8\nend\n[answer 2]\nlist l u8\nend\n", 5, "second list"},
        {"record too short", "[answer 1]\nlist l u8 string\n1\nend\n", 3, "has 2 fields, not 1"},
        {"record of wrong type", "[answer 1]\nlist l u8 string\n1 2\nend\n", 3, "double quotes"},
        {"end alone", "[answer 1]\nend\n", 2, "end without"},
        {"when without end", "switch s on\n[answer 1]\nwhen s\ni32 1\n", 3, "without its end"},
        {"when unknown switch", "[answer 1]\nwhen s\n", 2, "unknown switch"},
        {"when not without a switch", "switch s on\n[answer 1]\nwhen not\n", 3, "unknown switch"},
        {"when not of two switches", "switch s on\n[answer 1]\nwhen not s s\n", 3, "a when reads"},
        {"when inside when", "switch s on\n[answer 1]\nwhen s\nwhen s\n", 4, "when inside when"},
        {"switch in an answer", "[answer 1]\nswitch s on\n", 2, "before the first answer"},
        {"switch twice", "switch s on\nswitch s off\n", 2, "given twice"},
        {"switch bad state", "switch s maybe\n", 1, "switch reads"},
        {"slice of fields", "[slice 1]\ni32 1\n", 2, "one list and nothing else"},
        {"slice of two lists", "[slice 1]\nlist a u8\nend\nlist b u8\nend\n", 4, "one list and nothing else"},
        {"slice empty", "[slice 1]\n[answer 2]\n", 1, "one list and nothing else"},
    };
    for (const Case& c : cases) {
        // A new error for each case, so that a line or message left by the one before cannot pass
        // for this one's.
        HouseError error;
        EXPECT_FALSE(Read(c.text, &error)) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.message;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
    }
}

TEST(HouseFile, LimitsHold) {
    HouseError error;
    EXPECT_FALSE(Read(std::string(House::kMaxFileSize + 1, '#'), &error));
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message.find("larger than"), std::string::npos);

    // The '#' counts towards the length: with kMaxLineLength - 1 more characters the line is
    // exactly at the limit, and the next check goes one over.
    const std::string longest = "[answer 1]\n#" + std::string(House::kMaxLineLength - 1, 'x') + "\n";
    EXPECT_TRUE(Read(longest));
    EXPECT_FALSE(Read("[answer 1]\n\n#" + std::string(House::kMaxLineLength, 'x') + "\n", &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find("longer than"), std::string::npos);

    // Fifteen blocks of the greatest size fit an answer; the next one does not.
    std::string blocks = "[answer 1]\n";
    // Each block costs its 65536 bytes and a 4-byte length, so fifteen take 983100 of the 1000000
    // bytes.
    for (int i = 0; i < 15; ++i) blocks += "block 65536\n";
    EXPECT_TRUE(Read(blocks));
    EXPECT_FALSE(Read(blocks + "block 0\nblock 65536\n", &error));
    EXPECT_EQ(error.line, 18);
    EXPECT_NE(error.message.find("beyond 1000000 bytes"), std::string::npos);

    // A file without a final newline, with Windows line ends and a lone section.
    EXPECT_TRUE(Read("[answer 1]\r\ni32 1\r\n[answer 2]"));
    EXPECT_TRUE(Read(""));
}

TEST(HouseFile, LoadNamesTheFileInItsErrors) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(House::Load(dir.File("missing.ini"), &error));
    // A file that cannot be opened has no line to name, so the message follows the path directly;
    // a parse error puts its line between the two.
    EXPECT_EQ(error, dir.File("missing.ini") + ": cannot be opened");

    testsupport::WriteFileText(dir.File("bad.ini"), "[answer 1]\nu8 256\n");
    EXPECT_FALSE(House::Load(dir.File("bad.ini"), &error));
    EXPECT_EQ(error, dir.File("bad.ini") + ":2: 256 is out of the field's range");

    testsupport::WriteFileText(dir.File("good.ini"), "[answer 1]\nu8 255\n");
    std::optional<House> house = House::Load(dir.File("good.ini"), &error);
    ASSERT_TRUE(house);
    EXPECT_EQ(house->Payload(1), Bytes{255});
}

}  // namespace

// ---- the tablet's styles of the sample house

TEST(SampleHouseStyles, EachStyleTurnsTheStyleAnswer) {
    // One house goes through all the styles in turn, so each style must fully replace what the one
    // before it set.
    std::string error;
    std::optional<House> house = House::Load(ZV_SAMPLE_HOUSE, &error);
    ASSERT_TRUE(house) << error;
    // The standard style sends no class rows: the tablet keeps its built-in tables.
    struct Case {
        samplegateway::Style style;
        int32_t kind;
        int32_t classes;
        int32_t flags;
    } cases[] = {{samplegateway::Style::kPlain, 2, 0, 0},
                 {samplegateway::Style::kStandard, 1, 0, 0x21000},
                 {samplegateway::Style::kThemed, 1, 38, 0x21081},
                 {samplegateway::Style::kCompact, 1, 38, 0x61381},
                 {samplegateway::Style::kDropDowns, 1, 38, 0x2421081}};
    for (const Case& c : cases) {
        ASSERT_TRUE(samplegateway::ApplyStyle(*house, c.style));
        EXPECT_EQ(samplegateway::ThemesTheTablet(*house), c.kind != 2);
        const Bytes payload = house->Payload(0x258B);
        testsupport::PayloadReader reader(payload);
        int32_t kind = 0, classes = 0, values = 0, colours = 0;
        ASSERT_TRUE(reader.Int(&kind));
        EXPECT_EQ(kind, c.kind);
        // Kind 2 is the whole answer: no counts or tables follow, so reading on would fail.
        if (kind == 2) {
            EXPECT_EQ(reader.Left(), 0u);
            continue;
        }
        ASSERT_TRUE(reader.Int(&classes) && reader.Int(&values) && reader.Int(&colours));
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(values, 9);
        // The tables are one byte per value, padded to a multiple of 4, and then four bytes per
        // colour. With 38 classes of 9 values that is 342 bytes padded to 344, plus 152 for each
        // colour column. Without the padding the flags would be read two bytes too early. With no
        // classes the size is 0 and the flags follow the counts at once.
        std::vector<uint8_t> tables((classes * values + 3) / 4 * 4 + classes * colours * 4);
        ASSERT_TRUE(reader.Raw(tables.data(), tables.size()));
        int32_t flags = 0;
        ASSERT_TRUE(reader.Int(&flags));
        EXPECT_EQ(flags, c.flags);
    }
    // An unknown name gives no style rather than a default one.
    EXPECT_FALSE(samplegateway::StyleNamed("glossy"));
    EXPECT_EQ(samplegateway::StyleNamed("compact"), samplegateway::Style::kCompact);
    EXPECT_EQ(samplegateway::StyleNamed("dropdowns"), samplegateway::Style::kDropDowns);
}

// No class row gives a font size of 0: the tablet sizes rows by their class's text (a time line's
// labels, the DVR page's time line), and a size of 0 leaves them no height.
TEST(SampleHouseStyles, EveryClassRowGivesAFontSize) {
    std::string error;
    std::optional<House> house = House::Load(ZV_SAMPLE_HOUSE, &error);
    ASSERT_TRUE(house) << error;
    // The plain style is left out because its answer ends after the kind, and the counts read
    // below would not be there.
    for (samplegateway::Style style :
         {samplegateway::Style::kStandard, samplegateway::Style::kThemed, samplegateway::Style::kCompact}) {
        SCOPED_TRACE(static_cast<int>(style));
        ASSERT_TRUE(samplegateway::ApplyStyle(*house, style));
        const Bytes payload = house->Payload(0x258B);
        testsupport::PayloadReader reader(payload);
        int32_t kind = 0, classes = 0, values = 0, colours = 0;
        ASSERT_TRUE(reader.Int(&kind) && reader.Int(&classes) && reader.Int(&values) && reader.Int(&colours));
        // Keeps the font size's column inside a row; otherwise the index below would reach into
        // the next class's row or past the end.
        ASSERT_GT(values, kStyleFontSize);
        // Only the byte values are needed, one row of them per class, so the padding and the
        // colours after them stay unread.
        std::vector<uint8_t> rows(static_cast<size_t>(classes * values));
        ASSERT_TRUE(reader.Raw(rows.data(), rows.size()));
        for (int c = 0; c < classes; ++c) {
            EXPECT_GT(rows[static_cast<size_t>(c * values + kStyleFontSize)], 0) << "class " << c;
        }
    }
}

TEST(SampleHouseStyles, TheSkinPictureIsAPng) {
    const Bytes png = samplegateway::SkinPicture();
    // Also makes sure that the eight bytes compared below exist, since std::equal takes its length
    // from the signature alone.
    ASSERT_GT(png.size(), 64u * 64 * 3);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
}
