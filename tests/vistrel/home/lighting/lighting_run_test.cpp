// The whole tablet against the sample house: "Lighting" in the menu shows
// the living room's keypad, a scene pressed there reaches the gateway and
// lights when the gateway says so, and "Schedules" shows the lighting
// schedules in the keypad's place, each under the names of its house modes.
// The home page's lighting controls reach the gateway and show what it
// answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/lightingmessages.h"
#include "core/messages/shellmessages.h"
#include "core/messages/toolkitmessages.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/popup_slide.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/lighting/buttongridctl.h"
#include "vistrel/home/lighting/gatewaybutton.h"
#include "vistrel/home/lighting/keypadctl.h"
#include "vistrel/home/lighting/keypadctl_peer.h"
#include "vistrel/home/lighting/lightingpage.h"
#include "vistrel/home/lighting/lightingpage_peer.h"
#include "vistrel/home/lighting/lightswitch.h"
#include "vistrel/home/lighting/scenebutton.h"
#include "vistrel/home/lighting/scenebutton_peer.h"
#include "vistrel/home/lighting/sceneconfigpage.h"
#include "vistrel/home/lighting/sceneconfigpage_peer.h"
#include "vistrel/home/lost_answer_fixture.h"
#include "vistrel/home/schedule/schedulecommands.h"
#include "vistrel/home/schedule/scheduletabspage.h"
#include "vistrel/pages/homepage.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/lists/textlist.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

class LightingRun : public vistreltest::SampleHouseRun {
protected:
    LightingRun() {
        RegisterHomePages();
        ForgetTheChosenLightingView();
    }
    ~LightingRun() override { ForgetTheChosenLightingView(); }

    // A touch in the middle of the button, through the tablet's window as a finger's: the window
    // finds what is under it.
    void Click(const Pass& pass, CZVWindow* button) {
        if (!button) {
            Missing(pass, "the button to touch");
            return;
        }
        const int x = button->ToRootX(button->GetWidth() / 2), y = button->ToRootY(button->GetHeight() / 2);
        clock.Advance(1000);  // a second after the touch before, as a user's
        pass.host.native->QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
        pass.host.native->QueueMouse(platform::kWmLButtonUp, x, y, 0);
    }

    // The last {i32, i32} the gateway received as the message, or {-1, -1}.
    std::pair<int32_t, int32_t> LastPair(uint16_t id) const {
        std::pair<int32_t, int32_t> pair{-1, -1};
        for (const testsupport::Frame& frame : gateway.RequestsOf(id)) {
            testsupport::PayloadReader in(frame.payload);
            int32_t first = 0, second = 0;
            if (in.Int(&first) && in.Int(&second)) pair = {first, second};
        }
        return pair;
    }

    // The index of the first request of the message, or -1.
    int FirstRequest(uint16_t id, int from = 0) const {
        const auto requests = gateway.Requests();
        for (size_t i = static_cast<size_t>(from); i < requests.size(); ++i)
            if (requests[i].id == id) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LightingRun, LightingShowsTheKeypadPressesAScenesAndShowsTheSchedules) {
    testsupport::Image565 keypadShown, schedulesShown;
    CZV3DButton* entertain = nullptr;
    const auto page = [](const Pass& pass) { return dynamic_cast<CLightingPage*>(pass.window.GetCurrentPage()); };
    const std::vector<Step> steps = {
        TouchEntryStep("Lighting"),
        [&](const Pass& pass) {
            auto* keypad = testsupport::FindWindow<CKeypadCtl>(page(pass));
            if (!keypad || keypad->GetButtonCount() != 6 || !AnsweredAndStill(pass.window, pass.server, "Lighting"))
                return false;
            keypadShown = Picture(pass);
            entertain = keypad->GetButton(1);
            return true;
        },
        [&](const Pass&) {
            Touch(entertain);
            return true;
        },
        On("the lighting page", page,
           [&](const Pass&, CLightingPage& lighting) {
               // Only the gateway's push lights the scene.
               if (!entertain->AsCheckButton()->GetCheck() || !GatewaySaw(ZVM_LIGHTS_KEYPADPRESS)) return false;
               Touch(TabNamed(dynamic_cast<CTabContainer*>(lighting.GetSideList()), "Schedules"));
               return true;
           }),
        On("the lighting page", page,
           [&](const Pass& pass, CLightingPage& lighting) {
               if (!testsupport::FindWindow<CScheduleCommandsView>(&lighting) ||
                   !vistreltest::AnswersIn(gateway, pass.server))
                   return false;
               schedulesShown = Picture(pass);
               // Each schedule's tab names the house modes it runs in.
               CTabContainer* tabs = testsupport::FindWindow<CScheduleTabsPage>(&lighting)->GetTabs();
               EXPECT_TRUE(TabNamed(tabs, "Home"));
               EXPECT_TRUE(TabNamed(tabs, "Away+Vacation"));
               return true;
           }),
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    const int press = FirstRequest(ZVM_LIGHTS_KEYPADPRESS);
    ASSERT_GE(press, 0);
    EXPECT_EQ(gateway.Requests()[static_cast<size_t>(press) + 1].id, ZVM_LIGHTS_GETKEYPADLEDSQ);
    EXPECT_TRUE(testsupport::MatchesGolden(keypadShown, "vistrel_lighting"));
    EXPECT_TRUE(testsupport::MatchesGolden(schedulesShown, "vistrel_lighting_schedules"));
}

TEST_F(LightingRun, TheHomePagesLightingControlsReachTheGatewayAndShowItsAnswers) {
    CSceneButton* scene = nullptr;
    CSceneButton* item = nullptr;
    CLightSwitchCtl* deck = nullptr;
    CGatewayButton* gridEntry = nullptr;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVWindow* page = dynamic_cast<CHomePage*>(pass.window.GetCurrentPage());
            if (!page || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            scene = testsupport::FindWindow<CSceneButton>(
                page, [](CSceneButton* b) { return CSceneButtonTestPeer::KeypadId(*b) == CSceneButton::kUnbound; });
            item = testsupport::FindWindow<CSceneButton>(
                page, [](CSceneButton* b) { return CSceneButtonTestPeer::KeypadId(*b) != CSceneButton::kUnbound; });
            deck = testsupport::FindWindow<CLightSwitchCtl>(
                page, [](CLightSwitchCtl* s) { return s->GetSegmentCount() == 5; });
            gridEntry = testsupport::FindWindow<CGatewayButton>(page, [](CGatewayButton* b) {
                return dynamic_cast<CButtonGridCtl*>(b->GetParent()) &&
                       std::string(b->GetText().GetAnsi()) == "Gate Close";
            });
            if (!scene || !item || !deck || !gridEntry) return false;
            // The sample's values: the scene is off and the deck's preset is "B".
            EXPECT_FALSE(scene->GetCheck());
            EXPECT_EQ(deck->GetValue(), kSwitchFirstPreset + 1);
            return true;
        },
        [&](const Pass&) {
            Touch(scene);
            return true;
        },
        [&](const Pass&) {
            // Only the gateway's push lights the scene.
            if (!scene->GetCheck() || !GatewaySaw(ZVM_SCENES_ACTIVATE)) return false;
            Touch(deck->GetSegment(1));  // preset "A"
            return true;
        },
        [&](const Pass&) {
            if (deck->GetValue() != kSwitchFirstPreset || !GatewaySaw(ZVM_LIGHTS_SETSWITCH)) return false;
            Touch(gridEntry);
            return true;
        },
        [&](const Pass&) {
            if (!GatewaySaw(ZVM_UI_BUTTONPRESS)) return false;
            Touch(item);
            return true;
        },
        [&](const Pass&) { return GatewaySaw(ZVM_LIGHTS_KEYPADPRESS); },
    };
    ASSERT_TRUE(RunSteps(800, 600, 600, steps));
    EXPECT_EQ(LastPair(ZVM_LIGHTS_SETSWITCH), std::make_pair(21, int{kSwitchFirstPreset}));
    EXPECT_EQ(LastPair(ZVM_UI_BUTTONPRESS), std::make_pair(0, 62));
    // The keypad item stands for the living room's "Entertain".
    EXPECT_EQ(LastPair(ZVM_LIGHTS_KEYPADPRESS), std::make_pair(10, 1));
}

// The lighting page built while the gateway left its content unanswered is built anew once the
// content comes: the gateway speaks again, or the answer it kept back comes. Meanwhile the user
// chose what to look at; the page built anew shows it again, as the page before presented it: the
// schedules, or the same area though the areas came in another order.
TEST_F(LightingRun, APageBuiltAnewShowsWhatTheUserChoseMeanwhile) {
    struct Case {
        const char* name;
        // The gateway falls silent (true) or speaks again (false): on all, or on one question.
        std::function<void(samplegateway::Gateway&, bool)> silence;
        bool schedules;  // the user touches "Schedules", else the Kitchen's tab
        // The areas the gateway has once it speaks, which it tells the tablet to ask for anew; empty:
        // the house's.
        testsupport::Bytes areasAfter;
        const char* tabAfter;  // the area tab shown at the end; null: none, the schedules show
    };
    const auto silentOn = [](uint16_t question) {
        return [question](samplegateway::Gateway& engine, bool silent) { engine.SetSilentOn(question, silent); };
    };
    const auto allSilent = [](samplegateway::Gateway& engine, bool silent) { engine.SetSilent(silent); };
    constexpr int32_t kKitchen = 11;
    // Kitchen, Landscape, Living Room: each area at another place than in the house.
    const testsupport::Bytes reordered = testsupport::PayloadWriter()
                                             .Int(3)
                                             .Int(kKitchen)
                                             .String("Kitchen")
                                             .Int(0)
                                             .Int(12)
                                             .String("Landscape")
                                             .Int(CLightingPage::kPanelFlag)
                                             .Int(10)
                                             .String("Living Room")
                                             .Int(0);
    const Case cases[] = {
        {"the schedules, the areas' answer late", silentOn(ZVM_LIGHTS_GETAREASQ), true, {}, nullptr},
        {"the schedules, the gateway silent", allSilent, true, {}, nullptr},
        {"an area that moved, the keypads' answer late", silentOn(ZVM_LIGHTS_GETKEYPADQ), false, reordered, "Kitchen"},
    };
    const auto page = [](const Pass& pass) { return dynamic_cast<CLightingPage*>(pass.window.GetCurrentPage()); };
    const auto tabsOf = [](CLightingPage& lighting) { return dynamic_cast<CTabContainer*>(lighting.GetTabControl()); };
    const auto sideOf = [](CLightingPage& lighting) { return dynamic_cast<CTabContainer*>(lighting.GetSideList()); };
    // The caption of the tab the row shows selected; empty for none.
    const auto selected = [](CTabContainer* tabs) {
        CZVWindow* tab = tabs ? tabs->GetSelectedTab() : nullptr;
        return tab ? std::string(tab->GetText().GetAnsi()) : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetTheChosenLightingView();
        testsupport::Image565 shown;
        const std::vector<Step> steps = {
            [&](const Pass& pass) {
                if (!AnsweredAndStill(pass.window, pass.server, "Lighting")) return false;
                c.silence(gateway.Engine(), true);
                Click(pass, MenuEntry(pass.window, "Lighting"));
                return true;
            },
            On("the lighting page", page,
               [&](const Pass& pass, CLightingPage& lighting) {
                   if (!lighting.IsUnanswered()) return false;
                   Click(pass,
                         c.schedules ? TabNamed(sideOf(lighting), "Schedules") : TabNamed(tabsOf(lighting), "Kitchen"));
                   return true;
               }),
            On("the lighting page", page,
               [&](const Pass&, CLightingPage& lighting) {
                   const bool chosen = c.schedules
                                           ? testsupport::FindWindow<CScheduleCommandsView>(&lighting) != nullptr
                                           : selected(tabsOf(lighting)) == "Kitchen";
                   if (!chosen) return false;
                   if (!c.areasAfter.empty()) {
                       gateway.Answer(ZVM_LIGHTS_GETAREASQ, c.areasAfter);
                       gateway.Push(ZVM_TABLET_FLUSHCACHE, {});
                   }
                   c.silence(gateway.Engine(), false);
                   return true;
               }),
            // Built anew, with its content.
            On("the lighting page", page,
               [&](const Pass& pass, CLightingPage& lighting) {
                   if (lighting.IsUnanswered() || lighting.GetAreaCount() != 3 || !Quiet(pass)) return false;
                   shown = Picture(pass);
                   EXPECT_EQ(selected(tabsOf(lighting)), c.tabAfter ? c.tabAfter : "");
                   EXPECT_EQ(selected(sideOf(lighting)), c.schedules ? "Schedules" : "");
                   EXPECT_EQ(testsupport::FindWindow<CScheduleCommandsView>(&lighting) != nullptr, c.schedules);
                   auto* keypad = testsupport::FindWindow<CKeypadCtl>(&lighting);
                   EXPECT_EQ(keypad ? CKeypadCtlTestPeer::KeypadId(*keypad) : 0, c.schedules ? 0 : kKitchen);
                   return true;
               }),
        };
        ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
        // The schedules as they show when chosen with the page's content in.
        if (c.schedules) {
            EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_lighting_schedules"));
        }
    }
}

// A scene held on the home page opens its configuration: its rows come after it opened, and the
// frame shown has every row whole over the pop-up; "Done" gives the home page back as it is.
TEST_F(LightingRun, AHeldSceneShowsItsConfigurationWholeAndDoneGivesThePageBack) {
    CSceneButton* scene = nullptr;
    int rows = 0;  // the scene's devices when its configuration opened
    const auto config = [](const Pass& pass) {
        return dynamic_cast<CSceneConfigPage*>(pass.window.GetOverlayWindow());
    };
    // Whether the pop-up shows a row for each of the `added` devices, with nothing on its way.
    const auto rowsIn = [&](const Pass& pass, CSceneConfigPage& page, int added) {
        return CSceneConfigPageTestPeer::Rows(page)->GetChildren().GetCount() >= rows + added && Quiet(pass);
    };
    // The device `index` of the list is chosen once the rows of those added before it are in, then
    // its row's Add button touched.
    const auto addDevice = [&](int index) {
        return std::vector<Step>{On("the scene configuration", config,
                                    [&, index](const Pass& pass, CSceneConfigPage& page) {
                                        if (!rowsIn(pass, page, index)) return false;
                                        TouchItem(CSceneConfigPageTestPeer::AllDevices(page), index);
                                        return true;
                                    }),
                                 On("the scene configuration", config, [&](const Pass&, CSceneConfigPage& page) {
                                     vistreltest::TouchRowButton(clock, CSceneConfigPageTestPeer::AllDevices(page),
                                                                 CSceneConfigPage::kAddDeviceId);
                                     return true;
                                 })};
    };
    std::vector<Step> steps = {
        // Pressed, then held on the clock until the configuration opens; its rows come after.
        [&](const Pass& pass) {
            const int x = scene ? scene->ToRootX(scene->GetWidth() / 2) : 0;
            const int y = scene ? scene->ToRootY(scene->GetHeight() / 2) : 0;
            if (scene) {
                if (!config(pass)) {
                    clock.Advance(CSceneButton::kFlashInterval + 1);
                    return false;
                }
                scene->OnLButtonUp(x, y, 0);
                return true;
            }
            CZVWindow* page = dynamic_cast<CHomePage*>(pass.window.GetCurrentPage());
            if (!page || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            scene = testsupport::FindWindow<CSceneButton>(
                page, [](CSceneButton* b) { return CSceneButtonTestPeer::KeypadId(*b) == CSceneButton::kUnbound; });
            if (!scene) return false;
            clock.Advance(1000);
            scene->OnLButtonDown(scene->ToRootX(scene->GetWidth() / 2), scene->ToRootY(scene->GetHeight() / 2), 0);
            return false;
        },
        On("the scene configuration", config,
           [&](const Pass& pass, CSceneConfigPage& page) {
               if (CSceneConfigPageTestPeer::AllDevices(page)->GetCount() < 2 || !Quiet(pass)) return false;
               rows = CSceneConfigPageTestPeer::Rows(page)->GetChildren().GetCount();
               return true;
           }),
    };
    // Two devices added: each answer brings the rows anew into the open pop-up.
    for (int index : {0, 1}) {
        const std::vector<Step> adding = addDevice(index);
        steps.insert(steps.end(), adding.begin(), adding.end());
    }
    steps.push_back(On("the scene configuration", config,
                       [&](const Pass& pass, CSceneConfigPage& page) { return rowsIn(pass, page, 2); }));
    steps.push_back(On("the scene configuration", config, [&](const Pass&, CSceneConfigPage& page) {
        Touch(ButtonWithId(&page, kCommandPopupDone));
        return true;
    }));
    steps.push_back([](const Pass& pass) { return pass.window.GetOverlayWindow() == nullptr; });
    ASSERT_TRUE(RunSteps(800, 600, 600, steps));
    EXPECT_EQ(RequestsOf(ZVM_SCENES_ACTIVATE), 0u);
}

// "Done" takes a held scene's configuration away whole: every frame presented while it shrinks back
// into the scene shows the pop-up's own picture where it still stands, its "Done" released on it,
// and the home page beside it; the scene held again opens it anew, every frame of its growth alike.
TEST_F(LightingRun, AHeldScenesConfigurationShrinksAndGrowsWhole) {
    vistreltest::PopUpSlideSeen seen;
    const auto unbound = [](CSceneButton* b) { return CSceneButtonTestPeer::KeypadId(*b) == CSceneButton::kUnbound; };
    const std::vector<Step> steps = vistreltest::PopUpSlideSteps(
        clock, [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); },
        [&](const Pass& pass) {
            CZVWindow* page = dynamic_cast<CHomePage*>(pass.window.GetCurrentPage());
            return vistreltest::ScreenAreaOf(page ? testsupport::FindWindow<CSceneButton>(page, unbound) : nullptr);
        },
        [](CZVWindow& popUp) -> CZVWindow* { return ButtonWithId(&popUp, kCommandPopupDone); }, seen,
        {.holdStepMs = CSceneButton::kFlashInterval + 1});
    ASSERT_TRUE(RunSteps(800, 600, 600, steps));
    EXPECT_TRUE(vistreltest::ShrankAndGrewWhole(seen));
    EXPECT_EQ(RequestsOf(ZVM_SCENES_ACTIVATE), 0u);
}

// The gateway took a touch on a lighting control of the home page and lost its word: once it
// speaks again, the control shows what the gateway took.
class LightingLostAnswerRun : public vistreltest::LostAnswerRun {};

CSceneButton* SceneOf(CZVWindow* page, bool keypadItem) {
    return testsupport::FindWindow<CSceneButton>(page, [keypadItem](CSceneButton* b) {
        return (CSceneButtonTestPeer::KeypadId(*b) != CSceneButton::kUnbound) == keypadItem;
    });
}

// The home page's light switch captioned `caption`.
CLightSwitchCtl* SwitchNamed(CZVWindow* page, const char* caption) {
    return testsupport::FindWindow<CLightSwitchCtl>(
        page, [caption](CLightSwitchCtl* s) { return std::string(s->GetText().GetAnsi()) == caption; });
}
CLightSwitchCtl* Deck(CZVWindow* page) { return SwitchNamed(page, "Deck"); }
CLightSwitchCtl* GardenPath(CZVWindow* page) { return SwitchNamed(page, "Garden Path"); }
// The segment of the switch at `index`, or null.
CZVWindow* SegmentOf(CLightSwitchCtl* s, int index) {
    return s && index < s->GetSegmentCount() ? s->GetSegment(index) : nullptr;
}

// The Lighting page's keypad, once it shows its six buttons.
CKeypadCtl* Keypad(CZVWindow* page) {
    return testsupport::FindWindow<CKeypadCtl>(page, [](CKeypadCtl* k) { return k->GetButtonCount() == 6; });
}

std::string CheckWord(CZVWindow* button) { return std::to_string(static_cast<CZVCheckButton*>(button)->GetCheck()); }
std::string SwitchWord(CZVWindow* s) { return std::to_string(static_cast<CLightSwitchCtl*>(s)->GetValue()); }
// The keypad's lit buttons, by index.
std::string LitWord(CZVWindow* keypad) {
    std::string lit;
    const auto* k = static_cast<CKeypadCtl*>(keypad);
    for (int i = 0; i < k->GetButtonCount(); ++i) {
        const CZVCheckButton* check = k->GetButton(i)->AsCheckButton();
        if (check && check->GetCheck()) lit += (lit.empty() ? "" : " ") + std::to_string(i);
    }
    return lit;
}

TEST_P(LightingLostAnswerRun, TheControlShowsWhatTheGatewayTookOnceItSpeaksAgain) {
    EXPECT_TRUE(RunLostAnswer(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LightingLostAnswerRun,
    ::testing::Values(
        vistreltest::LostAnswerCase{"the scene",
                                    {},
                                    [](CZVWindow* page) -> CZVWindow* { return SceneOf(page, false); },
                                    {vistreltest::MiddleOf([](CZVWindow* page) { return SceneOf(page, false); })},
                                    CheckWord,
                                    "1"},
        vistreltest::LostAnswerCase{"the keypad item",
                                    {},
                                    [](CZVWindow* page) -> CZVWindow* { return SceneOf(page, true); },
                                    {vistreltest::MiddleOf([](CZVWindow* page) { return SceneOf(page, true); })},
                                    CheckWord,
                                    "1"},
        // Preset "A" of the deck's switch, which starts on "B".
        vistreltest::LostAnswerCase{"the preset switch",
                                    {},
                                    Deck,
                                    {vistreltest::MiddleOf([](CZVWindow* page) { return SegmentOf(Deck(page), 1); })},
                                    SwitchWord,
                                    std::to_string(kSwitchFirstPreset)},
        // "Off" of the garden path's dimmer, which starts at a quarter.
        vistreltest::LostAnswerCase{
            "the dimmer",
            {},
            GardenPath,
            {vistreltest::MiddleOf([](CZVWindow* page) { return SegmentOf(GardenPath(page), 0); })},
            SwitchWord,
            std::to_string(kSwitchOff)},
        // "Entertain" of the Lighting page's keypad.
        vistreltest::LostAnswerCase{"the keypad",
                                    {"Lighting"},
                                    Keypad,
                                    {vistreltest::MiddleOf([](CZVWindow* page) -> CZVWindow* {
                                        return Keypad(page) ? Keypad(page)->GetButton(1) : nullptr;
                                    })},
                                    LitWord,
                                    "1"}),
    vistreltest::LostAnswerCaseName);

}  // namespace
