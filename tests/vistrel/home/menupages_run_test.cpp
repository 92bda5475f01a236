// The whole tablet against the sample house, on the screens it is made for: every page of the
// main menu is visited at 800 x 600 and at 800 x 480, and the run lists every text the pages drew
// cut or shortened and prints how many there were.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/shell_fixture.h"

namespace {

class MenuPagesRun : public vistreltest::SampleHouseRun {
protected:
    MenuPagesRun() {
        RegisterHomePages();
        RegisterMediaPages();
        SetClockToTheGateways();
    }

    // The one step of a run: touches each entry of the menu in turn and waits, after each, until
    // the page has had every answer it asked for over two passes in a row.
    Step VisitEveryEntry() {
        return [this, next = 0, quietPasses = 0, touched = false](const Pass& pass) mutable {
            CMainMenu* menu = pass.window.GetMenu();
            if (!menu || menu->GetTabCount() == 0) return false;
            if (!touched) {
                std::string caption = static_cast<CZVButton*>(menu->GetTab(next))->GetText().GetAnsi();
                std::replace(caption.begin(), caption.end(), '\n', ' ');
                if (!TouchEntryWhenAnswered(pass.window, pass.server, caption)) return false;
                touched = true;
                quietPasses = 0;
                return false;
            }
            quietPasses = Quiet(pass) ? quietPasses + 1 : 0;
            if (quietPasses < 2) return false;
            pass.window.PaintAll();
            touched = false;
            return ++next == menu->GetTabCount();
        };
    }
};

TEST_F(MenuPagesRun, EveryPageIsVisitedOnBothScreensAndItsCutTextsCounted) {
    EXPECT_TRUE(RunSteps(800, 600, 20000, {VisitEveryEntry()}));
    EXPECT_TRUE(RunSteps(800, 480, 20000, {VisitEveryEntry()}));
    for (const vistreltest::CutTextSeen& seen : CutTexts()) std::cout << "  " << seen.Describe() << "\n";
    std::cout << "texts cut on the sample house: " << CutTexts().size() << "\n";
}

}  // namespace
