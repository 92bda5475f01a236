/*
 * Builds settings answers by hand, feeds them to the style object's ParseSettings and reads back
 * the rows, flags, colours and clip names that result. Reply writes one answer field by field, so
 * a case changes its members first and calls Build afterwards. SetServerTest gives each of its
 * tests a new harness, whose style starts on the built-in tables. Good answers are checked both
 * for what they replace and for what they leave alone, broken ones for changing nothing. Further
 * cases cover lookups, sounds, notices, the pressed shade and the layout types.
 */
#include "widgets/style/setserver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "av/soundclip.h"
#include "gfx/shadecolor.h"
#include "support/assert_counter.h"
#include "support/setserver_peer.h"
#include "support/widget_harness.h"

namespace {

// The pieces of a settings answer, changed by each case before it is built.
struct Reply {
    // 1 is the themed kind, whose answer carries rows; 2, 4 and 0 lead to the plain look.
    int32_t kind = 1;
    int32_t rows = 2;
    // A good answer has 9 values and 2 colours a row; with 8 values or 3 colours the whole answer
    // is refused.
    int32_t values = 9;
    int32_t colours = 2;
    int32_t flags = 0x44001;
    // The sounds and the last colours may be missing as a block: an answer that ends after the
    // skin level is still accepted.
    bool withTail = true;
    bool cutBeforeLevel = false;

    // The sum is cut to a byte, so high rows wrap but stay predictable: row 1, index 8 gives 19,
    // and row 37, index 8 gives 379 - 256 = 123.
    static uint8_t Value(int row, int index) { return static_cast<uint8_t>(row * 10 + index + 1); }
    // Each row gets a face colour of its own, so a row stored in the wrong place shows in the
    // comparison.
    static COLORREF Face(int row) { return 0x102030u + row; }

    // Writes the four header numbers, the values of all rows as one padded block, the colours row
    // by row, and then the single fields. The caller owns the message.
    std::unique_ptr<CZVMSG> Build() const {
        auto msg = std::make_unique<CZVMSG>(0, ZVM_UI_GETSETTINGSA);
        msg->WriteInt(kind);
        msg->WriteInt(rows);
        msg->WriteInt(values);
        msg->WriteInt(colours);
        std::vector<uint8_t> bytes;
        for (int r = 0; r < std::max(rows, 0); ++r)
            for (int i = 0; i < values; ++i) bytes.push_back(Value(r, i));
        // Pads the block as a whole, not each row: 2 rows of 9 make 18 bytes and go out as 20,
        // while 40 rows make 360 and need nothing added.
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        if (!bytes.empty()) msg->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        // Two colours go out per row whatever the header says, so the case with three colours
        // differs from a good answer in its header alone.
        for (int r = 0; r < std::max(rows, 0); ++r) {
            msg->WriteInt(static_cast<int32_t>(Face(r)));
            msg->WriteInt(0x000080);
        }
        msg->WriteInt(flags);
        msg->WriteInt(48);
        msg->WriteString("wood.png");
        msg->WriteString("sky.png");
        if (!cutBeforeLevel) msg->WriteInt(12);
        if (withTail) {
            for (const char* name : {"p.wav", "c.wav", "in.wav", "out.wav"}) msg->WriteString(name);
            msg->WriteColor(MakeColor(1, 2, 3));
            msg->WriteColor(MakeColor(4, 5, 6));
            msg->WriteColor(MakeColor(7, 8, 9));
            msg->WriteInt(0);
        }
        // Back to the start, so that the parser begins at the kind.
        msg->ResetPosition();
        return msg;
    }
};

class SetServerTest : public ::testing::Test {
protected:
    bool TablesUnchanged() const {
        return std::memcmp(&style.GetTables(), &CStyleTables::BuiltIn(), sizeof(CStyleTables)) == 0;
    }

    // Must stand before style, which refers to an object of the harness: members are initialised
    // in the order they are declared.
    testsupport::WidgetHarness harness;
    CSetServer& style = harness.Style();
};

// Other tests rely on this start: a refused answer must leave flags 0x81 and the themed look as
// they are here.
TEST_F(SetServerTest, StartsWithTheBuiltInStyle) {
    EXPECT_TRUE(TablesUnchanged());
    EXPECT_EQ(style.GetFlags(), 0x81);
    EXPECT_EQ(style.IsThemed(), 1);
    EXPECT_FALSE(CSetServerTestPeer::IsLoaded(style));
    EXPECT_EQ(style.GetTabIconCap(), 32);
    EXPECT_EQ(style.GetSelectionColor(), 0x64FFFFu);
    EXPECT_STREQ(CZVString(style.GetPressSound()).GetAnsi(), "click1.wav");
    // A few rows, checked against the table they were copied from.
    EXPECT_EQ(style.GetStyle(18, kStyleMargin), 2);
    EXPECT_EQ(style.GetStyle(35, kStyleHeight), 35);
    EXPECT_EQ(style.GetStyle(30, kStyleRadius), 20);
    EXPECT_EQ(style.GetStyleColor(30, 0), 0x9E5A41u);
    EXPECT_EQ(style.GetStyleColor(22, 1), 0xFFFFFFu);
    EXPECT_EQ(style.GetStyleColor(37, 0), 0x808080u);
}

TEST_F(SetServerTest, ThemedReplyReplacesTheRowsItCarries) {
    Reply reply;
    auto msg = reply.Build();
    ASSERT_EQ(style.ParseSettings(msg.get()), 1);
    EXPECT_TRUE(CSetServerTestPeer::IsLoaded(style));
    EXPECT_EQ(style.IsThemed(), 1);
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 9; ++i) EXPECT_EQ(style.GetStyle(r, i), Reply::Value(r, i));
        EXPECT_EQ(style.GetStyleColor(r, 0), Reply::Face(r));
    }
    EXPECT_EQ(style.GetStyle(2, kStyleWidth), 140);  // rows beyond the reply keep their values
    EXPECT_EQ(style.GetFlags(), 0x44001);
    EXPECT_EQ(GetShadeCurve(), 5000);  // the drawing shades on the curve the flags select
    EXPECT_EQ(style.GetTabIconCap(), 48);
    EXPECT_EQ(style.GetSkinLevel(), 12);
    EXPECT_EQ(style.GetTabPressColor(), MakeColor(7, 8, 9));
    EXPECT_EQ(style.HasSkinTexture(), 1);  // skins at a level above 8
    // The connection's clips are the named sounds (the skin's picture by its name: skins_test).
    style.OnConnect(true);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "in.wav"), nullptr);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "out.wav"), nullptr);
    style.OnConnect(false);
}

TEST_F(SetServerTest, RowsBeyondTheTableAreReadAndSkipped) {
    Reply reply;
    // The table ends at row 37, so rows 38 and 39 have no place in it. They must still be read
    // past, or the flags, names and level would be taken from leftover row data.
    reply.rows = 40;
    auto msg = reply.Build();
    ASSERT_EQ(style.ParseSettings(msg.get()), 1);
    EXPECT_EQ(style.GetStyle(37, 8), Reply::Value(37, 8));
    EXPECT_EQ(style.GetStyleColor(37, 0), Reply::Face(37));
    EXPECT_EQ(style.GetSkinLevel(), 12);  // the fields after the rows are where they belong
}

TEST_F(SetServerTest, MissingTailKeepsTheOldSoundsAndColours) {
    Reply reply;
    // The answer ends right after the skin level. The clips made on connecting show that the
    // earlier sound names are still in use.
    reply.withTail = false;
    auto msg = reply.Build();
    ASSERT_EQ(style.ParseSettings(msg.get()), 1);
    EXPECT_EQ(style.GetSelectionColor(), 0x64FFFFu);
    style.OnConnect(true);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "connect.wav"), nullptr);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "disconnect.wav"), nullptr);
    style.OnConnect(false);
}

TEST_F(SetServerTest, UnthemedRepliesSwitchToThePlainLook) {
    // One style object takes the three answers in turn. The first moves it off the themed start,
    // where row 2 is 140 wide; the later passes check that kinds 4 and 0 end in the same values.
    for (int32_t kind : {2, 4, 0}) {
        Reply reply;
        reply.kind = kind;
        CZVMSG msg(0, ZVM_UI_GETSETTINGSA);
        msg.WriteInt(kind);
        msg.ResetPosition();
        ASSERT_EQ(style.ParseSettings(&msg), 1) << kind;
        EXPECT_EQ(style.IsThemed(), 0);
        EXPECT_TRUE(CSetServerTestPeer::IsLoaded(style));
        EXPECT_EQ(style.GetFlags(), 0x21100);
        EXPECT_EQ(style.GetTabIconCap(), 40);
        EXPECT_EQ(style.GetStyle(2, kStyleWidth), 100);
        EXPECT_EQ(style.GetStyle(3, kStyleWidth), 140);
    }
    EXPECT_EQ(style.IsSpecial(), 1);
}

// One broken answer: change edits the pieces before Build, and cutLastByte shortens the finished
// message, for a break in the middle of a field.
struct Malformed {
    const char* name;
    void (*change)(Reply&);
    bool cutLastByte;
};

// GoogleTest finds this through the namespace of the argument and prints the name for a failing
// case; without it the struct would appear as raw bytes.
void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.name; }

class MalformedReplyTest : public SetServerTest, public ::testing::WithParamInterface<Malformed> {};

// Tables, loaded mark, look and flags are checked together, so an answer applied in part before
// its fault is found fails here.
TEST_P(MalformedReplyTest, IsRefusedWithoutChangingAnything) {
    Reply reply;
    GetParam().change(reply);
    auto msg = reply.Build();
    // The case that uses this has no tail, so its last field is the four-byte skin level, and one
    // byte less leaves that incomplete.
    if (GetParam().cutLastByte) msg->SetLength(msg->GetLength() - 1);
    EXPECT_EQ(style.ParseSettings(msg.get()), 0);
    EXPECT_TRUE(TablesUnchanged());
    EXPECT_FALSE(CSetServerTestPeer::IsLoaded(style));
    EXPECT_EQ(style.IsThemed(), 1);
    EXPECT_EQ(style.GetFlags(), 0x81);
}

INSTANTIATE_TEST_SUITE_P(Replies, MalformedReplyTest,
                         ::testing::Values(Malformed{"EightValuesPerRow", [](Reply& r) { r.values = 8; }, false},
                                           Malformed{"ThreeColoursPerRow", [](Reply& r) { r.colours = 3; }, false},
                                           Malformed{"NegativeRowCount", [](Reply& r) { r.rows = -1; }, false},
                                           // The padding of the rows counts: 3 rows of 9 bytes take 28, not 27.
                                           Malformed{"RowsWithoutTheirPadding",
                                                     [](Reply& r) {
                                                         // Without level and tail the message ends after the
                                                         // second picture name, so it must be refused
                                                         // although its three rows are complete.
                                                         r.rows = 3;
                                                         r.withTail = false;
                                                         r.cutBeforeLevel = true;
                                                     },
                                                     false},
                                           Malformed{"CutBeforeTheSkinLevel", [](Reply& r) { r.withTail = false; },
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetServerTest, HugeRowCountIsNeverLoopedOn) {
    CZVMSG msg(0, ZVM_UI_GETSETTINGSA);
    // The header promises 2147483647 rows and the message ends there. Times 9 values, that count
    // no longer fits in 32 bits.
    for (int32_t v : {1, 0x7FFFFFFF, 9, 2}) msg.WriteInt(v);
    msg.ResetPosition();
    EXPECT_EQ(style.ParseSettings(&msg), 0);
}

TEST_F(SetServerTest, PressedShadeDarkensBrightColoursAndLightensDarkOnes) {
    struct Case {
        COLORREF in, out;
    } cases[] = {
        {MakeColor(228, 228, 228), MakeColor(182, 182, 182)},
        {MakeColor(32, 32, 32), MakeColor(40, 40, 40)},
        {MakeColor(64, 0, 0), MakeColor(51, 5, 9)},
        {MakeColor(0, 0, 0), MakeColor(9, 5, 9)},
    };
    // The channels move separately: (64, 0, 0) loses red, 64 to 51, while its empty channels rise
    // to 5 and 9, and black becomes (9, 5, 9).
    for (const Case& c : cases) EXPECT_EQ(CSetServer::GetPressedShade(c.in), c.out) << std::hex << c.in;
}

TEST_F(SetServerTest, OutOfRangeLookupsAreReported) {
    testsupport::AssertCounter asserts;
    // Row 38 is one past the last and falls back to row 0, while an index past the nine values
    // gives 0.
    EXPECT_EQ(style.GetStyle(38, 0), style.GetStyle(0, 0));
    EXPECT_EQ(style.GetStyle(1, 9), 0);
    EXPECT_EQ(style.GetStyleColor(-1, 0), 0x010101u);
    style.SetStyle(100, 0, 5);  // ignored
    EXPECT_EQ(asserts.Count(), 3);
}

TEST_F(SetServerTest, SoundsAreFoundByNameIgnoringCase) {
    // Both spellings must give the same pointer, so one clip serves a name in whatever case it is
    // written.
    CSoundClip* clip = style.GetSound("Click1.WAV");
    EXPECT_EQ(style.GetSound("click1.wav"), clip);
    EXPECT_EQ(CSetServerTestPeer::FindSound(style, "click2.wav"), nullptr);
    EXPECT_EQ(clip->Play(ClipVolume::kClick), 0);  // nothing to play yet
}

TEST_F(SetServerTest, ConnectMakesTheClipsAndALaterReplyRenamesThem) {
    CZVMSG plain(0, ZVM_UI_GETSETTINGSA);
    plain.WriteInt(2);
    plain.ResetPosition();
    style.ParseSettings(&plain);  // loaded: the connect does not ask again
    style.OnConnect(true);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "connect.wav"), nullptr);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "disconnect.wav"), nullptr);
    // Once made, the clips follow the reply's names at once.
    EXPECT_EQ(CSetServerTestPeer::FindSound(style, "in.wav"), nullptr);
    // No second OnConnect follows this answer, so the clips found below come from ParseSettings
    // alone.
    auto msg = Reply().Build();
    style.ParseSettings(msg.get());
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "in.wav"), nullptr);
    EXPECT_NE(CSetServerTestPeer::FindSound(style, "out.wav"), nullptr);
    style.OnConnect(false);
}

TEST_F(SetServerTest, SettingsNoticesRefreshTheMainWindow) {
    CZVMSG changed(0, ZVM_SYSCONFIG_SETTINGSCHANGED);
    style.OnMessage(&changed);
    EXPECT_EQ(harness.Root().cacheFlushes, 1);
    CZVMSG other(0, 0x1234);
    style.OnMessage(&other);
    EXPECT_EQ(harness.Root().cacheFlushes, 1);
}

TEST_F(SetServerTest, ApplyStyleUsesTheLoadedRows) {
    style.SetStyle(17, kStyleWidth, 77);
    style.SetStyleColor(17, 0, 0x0000FF);
    // A size of -1 leaves the width to row 17, so the row is set before the window is made.
    CZVWindow button(&harness.Root(), CZVRect(0, 0, -1, -1), 17);
    EXPECT_EQ(button.GetWidth(), 77);
    EXPECT_EQ(button.GetFaceColor(), 0x0000FFu);
}

TEST(LayoutType, FollowsTheWindowSize) {
    struct Case {
        int w, h, type;
    } cases[] = {{240, 240, 4}, {240, 320, 1}, {320, 240, 3},  {320, 320, 5},
                 {800, 480, 2}, {800, 600, 0}, {1024, 768, 0}, {1280, 800, 2}};
    // Both sides count: 800 wide gives 2 at 480 high but 0 at 600, and 240 x 320 turned on its
    // side goes from 1 to 3.
    for (const Case& c : cases) EXPECT_EQ(LayoutTypeOf(c.w, c.h), c.type) << c.w << "x" << c.h;
}

}  // namespace
