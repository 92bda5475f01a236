// Gateway panels and gateway check buttons against a fake gateway.
#include "vistrel/pages/gatewaypanel.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "av/soundclip.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/command_sink.h"
#include "support/control_records.h"
#include "support/gateway_session.h"
#include "support/read_control.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "support/zvbutton_peer.h"
#include "vistrel/pages/entrypanel.h"
#include "vistrel/shell/gatewaycheckbutton.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

using testsupport::ControlRecord;
using testsupport::PayloadWriter;

// Every test starts connected, with the sample installation already served. A test that needs
// another reply sets it with gateway.Answer before it makes the window that asks.
class GatewayPanelTest : public vistreltest::ShellTest {
protected:
    void SetUp() override {
        Connect();
        testsupport::ServeSampleInstallation(gateway);
    }
    // Counts what the gateway has received up to this moment and does not wait, so a test that
    // expects a message calls WaitForRequest first.
    int Asked(uint16_t id) { return static_cast<int>(gateway.RequestsOf(id).size()); }
    // A check button made by the factory, as a page makes it.
    CGatewayCheckButton* Button(int type, int object, int readOnly) {
        ControlRecord record;
        record.type = type;
        record.id = object;
        // The read-only flag travels in the control's parameter attribute, so the factory gets it
        // from the record like the type and the object.
        record.attributes[kAttrParameter] = static_cast<int8_t>(readOnly);
        CPageControlDesc desc = testsupport::ReadControl(record);
        std::unique_ptr<CZVWindow> made =
            CreatePageControl(window.get(), window.get(), CZVRect(100, 100, 80, 40), desc, nullptr, 0);
        // The raw pointer is taken before the move, which empties made. If the factory builds
        // another type, made still owns the window and destroys it on return, and the caller gets
        // null.
        auto* button = dynamic_cast<CGatewayCheckButton*>(made.get());
        if (button) window->AddChild(std::move(made));
        clock.Advance(200);  // buttons take no touch at once
        return button;
    }
    // The point is in the window's coordinates, not the control's. Button() places its button at
    // 100, 100 with size 80 x 40, so the tests' 120, 120 lies inside it.
    void Tap(CZVWindow* w, int x, int y) {
        w->OnLButtonDown(x, y, 1);
        w->OnLButtonUp(x, y, 0);
    }
};

// Positions and sizes come in ten-thousandths of the panel, across by its width and down by its
// height: x 2500 of 400 is 100, width 5000 is 200, y 1000 of 200 is 20 and height 2000 is 40.
TEST_F(GatewayPanelTest, APanelScalesEachValueToItsOwnSize) {
    ControlRecord label;
    label.x = 2500;
    label.width = 5000;
    label.y = 1000;
    label.height = 2000;
    gateway.Answer(ZVM_LAYOUT_GETPANELQ, testsupport::ControlList({label}));
    CGatewayPanel panel(window.get(), CZVRect(0, 0, 400, 200), 6, 9, 3);
    ASSERT_EQ(panel.GetChildren().GetCount(), 1);
    auto* control = static_cast<CZVWindow*>(panel.GetChildren().GetHead());
    EXPECT_EQ(control->GetX(), 100);
    EXPECT_EQ(control->GetWidth(), 200);
    EXPECT_EQ(control->GetY(), 20);
    EXPECT_EQ(control->GetHeight(), 40);
    testsupport::Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_LAYOUT_GETPANELQ, &request));
    // The question carries the constructor's 9 and 3 in that order, then the window's layout type.
    // The 6 is not sent.
    EXPECT_EQ(request.payload, testsupport::Bytes(PayloadWriter().Int(9).Int(3).Int(window->GetLayoutType())));
}

// The test above finds the children as soon as the constructor returns, so a panel asks while it
// is being made, and the count can be checked directly afterwards.
TEST_F(GatewayPanelTest, TheEmptyPanelIdAsksNothing) {
    CGatewayPanel panel(window.get(), CZVRect(0, 0, 400, 200), 6, CGatewayPanel::kNoPanel, 0);
    EXPECT_TRUE(panel.GetChildren().IsEmpty());
    EXPECT_EQ(Asked(ZVM_LAYOUT_GETPANELQ), 0);
}

// The sample house's lighting panel: two lights by their check state and the garage door by its
// device state, side by side across the panel; a touch on each sets its own object's state.
TEST_F(GatewayPanelTest, TheSampleLightingPanelHoldsItsCheckButtons) {
    CGatewayPanel panel(window.get(), CZVRect(0, 0, 300, 100), 6, 1, 0);
    const struct {
        const char* caption;
        int x;
        uint16_t set;
        int32_t object;
    } expected[] = {{"Porch Light", 0, ZVM_UI_SETCHECKSTATE, 201},
                    {"Hall", 102, ZVM_UI_SETCHECKSTATE, 202},
                    {"Garage", 204, ZVM_DEVICE_SETSTATE, 203}};
    std::vector<CGatewayCheckButton*> buttons;
    // A child of another type goes in as null instead of being skipped, so the count still matches
    // the children and the loop below reports which one is wrong.
    for (CZVWindow* child : panel.GetChildren()) buttons.push_back(dynamic_cast<CGatewayCheckButton*>(child));
    ASSERT_EQ(buttons.size(), std::size(expected));
    clock.Advance(200);  // buttons take no touch at once
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(std::string(buttons[i]->GetText().GetAnsi()), expected[i].caption);
        EXPECT_EQ(buttons[i]->GetX(), expected[i].x);
        EXPECT_EQ(buttons[i]->GetY(), 0);
        Tap(buttons[i], expected[i].x + 10, 50);
        testsupport::Frame set;
        ASSERT_TRUE(gateway.WaitForRequest(expected[i].set, &set));
        // The first two buttons send the same message id, so only the object number in the payload
        // tells whose touch it was.
        EXPECT_EQ(set.payload, testsupport::Bytes(PayloadWriter().Int(expected[i].object).Int(1)));
    }
}

TEST_F(GatewayPanelTest, AReadOnlyCheckButtonFollowsTheGatewayOnly) {
    CGatewayCheckButton* button = Button(123, 201, 1);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_UI_GETCHECKSTATEQ));
    // The state is brought to 1 before the touch, so a button that wrongly toggled would show 0.
    ASSERT_TRUE(gateway.Push(ZVM_UI_GETCHECKSTATEA, PayloadWriter().Int(201).Int(1)));
    ASSERT_TRUE(PollUntil([&] { return button->GetCheck() == 1; }));
    Tap(button, 120, 120);
    EXPECT_EQ(button->GetCheck(), 1);
    EXPECT_EQ(Asked(ZVM_UI_SETCHECKSTATE), 0);
    // The check state uses one message id in both directions: a button sends it to set the state,
    // and the gateway sends it to report a change.
    ASSERT_TRUE(gateway.Push(ZVM_UI_SETCHECKSTATE, PayloadWriter().Int(201).Int(0)));
    ASSERT_TRUE(PollUntil([&] { return button->GetCheck() == 0; }));
    // A device notice is not this button's kind of state; another object is
    // not its own. Its neighbour's change shows that both have arrived.
    CGatewayCheckButton* neighbour = Button(123, 202, 0);
    // Both messages carry 1 while the button shows 0, so taking either by mistake would show. The
    // neighbour's message must go last, or the poll could end before the device notice was
    // handled.
    ASSERT_TRUE(gateway.Push(ZVM_DEVICE_STATECHANGED, PayloadWriter().Int(201).Int(1)));
    ASSERT_TRUE(gateway.Push(ZVM_UI_SETCHECKSTATE, PayloadWriter().Int(202).Int(1)));
    ASSERT_TRUE(PollUntil([&] { return neighbour->GetCheck() == 1; }));
    EXPECT_EQ(button->GetCheck(), 0);
}

TEST_F(GatewayPanelTest, ATouchSetsTheStateAndTheGatewayEchoesIt) {
    CGatewayCheckButton* button = Button(123, 202, 0);
    ASSERT_NE(button, nullptr);
    Tap(button, 120, 120);
    // The new state shows on release, without waiting for word from the gateway.
    EXPECT_EQ(button->GetCheck(), 1);
    testsupport::Frame set;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_UI_SETCHECKSTATE, &set));
    EXPECT_EQ(set.payload, testsupport::Bytes(PayloadWriter().Int(202).Int(1)));
    // A check state is sent under the button's own id. The device state further down goes out with
    // sender 0.
    EXPECT_EQ(set.sender, button->GetId());
}

// A state touched that the gateway does not report within CUnconfirmedChange::kConfirmWait shows
// the state it reported last again; a report in time decides. For the check state and the device
// state alike.
TEST_F(GatewayPanelTest, AnUnconfirmedStateGoesBackToTheGatewaysLastWord) {
    const struct {
        int type;
        uint16_t set, answer, notice;
    } kinds[] = {
        {CGatewayCheckButton::kCheckState, ZVM_UI_SETCHECKSTATE, ZVM_UI_GETCHECKSTATEA, ZVM_UI_SETCHECKSTATE},
        {CGatewayCheckButton::kDeviceState, ZVM_DEVICE_SETSTATE, ZVM_DEVICE_GETSTATEA, ZVM_DEVICE_STATECHANGED}};
    // A sink registered after the buttons has seen a message once they have.
    std::vector<std::string> log;
    testsupport::RecordingSink probe(server, "probe", &log);
    // Returns once the probe has logged something new, so the button has handled the message by
    // then. It yields no value because gtest's ASSERT macros need a void function.
    const auto deliver = [&](uint16_t id, int32_t state) {
        const size_t before = log.size();
        ASSERT_TRUE(gateway.Push(id, PayloadWriter().Int(205).Int(state)));
        ASSERT_TRUE(PollUntil([&] { return log.size() > before; }));
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type);
        // Takes the set message and answers nothing, so the touched state stays unconfirmed until
        // deliver() reports one.
        gateway.On(kind.set, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
        CGatewayCheckButton* button = Button(kind.type, 205, 0);
        ASSERT_NE(button, nullptr);
        // Registered anew in each round, after that round's button, to keep the probe behind it.
        server.RegisterSink(&probe);
        // The gateway's last word is 1 and the touch shows 0. One tick before kConfirmWait the 0
        // still stands; at exactly kConfirmWait the next OnIdle puts the 1 back.
        deliver(kind.answer, 1);
        Tap(button, 120, 120);
        EXPECT_EQ(button->GetCheck(), 0);
        clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
        button->OnIdle(false);
        EXPECT_EQ(button->GetCheck(), 0);
        clock.Advance(1);
        button->OnIdle(false);
        EXPECT_EQ(button->GetCheck(), 1);

        clock.Advance(1000);
        // This time the gateway reports the touched 0 before the wait is over. If the report did
        // not settle the change, the idle pass after the full wait would bring back the 1.
        Tap(button, 120, 120);
        deliver(kind.notice, 0);
        clock.Advance(CUnconfirmedChange::kConfirmWait);
        button->OnIdle(false);
        EXPECT_EQ(button->GetCheck(), 0);
        server.UnregisterSink(&probe);
        // The next round makes its button for the same object in the same place, so this one must
        // be gone first.
        window->DestroyChild(button);
    }
}

TEST_F(GatewayPanelTest, ADeviceButtonReleasedOutsideSendsNothing) {
    CGatewayCheckButton* button = Button(173, 203, 0);
    ASSERT_NE(button, nullptr);
    button->OnLButtonDown(120, 120, 1);
    // The release at 300, 300 is outside the button. It still returns 1, but leaves the state
    // alone.
    EXPECT_EQ(button->OnLButtonUp(300, 300, 0), 1);
    EXPECT_EQ(button->GetCheck(), 0);
    Tap(button, 120, 120);
    testsupport::Frame set;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_DEVICE_SETSTATE, &set));
    EXPECT_EQ(set.payload, testsupport::Bytes(PayloadWriter().Int(203).Int(1)));
    // The tap inside was sent later, so once it has arrived, a count of one proves that the
    // release outside sent nothing.
    EXPECT_EQ(Asked(ZVM_DEVICE_SETSTATE), 1);
    EXPECT_EQ(set.sender, 0);
}

TEST_F(GatewayPanelTest, AShownDeviceStateCannotBeTouched) {
    // The read-only flag is 0 here: type 175 itself refuses the touch. It also asks and listens
    // with the EX messages instead of the plain device ones.
    CGatewayCheckButton* button = Button(175, 204, 0);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(gateway.WaitForRequest(ZVM_DEVICE_GETSTATEEXQ));
    Tap(button, 120, 120);
    EXPECT_EQ(button->GetCheck(), 0);
    ASSERT_TRUE(gateway.Push(ZVM_DEVICE_STATECHANGEDEX, PayloadWriter().Int(204).Int(1)));
    ASSERT_TRUE(PollUntil([&] { return button->GetCheck() == 1; }));
}

TEST_F(GatewayPanelTest, AnEntryPanelHasATitleBandOverItsKeypad) {
    widgettest::CommandSink parent(window.get(), CZVRect(0, 0, 300, 240));
    // Set before the panel is made, which is expected to carry this colour without being given it.
    parent.SetFaceColor(MakeColor(10, 20, 30));
    auto* panel = new CEntryPanel(&parent, CZVRect(0, 0, 240, 220), 6, 40, 4, 60);
    parent.AddChild(panel);
    EXPECT_EQ(panel->GetFaceColor(), MakeColor(10, 20, 30));

    const CWindowList& children = panel->GetChildren();
    // The band and twelve keys. The title is a child of the band, so it is not counted here.
    ASSERT_EQ(children.GetCount(), 13);
    auto* band = static_cast<CZVWindow*>(children.GetHead());
    EXPECT_EQ(band->GetStyleClass(), kClassGroupPanel);
    EXPECT_EQ(band->GetWidth(), 240);
    EXPECT_EQ(band->GetHeight(), 40);
    CZVLabel* title = testsupport::FindWindow<CZVLabel>(panel);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetParent(), band);
    EXPECT_EQ(title->GetFontSize(), 60);

    std::vector<int> ids;
    for (ZVPOSITION pos = children.GetHeadPosition(); pos;) {
        auto* key = dynamic_cast<CZV3DButton*>(static_cast<CZVWindow*>(children.GetNext(pos)));
        // Passes over the band, which is no CZV3DButton.
        if (!key) continue;
        ids.push_back(key->GetCommandId());
        EXPECT_EQ(key->GetStyleClass(), kClassLargeButton);
        EXPECT_GE(key->GetY(), 40);
        EXPECT_LE(key->GetFontSize(), 40);  // the keypad caps it
        ASSERT_NE(CZVButtonTestPeer::PressSound(*key), nullptr);
        EXPECT_STREQ(CZVString(CZVButtonTestPeer::PressSound(*key)->GetName()).GetAnsi(), "bleep10.wav");
    }
    // The ids are in child order, not numeric order: 11000 comes after 11010, and 11011 is the
    // tail that is tapped below.
    EXPECT_EQ(ids,
              (std::vector<int>{11001, 11002, 11003, 11004, 11005, 11006, 11007, 11008, 11009, 11010, 11000, 11011}));

    parent.Show(true, true);
    clock.Advance(200);
    CZVWindow* enter = static_cast<CZVWindow*>(children.GetTail());
    // The parent and the panel both sit at 0, 0, so the key's position within the panel also
    // serves as the touch point.
    const int x = enter->GetX() + enter->GetWidth() / 2;
    const int y = enter->GetY() + enter->GetHeight() / 2;
    Tap(enter, x, y);
    // The key belongs to the panel, yet the command is recorded by the panel's parent, and exactly
    // once.
    EXPECT_EQ(parent.childCommands, (std::vector<std::pair<int, int>>{{11011, 1}}));
}

TEST_F(GatewayPanelTest, AnEntryPanelTitleBreaksLinesAtBackslashN) {
    CEntryPanel panel(window.get(), CZVRect(0, 0, 200, 200), 6, 50, 2, 20);
    // The source text holds a backslash and an n as two characters. The label is searched for with
    // a real line break, so a title left unconverted would not be found.
    panel.SetTitle("Station\\nNumber", 0);
    EXPECT_NE(testsupport::WindowCaptioned<CZVLabel>(&panel, "Station\nNumber"), nullptr);
}

}  // namespace
