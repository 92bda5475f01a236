// The whole tablet against the sample house, on the screens it is made for: every page of the
// main menu is visited at 800 x 600 and at 800 x 480, and the run lists every text the pages drew
// cut or shortened and prints how many there were. On the default (standard) and the themed house,
// whose styles give the menu its room, no caption of the menu may be cut, nor any other text.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx/fontserver.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/shell_fixture.h"

namespace {

class MenuPagesRun : public vistreltest::SampleHouseRun {
protected:
    explicit MenuPagesRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterHomePages();
        RegisterMediaPages();
        SetClockToTheGateways();
    }

    void VisitEveryPageOnBothScreens() {
        EXPECT_TRUE(RunSteps(800, 600, 20000, {VisitEveryEntry()}));
        EXPECT_TRUE(RunSteps(800, 480, 20000, {VisitEveryEntry()}));
    }

    void ExpectEveryMenuCaptionWhole() const {
        for (const vistreltest::CutTextSeen& seen : CutInTheMenu()) ADD_FAILURE() << seen.Describe();
    }

    // Visits every page on both screens, expects every text whole but the named exceptions, and
    // prints each text drawn cut or shortened and how many there were, after the label.
    void VisitEveryPageAndExpectEveryTextWhole(const char* label) {
        VisitEveryPageOnBothScreens();
        ExpectEveryMenuCaptionWhole();
        ExpectEveryOtherTextWhole();
        for (const vistreltest::CutTextSeen& seen : CutTexts()) std::cout << "  " << seen.Describe() << "\n";
        std::cout << label << ": " << CutTexts().size() << "\n";
    }

    // Every other text shows whole too, but for the one row of the audio page's play queue that the
    // list shows partly scrolled into view: less than a line of it shows.
    void ExpectEveryOtherTextWhole() const {
        for (const vistreltest::CutTextSeen& seen : CutTexts())
            if (!InTheMenu(seen) && !PartlyScrolledQueueRow(seen)) ADD_FAILURE() << seen.Describe();
    }
    static bool PartlyScrolledQueueRow(const vistreltest::CutTextSeen& seen) {
        return seen.page == "CAudioZonesPage" && seen.cut.kind == CCutText::Kind::kCut &&
               seen.cut.rect.h < CFontServer::kMinHeight;
    }

    // The menu's captions drawn cut or shortened within its column.
    std::vector<vistreltest::CutTextSeen> CutInTheMenu() const {
        std::vector<vistreltest::CutTextSeen> inMenu;
        std::copy_if(CutTexts().begin(), CutTexts().end(), std::back_inserter(inMenu),
                     [this](const vistreltest::CutTextSeen& seen) { return InTheMenu(seen); });
        return inMenu;
    }
    // Whether the text is one of the menu's captions, drawn within its column.
    bool InTheMenu(const vistreltest::CutTextSeen& seen) const {
        return seen.cut.rect.x < m_menuWidth && m_menuCaptions.count(vistreltest::CaptionWords(seen.cut.text)) > 0;
    }

    // The one step of a run: touches each entry of the menu in turn and waits, after each, until
    // the page has had every answer it asked for over two passes in a row.
    Step VisitEveryEntry() {
        return [this, next = 0, quietPasses = 0, touched = false](const Pass& pass) mutable {
            CMainMenu* menu = pass.window.GetMenu();
            if (!menu || menu->GetTabCount() == 0) return false;
            m_menuWidth = menu->GetWidth();
            if (!touched) {
                const std::string caption =
                    vistreltest::CaptionWords(static_cast<CZVButton*>(menu->GetTab(next))->GetText().GetAnsi());
                m_menuCaptions.insert(caption);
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

private:
    int m_menuWidth = 0;
    std::set<std::string> m_menuCaptions;
};

// The themed house gives its menu room for every caption beside its icon, as the default does.
class StyledMenuPagesRun : public MenuPagesRun, public ::testing::WithParamInterface<samplegateway::Style> {
protected:
    StyledMenuPagesRun() : MenuPagesRun(testsupport::InStyle(GetParam())) {}
};

TEST_F(MenuPagesRun, EveryPageIsVisitedOnBothScreensAndItsCutTextsCounted) {
    VisitEveryPageAndExpectEveryTextWhole("texts cut on the sample house");
}

// Every caption of the menu is drawn whole, at one size, on both screens and after every touch, and
// so is every text of the pages: the house gives each the room it needs.
TEST_P(StyledMenuPagesRun, EveryMenuCaptionShowsWholeOnBothScreens) {
    VisitEveryPageAndExpectEveryTextWhole("texts cut on the sample house in this style");
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledMenuPagesRun, ::testing::Values(samplegateway::Style::kThemed));

}  // namespace
