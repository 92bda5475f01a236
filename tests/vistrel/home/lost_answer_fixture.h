#pragma once
// A whole run of the tablet against a sample gateway that takes a change and
// loses its answer (the `mute` cue): a control of the home page is touched
// through the window while the gateway is muted, the change waits out its
// confirmation and the control shows the gateway's last word again; then the
// gateway speaks, and what the screen presents of the control must show what
// the gateway took.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "samplegateway/cues.h"
#include "support/presented_frame.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "vistrel/home/homepages.h"
#include "vistrel/pages/homepage.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/window/unconfirmedchange.h"

namespace vistreltest {

// One control of the home page: the window that shows the gateway's word, the button touched
// (the same window or another), the word as the window shows it, and the word the gateway takes.
struct LostAnswerCase {
    const char* name;
    std::function<CZVWindow*(CZVWindow* page)> shows;
    std::function<CZVButton*(CZVWindow* page)> touched;
    std::function<std::string(CZVWindow* shows)> word;
    std::string taken;
};

inline void PrintTo(const LostAnswerCase& c, std::ostream* out) { *out << c.name; }

class LostAnswerRun : public SampleHouseRun, public ::testing::WithParamInterface<LostAnswerCase> {
protected:
    LostAnswerRun() { RegisterHomePages(); }

    // Runs the case on the home page: a success once the control presented the word the gateway
    // took, drawn otherwise than before the touch.
    ::testing::AssertionResult RunLostAnswer(const LostAnswerCase& c) {
        std::string before, last;
        uint32_t touchedAt = 0;
        testsupport::Image565 shownBefore, shownAfter;
        // The control as the home page shows it now (a page built anew holds a control of its own).
        const auto shown = [&](const Pass& pass) -> CZVWindow* {
            CZVWindow* page = dynamic_cast<CHomePage*>(pass.window.GetCurrentPage());
            CZVWindow* shows = page ? c.shows(page) : nullptr;
            if (shows) last = c.word(shows);
            return shows;
        };
        const std::vector<Step> steps = {
            [&](const Pass& pass) {
                CZVWindow* shows = shown(pass);
                if (!shows || !AnswersIn(gateway, pass.server)) return false;
                CZVButton* button = c.touched(pass.window.GetCurrentPage());
                if (!button) return Missing(pass, std::string(c.name) + "'s button");
                before = last;
                shownBefore = testsupport::AreaOf(Picture(pass), *shows);
                EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "mute"));
                Touch(button);
                touchedAt = clock.TickCount();
                return true;
            },
            [&](const Pass& pass) {
                // The change waited out its confirmation and gave way to the gateway's last word.
                if (clock.TickCount() - touchedAt <= CUnconfirmedChange::kConfirmWait || !shown(pass) || last != before)
                    return false;
                return samplegateway::RunCue(gateway.Engine(), "speak");
            },
            [&](const Pass& pass) {
                CZVWindow* shows = shown(pass);
                if (!shows || last != c.taken || !Quiet(pass)) return false;
                shownAfter = testsupport::AreaOf(Picture(pass), *shows);
                return true;
            },
        };
        const ::testing::AssertionResult run = RunSteps(1024, 768, 1000, steps);
        if (!run)
            return ::testing::AssertionFailure() << run.message() << " (" << c.name << " showed \"" << last << "\")";
        if (before == c.taken) return ::testing::AssertionFailure() << c.name << " showed the taken word at start";
        if (shownAfter == shownBefore)
            return ::testing::AssertionFailure() << c.name << " presented the word it showed before the touch";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace vistreltest
