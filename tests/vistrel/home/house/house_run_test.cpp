// The whole tablet against the sample house: the home page's house-mode
// buttons follow the house, a touch on Away sets the mode through the
// gateway, the mode line names it, and the remotes' line slides in. On the
// small screen the remotes' line sits inside its panel, each line slides in
// over the page as a repaint draws it, whatever was drawn near it before, and
// the main loop wakes for each step of a slide and for the end of each hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/shellmessages.h"
#include "gfx/zvdc.h"
#include "samplegateway/common/style.h"
#include "support/golden.h"
#include "support/sample_installation.h"
#include "support/window_search.h"
#include "vistrel/home/house/housemodebutton.h"
#include "vistrel/home/house/housemodebutton_peer.h"
#include "vistrel/home/house/housemodewnd.h"
#include "vistrel/home/house/remotestatuswnd.h"
#include "vistrel/home/house/remotestatuswnd_peer.h"
#include "vistrel/home/lost_answer_fixture.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/pages/homepage.h"

namespace {

class HouseRun : public vistreltest::SampleHouseRun {
protected:
    explicit HouseRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterHomePages();
    }
    static testsupport::Image565 Frame(const vistreltest::TestHost& host) {
        return {host.native->GetWidth(), host.native->GetHeight(), host.native->GetFrame()};
    }
    static testsupport::Image565 Region(const testsupport::Image565& image, CZVRect area) {
        testsupport::Image565 part{area.w, area.h, {}};
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) part.pixels.push_back(image.At(x, y));
        return part;
    }
    // The menu, the mode line, the remotes' line and the mode buttons; not the analog clock,
    // whose second hand moves on.
    static inline const CZVRect kShownArea{0, 0, 540, 380};
};

TEST_F(HouseRun, AwaySetsTheHouseModeAndTheHomePageFollows) {
    testsupport::Image565 shown;
    CHouseModeButton* away = nullptr;
    CRemoteStatusWnd* remotes = nullptr;
    const auto line = [](const Pass& pass, const char* text) {
        return testsupport::FindWindow<CHouseModeWnd>(pass.window.GetCurrentPage(), [&](CHouseModeWnd* w) {
            return std::string(w->GetText().GetAnsi()) == text;
        });
    };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVWindow* page = pass.window.GetCurrentPage();
            if (!dynamic_cast<CHomePage*>(page) || !line(pass, "House is in Home Mode") ||
                !vistreltest::AnswersIn(gateway, pass.server))
                return false;
            away = testsupport::FindWindow<CHouseModeButton>(
                page, [](CHouseModeButton* b) { return CHouseModeButtonTestPeer::Mode(*b) == 1; });
            remotes = testsupport::FindWindow<CRemoteStatusWnd>(page);
            if (!away || !remotes) return false;
            Touch(away);
            return true;
        },
        [&](const Pass& pass) {
            // The gateway's notice has come back, and the button's flash has faded.
            if (!line(pass, "House is in Away Mode") || away->GetCheck() != 1 || away->IsHighlightRunning())
                return false;
            pass.window.PaintAll();
            return true;
        },
        [&](const Pass& pass) {
            // The first remote's line has slid in over the repainted page.
            if (CRemoteStatusWndTestPeer::IsScrolling(*remotes) ||
                CRemoteStatusWndTestPeer::ShownText(*remotes) != "Remote 1/2: Spa Side")
                return false;
            pass.window.Present();
            shown = Region(Frame(pass.host), kShownArea);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 1000, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_HOUSE_SETMODE));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_house_mode"));
}

// The remotes' line on the home page, once every answer is in and it shows a line that has
// ended its slide; null before.
CRemoteStatusWnd* SettledRemotesLine(const vistreltest::SampleHouseRun::Pass& pass) {
    auto* line = testsupport::FindWindow<CRemoteStatusWnd>(pass.window.GetCurrentPage());
    return line && !CRemoteStatusWndTestPeer::IsScrolling(*line) && !CRemoteStatusWndTestPeer::ShownText(*line).empty()
               ? line
               : nullptr;
}

// The window as the screen shows it.
testsupport::Image565 AsShown(const vistreltest::SampleHouseRun::Pass& pass, CZVWindow* window) {
    const std::vector<uint16_t> frame = pass.host.native->GetFrame();
    testsupport::Image565 shown{window->GetWidth(), window->GetHeight(), {}};
    for (int y = window->ToRootY(0); y < window->ToRootY(window->GetHeight()); ++y)
        for (int x = window->ToRootX(0); x < window->ToRootX(window->GetWidth()); ++x)
            shown.pixels.push_back(frame[y * pass.host.native->GetWidth() + x]);
    return shown;
}

// The home page on the small screen, in the styles whose pages stand beside a menu column.
class RemotesLineRun : public HouseRun, public ::testing::WithParamInterface<samplegateway::Style> {
protected:
    RemotesLineRun() : HouseRun(testsupport::InStyle(GetParam())) {}
};

// The line of each remote, with the room its text takes and the panel's bevel and a margin
// below it: the text is whole inside the panel's face.
TEST_P(RemotesLineRun, EachLineSitsInsideItsPanelWithAMargin) {
    constexpr int kMargin = 2;
    std::vector<std::string> seen;
    const std::vector<Step> steps = {[&](const Pass& pass) {
        CRemoteStatusWnd* line = SettledRemotesLine(pass);
        if (!line || !vistreltest::AnswersIn(gateway, pass.server)) return false;
        const std::string text = CRemoteStatusWndTestPeer::ShownText(*line);
        if (std::find(seen.begin(), seen.end(), text) != seen.end())
            return seen.size() == CRemoteStatusWndTestPeer::Lines(*line).size();
        seen.push_back(text);
        CZVWindow* panel = line->GetParent();
        CZVDC dc(line);
        dc.SetFont(line->GetFontSize(), 0, 0);
        const CTextSize size = dc.GetTextSize(CZVString(text.c_str()));
        const int top = line->ToRootY((line->GetHeight() - size.cy) / 2);
        const int faceTop = panel->ToRootY(panel->GetBevel()),
                  faceBottom = panel->ToRootY(panel->GetHeight() - panel->GetBevel());
        SCOPED_TRACE(text);
        EXPECT_LE(size.cy, line->GetHeight());
        EXPECT_GE(top, faceTop + kMargin);
        EXPECT_LE(top + size.cy, faceBottom - kMargin);
        EXPECT_LE(line->ToRootX(size.cx), panel->ToRootX(panel->GetWidth() - panel->GetBevel()) - kMargin);
        return false;
    }};
    ASSERT_TRUE(RunSteps(800, 480, 1000, steps));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Remote 1/2: Spa Side", "Remote 2/2: Kitchen Handheld"}));
}

// A touch on the menu entry shown repaints the entry in place; the remotes' line beside it goes
// on sliding its lines in over the page as a whole repaint draws it: each line that comes after
// the touch shows as it does once it slid in over a repainted page, with nothing of the line
// shown at the touch left under it.
TEST_P(RemotesLineRun, TheLinesThatComeAfterATouchShowAsOverARepaintedPage) {
    using Lines = std::map<std::string, testsupport::Image565>;
    Lines shown, repainted;
    CZVButton* home = nullptr;
    // Keeps each line of the window as shown once it ended its slide: done once every line is kept.
    const auto keepEachLine = [](const Pass& pass, Lines* lines) {
        CRemoteStatusWnd* line = SettledRemotesLine(pass);
        if (!line) return false;
        lines->try_emplace(CRemoteStatusWndTestPeer::ShownText(*line), AsShown(pass, line));
        return lines->size() == CRemoteStatusWndTestPeer::Lines(*line).size();
    };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            if (!SettledRemotesLine(pass) || !AnsweredAndStill(pass.window, pass.server, "Home")) return false;
            home = MenuEntry(pass.window, "Home");
            Touch(home);
            return true;
        },
        [&](const Pass& pass) { return !home->IsHighlightRunning() && keepEachLine(pass, &shown); },
        [&](const Pass& pass) {
            Picture(pass);
            return true;
        },
        [&](const Pass& pass) { return keepEachLine(pass, &repainted); },
    };
    ASSERT_TRUE(RunSteps(800, 480, 1000, steps));
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& [text, image] : shown) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(image == repainted[text]);
    }
}

// The main loop rests between passes until what its windows asked to be woken for is due: the
// remotes' line is stepped on time throughout its slide, which ends within the slide time and one
// step, with a rest between its steps, and the next line starts once the line held its time. Read on the virtual clock,
// pass by pass, from the pass that started each slide (the last that saw the line still) to the one that ended it (the
// last that saw it sliding).
TEST_P(RemotesLineRun, EachLineSlidesInOnTimeAndHoldsItsTime) {
    constexpr size_t kSlides = 4;
    struct Slide {
        uint32_t start;
        uint32_t end;
        uint32_t longestGap;  // between two passes during the slide
        uint32_t passes;      // that saw it sliding
    };
    std::vector<Slide> slides;
    std::optional<uint32_t> lastStill;  // the tick of the last pass that saw the line still
    bool sliding = false;
    int height = 0;
    const std::vector<Step> steps = {[&](const Pass& pass) {
        auto* line = testsupport::FindWindow<CRemoteStatusWnd>(pass.window.GetCurrentPage());
        if (!line || !vistreltest::AnswersIn(gateway, pass.server)) return false;
        height = line->GetHeight();
        const uint32_t now = clock.TickCount();
        if (!CRemoteStatusWndTestPeer::IsScrolling(*line)) {
            sliding = false;
            lastStill = now;
            return slides.size() == kSlides;
        }
        if (!sliding && lastStill) slides.push_back({*lastStill, now, now - *lastStill, 1});
        if (sliding && !slides.empty()) {
            Slide& slide = slides.back();
            slide.longestGap = std::max(slide.longestGap, now - slide.end);
            slide.end = now;
            ++slide.passes;
        }
        sliding = true;
        return false;
    }};
    ASSERT_TRUE(RunSteps(800, 480, 1000, steps));
    ASSERT_GT(height, 0);
    // A slide moves the lines a step each time they have moved a pixel further, but no sooner
    // than a step pace after the step before; a pass for each step and one that ends the slide,
    // and a few more that other windows or the gateway may wake the loop for meanwhile (a
    // clock's next second).
    const uint32_t pixelTime = (CRemoteStatusWnd::kScrollTime + static_cast<uint32_t>(height) - 1) / height;
    const uint32_t step = std::max(pixelTime, CRemoteStatusWnd::kStepPace);
    const uint32_t stepsPerSlide =
        std::min(static_cast<uint32_t>(height), CRemoteStatusWnd::kScrollTime / CRemoteStatusWnd::kStepPace);
    constexpr uint32_t kOtherWakes = 3;
    for (size_t i = 0; i < slides.size(); ++i) {
        SCOPED_TRACE("slide " + std::to_string(i + 1));
        EXPECT_LE(slides[i].longestGap, step) << "a step came late";
        EXPECT_LE(slides[i].passes, stepsPerSlide + 1 + kOtherWakes) << "the loop did not rest between steps";
        EXPECT_GT(slides[i].end - slides[i].start, CRemoteStatusWnd::kScrollTime);
        EXPECT_LE(slides[i].end - slides[i].start, CRemoteStatusWnd::kScrollTime + step);
        if (i == 0) continue;
        const uint32_t held = slides[i].start - slides[i - 1].end;
        EXPECT_GT(held, CRemoteStatusWnd::kLineHold);
        EXPECT_LE(held, CRemoteStatusWnd::kLineHold + step);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, RemotesLineRun,
                         ::testing::Values(samplegateway::Style::kStandard, samplegateway::Style::kCompact));

// The gateway took Away and lost its word: once it speaks again, the mode line and the button
// show Away.
class HouseLostAnswerRun : public vistreltest::LostAnswerRun {};

CHouseModeButton* AwayButton(CZVWindow* page) {
    return testsupport::FindWindow<CHouseModeButton>(
        page, [](CHouseModeButton* b) { return CHouseModeButtonTestPeer::Mode(*b) == 1; });
}

TEST_P(HouseLostAnswerRun, TheHouseModeShowsWhatTheGatewayTookOnceItSpeaksAgain) {
    EXPECT_TRUE(RunLostAnswer(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    HomePage, HouseLostAnswerRun,
    ::testing::Values(vistreltest::LostAnswerCase{
                          "the mode line",
                          {},
                          [](CZVWindow* page) -> CZVWindow* { return testsupport::FindWindow<CHouseModeWnd>(page); },
                          {vistreltest::MiddleOf(AwayButton)},
                          [](CZVWindow* line) { return std::string(line->GetText().GetAnsi()); },
                          "House is in Away Mode"},
                      vistreltest::LostAnswerCase{"the Away button",
                                                  {},
                                                  AwayButton,
                                                  {vistreltest::MiddleOf(AwayButton)},
                                                  [](CZVWindow* button) {
                                                      return std::to_string(
                                                          static_cast<CHouseModeButton*>(button)->GetCheck());
                                                  },
                                                  "1"}),
    vistreltest::LostAnswerCaseName);

}  // namespace
