// The house mode's names, buttons and line, and the remotes' status window,
// against the sample house: what they ask, what they show for the gateway's
// answers and notices, and a picture of them together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "gfx/cuttext.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/cues.h"
#include "support/cover_cases.h"
#include "support/fake_power.h"
#include "support/golden.h"
#include "support/keeping_sink.h"
#include "support/mainwnd_peer.h"
#include "support/read_control.h"
#include "support/surface_image.h"
#include "support/zvchkbutton_peer.h"
#include "vistrel/home/house/housecontrols.h"
#include "vistrel/home/house/housemodebutton.h"
#include "vistrel/home/house/housemodebutton_peer.h"
#include "vistrel/home/house/housemodewnd.h"
#include "vistrel/home/house/remotestatuswnd.h"
#include "vistrel/home/house/remotestatuswnd_peer.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/silenceprobe.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;

std::string Text(CZVString text) { return text.GetAnsi(); }

// A definition of the type in font size 16, read from a page message.
CPageControlDesc Definition(int type, const char* text = "") {
    testsupport::ControlRecord record{.type = type, .text = text};
    record.attributes[kAttrFontSize] = 16;
    return testsupport::ReadControl(record);
}

class HouseModeTest : public pooltest::PoolTest {
protected:
    // The sample house in its themed style, which asks the gateway for the mode names.
    void ServeAndConnect() {
        testsupport::SampleInstallation sample;
        sample.style = samplegateway::Style::kThemed;
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse(sample));
        Connect();
    }
    // The control as the factory builds it from a definition of the type.
    template <class Control>
    Control* Make(int type, CZVRect rect, const char* text = "") {
        CPageControlDesc desc = Definition(type, text);
        std::unique_ptr<CZVWindow> made = CreatePageControl(window.get(), window.get(), rect, desc, nullptr, 0);
        auto* control = dynamic_cast<Control*>(made.get());
        if (control) Keep(made.release());
        return control;
    }
    template <class Condition>
    void Until(Condition condition) {
        ASSERT_TRUE(PollUntil(condition));
    }
    template <class Condition>
    void Notice(uint16_t id, const testsupport::Bytes& payload, Condition handled) {
        ASSERT_TRUE(gateway.Push(id, payload));
        Until(handled);
    }
    size_t RequestsOf(uint16_t id) const { return gateway.RequestsOf(id).size(); }
    static void MakeUnthemed() {
        CZVMSG kind(0, 0);
        kind.WriteInt(2);
        kind.ResetPosition();
        ASSERT_TRUE(CSetServer::Get()->ParseSettings(&kind));
        ASSERT_EQ(CSetServer::Get()->IsThemed(), 0);
    }
    void RemotesAnswer(CRemoteStatusWnd* status, const std::vector<std::string>& names, int32_t count) {
        PayloadWriter out;
        out.Int(count);
        for (const std::string& name : names) out.String("kind").String(name).String("state");
        Notice(ZVM_SYSCONFIG_GETREMOTESA, out,
               [&] { return CRemoteStatusWndTestPeer::Remotes(*status).size() == names.size(); });
    }

    CHouseModeList list;
};

TEST_F(HouseModeTest, AnUnthemedStyleGivesHomeAwayAndVacationWithoutAsking) {
    ServeAndConnect();
    MakeUnthemed();
    const size_t asked = RequestsOf(ZVM_HOUSE_GETMODENAMESQ);
    ASSERT_EQ(list.Load(server), 1);
    ASSERT_EQ(list.GetCount(), 3);
    const char* names[] = {"Home", "Away", "Vacation"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(list.GetName(i)), names[i]);
        EXPECT_EQ(Text(list.GetIcon(i)), "I_LOGO");
    }
    EXPECT_EQ(RequestsOf(ZVM_HOUSE_GETMODENAMESQ), asked);
}

TEST_F(HouseModeTest, AThemedStyleTakesTheGatewaysNamesAndOutsideTheListGivesErrorAndNoIcon) {
    ServeAndConnect();
    ASSERT_EQ(list.Load(server), 1);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Text(list.GetName(3)), "Party");
    EXPECT_EQ(Text(list.GetName(4)), "Error");
    EXPECT_EQ(Text(list.GetName(-1)), "Error");
    EXPECT_EQ(Text(list.GetIcon(4)), "");
    EXPECT_EQ(Text(list.GetName(1)), "Away");
}

TEST_F(HouseModeTest, WithoutAnAnswerTheListStaysEmptyAndTheLineSaysError) {
    Connect();  // a gateway that knows no house modes
    ASSERT_EQ(list.Load(server), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Text(list.GetName(0)), "Error");
}

TEST_F(HouseModeTest, TheFactoryBuildsEachTypesControl) {
    ServeAndConnect();
    struct Case {
        int type, mode;
    } cases[] = {{101, 0}, {102, 1}, {103, 2}, {133, 3}, {139, 9}};
    int x = 0;
    for (const Case& c : cases) {
        auto* button = Make<CHouseModeButton>(c.type, CZVRect(x += 60, 0, 50, 40));
        ASSERT_NE(button, nullptr) << c.type;
        EXPECT_EQ(CHouseModeButtonTestPeer::Mode(*button), c.mode) << c.type;
    }
    EXPECT_EQ(HouseModeOfType(104), -1);
    EXPECT_EQ(HouseModeOfType(140), -1);
    EXPECT_NE(Make<CHouseModeWnd>(104, CZVRect(0, 50, 300, 30)), nullptr);
    EXPECT_NE(Make<CRemoteStatusWnd>(187, CZVRect(0, 90, 300, 30)), nullptr);
}

TEST_F(HouseModeTest, ButtonsFollowTheNoticeAndAPressSetsTheModeAgainAndStaysChecked) {
    ServeAndConnect();
    auto* home = Make<CHouseModeButton>(101, CZVRect(10, 10, 100, 50), "Home");
    auto* away = Make<CHouseModeButton>(102, CZVRect(120, 10, 100, 50), "Away");
    auto* vacation = Make<CHouseModeButton>(103, CZVRect(230, 10, 100, 50), "Vacation");
    Until([&] { return home->GetCheck() == 1; });  // the sample house starts at Home

    Notice(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(2).Int(1), [&] { return vacation->GetCheck() == 1; });
    EXPECT_EQ(CZVCheckButtonTestPeer::IsBlinking(*vacation), 1);
    EXPECT_EQ(home->GetCheck(), 0);
    EXPECT_EQ(CZVCheckButtonTestPeer::IsBlinking(*home), 0);

    Notice(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(1).Int(0), [&] { return away->GetCheck() == 1; });
    EXPECT_EQ(CZVCheckButtonTestPeer::IsBlinking(*vacation), 0);
    EXPECT_EQ(vacation->GetCheck(), 0);
    clock.Advance(1000);  // a touch, not a bounce of the last one
    clock.Advance(1000);
    const int x = away->ToRootX(50), y = away->ToRootY(25);
    away->OnLButtonDown(x, y, 0);
    away->OnLButtonUp(x, y, 0);
    EXPECT_EQ(away->GetCheck(), 1) << "a pressed mode button stays checked";
    Frame set;
    Until([&] { return gateway.WaitForRequest(ZVM_HOUSE_SETMODE, &set, 0); });
    EXPECT_EQ(set.sender, 0);
    testsupport::PayloadReader reader(set.payload);
    int32_t mode = -1;
    ASSERT_TRUE(reader.Int(&mode));
    EXPECT_EQ(mode, 1);
    const size_t asked = RequestsOf(ZVM_HOUSE_SETMODE);
    Until([&] { return RequestsOf(ZVM_HOUSE_SETMODE) == asked; });
    EXPECT_EQ(away->GetCheck(), 1);
    EXPECT_EQ(home->GetCheck(), 0);
}

TEST_F(HouseModeTest, APressShowsAtOnceAndTheGatewaysWordSettlesItOrOneTimeOutWithoutIt) {
    ServeAndConnect();
    auto* home = Make<CHouseModeButton>(101, CZVRect(10, 10, 100, 50), "Home");
    auto* away = Make<CHouseModeButton>(102, CZVRect(120, 10, 100, 50), "Away");
    auto* vacation = Make<CHouseModeButton>(103, CZVRect(230, 10, 100, 50), "Vacation");
    Until([&] { return home->GetCheck() == 1; });  // the sample house starts at Home
    const auto press = [&](CHouseModeButton* button) {
        clock.Advance(1000);
        const int x = button->ToRootX(50), y = button->ToRootY(25);
        button->OnLButtonDown(x, y, 0);
        button->OnLButtonUp(x, y, 0);
    };
    // The buttons' idle steps alone: the main window's own would wait for the silent gateway.
    const auto idleAfter = [&](uint32_t ms) {
        clock.Advance(ms);
        for (CHouseModeButton* button : {home, away, vacation}) button->OnIdle(false);
    };

    // A gateway that never answers: the press shows until one query's time-out has passed, then
    // the buttons show the mode the gateway last reported.
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
    press(away);
    EXPECT_EQ(away->GetCheck(), 1) << "the press shows at once";
    idleAfter(CZVQuery::kDefaultTimeout - 1);
    EXPECT_EQ(away->GetCheck(), 1);
    idleAfter(1);
    EXPECT_EQ(away->GetCheck(), 0);
    EXPECT_EQ(home->GetCheck(), 1);

    // The gateway's word within the time-out settles the press for good.
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
    press(vacation);
    // The press already shows, so the wait is for the notice itself to have been read.
    Notice(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(2).Int(0),
           [&] { return CHouseModeButtonTestPeer::ReportedMode(*vacation) == 2; });
    idleAfter(CZVQuery::kDefaultTimeout);
    EXPECT_EQ(vacation->GetCheck(), 1);
    EXPECT_EQ(away->GetCheck(), 0);
}

// A gateway may take a press and lose only its word: the buttons fall back to the mode it last
// reported, and once it speaks again after the silence they ask it and show the mode it holds,
// so that the next press is not undone too.
TEST_F(HouseModeTest, AGatewayThatTookAPressButLostItsWordIsAskedAgainWhenItSpeaks) {
    ServeAndConnect();
    auto* home = Make<CHouseModeButton>(101, CZVRect(10, 10, 100, 50), "Home");
    auto* away = Make<CHouseModeButton>(102, CZVRect(120, 10, 100, 50), "Away");
    Until([&] { return home->GetCheck() == 1; });
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
    clock.Advance(1000);
    const int x = away->ToRootX(50), y = away->ToRootY(25);
    away->OnLButtonDown(x, y, 0);
    away->OnLButtonUp(x, y, 0);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HOUSE_SETMODE));
    // The silent gateway takes the press; its word is lost.
    gateway.Engine().Handle({0, ZVM_HOUSE_SETMODE, PayloadWriter().Int(1)});
    RunFor(CUnconfirmedChange::kConfirmWait);
    EXPECT_EQ(home->GetCheck(), 1) << "the mode last reported, while the gateway is silent";
    EXPECT_EQ(away->GetCheck(), 0);

    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
    RunFor(CSilenceProbe::kInterval);
    Until([&] { return away->GetCheck() == 1; });
    EXPECT_EQ(home->GetCheck(), 0);
}

TEST_F(HouseModeTest, TheLineNamesTheModeFromTheMainWindowsList) {
    ServeAndConnect();
    // The main window loads the gateway's names.
    Notice(ZVM_TABLET_FLUSHCACHE, {}, [&] { return window->GetHouseModes().GetCount() == 4; });
    auto* line = Make<CHouseModeWnd>(104, CZVRect(0, 0, 300, 30));
    ASSERT_NE(line, nullptr);
    auto reads = [line](const char* text) { return [line, text] { return Text(line->GetText()) == text; }; };
    EXPECT_TRUE(PollUntil(reads("House is in Home Mode"))) << Text(line->GetText());
    ASSERT_TRUE(gateway.Push(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(3).Int(0)));
    EXPECT_TRUE(PollUntil(reads("House is in Party Mode"))) << Text(line->GetText());
}

TEST_F(HouseModeTest, AModeOutsideTheListIsDroppedWholeByTheLineTheButtonsAndTheMenu) {
    ServeAndConnect();
    Notice(ZVM_TABLET_FLUSHCACHE, {}, [&] { return window->GetHouseModes().GetCount() == 4; });
    auto* line = Make<CHouseModeWnd>(104, CZVRect(0, 0, 300, 30));
    auto* party = Make<CHouseModeButton>(133, CZVRect(0, 40, 96, 60), "Party");
    ASSERT_TRUE(line && party);
    // Their own questions answered first: an answer never comes after the notices below.
    Until([&] {
        return Text(line->GetText()) == "House is in Home Mode" && !gateway.Owes() && !server.GetSocket()->HasData();
    });
    const auto shown = [&] {
        return party->GetCheck() == 1 && Text(line->GetText()) == "House is in Party Mode" &&
               CMainWndTestPeer::HouseMode(*window) == 3;
    };
    Notice(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(3).Int(0), shown);
    // Every sink is given a notice in turn: once this one has it, the controls and the main window had it.
    const testsupport::KeepingSink notices(server);
    // Past the list's end, and before its start: no mode of the house.
    for (const int32_t mode : {4, 7, -1}) {
        const size_t before = notices.Of(ZVM_HOUSE_MODECHANGED).size();
        Notice(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(mode).Int(0),
               [&] { return notices.Of(ZVM_HOUSE_MODECHANGED).size() > before; });
        EXPECT_TRUE(shown()) << "mode " << mode << ": the line reads \"" << Text(line->GetText())
                             << "\", Party is checked " << party->GetCheck() << ", the main window's mode is "
                             << CMainWndTestPeer::HouseMode(*window);
    }
}

TEST_F(HouseModeTest, OnBatteryTheChargeComesBeforeTheRemotes) {
    vistreltest::FakePower power;
    power.onAc = false;
    power.batteryPercent = 80;
    clock.Advance(61000);  // past the gauges' earlier readings
    ServeAndConnect();
    auto* status = Make<CRemoteStatusWnd>(187, CZVRect(0, 0, 300, 30));
    RemotesAnswer(status, {"Spa Side"}, 1);
    EXPECT_EQ(CRemoteStatusWndTestPeer::Lines(*status),
              (std::vector<std::string>{"Battery: 80 %", "Remote 1/1: Spa Side"}));
}

TEST_F(HouseModeTest, ABrokenRemotesAnswerKeepsWhatWasReadAndTheLines) {
    ServeAndConnect();
    auto* status = Make<CRemoteStatusWnd>(187, CZVRect(0, 0, 300, 30));
    Until([&] { return CRemoteStatusWndTestPeer::Lines(*status).size() == 2; });
    EXPECT_EQ(CRemoteStatusWndTestPeer::Lines(*status),
              (std::vector<std::string>{"Remote 1/2: Spa Side", "Remote 2/2: Kitchen Handheld"}));
    RemotesAnswer(status, {"Patio"}, 3);
    EXPECT_EQ(CRemoteStatusWndTestPeer::Remotes(*status)[0].name, "Patio");
    EXPECT_EQ(CRemoteStatusWndTestPeer::Lines(*status).size(), 2u) << "the lines stay as they were";
    // A change notice asks again.
    Notice(ZVM_SYSCONFIG_REMOTESCHANGED, {}, [&] { return CRemoteStatusWndTestPeer::Remotes(*status).size() == 2; });
}

TEST_F(HouseModeTest, ASingleLineAlreadyShownIsNotScrolledAgain) {
    ServeAndConnect();
    auto* status = Make<CRemoteStatusWnd>(187, CZVRect(0, 0, 300, 30));
    Until([&] { return CRemoteStatusWndTestPeer::Remotes(*status).size() == 2; });
    // The connection's version check ends the pass that takes its answer; the line's steps run in
    // the next.
    ASSERT_TRUE(SettleUntil([&] { return !CMainWndTestPeer::IsUpdatePending(*window); }));
    RemotesAnswer(status, {"Spa Side"}, 1);
    window->PaintAll();
    clock.Advance(1600);
    window->OnIdle(false);
    ASSERT_EQ(CRemoteStatusWndTestPeer::IsScrolling(*status), 1) << "the line slides in over the fresh background";
    clock.Advance(150);
    window->OnIdle(false);
    ASSERT_EQ(CRemoteStatusWndTestPeer::ShownText(*status), "Remote 1/1: Spa Side");
    clock.Advance(1600);
    window->OnIdle(false);
    EXPECT_EQ(CRemoteStatusWndTestPeer::IsScrolling(*status), 0);
    EXPECT_EQ(CRemoteStatusWndTestPeer::ShownText(*status), "Remote 1/1: Spa Side");
}

TEST_F(HouseModeTest, TheSlidingLinesAreCutByTheWindowsEdgesOnPurpose) {
    ServeAndConnect();
    auto* status = Make<CRemoteStatusWnd>(187, CZVRect(0, 0, 300, 30));
    Until([&] { return CRemoteStatusWndTestPeer::Remotes(*status).size() == 2; });
    ASSERT_TRUE(SettleUntil([&] { return !CMainWndTestPeer::IsUpdatePending(*window); }));
    window->PaintAll();
    std::vector<CCutText> cut;
    SetCutTextListener([&cut](const CCutText& text) { cut.push_back(text); });
    clock.Advance(1600);
    window->OnIdle(false);
    ASSERT_EQ(CRemoteStatusWndTestPeer::IsScrolling(*status), 1);
    clock.Advance(CRemoteStatusWnd::kScrollTime / 2);
    window->OnIdle(false);
    window->PaintAndPresent();
    SetCutTextListener({});
    ASSERT_FALSE(cut.empty()) << "halfway through the slide both lines show in part";
    for (const CCutText& text : cut) EXPECT_EQ(text.purpose, CCutText::Purpose::kPartlyScrolledIntoView) << text.text;
}

// The line slides on while the page is covered, drawn only where a repaint of the tree draws it:
// beneath a pop-up that lies over it, and halfway through its slide once uncovered.
TEST_F(HouseModeTest, TheLineSlidesOnBeneathWhatCoversItAndShowsAsRepaintedOnceUncovered) {
    ServeAndConnect();
    // Under the pop-up of the cover cases, which stands at x 500 to 600.
    auto* status = Make<CRemoteStatusWnd>(187, CZVRect(450, 40, 300, 30));
    Until([&] { return CRemoteStatusWndTestPeer::Remotes(*status).size() == 2; });
    ASSERT_TRUE(SettleUntil([&] { return !CMainWndTestPeer::IsUpdatePending(*window); }));
    window->PaintAll();
    for (const vistreltest::CoverCase& c : vistreltest::kCoverCases) {
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        RunLoopPass();
        clock.Advance(CRemoteStatusWnd::kLineHold + 1);
        RunLoopPass();
        clock.Advance(CRemoteStatusWnd::kScrollTime / 2);
        RunLoopPass();
        if (c.set == vistreltest::kUnderPopUp.set) {
            EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *status));
        }
        c.set(*window, false);
        RunLoopPass();
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *status));
        clock.Advance(CRemoteStatusWnd::kScrollTime);
        RunLoopPass();
    }
}

TEST_F(HouseModeTest, PictureOfTheButtonsTheLineAndTheRemotes) {
    ServeAndConnect();
    Notice(ZVM_TABLET_FLUSHCACHE, {}, [&] { return window->GetHouseModes().GetCount() == 4; });
    auto* panel = Keep(new CRRegion(window.get(), CZVRect(150, 100, 430, 180), 8));
    panel->SetFaceColor(0x6E4628);
    const char* names[] = {"Home", "Away", "Vacation", "Party"};
    const int types[] = {101, 102, 103, 133};
    CZVWindow* party = nullptr;
    for (int i = 0; i < 4; ++i) {
        CPageControlDesc desc = Definition(types[i], names[i]);
        party = &panel->AddChild(
            CreatePageControl(window.get(), panel, CZVRect(12 + i * 102, 12, 96, 60), desc, nullptr, 0));
    }
    for (int type : {104, 187}) {
        CPageControlDesc desc = Definition(type);
        panel->AddChild(
            CreatePageControl(window.get(), panel, CZVRect(12, type == 104 ? 90 : 130, 400, 30), desc, nullptr, 0));
    }
    Until(
        [&] { return RequestsOf(ZVM_SYSCONFIG_GETREMOTESQ) > 0 && !gateway.Owes() && !server.GetSocket()->HasData(); });
    Notice(ZVM_HOUSE_MODECHANGED, PayloadWriter().Int(3).Int(0),
           [&] { return static_cast<CHouseModeButton*>(party)->GetCheck() == 1; });
    ASSERT_TRUE(SettleUntil([&] { return !CMainWndTestPeer::IsUpdatePending(*window); }));  // the version check
    window->PaintAll();
    clock.Advance(1600);
    window->OnIdle(false);
    clock.Advance(150);
    window->OnIdle(false);
    window->PaintAndPresent();
    // The panel alone: the menu's icons arrive in their own time.
    const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
    testsupport::Image565 shown{panel->GetWidth(), panel->GetHeight(), {}};
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) shown.pixels.push_back(screen.At(panel->ToRootX(x), panel->ToRootY(y)));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "house_mode_controls"));
}

}  // namespace
