// The whole tablet against the sample house, on the screens it is made for: every page of the
// main menu is visited at 800 x 600 and at 800 x 480, and the run lists every text the pages drew
// cut or shortened and prints how many there were outside the reasons for a cut, and how many for
// each reason. As every run, it fails on a text cut but those cut on purpose
// (vistreltest::CutOnPurpose). A page change in the compact layout leaves nothing of the page before.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "samplegateway/common/style.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

class MenuPagesRun : public vistreltest::SampleHouseRun {
protected:
    explicit MenuPagesRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterHomePages();
        RegisterMediaPages();
        SetClockToTheGateways();
    }

    // Visits every page on both screens, each run failing on a text cut but those cut on purpose,
    // and prints each text drawn cut or shortened; then how many were cut outside the reasons, after
    // the label, and how many on purpose, for each reason.
    void VisitEveryPageAndCountTheCutTexts(const char* label) {
        EXPECT_TRUE(RunSteps(800, 600, 20000, {VisitEveryEntry()}));
        EXPECT_TRUE(RunSteps(800, 480, 20000, {VisitEveryEntry()}));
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
    // the page has had every answer it asked for over two passes in a row.
    Step VisitEveryEntry() {
        return [this, next = 0, quietPasses = 0, touched = false](const Pass& pass) mutable {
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
            touched = false;
            return ++next == menu->GetTabCount();
        };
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

TEST_F(MenuPagesRun, EveryPageIsVisitedOnBothScreensAndItsCutTextsCounted) {
    VisitEveryPageAndCountTheCutTexts("texts cut on the sample house");
}

// Every caption of the menu is drawn whole, at one size, on both screens and after every touch, and
// so is every text of the pages: the house gives each the room it needs.
TEST_P(StyledMenuPagesRun, EveryMenuCaptionShowsWholeOnBothScreens) {
    VisitEveryPageAndCountTheCutTexts("texts cut on the sample house in this style");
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

// In the compact layout an entry touched shows as a whole repaint draws it: the touch's fade runs
// over the entry's face as the column paints it once the touch has selected it, not over the face
// it had when the finger came down, and ends on that face; a touch on the entry already selected
// leaves it as it was.
class CompactMenuTouchRun : public MenuPagesRun {
protected:
    CompactMenuTouchRun() : MenuPagesRun(testsupport::InStyle(samplegateway::Style::kCompact)) {}
    // The entry as the screen shows it.
    static testsupport::Image565 EntryAsShown(const Pass& pass, const std::string& caption) {
        CZVButton* entry = MenuEntry(pass.window, caption);
        const std::vector<uint16_t> frame = pass.host.native->GetFrame();
        const int left = entry->ToRootX(0), top = entry->ToRootY(0);
        testsupport::Image565 shown{entry->GetWidth(), entry->GetHeight(), {}};
        for (int y = top; y < top + shown.height; ++y)
            for (int x = left; x < left + shown.width; ++x)
                shown.pixels.push_back(frame[y * pass.host.native->GetWidth() + x]);
        return shown;
    }
    // Waits until the entry's page has its answers and the touch's fade has ended; then keeps the
    // entry as shown and as a whole repaint draws it.
    Step KeepEntryStep(const std::string& caption, testsupport::Image565* shown, testsupport::Image565* repainted) {
        return [this, caption, shown, repainted](const Pass& pass) {
            if (!AnsweredAndStill(pass.window, pass.server, caption)) return false;
            *shown = EntryAsShown(pass, caption);
            Picture(pass);
            *repainted = EntryAsShown(pass, caption);
            return true;
        };
    }
};

TEST_F(CompactMenuTouchRun, AnEntryTouchedShowsAsARepaintDrawsIt) {
    struct Touched {
        const char* what;
        testsupport::Image565 shown, repainted;
    };
    Touched selecting{"a touch that selects the entry", {}, {}};
    Touched again{"a touch on the entry selected", {}, {}};
    const std::vector<Step> steps = {
        TouchEntryStep("Climate"),
        KeepEntryStep("Climate", &selecting.shown, &selecting.repainted),
        TouchEntryStep("Climate"),
        KeepEntryStep("Climate", &again.shown, &again.repainted),
    };
    ASSERT_TRUE(RunSteps(800, 600, 2000, steps));
    for (const Touched* touched : {&selecting, &again}) {
        SCOPED_TRACE(touched->what);
        EXPECT_FALSE(touched->shown.pixels.empty());
        EXPECT_TRUE(touched->shown == touched->repainted);
    }
}

}  // namespace
