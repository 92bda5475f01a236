// The lighting controls and the lighting page against the sample house's
// lighting: the keypad's touch protocol, LEDs and editor, the switch value
// code and faces, the gateway buttons, the button grid, the scenes.
#include <gtest/gtest.h>

#include <functional>

#include "core/messages/lightingmessages.h"
#include "core/messages/toolkitmessages.h"
#include "core/zvquery.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/servehouse.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/temp_dir.h"
#include "support/window_search.h"
#include "support/zv3dbutton_peer.h"
#include "vistrel/home/lighting/buttongridctl.h"
#include "vistrel/home/lighting/gatewaybutton.h"
#include "vistrel/home/lighting/keypadctl.h"
#include "vistrel/home/lighting/keypadctl_peer.h"
#include "vistrel/home/lighting/lightingpage.h"
#include "vistrel/home/lighting/lightingpage_peer.h"
#include "vistrel/home/lighting/lightswitch.h"
#include "vistrel/home/lighting/lightswitchctl_peer.h"
#include "vistrel/home/lighting/onoffbutton.h"
#include "vistrel/home/lighting/scenebutton.h"
#include "vistrel/home/lighting/scenebutton_peer.h"
#include "vistrel/home/lighting/sceneconfigpage.h"
#include "vistrel/home/lighting/sceneconfigpage_peer.h"
#include "vistrel/home/lighting/scenedevicerow.h"
#include "vistrel/home/lighting/scenedevicerow_peer.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/home/schedule/schedulecommands.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/pagebase_peer.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/gauges/slider.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/lists/textlist.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using samplegateway::IntsOf;
using testsupport::Frame;
using Ints = std::vector<int32_t>;

// ---- tables without windows

TEST(SwitchValueCode, ValuesShowTheirLevelAndSegments) {
    // The table fixes how a switch value is read. 0 is fully on and 1 is off. Values from 100 name
    // presets: 101 is the second preset, so segment 2 lights together with the last one. A plain
    // level travels as 150 plus the level, so 175 reads as 25. 999 fits none of these and lights
    // nothing.
    const struct {
        int32_t value;
        int level;
        std::vector<int> segments;  // of five
    } cases[] = {
        {0, 100, {0, 0, 0, 0, 1}},   {1, 0, {1, 0, 0, 0, 0}},    {105, 100, {0, 0, 0, 0, 1}},
        {101, 100, {0, 0, 1, 0, 1}}, {175, 25, {0, 0, 0, 0, 1}}, {999, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SwitchLevel(c.value), c.level);
        // The first segment stands for off and the last for on, with the presets between them.
        // With five segments, 105 would light index 5 + 1 = 6, which does not exist, so only the
        // last segment is set.
        EXPECT_EQ(SwitchSegments(c.value, 5), c.segments);
    }
    // With more than seven segments 105 sets the sixth from the off one.
    EXPECT_EQ(SwitchSegments(105, 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1}));
}

// A switch of type 142 has two fixed segments, off and on, plus one for each preset, so 3 presets
// give 5. A parameter of 255 counts as no presets, and type 140 ignores its parameter, so both
// stay at 2.
TEST(SwitchValueCode, SegmentCountsAreBounded) {
    EXPECT_EQ(SwitchSegmentCount(142, 3), 5);
    EXPECT_EQ(SwitchSegmentCount(177, 1), 3);
    EXPECT_EQ(SwitchSegmentCount(142, 255), 2);
    EXPECT_EQ(SwitchSegmentCount(140, 9), 2);
    // Presets never reach the raise, lower and level codes.
    EXPECT_EQ(SwitchSegmentCount(142, 40), 2 + CLightSwitchCtl::kMaxPresets);
}

// The outline is 100 by 300 and the space 200 by 200, so the height is the limit: the width
// becomes 200 * 100 / 300 = 66, rounded down, and the rest is split to centre it, x = (200 - 66) /
// 2 = 67.
TEST(KeypadGeometry, KeepsTheOutlinesAspectAndScales) {
    const CZVRect area = KeypadTargetRect(CZVRect(0, 0, 200, 200), 100, 300, 1);
    EXPECT_EQ(area.w, 66);
    EXPECT_EQ(area.h, 200);
    EXPECT_EQ(area.x, 67);
    CKeypadRecord outline;
    outline.right = 100;
    outline.bottom = 300;
    CKeypadButtonRecord button;
    button.width = 100;
    button.height = 100;
    // The button is scaled on each axis by target size over outline size: 100 * 66 / 100 across
    // and 100 * 200 / 300 down. Both give 66, so a square button stays square when the aspect is
    // kept.
    const CZVRect scaled = ScaleKeypadButton(button, outline, CZVRect(0, 0, area.w, area.h));
    EXPECT_EQ(scaled.w, 66);
    EXPECT_EQ(scaled.h, 66);
    // With the last argument 0 the aspect is not kept and the area fills the whole width.
    EXPECT_EQ(KeypadTargetRect(CZVRect(0, 0, 200, 200), 100, 300, 0).w, 200);
}

// The shape is looked for among column counts, and cells are filled down a column before the next
// one starts. The last two cases guard the degenerate sizes: a window of 2 by 1 or 0 by 0 must
// still end with one column that holds every entry, and with a used height no larger than the
// window.
TEST(ButtonGridShape, CellsNearThreeHundredByFifty) {
    const struct {
        int n, w, h, columns, rows, used;
    } cases[] = {
        {3, 600, 100, 2, 2, 100},  // 150 >= 100: the grid, the third entry atop column 2
        {3, 200, 400, 1, 3, 150},  // one column of 50-pixel rows
        {3, 2, 1, 1, 3, 1},        // too small for the search: one column, which ends
        {5, 0, 0, 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        const CButtonGridShape shape = ButtonGridShape(c.n, c.w, c.h, c.h);
        EXPECT_EQ(shape.columns, c.columns);
        EXPECT_EQ(shape.rows, c.rows);
        EXPECT_EQ(shape.usedHeight, c.used);
    }
}

// ---- against the sample house

class LightingTest : public pooltest::PoolTest {
protected:
    // The tests start from a connection to the sample house, and the fixed ids they use, such as
    // keypad 10, switches 20 and 21 and scene 30, are ids in that house.
    void SetUp() override { ConnectToSampleHouse(); }
    CKeypadCtl* Keypad(int id, int framed = 1) {
        // The keypad asks for its description while it is being constructed, so its buttons can be
        // counted as soon as this returns. A test that wants another description must give it to
        // the gateway before calling this.
        const CZVRect area = window->GetPageArea();
        return Keep(
            new CKeypadCtl(window.get(), CZVRect(area.x + 10, area.y + 10, 300, 450), 5, server, id, framed, 0, 0, 1));
    }
    // The keypad's program editor, the list of what a held button does; null while it is closed.
    static CColumnListWnd* Editor(CKeypadCtl* keypad) { return testsupport::ChildOf<CColumnListWnd>(keypad); }
    // The ids of the lighting requests, in the order the gateway saw them.
    std::vector<uint16_t> TouchTrail() {
        // The LED query is kept in the trail beside the touch messages, because the protocol asks
        // for the LEDs anew after each touch and its place in the order is part of what is tested.
        std::vector<uint16_t> trail;
        for (const Frame& frame : gateway.Requests())
            if (frame.id == ZVM_LIGHTS_KEYPADCLICK || frame.id == ZVM_LIGHTS_KEYPADHOLD ||
                frame.id == ZVM_LIGHTS_KEYPADRELEASE || frame.id == ZVM_LIGHTS_KEYPADPRESS ||
                frame.id == ZVM_LIGHTS_GETKEYPADLEDSQ)
                trail.push_back(frame.id);
        return trail;
    }
    // Everything sent before this has reached the gateway and been answered.
    void RoundTrip() {
        // The query goes over the same connection as the requests before it and blocks until it is
        // answered. Without this, a check that a request was not sent could pass merely because
        // the request had not arrived yet. It adds a keypad query to the gateway's record, which
        // TouchTrail leaves out.
        CZVQuery query(server);
        CZVMSG* answer = nullptr;
        ASSERT_TRUE(query.QueryAnswer1(&answer, ZVM_LIGHTS_GETKEYPADQ, 10));
    }
    // Gives -1 for a button without an LED, such as an arrow, so that it cannot be mistaken for an
    // unlit one, which gives 0.
    static int Checked(CZV3DButton* button) {
        CZVCheckButton* check = button->AsCheckButton();
        return check ? check->GetCheck() : -1;
    }
    // Hands the message straight to the sink, past the socket and the main loop, so its effect can
    // be checked on the next line without polling.
    void Deliver(CSocketSink* sink, uint16_t id, const Ints& values) {
        CZVMSG message(0, id);
        for (int32_t value : values) message.WriteInt(value);
        // Writing leaves the position behind the last value, so it goes back to the start for the
        // sink to read the values from the first one.
        message.ResetPosition();
        sink->OnMessage(&message);
    }
};

TEST_F(LightingTest, KeypadIsBuiltFromTheDescriptionAndRegisters) {
    CKeypadCtl* keypad = Keypad(10);
    // A fatal check, because the lines below index the buttons and must not run on a keypad that
    // has fewer.
    ASSERT_EQ(keypad->GetButtonCount(), 6);
    EXPECT_STREQ(keypad->GetButton(1)->GetText().GetAnsi(), "Entertain");
    // "Raise" and "Lower" show the arrows and no text; scenes have LEDs, the arrows none.
    EXPECT_STREQ(keypad->GetButton(4)->GetText().GetAnsi(), "");
    EXPECT_NE(keypad->GetButton(4)->GetIcon(), nullptr);
    EXPECT_NE(keypad->GetButton(5)->GetIcon(), nullptr);
    EXPECT_NE(keypad->GetButton(0)->AsCheckButton(), nullptr);
    EXPECT_EQ(keypad->GetButton(4)->AsCheckButton(), nullptr);
    // Equal scene buttons share one face.
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*keypad->GetButton(1)), keypad->GetButton(0));
    // The constructor does not wait for the registration to arrive, so the test must wait before
    // it reads the first recorded one.
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_LIGHTS_REGISTERKEYPADQ));
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_REGISTERKEYPADQ)[0]), (Ints{10, keypad->GetId()}));
    // The registration names the control in its second value and leaves the sender at 0. The touch
    // messages do the opposite and carry the control's id as the sender.
    EXPECT_EQ(gateway.RequestsOf(ZVM_LIGHTS_REGISTERKEYPADQ)[0].sender, 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(keypad), "lighting_keypad"));
}

TEST_F(LightingTest, KeypadCaptionsThatBeginWithRaiseOrLowerShowArrows) {
    samplegateway::PayloadWriter out;
    // The outline comes as two pairs of edges, 0 to 100 one way and 0 to 100 the other, followed
    // by the number of buttons.
    out.Int(0).Int(100).Int(0).Int(100).Int(2);
    // One caption is in lower case with more words after it and the other is the bare word, so the
    // match has to ignore case and look only at the beginning.
    for (const char* caption : {"raise the lights", "Lower"})
        out.Int(0).String(caption).Int(5).Int(0).Int(0).Int(50).Int(50).Int(0).Int(1).Int(2).Int(3).Int(0).Int(0).Int(
            0);
    gateway.Answer(ZVM_LIGHTS_GETKEYPADQ, out);
    CKeypadCtl* keypad = Keypad(77);
    ASSERT_EQ(keypad->GetButtonCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(keypad->GetButton(i)->GetText().GetAnsi(), "");
        EXPECT_NE(keypad->GetButton(i)->GetIcon(), nullptr);
    }
}

TEST_F(LightingTest, AZeroSizeOutlineBuildsNoButtons) {
    samplegateway::PayloadWriter out;
    // The first pair of edges is 5 and 5, so the outline has no extent that way, though one button
    // is announced. Positions are scaled by target over outline, and an outline of size zero has
    // no such scale. The button that follows is an ordinary one, which leaves the outline as the
    // only reason for the empty keypad.
    out.Int(5).Int(5).Int(0).Int(100).Int(1);
    out.Int(0).String("All On").Int(7).Int(0).Int(0).Int(50).Int(50).Int(0).Int(1).Int(2).Int(3).Int(0).Int(0).Int(0);
    gateway.Answer(ZVM_LIGHTS_GETKEYPADQ, out);
    EXPECT_EQ(Keypad(78)->GetButtonCount(), 0);
}

TEST_F(LightingTest, MomentaryButtonsClickOrHoldAndRelease) {
    CKeypadCtl* keypad = Keypad(10);
    // The index of the "Raise" arrow, which is also the button number the messages carry.
    const int raise = 4;
    // Released within 50 ms: a click only.
    keypad->OnCommand(CKeypadCtl::kPressBase + raise);
    clock.Advance(30);
    // The hold is detected in the idle pass, so each step of the clock is followed by one. At 30
    // ms it must not send anything.
    keypad->OnIdle(false);
    keypad->OnCommand(CKeypadCtl::kReleaseBase + raise);
    // Held 400 ms: the hold at 50 ms, then the release.
    keypad->OnCommand(CKeypadCtl::kPressBase + raise);
    // One millisecond short of the limit. The round trip below makes sure that a hold sent too
    // early would have been recorded by the time the list is found empty.
    clock.Advance(49);
    keypad->OnIdle(false);
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LIGHTS_KEYPADHOLD).empty());
    // This makes exactly 50 ms, the first moment at which the hold is sent.
    clock.Advance(1);
    keypad->OnIdle(false);
    // A later idle pass at 400 ms finds the hold already sent. The expected trail has a single
    // hold, so a repeat would fail the test.
    clock.Advance(350);
    keypad->OnIdle(false);
    keypad->OnCommand(CKeypadCtl::kReleaseBase + raise);
    RoundTrip();
    // The first LED query comes from making the keypad. After that, click, hold and release are
    // each followed by one more. The press itself leaves no message, and a held button ends with a
    // release and not with a click.
    const std::vector<uint16_t> expected{
        ZVM_LIGHTS_GETKEYPADLEDSQ, ZVM_LIGHTS_KEYPADCLICK,   ZVM_LIGHTS_GETKEYPADLEDSQ, ZVM_LIGHTS_KEYPADHOLD,
        ZVM_LIGHTS_GETKEYPADLEDSQ, ZVM_LIGHTS_KEYPADRELEASE, ZVM_LIGHTS_GETKEYPADLEDSQ};
    EXPECT_EQ(TouchTrail(), expected);
    for (uint16_t id : {ZVM_LIGHTS_KEYPADCLICK, ZVM_LIGHTS_KEYPADHOLD, ZVM_LIGHTS_KEYPADRELEASE}) {
        EXPECT_EQ(IntsOf(gateway.RequestsOf(id)[0]), (Ints{10, raise}));
        EXPECT_EQ(gateway.RequestsOf(id)[0].sender, keypad->GetId());
    }
}

TEST_F(LightingTest, LedsAreTakenOnlyForEveryButton) {
    CKeypadCtl* keypad = Keypad(10);
    // The first value is the number of LEDs that follow. Five do not match the keypad's six
    // buttons, so the whole message is dropped and not applied to the first five.
    Deliver(keypad, ZVM_LIGHTS_KEYPADLEDSCHANGED, {5, 1, 1, 1, 1, 1});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Checked(keypad->GetButton(i)), 0);
    // The count covers the arrows too, although they have no LED to light: the last two values
    // belong to buttons 4 and 5 and have no visible effect.
    Deliver(keypad, ZVM_LIGHTS_KEYPADLEDSCHANGED, {6, 0, 1, 0, 0, 1, 1});
    EXPECT_EQ(Checked(keypad->GetButton(1)), 1);
    EXPECT_EQ(Checked(keypad->GetButton(0)), 0);
    // A click lights the pressed scene through the gateway's push.
    keypad->OnCommand(CKeypadCtl::kClickBase + 2);
    ASSERT_TRUE(PollUntil([&] { return Checked(keypad->GetButton(2)) == 1 && !Checked(keypad->GetButton(1)); }));
}

// What the gateway tells the keypad and a switch while the page is covered (a pop-up open over
// it, the idle screen up) lights their buttons, which show it once uncovered.
TEST_F(LightingTest, WordThatComesWhileCoveredShowsOnceUncovered) {
    CKeypadCtl* keypad = Keypad(10);
    auto* sw = Keep(new CLightSwitchCtl(window.get(), CZVRect(10, 10, 400, 60), server, 142, 21, 3, "Deck", 0));
    // Waits for the house's own value first. If it came later, it would overwrite the values
    // delivered below.
    ASSERT_TRUE(PollUntil([&] { return sw->GetValue() == 101; }));
    window->PaintAll();  // the page on the screen before it is covered
    // Each cover brings a lit LED and a switch value of its own.
    const std::pair<int, int32_t> words[] = {{0, kSwitchOff}, {2, 101}};
    // The cover cases and the words are matched by index, so a further cover case needs a further
    // pair in words. Each pair differs from what was shown before it: the switch goes from 101 to
    // off and then back to 101, and the lit LED from button 0 to button 2, so an outdated picture
    // cannot pass.
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        const auto [lit, value] = words[k];
        c.set(*window, true);
        Ints leds = {6, 0, 0, 0, 0, 0, 0};
        // The first element holds the count, so the LED of button n is at n + 1.
        leds[static_cast<size_t>(lit) + 1] = 1;
        Deliver(keypad, ZVM_LIGHTS_KEYPADLEDSCHANGED, leds);
        Deliver(sw, ZVM_LIGHTS_SWITCHCHANGED, {21, value});
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(Checked(keypad->GetButton(lit)), 1);
        EXPECT_EQ(sw->GetValue(), value);
        // The state alone would be right even if the control had missed its redraw, so what the
        // window shows is checked as well.
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *keypad));
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *sw));
    }
}

TEST_F(LightingTest, EditorReplacesRowsAndSavesOrCancels) {
    CKeypadCtl* keypad = Keypad(10);
    CZV3DButton* dinner = keypad->GetButton(2);
    clock.Advance(1000);  // a touch right after the making is swallowed
    // The button is pressed and not let go: the right key opens the editor for the button that is
    // held down at that moment.
    dinner->OnLButtonDown(dinner->ToRootX(5), dinner->ToRootY(5), 0);
    keypad->OnKeyDown(platform::VK_RIGHT, 0);
    ASSERT_NE(Editor(keypad), nullptr);
    // The keypad has no buttons while the editor is open. The pointer taken above is of no use
    // from here on, which is why the button is fetched again after the editor closes.
    EXPECT_EQ(keypad->GetButtonCount(), 0);
    ASSERT_TRUE(PollUntil([&] { return Editor(keypad)->GetCount() == 2; }));
    // A row with the same a and b replaces the earlier one, at the end.
    samplegateway::PayloadWriter row;
    // The first three numbers are a, b and c of the entry, then come the three texts of its row.
    // The pair 1 and 4 is already in the program, so this entry takes the place of the earlier
    // one.
    row.Int(1).Int(4).Int(7).String("Main Panel").String("Ceiling Lights").String("Off");
    gateway.Push(ZVM_LIGHTS_KEYPADENTRYCHANGED, row, keypad->GetId());
    // The number of rows is 2 before and after the replacement, so the wait looks at the last
    // entry's c value.
    ASSERT_TRUE(PollUntil([&] { return CKeypadCtlTestPeer::EditorEntries(*keypad).back().c == 7; }));
    ASSERT_EQ(Editor(keypad)->GetCount(), 2);
    EXPECT_STREQ(Editor(keypad)->GetRow(1)->GetText(2).GetAnsi(), "Off");
    keypad->OnCommand(CKeypadCtl::kSaveId);
    EXPECT_EQ(Editor(keypad), nullptr);
    EXPECT_EQ(keypad->GetButtonCount(), 6);
    ASSERT_EQ(gateway.RequestsOf(ZVM_LIGHTS_SETKEYPADENTRIESQ).size(), 1u);
    // Keypad 10, button 2, two entries, then a, b and c of each: 1, 5, 40 and 1, 4, 7. The
    // replaced entry has moved behind the one it used to precede. The request is read without a
    // round trip, so the save must have been answered before the command returns.
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_SETKEYPADENTRIESQ)[0]), (Ints{10, 2, 2, 1, 5, 40, 1, 4, 7}));
    // The program is asked for once per opening; the pushed row and the save do not ask again.
    EXPECT_EQ(gateway.RequestsOf(ZVM_LIGHTS_GETKEYPADENTRIESQ).size(), 1u);
    // Cancel closes without saving.
    dinner = keypad->GetButton(2);
    clock.Advance(1000);
    dinner->OnLButtonDown(dinner->ToRootX(5), dinner->ToRootY(5), 0);
    keypad->OnKeyDown(platform::VK_RIGHT, 0);
    ASSERT_NE(Editor(keypad), nullptr);
    keypad->OnCommand(CKeypadCtl::kCancelId);
    EXPECT_EQ(Editor(keypad), nullptr);
    EXPECT_EQ(gateway.RequestsOf(ZVM_LIGHTS_SETKEYPADENTRIESQ).size(), 1u);
    // The second editor asked for the program anew and did not reuse the first one's rows, while
    // the number of saves stayed at 1.
    EXPECT_EQ(gateway.RequestsOf(ZVM_LIGHTS_GETKEYPADENTRIESQ).size(), 2u);
}

// The editor's save becomes the program that the next editor opens on, in the gateway's run and
// in its state file.
class KeptKeypadProgram : public LightingTest {
protected:
    // Takes the place of the base class's set-up and does not call it, because the house has to be
    // served with a state file. That must happen before the connection is made, so that whatever
    // the test changes is kept from the start.
    void SetUp() override {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse(),
                             {.keeping = {.path = state.File("state.ini")}});
        Connect();
        ASSERT_TRUE(Settle());
    }
    // Opens the editor on the keypad's button and waits for the rows the gateway tells it.
    void OpenEditor(CKeypadCtl* keypad, int button, int rows) {
        // The button is looked up before the key opens the editor, since the keypad has none
        // afterwards. A failed fatal check leaves only this helper, so the test itself goes on
        // after it.
        CZV3DButton* pressed = keypad->GetButton(button);
        clock.Advance(1000);  // a touch right after the making is swallowed
        pressed->OnLButtonDown(pressed->ToRootX(5), pressed->ToRootY(5), 0);
        keypad->OnKeyDown(platform::VK_RIGHT, 0);
        ASSERT_NE(Editor(keypad), nullptr);
        ASSERT_TRUE(PollUntil([&] { return Editor(keypad)->GetCount() == rows; }));
    }
    static std::vector<std::string> Texts(CKeypadCtl* keypad) {
        // Flattens the rows into one list, three texts for each, so two rows are compared as six
        // strings and their order is checked at the same time.
        std::vector<std::string> texts;
        for (int i = 0; i < Editor(keypad)->GetCount(); ++i)
            for (int column = 0; column < 3; ++column)
                texts.push_back(Editor(keypad)->GetRow(i)->GetText(column).GetAnsi());
        return texts;
    }

    // As a member it exists before SetUp passes the file's path to the house, and the directory
    // lasts for the whole test.
    testsupport::TempDir state;
};

TEST_F(KeptKeypadProgram, TheSavedRowsAreWhatTheNextEditorShows) {
    CKeypadCtl* keypad = Keypad(10);
    OpenEditor(keypad, 2, 2);
    EXPECT_EQ(Texts(keypad),
              (std::vector<std::string>{"Main Panel", "Ceiling Lights", "On", "Main Panel", "Wall Lamps", "40 %"}));
    samplegateway::PayloadWriter row;
    row.Int(1).Int(4).Int(0).String("Main Panel").String("Ceiling Lights").String("Off");
    gateway.Push(ZVM_LIGHTS_KEYPADENTRYCHANGED, row, keypad->GetId());
    // The entry replaced here was the "On" row, and the count stays at 2, so only the new c value
    // shows that the push has arrived.
    ASSERT_TRUE(PollUntil([&] { return CKeypadCtlTestPeer::EditorEntries(*keypad).back().c == 0; }));
    keypad->OnCommand(CKeypadCtl::kSaveId);
    ASSERT_EQ(Editor(keypad), nullptr);

    // The next editor is told the program as saved: the wall lamps first, then the ceiling off.
    OpenEditor(keypad, 1, 2);
    EXPECT_EQ(Texts(keypad),
              (std::vector<std::string>{"Main Panel", "Wall Lamps", "40 %", "Main Panel", "Ceiling Lights", "Off"}));
    keypad->OnCommand(CKeypadCtl::kCancelId);

    // A gateway started again from the state file holds the same program.
    samplegateway::House restarted = testsupport::SampleHouse();
    std::string problem;
    ASSERT_TRUE(samplegateway::TakeState(restarted, state.File("state.ini"), &problem)) << problem;
    using samplegateway::Value;
    // Each record is keypad, button, a, b and c, in the order the editor sent them. The last one
    // ends in 0, the c value of the pushed "Off" row.
    EXPECT_EQ(restarted.Records("keypad_program"),
              (std::vector<std::vector<Value>>{{int64_t{10}, int64_t{2}, int64_t{1}, int64_t{5}, int64_t{40}},
                                               {int64_t{10}, int64_t{2}, int64_t{1}, int64_t{4}, int64_t{0}}}));
}

TEST_F(LightingTest, SwitchSendsTheValueOfEachCommand) {
    auto* sw = Keep(new CLightSwitchCtl(window.get(), CZVRect(10, 10, 400, 60), server, 142, 21, 3, "Deck", 0));
    ASSERT_EQ(sw->GetSegmentCount(), 5);
    // Only the presets have letters. The outer segments, off and on, carry no text.
    const char* captions[] = {"", "A", "B", "C", ""};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(sw->GetSegment(i)->GetText().GetAnsi(), captions[i]);
    // The value 101 from the house shows preset "B" and the last segment.
    ASSERT_TRUE(PollUntil([&] { return sw->GetValue() == 101; }));
    EXPECT_EQ(sw->GetSegment(2)->GetCheck(), 1);
    EXPECT_EQ(sw->GetSegment(4)->GetCheck(), 1);
    // Each segment gets its own command in turn, so the on segment at the end finds the switch
    // already on from preset "C" and sends 250, which is 150 plus the full level of 100.
    for (int i = 0; i < 5; ++i) sw->GetSegment(i)->OnCommand(sw->GetSegment(i)->GetCommandId());
    // "On" while the switch is on goes to full. The house pushes each value it stores; the
    // last push leaves the switch at full.
    ASSERT_TRUE(
        PollUntil([&] { return gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).size() == 5 && sw->GetValue() == 250; }));
    std::vector<Ints> sent;
    for (const Frame& f : gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH)) sent.push_back(IntsOf(f));
    EXPECT_EQ(sent, (std::vector<Ints>{{21, 1}, {21, 100}, {21, 101}, {21, 102}, {21, 250}}));
    // The opposite case: with the switch reported off, the on command sends 0, as the last line of
    // the test checks.
    Deliver(sw, ZVM_LIGHTS_SWITCHCHANGED, {21, 1});
    sw->OnChildCommand(CLightSwitchCtl::kOnId, 1);
    Deliver(sw, ZVM_LIGHTS_SWITCHCHANGED, {99, 175});  // another switch's
    // The value is what the gateway last reported for this switch. It is still 1 because the
    // report for switch 99 is ignored and the on command just sent does not change the value by
    // itself.
    EXPECT_EQ(sw->GetValue(), 1);
    RoundTrip();
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).back()), (Ints{21, 0}));
}

// A segment touched that the gateway does not report within CUnconfirmedChange::kConfirmWait
// shows the switch's last reported value again; a report in time decides.
TEST_F(LightingTest, AnUnreportedSwitchValueGoesBackToTheGatewaysLastWord) {
    auto* sw = Keep(new CLightSwitchCtl(window.get(), CZVRect(10, 10, 400, 60), server, 142, 21, 3, "Deck", 0));
    ASSERT_TRUE(PollUntil([&] { return sw->GetValue() == 101; }));
    // The gateway still records the request but returns no frames, so no report of the new value
    // can follow.
    gateway.On(ZVM_LIGHTS_SETSWITCH, [](const Frame&) { return std::vector<Frame>{}; });
    // The Off segment as a touch leaves it: checked, and its command sent.
    CZVCheckButton* off = sw->GetSegment(0);
    // OnChildCommand only handles the command, so the check mark that a real touch would have left
    // on the segment is set by hand.
    off->SetCheck(true, false);
    sw->OnChildCommand(off->GetCommandId(), 1);
    RoundTrip();
    ASSERT_FALSE(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).empty());
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).back()), (Ints{21, kSwitchOff}));
    EXPECT_EQ(off->GetCheck(), 1);
    // One millisecond before the limit the touched segment must still be shown. The next step
    // reaches the limit exactly, and that is already enough to go back.
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    sw->OnIdle(false);
    EXPECT_EQ(off->GetCheck(), 1);
    clock.Advance(1);
    sw->OnIdle(false);
    EXPECT_EQ(off->GetCheck(), 0);
    // The old value 101 is shown again as its segments. GetValue never left 101, since a touch
    // alone does not change it.
    EXPECT_EQ(sw->GetSegment(2)->GetCheck(), 1);
    EXPECT_EQ(sw->GetValue(), 101);

    sw->GetSegment(0)->OnCommand(sw->GetSegment(0)->GetCommandId());
    // This time the report comes before the wait is over and ends it, so the full wait that
    // follows finds nothing to take back.
    Deliver(sw, ZVM_LIGHTS_SWITCHCHANGED, {21, kSwitchOff});
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    sw->OnIdle(false);
    EXPECT_EQ(sw->GetValue(), kSwitchOff);
}

// A single preset needs no letter to tell it from others, so the middle segment shows the switch's
// caption instead of "A". Its command id is 100, the same number that the first preset sends as
// its value.
TEST_F(LightingTest, OneMiddleSegmentShowsTheText) {
    auto* sw = Keep(new CLightSwitchCtl(window.get(), CZVRect(10, 10, 300, 60), server, 142, 21, 1, "Deck", 0));
    ASSERT_EQ(sw->GetSegmentCount(), 3);
    EXPECT_STREQ(sw->GetSegment(1)->GetText().GetAnsi(), "Deck");
    EXPECT_EQ(sw->GetSegment(1)->GetCommandId(), 100);
}

TEST_F(LightingTest, SliderSendsAtOnceOrAfterTheLastMove) {
    auto* sw = Keep(new CLightSwitchCtl(window.get(), CZVRect(10, 10, 400, 60), server, 141, 20, 1, "Path", 0));
    auto* slider = dynamic_cast<CZVSlider*>(CLightSwitchCtlTestPeer::LevelControl(*sw));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(PollUntil([&] { return sw->GetValue() == 175; }));
    EXPECT_EQ(slider->GetLevel(), 25);
    slider->SetPosition(40, false);
    sw->OnCommand(CLightSwitchCtl::kSliderId);
    // Moves are gathered until more than 250 ms have passed since the last one. At exactly 250
    // nothing may be sent yet; the one millisecond added below sends it.
    clock.Advance(250);
    sw->OnIdle(false);
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).empty());
    clock.Advance(1);
    sw->OnIdle(false);
    RoundTrip();
    ASSERT_EQ(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).size(), 1u);
    // The position 40 is sent as a level: 150 + 40 = 190.
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH)[0]), (Ints{20, 190}));
    // After this message the switch no longer waits for the slider to rest. The command below
    // sends with no idle pass and in another range: 251 + 40 = 291, with the slider still at 40.
    Deliver(sw, ZVM_LIGHTS_SWITCHVALUE, {CLightSwitchCtl::kSendAtOnce});
    sw->OnCommand(CLightSwitchCtl::kSliderId);
    RoundTrip();
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_SETSWITCH).back()), (Ints{20, 291}));
}

TEST_F(LightingTest, EveryFaceOfTheSwitches) {
    const struct {
        int type, parameter;
    } faces[] = {{140, 0}, {141, 0}, {141, 1}, {142, 3}, {177, 1}, {143, 0}, {144, 0}, {145, 0}, {178, 0}};
    auto* harness = Keep(new CZVWindow(window.get(), window->GetPageArea(), 5));
    harness->SetFaceColor(0x705030);
    int y = 10;
    for (const auto& f : faces) {
        // Even types show switch 20 and odd types switch 21, so the faces are drawn with both of
        // the house's values. Rows are 56 high and 64 apart, which leaves a gap of 8.
        auto* sw = new CLightSwitchCtl(harness, CZVRect(10, y, 460, 56), server, f.type, 20 + f.type % 2, f.parameter,
                                       "Lamp", 0);
        harness->AddChild(sw);
        y += 64;
    }
    // The same slider type in a rectangle much taller than it is wide, placed to the right of the
    // other faces so that the picture covers it too.
    auto* upright = new CLightSwitchCtl(harness, CZVRect(500, 10, 80, 500), server, 141, 20, 2, "Up", 0);
    harness->AddChild(upright);
    // The switches receive their values from the house after they are made, so the picture has to
    // wait until these have been taken in.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(harness), "light_switches"));
}

TEST_F(LightingTest, OnOffButtonSendsOnWhilePressed) {
    auto* button = Keep(new COnOffButton(window.get(), CZVRect(10, 10, 100, 50), 12, 150, "Fan", 0, 0, 0, 0, ""));
    // Moves past the short time after the making in which a touch is swallowed.
    clock.Advance(1000);
    button->OnLButtonDown(button->ToRootX(5), button->ToRootY(5), 0);
    button->OnLButtonUp(button->ToRootX(5), button->ToRootY(5), 0);
    RoundTrip();
    const auto sent = gateway.RequestsOf(ZVM_UI_SETONOFF);
    ASSERT_EQ(sent.size(), 2u);
    // The press sends 1 and the release sends 0, so the device is on only for as long as the
    // button is held.
    EXPECT_EQ(IntsOf(sent[0]), (Ints{0, 12, 1}));
    EXPECT_EQ(IntsOf(sent[1]), (Ints{0, 12, 0}));
}

TEST_F(LightingTest, ButtonGridMakesItsEntriesColumnByColumn) {
    auto* grid = Keep(new CButtonGridCtl(window.get(), CZVRect(0, 0, 600, 100), 5, server, 1, 16));
    // Three entries in 600 by 100 give the two columns and two rows of the first case in
    // ButtonGridShape: entries 0 and 1 go below each other, and entry 2 starts the second column.
    ASSERT_TRUE(PollUntil([&] { return grid->GetChildren().GetCount() == 3; }));
    std::vector<CZVWindow*> cells;
    for (ZVPOSITION pos = grid->GetChildren().GetHeadPosition(); pos;)
        cells.push_back(static_cast<CZVWindow*>(grid->GetChildren().GetNext(pos)));
    EXPECT_EQ(cells[1]->GetX(), cells[0]->GetX());
    EXPECT_GT(cells[1]->GetY(), cells[0]->GetY());
    EXPECT_GT(cells[2]->GetX(), cells[0]->GetX());
    EXPECT_EQ(cells[2]->GetY(), cells[0]->GetY());
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_GETBUTTONGRIDQ)[0]), (Ints{1}));
    // A grid entry is a gateway button.
    auto* entry = dynamic_cast<CGatewayButton*>(cells[0]);
    ASSERT_NE(entry, nullptr);
    entry->OnCommand(61);
    RoundTrip();
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_UI_BUTTONPRESS).back()), (Ints{0, 61}));
}

// ---- the lighting page

class LightingPageTest : public LightingTest {
protected:
    // The chosen view is remembered outside the page and outlives it. It is cleared before the
    // base set-up and again in the destructor, so that neither an earlier test nor this one
    // decides what the next page opens on.
    void SetUp() override {
        ForgetTheChosenLightingView();
        LightingTest::SetUp();
    }
    ~LightingPageTest() override { ForgetTheChosenLightingView(); }
    void ServeAreas(const std::vector<std::pair<int32_t, int32_t>>& areas) {
        // The payload is the number of areas and then id, name and flags for each. It must be set
        // before Page is called, because the page reads the areas while it is being built.
        samplegateway::PayloadWriter out;
        out.Int(static_cast<int32_t>(areas.size()));
        for (const auto& [id, flags] : areas) out.Int(id).String("Area").Int(flags);
        gateway.Answer(ZVM_LIGHTS_GETAREASQ, out);
    }
    CLightingPage* Page() { return Keep(new CLightingPage(window.get(), window->GetPageArea(), server)); }
    static CTabContainer* TabsOf(CZVWindow* tabs) { return dynamic_cast<CTabContainer*>(tabs); }
};

TEST_F(LightingPageTest, TheRememberedTabIsHeldToTheAreas) {
    SetPageVariable(CLightingPage::kTabVariable, 7);
    CLightingPage* page = Page();
    // The page writes the corrected index back: 7 is past the end and becomes 2, the last area of
    // the house.
    EXPECT_EQ(GetPageVariable(CLightingPage::kTabVariable), 2);
    EXPECT_EQ(CLightingPageTestPeer::CurrentCommand(*page), CLightingPage::kFirstTab + 2);
    // The Landscape area is a gateway panel of the area.
    EXPECT_NE(testsupport::FindWindow<CGatewayPanel>(page), nullptr);
    EXPECT_EQ(TabsOf(page->GetTabControl())->GetSelectedIndex(), 2);
}

TEST_F(LightingPageTest, PanelFlagPicksAPanelElseAKeypad) {
    // The two flag values differ only in the bit 0x40, so that bit is what turns the second area
    // into a panel.
    ServeAreas({{10, 0x01}, {12, 0x41}});
    CLightingPage* page = Page();
    auto* keypad = testsupport::FindWindow<CKeypadCtl>(page);
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(CKeypadCtlTestPeer::KeypadId(*keypad), 10);
    // Selecting the tab and sending its command are separate steps here: the first moves the mark,
    // the second makes the page change its content.
    TabsOf(page->GetTabControl())->Select(1, 0);
    page->OnCommand(CLightingPage::kFirstTab + 1);
    EXPECT_NE(testsupport::FindWindow<CGatewayPanel>(page), nullptr);
}

TEST_F(LightingPageTest, SchedulesDeselectTheAreasUntilThePageShowsAgain) {
    CLightingPage* page = Page();
    CTabContainer* side = TabsOf(page->GetSideList());
    ASSERT_NE(side, nullptr);
    // The side list starts with nothing selected, since the page opens on an area.
    EXPECT_EQ(side->GetSelectedTab(), nullptr);
    side->Select(0, 0);
    page->OnCommand(CLightingPage::kSchedulesId);
    EXPECT_NE(testsupport::FindWindow<CScheduleCommandsView>(page), nullptr);
    // Only one of the two tab controls may have a selection at a time, so choosing the schedules
    // takes it away from the areas.
    EXPECT_EQ(TabsOf(page->GetTabControl())->GetSelectedTab(), nullptr);
    EXPECT_EQ(CLightingPageTestPeer::CurrentCommand(*page), CLightingPage::kSchedulesId);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "lighting_schedules"));
    // Showing the page again leaves the schedules and goes back to the area: its tab is selected,
    // its keypad is built and the side list loses its selection.
    page->OnShow(true);
    EXPECT_NE(TabsOf(page->GetTabControl())->GetSelectedTab(), nullptr);
    EXPECT_NE(testsupport::FindWindow<CKeypadCtl>(page), nullptr);
    EXPECT_EQ(side->GetSelectedTab(), nullptr);
}

TEST_F(LightingPageTest, NoAreasRememberTheFirstTab) {
    ServeAreas({});
    SetPageVariable(CLightingPage::kTabVariable, 3);
    CLightingPage* page = Page();
    // With no areas the last index would be -1, yet the remembered tab is held at 0. The page
    // builds neither a keypad nor a panel and asks to be rebuilt.
    EXPECT_EQ(GetPageVariable(CLightingPage::kTabVariable), 0);
    EXPECT_TRUE(CPageBaseTestPeer::IsRebuildRequested(*page));
    EXPECT_EQ(testsupport::FindWindow<CKeypadCtl>(page), nullptr);
    EXPECT_EQ(testsupport::FindWindow<CGatewayPanel>(page), nullptr);
    EXPECT_EQ(CLightingPageTestPeer::CurrentCommand(*page), CLightingPage::kFirstTab);
}

// ---- scenes

class SceneTest : public LightingTest {
protected:
    CSceneButton* Button(int type, int id) {
        return Keep(new CSceneButton(window.get(), CZVRect(20, 20, 160, 80), server, "Evening", 0, 0, 0, type, id));
    }
    // Holds the button down for ms, stepping the idle every 5 ms; the flashes seen.
    int Hold(CSceneButton* button, uint32_t ms) {
        // The button is left pressed when this returns, so the caller decides what to check before
        // Release. The small steps matter because the flashing is driven by the idle pass: a
        // single large step would show at most one change.
        clock.Advance(1000);
        button->OnLButtonDown(button->ToRootX(5), button->ToRootY(5), 0);
        int flips = 0;
        for (uint32_t t = 0; t < ms; t += 5) {
            clock.Advance(5);
            const int before = CSceneButtonTestPeer::FlashState(*button);
            button->OnIdle(false);
            if (CSceneButtonTestPeer::FlashState(*button) != before) ++flips;
        }
        return flips;
    }
    void Release(CSceneButton* button) { button->OnLButtonUp(button->ToRootX(5), button->ToRootY(5), 0); }
};

TEST_F(SceneTest, AHeldSceneFlashesThenClicksOrOpensItsConfiguration) {
    CSceneButton* button = Button(CSceneButton::kSceneType, 30);
    const int flashes = Hold(button, 1200);
    // From 1000 ms on, one flash in more than 24 ms: at 1000, 1025, ... 1200 at most.
    EXPECT_GT(flashes, 4);
    // In steps of 5 ms, more than 24 ms means 25, so between 1000 and 1200 there are at most 200 /
    // 25 + 1 = 9 changes. The lower bound is loose and only proves that it keeps flashing.
    EXPECT_LE(flashes, 9);
    Release(button);
    RoundTrip();
    ASSERT_EQ(gateway.RequestsOf(ZVM_SCENES_ACTIVATE).size(), 1u);
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_SCENES_ACTIVATE)[0]), (Ints{30}));
    // The lit state is confirmed by the gateway after the activation, so it is polled for.
    ASSERT_TRUE(PollUntil([&] { return button->GetCheck() == 1; }));
    Hold(button, 1600);
    // The configuration opens while the button is still down, before the release.
    EXPECT_NE(dynamic_cast<CSceneConfigPage*>(window->GetOverlayWindow()), nullptr);
    Release(button);
    RoundTrip();
    // Still the one activation from the first hold: the release that follows an opened
    // configuration must not count as a click.
    EXPECT_EQ(gateway.RequestsOf(ZVM_SCENES_ACTIVATE).size(), 1u);
    window->CloseOverlay();
}

TEST_F(SceneTest, StatesOfOtherScenesChangeNothing) {
    CSceneButton* button = Button(CSceneButton::kSceneType, 30);
    RoundTrip();
    // The notice carries the scene's id and its state. The button must compare the id, because
    // here the state alone would light it.
    Deliver(button, ZVM_LIGHTS_SCENECHANGED, {31, 1});
    EXPECT_EQ(button->GetCheck(), 0);
    Deliver(button, ZVM_LIGHTS_SCENECHANGED, {30, 1});
    EXPECT_EQ(button->GetCheck(), 1);
}

TEST_F(SceneTest, AKeypadItemPressesItsBoundButtonAndNeverFlashes) {
    CSceneButton* unbound = Button(CSceneButton::kKeypadItemType, 40);
    // Before its binding has come the item presses nothing and asks again.
    unbound->OnCommand(CSceneButton::kClickId);
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_LIGHTS_KEYPADPRESS).empty());
    ASSERT_TRUE(PollUntil([&] { return CSceneButtonTestPeer::KeypadId(*unbound) == 10; }));
    // One query comes from making the item and at least one more from the click that found no
    // binding.
    EXPECT_GE(gateway.RequestsOf(ZVM_LIGHTS_GETBUTTONBINDINGQ).size(), 2u);
    // 2000 ms is longer than both holds in the scene test above, so a scene button would have
    // flashed and opened its configuration by now.
    EXPECT_EQ(Hold(unbound, 2000), 0);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    Release(unbound);
    RoundTrip();
    ASSERT_EQ(gateway.RequestsOf(ZVM_LIGHTS_KEYPADPRESS).size(), 1u);
    // The item sends its bound keypad and button, 10 and 1, and not its own id 40.
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_LIGHTS_KEYPADPRESS)[0]), (Ints{10, 1}));
    Deliver(unbound, ZVM_LIGHTS_KEYPADLEDSCHANGED, {6, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(unbound->GetCheck(), 1);
    // This list has one LED and does not reach button 1, so the item keeps its state and does not
    // take the missing value as off.
    Deliver(unbound, ZVM_LIGHTS_KEYPADLEDSCHANGED, {1, 0});
    EXPECT_EQ(unbound->GetCheck(), 1);
}

// A scene, a keypad button item or a keypad's scene button touched that no notice confirms within
// CUnconfirmedChange::kConfirmWait shows the gateway's last word again; a notice in time decides.
TEST_F(SceneTest, AnUnconfirmedTouchGoesBackToTheGatewaysLastWord) {
    // Each case separates the control from its lamp. Touches go to the lamp, while notices and
    // idle passes go to the control. For the two scene buttons these are the same object, for a
    // keypad the lamp is one of its buttons.
    struct Case {
        const char* name;
        std::vector<uint16_t> silenced;  // the touch's requests, left unanswered
        std::function<CZVWindow*()> make;
        // The button touched, lit by the gateway's word.
        std::function<CZVCheckButton*(CZVWindow*)> lamp;
        uint16_t notice;
        Ints lit;  // the notice that lights it
    };
    const auto itself = [](CZVWindow* control) { return static_cast<CZVCheckButton*>(control); };
    // The keypad item waits for its binding, since without one a touch would send no press. For
    // the keypad's scene the LED query is silenced too, because the keypad asks for the LEDs after
    // a touch and the answer would itself be a word from the gateway.
    const Case cases[] = {
        {"scene",
         {ZVM_SCENES_ACTIVATE},
         [&] { return Button(CSceneButton::kSceneType, 30); },
         itself,
         ZVM_LIGHTS_SCENECHANGED,
         {30, 1}},
        {"keypad item",
         {ZVM_LIGHTS_KEYPADPRESS},
         [&] {
             CSceneButton* item = Button(CSceneButton::kKeypadItemType, 40);
             EXPECT_TRUE(PollUntil([&] { return CSceneButtonTestPeer::KeypadId(*item) == 10; }));
             return item;
         },
         itself,
         ZVM_LIGHTS_KEYPADLEDSCHANGED,
         {6, 0, 1, 0, 0, 0, 0}},
        {"keypad's scene",
         {ZVM_LIGHTS_KEYPADPRESS, ZVM_LIGHTS_GETKEYPADLEDSQ},
         [&] { return Keypad(10); },
         [](CZVWindow* keypad) { return static_cast<CKeypadCtl*>(keypad)->GetButton(2)->AsCheckButton(); },
         ZVM_LIGHTS_KEYPADLEDSCHANGED,
         {6, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZVWindow* control = c.make();
        RoundTrip();
        // Silenced only after the control is made and the round trip is done, so that the requests
        // from its making are still answered.
        for (uint16_t id : c.silenced) gateway.On(id, [](const Frame&) { return std::vector<Frame>{}; });
        CZVCheckButton* lamp = c.lamp(control);
        ASSERT_NE(lamp, nullptr);
        ASSERT_EQ(lamp->GetCheck(), 0);
        const auto touch = [&] {
            // The clock moves before the press, so this second does not count towards the
            // confirmation wait.
            clock.Advance(1000);
            lamp->OnLButtonDown(lamp->ToRootX(5), lamp->ToRootY(5), 0);
            lamp->OnLButtonUp(lamp->ToRootX(5), lamp->ToRootY(5), 0);
        };
        touch();
        ASSERT_TRUE(gateway.WaitForRequest(c.silenced.front()));
        // The button lights at the touch itself, ahead of any word from the gateway.
        EXPECT_EQ(lamp->GetCheck(), 1);
        clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
        control->OnIdle(false);
        EXPECT_EQ(lamp->GetCheck(), 1);
        clock.Advance(1);
        control->OnIdle(false);
        EXPECT_EQ(lamp->GetCheck(), 0);

        touch();
        // A window and a socket sink are separate bases of these controls, so only a dynamic cast
        // leads from one to the other.
        Deliver(dynamic_cast<CSocketSink*>(control), c.notice, c.lit);
        clock.Advance(CUnconfirmedChange::kConfirmWait);
        control->OnIdle(false);
        EXPECT_EQ(lamp->GetCheck(), 1);
    }
}

TEST_F(SceneTest, DeviceRowsSendLevelsAndRemovals) {
    auto* config = Keep(new CSceneConfigPage(window.get(), CZVRect(window->GetPageArea().x, 0, 600, 600), server, 30));
    // Both lists are filled by answers that come after the page is made: three devices in the
    // scene and two in the list of all devices.
    ASSERT_TRUE(PollUntil([&] {
        return CSceneConfigPageTestPeer::Rows(*config)->GetChildren().GetCount() == 3 &&
               CSceneConfigPageTestPeer::AllDevices(*config)->GetCount() == 2;
    }));
    std::vector<CSceneDeviceRow*> rows;
    for (ZVPOSITION pos = CSceneConfigPageTestPeer::Rows(*config)->GetChildren().GetHeadPosition(); pos;)
        if (auto* row = dynamic_cast<CSceneDeviceRow*>(
                static_cast<CZVWindow*>(CSceneConfigPageTestPeer::Rows(*config)->GetChildren().GetNext(pos))))
            rows.push_back(row);
    // Shows that each of the three children really is a device row, which the indexes below rely
    // on.
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_NE(CSceneDeviceRowTestPeer::Slider(*rows[0]), nullptr);
    ASSERT_NE(CSceneDeviceRowTestPeer::Radio(*rows[1]), nullptr);
    ASSERT_NE(CSceneDeviceRowTestPeer::Slider(*rows[2]), nullptr);
    EXPECT_EQ(CSceneDeviceRowTestPeer::Radio(*rows[1])->GetSelection(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(config), "scene_config"));
    CSceneDeviceRowTestPeer::Slider(*rows[0])->SetPosition(0, false);
    rows[0]->OnCommand(CSceneDeviceRow::kLevelId);
    EXPECT_STREQ(CSceneDeviceRowTestPeer::Slider(*rows[0])->GetText().GetAnsi(), "Off");
    CSceneDeviceRowTestPeer::Slider(*rows[0])->SetPosition(40, false);
    rows[0]->OnCommand(CSceneDeviceRow::kLevelId);
    EXPECT_STREQ(CSceneDeviceRowTestPeer::Slider(*rows[0])->GetText().GetAnsi(), "40 %");
    CSceneDeviceRowTestPeer::Radio(*rows[1])->Select(1, 0);
    // The radio's second choice sends 0, which is fully on in the switch value code. The first
    // choice, selected until now, is therefore off.
    rows[1]->OnCommand(CSceneDeviceRow::kOnOffId);
    RoundTrip();
    std::vector<Ints> levels;
    for (const Frame& f : gateway.RequestsOf(ZVM_SCENES_SETDEVICELEVEL)) levels.push_back(IntsOf(f));
    // Each request holds the scene, the device and a switch value. Slider position 0 is sent as 1,
    // the code for off, and not as 150, while position 40 becomes 150 + 40 = 190.
    EXPECT_EQ(levels, (std::vector<Ints>{{30, 0, 1}, {30, 0, 190}, {30, 1, 0}}));
    const size_t asked = gateway.RequestsOf(ZVM_SCENES_GETDEVICESQ).size();
    rows[1]->OnCommand(CSceneDeviceRow::kRemoveId);
    RoundTrip();
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_SCENES_CLEAR)[0]), (Ints{30, 1}));
    ASSERT_TRUE(PollUntil([&] { return CSceneConfigPageTestPeer::Rows(*config)->GetChildren().GetCount() == 2; }));
    // The removal makes the page ask for the devices exactly once more, and the shorter list comes
    // from that answer.
    EXPECT_EQ(gateway.RequestsOf(ZVM_SCENES_GETDEVICESQ).size(), asked + 1);
}

}  // namespace
