// The gateway-bound controls against the fake gateway: what each touch
// sends, and what each answer or notice changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/command_sink.h"
#include "support/gateway_tree.h"
#include "support/sample_installation.h"
#include "support/window_search.h"
#include "widgets/buttons/cornerbtn.h"
#include "widgets/buttons/togglebutton.h"
#include "widgets/buttons/zonecommandbutton.h"
#include "widgets/buttons/zonecommandcornerbutton.h"
#include "widgets/buttons/zoneswitchctl.h"
#include "widgets/pads/numerickeypadwnd.h"
#include "widgets/pads/remotekeypadwnd.h"
#include "widgets/pads/switch8way_peer.h"
#include "widgets/text/valuelabel.h"
#include "widgets/window/gateway.h"

namespace {

// The fixture binds this zone to the root, so it is the zone expected in a payload unless a test
// binds another.
constexpr int kZone = 3;

// Puts controls under a connected root and reads what they send. A test adds a control, touches it
// with Tap or Click, then takes the request with Next and compares its integers in order.
class GatewayControls : public widgettest::GatewayTree {
protected:
    // Binding before SetUp connects means each control a test makes already finds zone 3.
    GatewayControls() { root.GetGateway().BindAudioZone(kZone, root); }

    void SetUp() override {
        Connect();
        harness.Clock().Advance(1000);
    }
    // The control has been given its parent in its constructor as well, so pass the same window
    // here; without one it goes under the root.
    template <class Control>
    Control* Add(Control* control, CZVWindow* parent = nullptr) {
        (parent ? parent : &root)->AddChild(control);
        return control;
    }
    // Presses and releases at the window's centre in root coordinates, so the touch has to find
    // its way down the tree. A 100 x 50 button at (20, 20) is touched at (70, 45). The clock moves
    // before the press and not after it, so a wait that starts with the tap can be measured from
    // the current tick.
    void Tap(CZVWindow* w) {
        const int x = w->ToRootX(w->GetWidth() / 2), y = w->ToRootY(w->GetHeight() / 2);
        harness.Clock().Advance(1000);
        harness.Press(x, y);
        harness.Release(x, y);
    }
    // A click as the button machinery gives it: the button's own command.
    static void Click(CZVButton* button) { button->OnCommand(button->GetCommandId()); }
    // Takes the request off the queue, so each call sees the following one; a stray earlier
    // request with the same id would show up here as a wrong payload.
    std::vector<int32_t> Next(uint16_t id) { return IntsOf(NextRequest(id)); }
};

TEST_F(GatewayControls, ACommandButtonSendsItsCodeWithTheZoneAndNothingReachesItsParent) {
    // The sink stands between the buttons and the root and records what its children report, so
    // empty lists at the end prove that the buttons talk to the gateway alone.
    auto* sink = new widgettest::CommandSink(&root, CZVRect(0, 0, 320, 240));
    auto* button = Add(new CZoneCommandButton(sink, CZVRect(10, 10, 80, 40), 17, 0, "Go", 0, 0, 0, "", 4100), sink);
    harness.PaintAll();
    Tap(button);
    // The command code comes first and the zone second, the reverse of the single switch button's
    // payload.
    EXPECT_EQ(Next(ZVM_UI_COMMANDBUTTON), (std::vector<int32_t>{4100, kZone}));
    auto* corner = Add(
        new CZoneCommandCornerButton(sink, CZVRect(100, 10, 120, 97), 17, 0, "Ch+", 0, 0, 0, "", 4101, 5, 94, 150, 100),
        sink);
    // Calling the command directly keeps this step independent of which part of its rectangle a
    // corner button takes touches in.
    Click(corner);
    EXPECT_EQ(Next(ZVM_UI_COMMANDBUTTON), (std::vector<int32_t>{4101, kZone}));
    EXPECT_TRUE(sink->commands.empty());
    EXPECT_TRUE(sink->childCommands.empty());
    EXPECT_EQ(button->GetText().Compare("Go"), 0);
}

TEST_F(GatewayControls, SwitchButtonsSendTheZoneAndValueOrTheirTwoValues) {
    // Of this type only the value 5 is sent, behind the bound zone.
    auto* single = Add(new CZoneSwitchCtl(&root, CZVRect(0, 0, 60, 30), kZoneSwitchType, 5, "Zone", 0, 0, 0xFFFFFF));
    // The pair type sends its own two numbers, 3 and 7, and leaves the bound zone out.
    auto* pair = Add(new CZoneSwitchCtl(&root, CZVRect(0, 40, 60, 30), kZoneSwitchPairType, 3, "Pair", 0, 7, 0));
    Click(single);
    EXPECT_EQ(Next(ZVM_MEDIA_SWITCHPRESS), (std::vector<int32_t>{kZone, 5}));
    // The second press must send the same two values in the same order: the pair does not
    // alternate between them.
    for (int i = 0; i < 2; ++i) {
        Click(pair);
        EXPECT_EQ(Next(ZVM_MEDIA_SWITCHPRESSEX), (std::vector<int32_t>{3, 7}));
    }
    EXPECT_TRUE(root.commands.empty());
}

// The zone a control sends is the one the window that bound it last bound: a window that bound
// one before lets go of nothing as it goes, the last one takes its zone with it.
TEST_F(GatewayControls, AZoneGoesOnlyWithTheWindowThatBoundItLast) {
    auto* button = Add(new CZoneSwitchCtl(&root, CZVRect(0, 0, 60, 30), kZoneSwitchType, 5, "Zone", 0, 0, 0));
    CGatewayFace& face = root.GetGateway();
    {
        // Both windows live on the stack of this block, so the later one, which still holds the
        // zone, has to release it before the block ends.
        widgettest::CommandSink earlier(&root, CZVRect(0, 0, 10, 10)), later(&root, CZVRect(0, 0, 10, 10));
        face.BindAudioZone(7, earlier);
        face.BindAudioZone(8, later);
        // Zone 8 has replaced 7 by now, so this release must change nothing and the click still
        // sends 8.
        face.ReleaseAudioZone(earlier);
        Click(button);
        EXPECT_EQ(Next(ZVM_MEDIA_SWITCHPRESS), (std::vector<int32_t>{8, 5}));
        face.ReleaseAudioZone(later);
    }
    Click(button);
    // Once the last binder has let go there is no falling back to 7 or to the root's 3: the button
    // still sends, with -1 for the zone.
    EXPECT_EQ(Next(ZVM_MEDIA_SWITCHPRESS), (std::vector<int32_t>{-1, 5}));
}

// A control talks to the gateway of the host of the tree it stands in: in a tree without a host
// its touches go nowhere, though the program's style object has a connection, while the same
// control under the connected host sends.
TEST_F(GatewayControls, AControlSendsThroughTheHostOfItsOwnTree) {
    CZVWindow hostless(nullptr, CZVRect(0, 0, 320, 240), 0);
    auto* silent = new CZoneSwitchCtl(&hostless, CZVRect(0, 0, 60, 30), kZoneSwitchType, 4, "Off", 0, 0, 0);
    hostless.AddChild(silent);
    auto* heard = Add(new CZoneSwitchCtl(&root, CZVRect(0, 0, 60, 30), kZoneSwitchType, 5, "On", 0, 0, 0));
    // The silent control goes first and carries 4 where the other carries 5, so if its press did
    // arrive, the next request would show it.
    Click(silent);
    Click(heard);
    EXPECT_EQ(Next(ZVM_MEDIA_SWITCHPRESS), (std::vector<int32_t>{kZone, 5})) << "the first press to arrive";
    EXPECT_EQ(GatewayOf(silent).GetServer(), nullptr);
    EXPECT_EQ(GatewayOf(heard).GetServer(), &server);
}

TEST_F(GatewayControls, NumericKeysSendTheirKeyCodes) {
    // The 42 given here comes back as the first number of each key's request, ahead of the key
    // code and the zone.
    auto* pad = Add(new CNumericKeypadWnd(&root, CZVRect(0, 0, 240, 200), 42, 0x3, 0, 0, 0, 0, 16));
    // From 11000 to 11009 the sampled codes follow the id: 1874 + 7 = 1881 and 1874 + 9 = 1883.
    // The last two ids leave that run, 11010 giving 1845 where the sum would be 1884.
    const struct { int id, code; } keys[] = {{11000, 1874}, {11007, 1881}, {11009, 1883}, {11010, 1845}, {11011, 1868}};
    for (const auto& key : keys) {
        CZVButton* button = nullptr;
        for (ZVPOSITION p = pad->GetChildren().GetHeadPosition(); p;) {
            // The unchecked cast holds only as long as the pad has nothing but buttons for
            // children.
            auto* child = static_cast<CZVButton*>(pad->GetChildren().GetNext(p));
            if (child->GetCommandId() == key.id) button = child;
        }
        // This has to stop the test, since the click below would go through a null pointer if no
        // child had the id.
        ASSERT_NE(button, nullptr) << key.id;
        Click(button);
        EXPECT_EQ(Next(ZVM_UI_KEYPADKEY), (std::vector<int32_t>{42, key.code, kZone})) << key.id;
    }
    // An id outside the table; neither it nor the key presses before it may surface as a command
    // at the root.
    pad->OnCommand(12000);
    EXPECT_TRUE(root.commands.empty());
}

TEST_F(GatewayControls, RemoteKeypadsBuildTheirLookAndSendTheGatewayKeys) {
    // Each row pairs a keypad type with the look expected of it. The types cover corners and round
    // look in all four combinations, and the alternate centre changes only the caption and the
    // centre's code, 1868 becoming 1899.
    const struct {
        int type;
        bool alternateCentre;
        int corners, round;
        const char* caption;
        int centreCode;
    } cases[] = {{153, false, 0, 0, "Enter", 1868}, {156, false, 4, 0, "Enter", 1868},
                 {157, false, 4, 1, "Enter", 1868}, {158, false, 0, 1, "Enter", 1868},
                 {158, true, 0, 1, "Select", 1899}, {156, true, 4, 0, "Select", 1899}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " alternate centre " << c.alternateCentre);
        auto* pad = Add(new CRemoteKeypadWnd(&root, CZVRect(10, 10, 300, 200), 9, 0, 0x808080, 6, 0, 14, "",
                                             c.alternateCentre, c.type));
        harness.PaintAll();
        CSwitch8Way* pads = testsupport::ChildOf<CSwitch8Way>(pad);
        ASSERT_NE(pads, nullptr);
        EXPECT_EQ(CSwitch8WayTestPeer::IsRoundLook(*pads), c.round != 0);
        int corners = 0;
        std::vector<CZVButton*> parts;
        for (ZVPOSITION p = pads->GetChildren().GetHeadPosition(); p;) {
            auto* part = static_cast<CZVButton*>(pads->GetChildren().GetNext(p));
            // Corner keys are told from the others by their class, and each match adds one.
            corners += dynamic_cast<CCornerButton*>(part) != nullptr;
            parts.push_back(part);
        }
        EXPECT_EQ(corners, c.corners);
        // Five stands for the four arrows and the centre. The children come as corners, arrows,
        // centre, so type 156 has 9 parts with the arrows at 4 to 7 and the centre at 8. The
        // indexing below relies on this count, hence the assert.
        ASSERT_EQ(parts.size(), static_cast<size_t>(c.corners + 5));
        CZVButton* centre = parts.back();
        EXPECT_EQ(centre->GetText().Compare(c.caption), 0);
        Tap(centre);
        EXPECT_EQ(Next(ZVM_UI_KEYPADKEY), (std::vector<int32_t>{9, c.centreCode, kZone}));
        const std::vector<int> arrows = {1864, 1865, 1866, 1867};
        for (int i = 0; i < 4; ++i) {
            // The arrows start right after the corners, at index 0 when there are none.
            Click(parts[c.corners + i]);
            EXPECT_EQ(Next(ZVM_UI_KEYPADKEY), (std::vector<int32_t>{9, arrows[i], kZone}));
        }
        if (c.corners) {
            Click(parts[0]);
            EXPECT_EQ(Next(ZVM_UI_KEYPADKEY), (std::vector<int32_t>{9, 1857, kZone}));
        }
        // The keypads of all rows share one rectangle, so each goes before the next is made; the
        // pointers taken in this round are dead from here on.
        root.DeleteChildren();
    }
    EXPECT_TRUE(root.commands.empty());
}

TEST_F(GatewayControls, AKeypadWithoutRingBevelTakesTheKeyMarginAndTheRoundLook) {
    // The style is changed before the keypad exists, so the keypad is built and painted with these
    // values.
    harness.Style().SetStyle(17, kStyleBevel, 0);
    harness.Style().SetStyle(17, kStyleMargin, 5);
    // Type 156 has corners without the round look in the test above, where 6 stands in the place
    // of the first 0 after the colour; with 0 there and no bevel in the style it turns round.
    auto* pad = Add(new CRemoteKeypadWnd(&root, CZVRect(0, 0, 200, 200), 9, 0, 0, 0, 0, 14, "", 0, 156));
    harness.PaintAll();
    // The round look: the corner keys take the margin and no bevel.
    int corners = 0;
    ForEachChild(testsupport::ChildOf<CSwitch8Way>(pad)->GetChildren(), [&corners](CZVWindow* part) {
        if (!dynamic_cast<CCornerButton*>(part)) return;
        ++corners;
        EXPECT_EQ(part->GetMargin(), 5);
        EXPECT_EQ(part->GetBevel(), 0);
    });
    // Without this count the checks inside the loop would pass unnoticed if there were no corner
    // keys at all.
    EXPECT_EQ(corners, 4);
}

class ToggleButtonTest : public GatewayControls {
protected:
    // A new toggle asks the gateway for the state of its object, here 77. Taking that request off
    // here checks it once for all toggle tests and leaves the queue to what the test itself
    // causes.
    CToggleButton* MakeToggle() {
        auto* toggle = Add(new CToggleButton(&root, CZVRect(20, 20, 100, 50), 0, "Fountain", 14, 0, 0, 77));
        const testsupport::Frame ask = NextRequest(ZVM_UI_GETTOGGLEQ);
        EXPECT_EQ(ask.sender, toggle->GetId());
        EXPECT_EQ(IntsOf(ask), (std::vector<int32_t>{77}));
        harness.PaintAll();
        return toggle;
    }
};

TEST_F(ToggleButtonTest, AReleaseInsideFlipsAndSendsAtOnceOneOutsideChangesNothing) {
    CToggleButton* toggle = MakeToggle();
    // The button covers x from 20 to 120 and y from 20 to 70, so the press lands inside and the
    // release outside.
    harness.Press(60, 40);
    harness.Release(300, 200);
    EXPECT_EQ(toggle->GetCheck(), 0);
    EXPECT_FALSE(harness.Native().IsCaptured());
    // From 0 the two taps give 1 and then 0. The check changes without any notice from the
    // gateway, and the request carries the state after the flip, not the one before.
    for (int expected : {1, 0}) {
        Tap(toggle);
        EXPECT_EQ(toggle->GetCheck(), expected);
        EXPECT_FALSE(harness.Native().IsCaptured());
        const testsupport::Frame sent = NextRequest(ZVM_UI_SETTOGGLESTATE);
        EXPECT_EQ(sent.sender, toggle->GetId());
        // The first one sent is this one: the release outside sent nothing.
        EXPECT_EQ(IntsOf(sent), (std::vector<int32_t>{77, kZone, expected}));
    }
    EXPECT_TRUE(root.commands.empty());
}

TEST_F(ToggleButtonTest, ItFollowsTheNoticesForItsOwnObject) {
    CToggleButton* toggle = MakeToggle();
    // The rows run in order on one toggle. Those for objects 78 and 12 carry the opposite of the
    // state shown at that point, so a toggle that took a foreign notice would give itself away.
    const struct {
        uint16_t id;
        int object, state, expected;
    } notices[] = {{ZVM_UI_GETTOGGLEA, 77, 1, 1},
                   {ZVM_UI_SETTOGGLESTATE, 78, 0, 1},
                   {ZVM_UI_SETTOGGLESTATE, 77, 0, 0},
                   {ZVM_UI_GETTOGGLEA, 12, 1, 0},
                   {ZVM_UI_SETTOGGLESTATE, 77, 1, 1}};
    // A sink registered after the toggle has seen a notice once the toggle has.
    std::vector<std::string> log;
    testsupport::RecordingSink probe(server, "probe", &log);
    server.RegisterSink(&probe);
    for (const auto& n : notices) {
        // A foreign notice leaves no trace on the toggle, so the wait looks for a new entry in the
        // probe's log instead.
        const size_t before = log.size();
        Deliver(testsupport::kEverySink, n.id, testsupport::PayloadWriter().Int(n.object).Int(n.state),
                [&] { return log.size() > before; });
        EXPECT_EQ(toggle->GetCheck(), n.expected) << n.object << " " << n.state;
    }
}

// A flip that no notice confirms within CUnconfirmedChange::kConfirmWait shows the state the
// gateway reported last again; a notice in time decides.
TEST_F(ToggleButtonTest, AnUnconfirmedFlipGoesBackToTheGatewaysLastWord) {
    CToggleButton* toggle = MakeToggle();
    Tap(toggle);
    EXPECT_EQ(toggle->GetCheck(), 1);
    // One tick short of the wait the flip must still stand; the single tick added below completes
    // it and the toggle returns to 0.
    harness.Clock().Advance(CUnconfirmedChange::kConfirmWait - 1);
    toggle->OnIdle(false);
    EXPECT_EQ(toggle->GetCheck(), 1);
    harness.Clock().Advance(1);
    toggle->OnIdle(false);
    EXPECT_EQ(toggle->GetCheck(), 0);

    Tap(toggle);
    // A sink registered after the toggle has seen the notice once the toggle has.
    std::vector<std::string> log;
    testsupport::RecordingSink probe(server, "probe", &log);
    server.RegisterSink(&probe);
    // The notice holds only object and state, without the zone that the toggle's own request
    // carries.
    Deliver(testsupport::kEverySink, ZVM_UI_SETTOGGLESTATE, testsupport::PayloadWriter().Int(77).Int(1),
            [&] { return !log.empty(); });
    // The full wait passes again, but this time the state stays 1 because the notice has made it
    // the gateway's last word.
    harness.Clock().Advance(CUnconfirmedChange::kConfirmWait);
    toggle->OnIdle(false);
    EXPECT_EQ(toggle->GetCheck(), 1);
}

TEST_F(GatewayControls, AValueLabelShowsTheValueOfItsOwnItem) {
    auto* outdoor = Add(new CValueLabel(&root, CZVRect(0, 0, 80, 20), 12));
    auto* other = Add(new CValueLabel(&root, CZVRect(0, 30, 80, 20), 13));
    // The two labels ask in the order they were added, which is why item 12 is expected before 13.
    EXPECT_EQ(IntsOf(NextRequest(ZVM_DEVICE_GETVALUEQ)), (std::vector<int32_t>{12}));
    EXPECT_EQ(IntsOf(NextRequest(ZVM_DEVICE_GETVALUEQ)), (std::vector<int32_t>{13}));
    harness.PaintAll();
    // A negative value shows that the number is read and printed with its sign. The label is empty
    // until its value arrives, so its text serves as the signal to stop waiting.
    Deliver(testsupport::kEverySink, ZVM_DEVICE_GETVALUEA, testsupport::PayloadWriter().Int(12).Int(-5),
            [&] { return !outdoor->GetText().IsEmpty(); });
    EXPECT_STREQ(outdoor->GetText().GetAnsi(), "-5");
    Deliver(testsupport::kEverySink, ZVM_DEVICE_GETVALUEA, testsupport::PayloadWriter().Int(13).Int(7),
            [&] { return !other->GetText().IsEmpty(); });
    EXPECT_STREQ(other->GetText().GetAnsi(), "7");
    // The value for item 13 must not have touched the label of item 12.
    EXPECT_STREQ(outdoor->GetText().GetAnsi(), "-5");
}

class SampleGatewayControls : public GatewayControls {
protected:
    void SetUp() override {
        // The sample installation has to be in place before the base class connects, so that it is
        // there to answer the first request a control sends.
        testsupport::ServeSampleInstallation(gateway);
        GatewayControls::SetUp();
    }
};

TEST_F(SampleGatewayControls, TheSampleGatewayAnswersTogglesAndValues) {
    auto* outdoor = Add(new CValueLabel(&root, CZVRect(0, 0, 80, 20), 12));
    auto* toggle = Add(new CToggleButton(&root, CZVRect(20, 40, 100, 50), 0, "Fountain", 14, 0, 0, 77));
    // A second button for the same object 77, never tapped, so only a notice from the gateway can
    // set its check.
    auto* twin = Add(new CToggleButton(&root, CZVRect(140, 40, 100, 50), 0, "Fountain", 14, 0, 0, 77));
    harness.PaintAll();
    ASSERT_TRUE(testsupport::PollAllUntil(server, [&] { return !outdoor->GetText().IsEmpty(); }));
    EXPECT_STREQ(outdoor->GetText().GetAnsi(), "68");
    Tap(toggle);
    // The other panel's button follows the state the gateway tells every sink.
    ASSERT_TRUE(testsupport::PollAllUntil(server, [&] { return twin->GetCheck() == 1; }));
    // The tapped button gets through the gateway's notice with its new state intact.
    EXPECT_EQ(toggle->GetCheck(), 1);
}

}  // namespace
