// The controls of a zone's main page: the set-point dial with its scale, and
// the hold, fan and mode options, against the fake gateway.
#include <gtest/gtest.h>

#include "core/messages/climatemessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/window_search.h"
#include "vistrel/home/climate/hvacfanpage.h"
#include "vistrel/home/climate/hvacholdpage.h"
#include "vistrel/home/climate/hvacmodepage.h"
#include "vistrel/home/climate/hvacoptionframe_peer.h"
#include "vistrel/home/climate/hvacoptionpage.h"
#include "vistrel/home/climate/hvacoptionpage_peer.h"
#include "vistrel/home/climate/hvacoptions.h"
#include "vistrel/home/climate/setpointpanel.h"
#include "vistrel/home/climate/setpointscale.h"
#include "vistrel/home/climate/setpointscale_peer.h"
#include "vistrel/home/climate/thermostatdial.h"
#include "vistrel/home/climate/thermostatdial_peer.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using climatetest::Ansi;
using climatetest::Bytes;
using climatetest::ClimateTest;
using climatetest::Message;
using climatetest::PayloadWriter;

// Drives the climate controls from both ends: a zone model is filled by feeding gateway messages
// to its parsers, a control is built over it in the fixture's window, and presses or commands
// follow. The checks then read the values shown and the requests that reached the gateway. A test
// calls MakeZone first, then SetStatus, then Make, because the later steps use the zone of the
// first. The tests move the clock by hand, and they tell a control about a new status by calling
// its update method.
constexpr uint16_t kPing = 0x0010;

// The status fields the tests vary. Heat at 70 and cool at 72 lie just two degrees apart, so a
// single step up of the heat already pushes the cool.
struct ZoneStatus {
    int mode = kModeAuto;
    int fan = 0;
    int hold = 0;
    int room = 72;
    int heat = 70;
    int cool = 72;
    int holdSeconds = 0;
};

class ZoneControlsTest : public ClimateTest {
protected:
    // A zone of the fake gateway with heat, cool, the fan as given and the capability bits.
    void MakeZone(int heat, int cool, int fan, int capabilities, int humidistat = 0) {
        // Controls made for an earlier zone stay in the window: the zone stays too.
        zones.push_back(std::make_unique<CThermostatZone>(&server, 5, "Study", humidistat, 0));
        // Points at the newest zone. The vector may move its unique_ptrs when it grows but not the
        // zones they own, so a control made for an earlier zone keeps a valid reference.
        zone = zones.back().get();
        PayloadWriter w;
        // The parser reads by position, so the order must stay: heat, cool, fan and capabilities
        // lead. The 90 is the heating limit at which a later test sees a step from 95 end.
        w.Int(heat).Int(cool).Int(fan).Int(capabilities).Int(0).Int(0).Int(0).Int(40).Int(90).Int(60).Int(99);
        w.Int(0).Int(0).String("").String("");
        ASSERT_EQ(zone->ReadInfo(Message(ZVM_HVAC_GETZONESTATUSA, w).get(), false), 1);
    }
    // Runs a full status message through the zone's parser, replacing the last status. Controls
    // already built are told separately: the tests call UpdateFromZone, Update or OnZoneStatus
    // after it.
    void SetStatus(const ZoneStatus& s) {
        PayloadWriter w;
        w.Int(5).Int(s.mode).Int(s.fan).Int(s.hold).Int(s.room).Int(s.heat).Int(s.cool).Int(0).Int(0).Int(0);
        w.Int(85).Int(kNoClimateValue).Int(s.holdSeconds).String("").Int(0);
        ASSERT_EQ(zone->ParseStatus(Message(ZVM_HVAC_GETTHERMOSTATA, w).get()), 1);
    }
    template <class Control, class... Args>
    Control* Make(CZVRect rect, Args&&... args) {
        return Keep(new Control(window.get(), rect, std::forward<Args>(args)...));
    }
    // Every message sent so far has reached the gateway.
    void Flush() {
        // The ping goes out last on the same connection, so once it has arrived the requests
        // before it have too. Checks that a request was not sent call Flush first; without it a
        // count of 0 could just mean too early.
        CZVMSG ping(0, kPing);
        server.Send(&ping);
        ASSERT_TRUE(gateway.WaitForRequest(kPing));
    }
    static int X(CZVButton* button) { return button->ToRootX(button->GetWidth() / 2); }
    static int Y(CZVButton* button) { return button->ToRootY(button->GetHeight() / 2); }
    // A second after the one before: a button swallows touches that follow too closely.
    void Press(CZVButton* button) {
        // The timed-hold tests have to count this second: a hold of 3725 stands at 3724 when the
        // press takes effect.
        clock.Advance(1000);
        button->OnLButtonDown(X(button), Y(button), 0);
    }
    static void Release(CZVButton* button) { button->OnLButtonUp(X(button), Y(button), 0); }
    // The value a set point panel shows: its label beneath the caption.
    static std::string ValueShown(CSetPointPanel* panel) {
        CZVLabel* value = nullptr;
        // Keeps the label with the greatest y; on a tie the first one found stays.
        for (CZVLabel* label : testsupport::FindWindows<CZVLabel>(panel))
            if (!value || label->GetRootArea().y > value->GetRootArea().y) value = label;
        return value ? Ansi(value->GetText()) : "(no value label)";
    }
    // A zone's status in a timed hold with the seconds left.
    static ZoneStatus TimedHoldStatus(int seconds) {
        ZoneStatus s;
        s.hold = CHvacHoldPage::kTimedHold;
        s.holdSeconds = seconds;
        return s;
    }
    // The hold page of a new zone whose status is s.
    CHvacHoldPage* MakeTimedHoldPage(const ZoneStatus& s) {
        // The zone has to exist before its status is set, and both before the page is built, since
        // the page takes its selection and count from the zone as it is constructed.
        MakeZone(1, 1, 1, 0);
        SetStatus(s);
        return Make<CHvacHoldPage>(CZVRect(0, 0, 400, 80), *zone);
    }

    std::vector<std::unique_ptr<CThermostatZone>> zones;
    CThermostatZone* zone = nullptr;
};

// ---- the dial

TEST(SetPointScale, PlacesValuesOnTheScaleOfTheUnit) {
    // On a scale of 90 the Fahrenheit range 55 to 100 gives two steps a degree: 77 is 22 above the
    // bottom, so 44. Celsius runs from 13 to 37, and 25 is half way, at 45. Values beyond an end
    // stop at that end: 40 gives 0 and 120 gives 90, while -1 and kNoClimateValue land at 0.
    struct Case {
        int value, celsius, position;
    } cases[] = {
        {55, 0, 0}, {100, 0, 90}, {77, 0, 44}, {40, 0, 0}, {120, 0, 90},
        {13, 1, 0}, {37, 1, 90},  {25, 1, 45}, {-1, 0, 0}, {kNoClimateValue, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSetPointScale::Position(c.value, 90, c.celsius), c.position) << c.value << " celsius " << c.celsius;
}

TEST_F(ZoneControlsTest, TheRoomBarTellsBelowHeatAboveCoolOrBetween) {
    // A set point of -1 counts as absent: with heat and cool both -1, a room of 72 is above both
    // numbers and still shows the comfort colour.
    struct Case {
        int room, heat, cool;
        COLORREF colour;
    } cases[] = {
        {68, 70, -1, CSetPointScale::kBelowHeatColour},
        {80, -1, 76, CSetPointScale::kAboveCoolColour},
        {72, 70, 76, CSetPointScale::kComfortColour},
        {72, -1, -1, CSetPointScale::kComfortColour},
    };
    auto* scale = Make<CSetPointScale>(CZVRect(0, 0, 20, 90), 0);
    for (const Case& c : cases) {
        scale->SetCool(c.cool, false);
        scale->SetHeat(c.heat, false);
        scale->SetRoom(c.room, false);
        EXPECT_EQ(scale->GetRoomColour(), c.colour) << c.room << " " << c.heat << " " << c.cool;
    }
}

TEST_F(ZoneControlsTest, TheModeShowsThePanelsOfItsSetPoints) {
    MakeZone(1, 1, 1, 0);
    SetStatus({});
    auto* dial = Make<CThermostatDial>(CZVRect(0, 0, 300, 120), *zone);
    struct Case {
        int mode;
        bool heat, cool;
    } cases[] = {
        {kModeCool, false, true}, {kModeAuto, true, true},           {kModeOff, false, false},
        {kModeHeat, true, false}, {kModeEmergencyHeat, true, false},
    };
    for (const Case& c : cases) {
        ZoneStatus s;
        s.mode = c.mode;
        SetStatus(s);
        dial->UpdateFromZone(*zone);
        EXPECT_EQ(dial->GetChildren().Contains(CThermostatDialTestPeer::HeatPanel(*dial)) != 0, c.heat)
            << "mode " << c.mode;
        EXPECT_EQ(dial->GetChildren().Contains(CThermostatDialTestPeer::CoolPanel(*dial)) != 0, c.cool)
            << "mode " << c.mode;
    }
    EXPECT_EQ(Ansi(CThermostatDialTestPeer::RoomLabel(*dial)->GetText()), "72\xB0");
}

// A mode that drops a set point takes its panel off the screen too: what shows where it stood is
// what a repaint of the window draws there.
TEST_F(ZoneControlsTest, APanelTheModeDropsLeavesTheScreenAsARepaintDrawsIt) {
    MakeZone(1, 1, 1, 0);
    SetStatus({});
    const CZVRect area = window->GetPageArea();
    auto* dial = Make<CThermostatDial>(CZVRect(area.x + 5, area.y + 60, area.w - 10, 120), *zone);
    // Puts a frame with both panels on the screen first; without it a dropped panel would have no
    // picture to leave behind.
    window->PaintAll();
    for (int mode : {kModeCool, kModeAuto, kModeHeat, kModeOff}) {
        ZoneStatus s;
        s.mode = mode;
        SetStatus(s);
        dial->UpdateFromZone(*zone);
        window->PaintAndPresent();
        // Has to be taken before PaintAll below, which replaces the presented frame with the full
        // repaint it is compared to.
        const testsupport::Image565 shown = testsupport::PresentedFrame(native);
        window->PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::PresentedFrame(native),
                                                    "climate_mode_" + std::to_string(mode)));
    }
}

TEST_F(ZoneControlsTest, StepsKeepTheOtherSetPointApartAndTheReleaseSendsOnlyTheOwnOne) {
    MakeZone(1, 1, 1, 0);
    SetStatus({});
    auto* dial = Make<CThermostatDial>(CZVRect(0, 0, 300, 120), *zone);
    CSetPointPanel* heat = CThermostatDialTestPeer::HeatPanel(*dial);
    CZVButton* up = testsupport::FindWindow<CRockerSwitch>(heat)->GetSegment(1);
    Press(up);
    EXPECT_EQ(heat->GetValue(), 71);
    // Heat at 71 would leave one degree to the cool at 72, so the cool moves on to 73. Its label
    // and the scale have to follow.
    EXPECT_EQ(CThermostatDialTestPeer::CoolPanel(*dial)->GetValue(), 73);
    EXPECT_EQ(ValueShown(CThermostatDialTestPeer::CoolPanel(*dial)), "73\xB0");
    EXPECT_EQ(CSetPointScaleTestPeer::Cool(*dial->GetScale()), 73);

    // A status while the button is held leaves the panel as the user set it.
    dial->UpdateFromZone(*zone);
    EXPECT_EQ(heat->GetValue(), 71);

    Release(up);
    testsupport::Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SETHEATSETPOINT, &sent));
    EXPECT_EQ(sent.sender, 0);
    EXPECT_EQ(sent.payload, Bytes(PayloadWriter().Int(5).Int(71)));
    Flush();
    // The cool panel went to 73 along with the step, yet that value is not sent; Flush before this
    // makes the 0 final.
    EXPECT_EQ(Asked(ZVM_HVAC_SETCOOLSETPOINT), 0);

    // Let go, the panel follows the status again.
    dial->UpdateFromZone(*zone);
    // A status decides at once after the release: the zone still reports 70, so the sent 71 gives
    // way without waiting for kConfirmWait.
    EXPECT_EQ(heat->GetValue(), 70);
}

// A set point or an option sent that no status of the zone confirms within
// CUnconfirmedChange::kConfirmWait goes back to the zone's last status; a status in time decides.
TEST_F(ZoneControlsTest, AnUnconfirmedSetPointOrChoiceGoesBackToTheZonesLastStatus) {
    // Capability 0x01 puts Auto on offer. The radio then holds Off, Heat, Cool and Auto, which
    // makes index 3 the zone's own mode to go back to.
    MakeZone(1, 1, 1, 0x01);
    SetStatus({});
    auto* dial = Make<CThermostatDial>(CZVRect(0, 0, 300, 120), *zone);
    auto* modes = Make<CHvacModePage>(CZVRect(0, 120, 400, 80), *zone);
    CSetPointPanel* heat = CThermostatDialTestPeer::HeatPanel(*dial);
    CZVButton* up = testsupport::FindWindow<CRockerSwitch>(heat)->GetSegment(1);
    Press(up);
    Release(up);
    CHvacOptionPageTestPeer::Radio(*modes)->Select(1, 0);  // "Heat"
    modes->OnCommand(CHvacModePage::kRadioId);
    const auto idle = [&] {
        dial->OnIdle(false);
        modes->OnIdle(false);
    };
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    idle();
    EXPECT_EQ(heat->GetValue(), 71);
    EXPECT_EQ(CThermostatDialTestPeer::CoolPanel(*dial)->GetValue(), 73);
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*modes)->GetSelection(), 1);
    // The wait ends exactly at kConfirmWait, since this last millisecond is enough to bring the
    // old values back.
    clock.Advance(1);
    idle();
    EXPECT_EQ(heat->GetValue(), 70);
    EXPECT_EQ(ValueShown(heat), "70\xB0");
    // The pushed cool returns from 73 to 72 together with the heat, although no request for it was
    // sent.
    EXPECT_EQ(CThermostatDialTestPeer::CoolPanel(*dial)->GetValue(), 72);
    EXPECT_EQ(CSetPointScaleTestPeer::Heat(*dial->GetScale()), 70);
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*modes)->GetSelection(), 3);  // "Auto", the zone's mode

    // Confirmed in time: the set point stays.
    Press(up);
    Release(up);
    ZoneStatus confirmed;
    confirmed.heat = 71;
    SetStatus(confirmed);
    dial->UpdateFromZone(*zone);
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    idle();
    EXPECT_EQ(heat->GetValue(), 71);
}

TEST_F(ZoneControlsTest, StepsStayWithinTheLimitsAndAnUnknownSetPointIsNeitherSteppedNorSent) {
    MakeZone(1, 1, 1, 0);
    ZoneStatus s;
    s.heat = 95;  // above the heating limit of 90
    s.cool = kNoClimateValue;
    SetStatus(s);
    auto* dial = Make<CThermostatDial>(CZVRect(0, 0, 300, 120), *zone);
    CSetPointPanel* cool = CThermostatDialTestPeer::CoolPanel(*dial);
    EXPECT_EQ(ValueShown(cool), "");
    cool->OnCommand(CSetPointPanel::kDownId);
    EXPECT_EQ(cool->GetValue(), kNoClimateValue);
    cool->OnCommand(CSetPointPanel::kSendId);

    CSetPointPanel* heat = CThermostatDialTestPeer::HeatPanel(*dial);
    heat->OnCommand(CSetPointPanel::kUpId);
    // A step up from 95 would be 96; the limit pulls it to 90 instead, so a step can lower a value
    // that began above its limit.
    EXPECT_EQ(heat->GetValue(), 90);
    Flush();
    EXPECT_EQ(Asked(ZVM_HVAC_SETCOOLSETPOINT), 0);
}

// ---- the options

TEST_F(ZoneControlsTest, TheModesOnOfferFollowTheZone) {
    // Bit 0x01 adds auto and bit 0x02 emergency heat. A humidistat is left with off and cool even
    // when both bits are set. The order matters as well, because the tests select a mode by its
    // index in this list.
    struct Case {
        int heat, cool, capabilities, humidistat;
        std::vector<int> modes;
    } cases[] = {
        {1, 1, 0x01, 0, {kModeOff, kModeHeat, kModeCool, kModeAuto}},
        {1, 1, 0x03, 0, {kModeOff, kModeHeat, kModeCool, kModeAuto, kModeEmergencyHeat}},
        {1, 1, 0x00, 0, {kModeOff, kModeHeat, kModeCool}},
        {1, 1, 0x03, 1, {kModeOff, kModeCool}},
    };
    for (const Case& c : cases) {
        MakeZone(c.heat, c.cool, 0, c.capabilities, c.humidistat);
        std::vector<int> modes;
        for (const CHvacOption& entry : CHvacModePage::Entries(*zone)) modes.push_back(entry.value);
        EXPECT_EQ(modes, c.modes) << "capabilities " << c.capabilities << " humidistat " << c.humidistat;
    }
    MakeZone(1, 1, 1, 0x20);
    std::vector<std::string> texts;
    for (const CHvacOption& entry : CHvacFanPage::Entries(*zone)) texts.push_back(Ansi(entry.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"Automatic", "Low", "Medium", "High"}));
}

TEST_F(ZoneControlsTest, TheFanPageSelectsTheFirstEntryOfTheModeAndHalvesAShortStrip) {
    MakeZone(1, 1, 1, 0x20);
    ZoneStatus s;
    s.fan = 1;
    SetStatus(s);
    auto* speeds = Make<CHvacFanPage>(CZVRect(0, 0, 400, 80), *zone);
    // The selected index is not the fan value: fan 1 selects index 2 where the zone has speeds and
    // index 1 where it has none.
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*speeds)->GetSelection(), 2);  // "Medium"
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*speeds)->GetWidth(), 400);

    MakeZone(1, 1, 1, 0);
    SetStatus(s);
    auto* plain = Make<CHvacFanPage>(CZVRect(0, 0, 400, 80), *zone);
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*plain)->GetSelection(), 1);  // "Continuous"
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*plain)->GetWidth(), 200);
    CHvacOptionPageTestPeer::Radio(*plain)->Select(0, 0);
    plain->OnCommand(CHvacFanPage::kRadioId);
    testsupport::Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SETMODE, &sent));
    // A fan choice travels in the same message as the mode, so the zone's current mode goes along
    // unchanged: zone 5, auto, fan 0.
    EXPECT_EQ(sent.payload, Bytes(PayloadWriter().Int(5).Int(kModeAuto).Int(0)));
}

TEST_F(ZoneControlsTest, AChoiceWithoutASelectionIsReportedAndSendsNoMode) {
    MakeZone(1, 1, 1, 0x01);
    SetStatus({});
    auto* modes = Make<CHvacModePage>(CZVRect(0, 0, 400, 80), *zone);
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*modes)->GetSelection(), 3);
    CHvacOptionPageTestPeer::Radio(*modes)->Select(-1, 0);
    testsupport::AssertCounter asserts;
    modes->OnCommand(CHvacModePage::kRadioId);
    EXPECT_EQ(asserts.Count(), 1);
    // Source and number are checked too, so one assertion raised from some other place fails the
    // test.
    EXPECT_EQ(asserts.LastSource(), "thvaczone");
    EXPECT_EQ(asserts.LastLine(), 216);
    Flush();
    EXPECT_EQ(Asked(ZVM_HVAC_SETMODE), 0);
}

TEST_F(ZoneControlsTest, TheRememberedTabNeedsAFanToShowTheFanPage) {
    MakeZone(1, 1, 1, 0);
    SetStatus({});
    auto* frame = Make<CHvacOptionFrame>(CZVRect(0, 0, 400, 140), 6, *zone);
    frame->OnCommand(CHvacOptionFrame::kFanTab);
    EXPECT_NE(dynamic_cast<CHvacFanPage*>(CHvacOptionFrameTestPeer::OptionPage(*frame)), nullptr);
    // A frame opened later starts on the fan tab the user left it on.
    auto* again = Make<CHvacOptionFrame>(CZVRect(0, 0, 400, 140), 6, *zone);
    EXPECT_NE(dynamic_cast<CHvacFanPage*>(CHvacOptionFrameTestPeer::OptionPage(*again)), nullptr);

    // The fan tab is still the remembered one here, but a fan of 0 takes it off the frame, so the
    // new frame falls back to the hold page with two tabs left.
    MakeZone(1, 1, 0, 0);
    SetStatus({});
    auto* noFan = Make<CHvacOptionFrame>(CZVRect(0, 0, 400, 140), 6, *zone);
    EXPECT_NE(dynamic_cast<CHvacHoldPage*>(CHvacOptionFrameTestPeer::OptionPage(*noFan)), nullptr);
    EXPECT_EQ(noFan->GetTabs()->GetTabCount(), 2);
    noFan->OnCommand(CHvacOptionFrame::kModeTab);

    // Not ready: the tabs and the page are disabled.
    ZoneStatus s;
    s.mode = kModeNotReady;
    SetStatus(s);
    noFan->Update(0);
    EXPECT_FALSE(noFan->GetTabs()->IsEnabled());
    frame->OnCommand(CHvacOptionFrame::kScheduleTab);  // leaves the schedule tab remembered
}

TEST_F(ZoneControlsTest, APressStepsTheHoldTenMinutesWithinItsBoundsAndTheReleaseSendsIt) {
    // The press first loses a second and then steps by 600. 14000 gives 13999 + 600 = 14599, cut
    // to the upper bound of 14400; 300 gives 299 - 600, raised to the lower bound of 15; 3600
    // gives 4199, within both.
    struct Case {
        int seconds;
        int plus;
        int result;
    } cases[] = {{14000, 1, 14400}, {300, 0, 15}, {3600, 1, 3599 + 600}};  // a press comes a second later
    int sent = 0;
    for (const Case& c : cases) {
        auto* hold = MakeTimedHoldPage(TimedHoldStatus(c.seconds));
        CZVButton* segment = testsupport::FindWindow<CRockerSwitch>(hold)->GetSegment(c.plus);
        Press(segment);
        EXPECT_EQ(hold->RemainingSeconds(), c.result) << c.seconds;
        Release(segment);
        // The gateway's count runs on over the cases. Waiting for sent + 1 makes sure that
        // LastRequest reads this case's message and not the one before.
        ASSERT_TRUE(PollUntil([&] { return Asked(ZVM_HVAC_SETTIMEDHOLD) == sent + 1; }));
        ++sent;
        EXPECT_EQ(LastRequest(ZVM_HVAC_SETTIMEDHOLD).payload, Bytes(PayloadWriter().Int(5).Int(c.result)));
    }
}

// A countdown the user set that no status confirms within CUnconfirmedChange::kConfirmWait goes
// back to the count of the zone's last status, which went on meanwhile; a status in time decides.
TEST_F(ZoneControlsTest, AnUnconfirmedTimedHoldGoesBackToTheCountOfTheZonesLastStatus) {
    ZoneStatus s = TimedHoldStatus(3725);
    auto* hold = MakeTimedHoldPage(s);
    CZVCheckButton* timed = CHvacOptionPageTestPeer::Radio(*hold)->GetOption(CHvacHoldPage::kTimedHold);
    CZVButton* plus = testsupport::FindWindow<CRockerSwitch>(hold)->GetSegment(1);
    Press(plus);  // a second after the status: 3724 left, and ten minutes more
    Release(plus);
    ASSERT_TRUE(PollUntil([&] { return Asked(ZVM_HVAC_SETTIMEDHOLD) == 1; }));
    EXPECT_EQ(LastRequest(ZVM_HVAC_SETTIMEDHOLD).payload, Bytes(PayloadWriter().Int(5).Int(4324)));
    EXPECT_EQ(Ansi(timed->GetText()), "Hold For\n1:12:04");
    // The last millisecond is held back, so the count has lost four whole seconds and not yet the
    // fifth.
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    hold->OnIdle(false);
    EXPECT_EQ(hold->RemainingSeconds(), 4324 - 4);
    clock.Advance(1);
    hold->OnIdle(false);
    // One second passed before the press and five during the wait, so the last status has run from
    // 3725 down to 3719, shown as 1:01:59.
    EXPECT_EQ(hold->RemainingSeconds(), 3725 - 6);
    EXPECT_EQ(Ansi(timed->GetText()), "Hold For\n1:01:59");
    EXPECT_EQ(zone->GetStatus().holdSeconds, 3725);

    // Confirmed in time: the count set stays.
    Press(plus);
    Release(plus);
    // The second press costs a seventh second: 3725 - 7 + 600 = 4318 is what the page now holds,
    // and the status confirms exactly that.
    s.holdSeconds = 3725 - 7 + 600;
    SetStatus(s);
    hold->OnZoneStatus(false);
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    hold->OnIdle(false);
    EXPECT_EQ(hold->RemainingSeconds(), 3725 - 7 + 600 - 5);
}

TEST_F(ZoneControlsTest, TheTimedHoldCountsDownAndStepsFromWhatIsLeft) {
    ZoneStatus s = TimedHoldStatus(3725);
    auto* hold = MakeTimedHoldPage(s);
    CZVCheckButton* timed = CHvacOptionPageTestPeer::Radio(*hold)->GetOption(CHvacHoldPage::kTimedHold);
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*hold)->GetSelection(), CHvacHoldPage::kTimedHold);
    EXPECT_EQ(Ansi(timed->GetText()), "Hold For\n1:02:05");
    EXPECT_EQ(testsupport::FindWindow<CRockerSwitch>(hold)->GetSegment(1)->IsEnabled(), 1);
    clock.Advance(1000);
    hold->OnTimer();
    EXPECT_EQ(Ansi(timed->GetText()), "Hold For\n1:02:04");

    // Half an hour later, "+10" adds ten minutes to what is left.
    clock.Advance(1800 * 1000);
    hold->OnCommand(CHvacHoldPage::kPlusPressId);
    // 3724 - 1800 + 600 = 2524, which is 42 minutes and 4 seconds. Stepping from the 3725 of the
    // status would give 4325 instead.
    EXPECT_EQ(hold->RemainingSeconds(), 3724 - 1800 + 600);
    EXPECT_EQ(Ansi(timed->GetText()), "Hold For\n0:42:04");

    // Long past its end the countdown stays at 0.
    clock.Advance(4 * 3600 * 1000);
    hold->OnTimer();
    EXPECT_EQ(Ansi(timed->GetText()), "Hold For\n0:00:00");

    s.hold = 1;
    SetStatus(s);
    hold->UpdateFromZone(0);
    EXPECT_EQ(Ansi(timed->GetText()), "Timed\nHold");
    EXPECT_EQ(testsupport::FindWindow<CRockerSwitch>(hold)->GetSegment(1)->IsEnabled(), 0);
    CHvacOptionPageTestPeer::Radio(*hold)->Select(2, 0);
    hold->OnCommand(CHvacHoldPage::kRadioId);
    testsupport::Frame sent;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SETHOLD, &sent));
    EXPECT_EQ(sent.payload, Bytes(PayloadWriter().Int(5).Int(2)));

    // With the system off no hold can be chosen: the radio is disabled and its selection cleared
    // to -1, although the status still carries hold 1.
    s.mode = kModeOff;
    SetStatus(s);
    hold->UpdateFromZone(0);
    EXPECT_FALSE(CHvacOptionPageTestPeer::Radio(*hold)->IsEnabled());
    EXPECT_EQ(CHvacOptionPageTestPeer::Radio(*hold)->GetSelection(), -1);
}

}  // namespace
