// The whole tablet against the sample house, on the screens it is made for: every page of the
// main menu, and every tab of each page, is visited at 800 x 600 and at 800 x 480, and the run
// lists every text the pages drew cut or shortened and prints how many there were outside the reasons for a cut, and
// how many for each reason. As every run, it fails on a text cut but those cut on purpose (vistreltest::CutOnPurpose).
// A page change in the compact layout leaves nothing of the page before, and what a touch leaves on a button, a menu
// entry or a tab, a dimmer's knob moved by the gateway, and the compact menu as it first appears,
// show as a whole repaint draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "samplegateway/common/style.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/zvchkbutton_peer.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/slider.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/styleclass.h"

namespace {

class MenuPagesRun : public vistreltest::SampleHouseRun {
protected:
    explicit MenuPagesRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterHomePages();
        RegisterMediaPages();
        SetClockToTheGateways();
    }

    // Prints each text the runs drew cut or shortened; then how many were cut outside the reasons,
    // after the label, and how many on purpose, for each reason.
    void PrintCutTexts(const char* label) {
        std::map<std::string, int> onPurpose;
        int outside = 0;
        for (const vistreltest::CutTextSeen& seen : CutTexts()) {
            std::cout << "  " << seen.Describe() << "\n";
            if (const vistreltest::CutReason* reason = vistreltest::ReasonOf(seen))
                ++onPurpose[reason->name];
            else
                ++outside;
        }
        std::cout << label << ": " << outside << "\n";
        std::cout << "texts cut on purpose: " << CutTexts().size() - static_cast<size_t>(outside);
        const char* separator = " (";
        for (const auto& [reason, count] : onPurpose) {
            std::cout << separator << reason << " " << count;
            separator = ", ";
        }
        std::cout << (onPurpose.empty() ? "\n" : ")\n");
    }

    // The one step of a run: touches each entry of the menu in turn and waits, after each, until
    // the page has had every answer it asked for over two passes in a row; then touches each tab the
    // page shows (beside the one selected) and waits so after each, so that a text cut on a tab's
    // page fails the run too.
    Step VisitEveryEntry() {
        return [this, next = 0, quietPasses = 0, touched = false, tabsListed = false,
                tabsLeft = std::vector<std::string>()](const Pass& pass) mutable {
            CMainMenu* menu = pass.window.GetMenu();
            if (!menu || menu->GetTabCount() == 0) return false;
            if (!touched) {
                const std::string caption =
                    vistreltest::CaptionWords(static_cast<CZVButton*>(menu->GetTab(next))->GetText().GetAnsi());
                if (!TouchEntryWhenAnswered(pass.window, pass.server, caption)) return false;
                touched = true;
                quietPasses = 0;
                return false;
            }
            quietPasses = Quiet(pass) ? quietPasses + 1 : 0;
            if (quietPasses < 2) return false;
            pass.window.PaintAll();
            quietPasses = 0;
            if (!tabsListed) {
                tabsLeft = PageTabCaptions(pass.window);
                tabsListed = true;
            }
            while (!tabsLeft.empty()) {
                CTabButton* tab = PageTab(pass.window, tabsLeft.back());
                tabsLeft.pop_back();
                if (!tab) continue;
                // The row's selected tab shows already.
                auto* row = dynamic_cast<CTabContainer*>(tab->GetParent());
                if (row && row->GetSelectedTab() == tab) continue;
                Touch(tab);
                return false;
            }
            touched = false;
            tabsListed = false;
            return ++next == menu->GetTabCount();
        };
    }
    // The tab strips and columns shown beside the menu's own column: the page's, wherever the style
    // stands them.
    static std::vector<CTabContainer*> PageTabContainers(CMainWnd& window) {
        std::vector<CTabContainer*> shown;
        for (CTabContainer* tabs : testsupport::FindWindows<CTabContainer>(&window))
            if (tabs != window.GetMenu() && tabs->IsShown()) shown.push_back(tabs);
        return shown;
    }
    // The captions of the page's tabs, last first.
    static std::vector<std::string> PageTabCaptions(CMainWnd& window) {
        std::vector<std::string> captions;
        for (CTabContainer* tabs : PageTabContainers(window))
            for (int i = 0; i < tabs->GetTabCount(); ++i)
                captions.push_back(
                    vistreltest::CaptionWords(static_cast<CZVButton*>(tabs->GetTab(i))->GetText().GetAnsi()));
        std::reverse(captions.begin(), captions.end());
        return captions;
    }
    // The page's tab that reads `caption` and can be touched where it stands, or null.
    static CTabButton* PageTab(CMainWnd& window, const std::string& caption) {
        for (CTabContainer* tabs : PageTabContainers(window))
            if (auto* tab = static_cast<CTabButton*>(TabNamed(tabs, caption));
                tab && tab->IsShown() && tab->GetPositionKind() == kTabVisible)
                return tab;
        return nullptr;
    }
};

// The themed house gives its menu room for every caption beside its icon, as the default does; the
// plain one runs its captions upright along narrow entries, a longer word split between syllables;
// the compact one stands the menu and each page's tabs beside the pages, which leaves the pages
// narrower.
class StyledMenuPagesRun : public MenuPagesRun, public ::testing::WithParamInterface<samplegateway::Style> {
protected:
    StyledMenuPagesRun() : MenuPagesRun(testsupport::InStyle(GetParam())) {}
};

// Each run fails on a text cut but those cut on purpose.
TEST_F(MenuPagesRun, EveryPageIsVisitedOnBothScreensAndItsCutTextsCounted) {
    EXPECT_TRUE(RunSteps(800, 600, 20000, {VisitEveryEntry()}));
    EXPECT_TRUE(RunSteps(800, 480, 20000, {VisitEveryEntry()}));
    PrintCutTexts("texts cut on the sample house");
}

// Every caption of the menu is drawn whole, at one size, on both screens and after every touch, and
// so is every text of the pages: the house gives each the room it needs.
TEST_P(StyledMenuPagesRun, EveryMenuCaptionShowsWholeOnBothScreens) {
    EXPECT_TRUE(RunSteps(800, 600, 20000, {VisitEveryEntry()}));
    EXPECT_TRUE(RunSteps(800, 480, 20000, {VisitEveryEntry()}));
    PrintCutTexts("texts cut on the sample house in this style");
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledMenuPagesRun,
                         ::testing::Values(samplegateway::Style::kThemed, samplegateway::Style::kPlain,
                                           samplegateway::Style::kCompact));

// In the compact layout a page's tab column reaches under the menu's right edge to join it. The
// page that follows it, here one without a column, leaves nothing of that column there: the menu
// and the page's left edge beside it show as a whole repaint draws them.
class CompactPageChangeRun : public MenuPagesRun {
protected:
    CompactPageChangeRun() : MenuPagesRun(testsupport::InStyle(samplegateway::Style::kCompact)) {}
    // The menu's right edge, where a tab column reaches under it, and the page's left edge beside
    // it, as the screen shows them.
    static testsupport::Image565 MenuEdge(const Pass& pass) {
        const int right = pass.window.GetCurrentPage()->GetX();
        const int left = right - CSetServer::CurrentStyle(kClassMainMenu, 5), width = right + 20 - left;
        const int height = pass.host.native->GetHeight();
        const std::vector<uint16_t> frame = pass.host.native->GetFrame();
        testsupport::Image565 band{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = left; x < left + width; ++x)
                band.pixels.push_back(frame[y * pass.host.native->GetWidth() + x]);
        return band;
    }
};

TEST_F(CompactPageChangeRun, APageAfterOneWithATabColumnLeavesNothingOfIt) {
    testsupport::Image565 shown, repainted;
    const std::vector<Step> steps = {
        TouchEntryStep("Security"),
        TouchEntryStep("Sensors"),
        [&](const Pass& pass) {
            if (!AnsweredAndStill(pass.window, pass.server, "Sensors")) return false;
            shown = MenuEdge(pass);
            Picture(pass);
            repainted = MenuEdge(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 2000, steps));
    EXPECT_TRUE(shown == repainted);
}

// What a touch leaves on the screen once its fade has ended: the window touched as the screen shows
// it, and the same window after a whole repaint.
struct Touched {
    const char* what;
    testsupport::Image565 shown, repainted;
};

// How many pixels the window as shown and as repainted differ by; all of them when their sizes do.
size_t PixelsLeft(const Touched& touched) {
    if (touched.shown.pixels.size() != touched.repainted.pixels.size()) return touched.shown.pixels.size();
    size_t left = 0;
    for (size_t i = 0; i < touched.shown.pixels.size(); ++i)
        left += touched.shown.pixels[i] != touched.repainted.pixels[i];
    return left;
}

class TouchRun : public MenuPagesRun {
protected:
    using MenuPagesRun::MenuPagesRun;
    // What a step finds on a pass: a window to touch or to look at, or null.
    using Find = std::function<CZVWindow*(const Pass&)>;

    static Find Entry(std::string caption) {
        return
            [caption = std::move(caption)](const Pass& pass) -> CZVWindow* { return MenuEntry(pass.window, caption); };
    }
    // The button of the page shown whose caption reads `caption` (a tab among them).
    static Find OnPage(std::string caption) {
        return [caption = std::move(caption)](const Pass& pass) -> CZVWindow* {
            return testsupport::FindWindow<CZVButton>(pass.window.GetCurrentPage(), [&caption](CZVButton* button) {
                return button->IsShown() && vistreltest::CaptionWords(button->GetText().GetAnsi()) == caption;
            });
        };
    }
    // The window as the screen shows it.
    static testsupport::Image565 AsShown(const Pass& pass, CZVWindow* window) {
        return testsupport::AreaOf(testsupport::PresentedFrame(*pass.host.native), *window);
    }
    // The menu is in, every answer asked for since too, and `window` shows with no fade of a touch
    // on it left.
    bool Still(const Pass& pass, CZVWindow* window) {
        return AnsweredAndStill(pass.window, pass.server, "Home") && window && !window->IsHighlightRunning();
    }
    // Touches the middle of what `find` finds once it has been Still for two passes in a row.
    Step TouchStep(const Find& find) {
        return [this, find, stillPasses = 0](const Pass& pass) mutable {
            CZVWindow* window = find(pass);
            stillPasses = Still(pass, window) ? stillPasses + 1 : 0;
            if (stillPasses < 2) return false;
            Touch(dynamic_cast<CZVButton*>(window));
            return true;
        };
    }
    // Once what `find` finds is Still (the touch's fade has ended), keeps it as shown and as a whole
    // repaint draws it.
    Step KeepStep(const Find& find, Touched* touched) {
        return [this, find, touched](const Pass& pass) {
            CZVWindow* window = find(pass);
            if (!Still(pass, window)) return false;
            touched->shown = AsShown(pass, window);
            Picture(pass);
            touched->repainted = AsShown(pass, find(pass));
            return true;
        };
    }
    static void ExpectShownAsRepainted(const std::vector<Touched>& touches) {
        for (const Touched& touched : touches) {
            SCOPED_TRACE(touched.what);
            EXPECT_FALSE(touched.shown.pixels.empty());
            EXPECT_EQ(PixelsLeft(touched), 0u);
        }
    }
};

// A button, a menu entry and a page's tab touched show as a whole repaint draws them once the
// touch's fade has ended: nothing is left of the glow, of the tint over an entry's icon, of a caption
// drawn pressed, or of the face before the touch selected what it touched; nor after a touch on
// what was selected already.
TEST_F(TouchRun, WhatATouchLeavesShowsAsARepaintDrawsIt) {
    std::vector<Touched> touches = {{"a button", {}, {}},
                                    {"a menu entry that the touch selects", {}, {}},
                                    {"the menu entry selected", {}, {}},
                                    {"a tab that the touch selects", {}, {}},
                                    {"the tab selected", {}, {}}};
    const std::vector<Step> steps = {
        TouchStep(OnPage("Gate")),    KeepStep(OnPage("Gate"), &touches[0]),
        TouchStep(Entry("Security")), KeepStep(Entry("Security"), &touches[1]),
        TouchStep(Entry("Security")), KeepStep(Entry("Security"), &touches[2]),
        TouchStep(OnPage("Garage")),  KeepStep(OnPage("Garage"), &touches[3]),
        TouchStep(OnPage("Garage")),  KeepStep(OnPage("Garage"), &touches[4]),
    };
    ASSERT_TRUE(RunSteps(800, 600, 2000, steps));
    ExpectShownAsRepainted(touches);
}

// The home page's dimmer: a slider between an off and an on button, on a face too narrow for a knob
// as long as the slider is thick. Switched off, the gateway's answer moves its knob and repaints the
// buttons; it then shows as a whole repaint draws it: the knob whole within the slider, nothing of
// it cut at the slider's edge as it moves nor drawn over the button beside it in a repaint.
TEST_F(TouchRun, ADimmerSwitchedOffShowsAsARepaintDrawsIt) {
    // The dimmer, once no touch's fade nor change of look runs on its buttons.
    const Find dimmer = [](const Pass& pass) -> CZVWindow* {
        CZVSlider* slider = testsupport::FindWindow<CZVSlider>(pass.window.GetCurrentPage());
        CZVWindow* control = slider ? slider->GetParent() : nullptr;
        if (!control) return nullptr;
        for (CZVCheckButton* button : testsupport::FindWindows<CZVCheckButton>(control))
            if (button->IsHighlightRunning() || CZVCheckButtonTestPeer::AnimationDirection(*button) != 0)
                return nullptr;
        return control;
    };
    const Find offButton = [dimmer](const Pass& pass) -> CZVWindow* {
        CZVWindow* control = dimmer(pass);
        return control ? testsupport::FindWindow<CZVCheckButton>(control) : nullptr;
    };
    std::vector<Touched> switchedOff = {{"the dimmer switched off", {}, {}}};
    ASSERT_TRUE(RunSteps(800, 600, 2000, {TouchStep(offButton), KeepStep(dimmer, &switchedOff[0])}));
    ExpectShownAsRepainted(switchedOff);
}

// In the compact layout an entry touched shows as a whole repaint draws it: the touch's fade runs
// over the entry's face as the column paints it once the touch has selected it, not over the face
// it had when the finger came down, and ends on that face; a touch on the entry already selected
// leaves it as it was. The menu as it first appears, its icons come after its first paint, shows
// as a repaint draws it too.
class CompactMenuTouchRun : public TouchRun {
protected:
    CompactMenuTouchRun() : TouchRun(testsupport::InStyle(samplegateway::Style::kCompact)) {}
};

TEST_F(CompactMenuTouchRun, AnEntryTouchedShowsAsARepaintDrawsIt) {
    std::vector<Touched> touches = {{"a touch that selects the entry", {}, {}},
                                    {"a touch on the entry selected", {}, {}}};
    const std::vector<Step> steps = {
        TouchStep(Entry("Climate")),
        KeepStep(Entry("Climate"), &touches[0]),
        TouchStep(Entry("Climate")),
        KeepStep(Entry("Climate"), &touches[1]),
    };
    ASSERT_TRUE(RunSteps(800, 600, 2000, steps));
    ExpectShownAsRepainted(touches);
}

TEST_F(CompactMenuTouchRun, TheMenuAsItFirstAppearsShowsAsARepaintDrawsIt) {
    std::vector<Touched> menu = {{"the menu", {}, {}}};
    const Find theMenu = [](const Pass& pass) -> CZVWindow* {
        return pass.window.IsHomePageShown() ? pass.window.GetMenu() : nullptr;
    };
    ASSERT_TRUE(RunSteps(800, 600, 2000, {KeepStep(theMenu, &menu[0])}));
    ExpectShownAsRepainted(menu);
}

}  // namespace
