#pragma once
// A whole run of the tablet against a sample gateway that takes a change and
// loses its answer (the `mute` cue): a control of a page is touched through
// the window's input while the gateway is muted, the change waits out its
// confirmation and the control shows the gateway's last word again; then the
// gateway speaks, and what the screen presents of the control must show what
// the gateway took.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "samplegateway/cues.h"
#include "support/presented_frame.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/window/unconfirmedchange.h"

namespace vistreltest {

// A point of the screen a touch goes to, found on the page shown; none while the page shows
// nothing to touch there.
using LostAnswerTouch = std::function<std::optional<std::pair<int, int>>(CZVWindow* page)>;

// The middle of the window that `find` finds on the page.
inline LostAnswerTouch MiddleOf(std::function<CZVWindow*(CZVWindow* page)> find) {
    return [find = std::move(find)](CZVWindow* page) -> std::optional<std::pair<int, int>> {
        CZVWindow* w = find(page);
        if (!w) return std::nullopt;
        return std::pair{w->ToRootX(w->GetWidth() / 2), w->ToRootY(w->GetHeight() / 2)};
    };
}

// One control of a page: the main menu's entry of the page (empty for the home page), the window
// that shows the gateway's word, the touches that change it (the last one sends the change), the
// word as the window shows it, the word the gateway takes, and the touches on the page that bring
// the control into view first (a tab of the page, say), each once every answer is in.
struct LostAnswerCase {
    const char* name;
    std::string entry;
    std::function<CZVWindow*(CZVWindow* page)> shows;
    std::vector<LostAnswerTouch> touches;
    std::function<std::string(CZVWindow* shows)> word;
    std::string taken;
    std::vector<LostAnswerTouch> opening = {};
};

inline void PrintTo(const LostAnswerCase& c, std::ostream* out) { *out << c.name; }

// A parameterised test's name: the case's index.
inline std::string LostAnswerCaseName(const ::testing::TestParamInfo<LostAnswerCase>& info) {
    return std::to_string(info.index);
}

class LostAnswerRun : public SampleHouseRun, public ::testing::WithParamInterface<LostAnswerCase> {
protected:
    LostAnswerRun() { RegisterHomePages(); }

    // Runs the case: a success once the control presented the word the gateway took, drawn
    // otherwise than before the touch, within an answer's wait of the gateway speaking again.
    ::testing::AssertionResult RunLostAnswer(const LostAnswerCase& c) {
        std::string before, last;
        uint32_t touchedAt = 0, spokeAt = 0, shownAt = 0;
        testsupport::Image565 shownBefore, shownAfter;
        // The page the case's control is on, once shown.
        const auto page = [&](const Pass& pass) -> CZVWindow* {
            return c.entry.empty() == pass.window.IsHomePageShown() ? pass.window.GetCurrentPage() : nullptr;
        };
        // The control as the page shows it now (a page built anew holds a control of its own).
        const auto shown = [&](const Pass& pass) -> CZVWindow* {
            CZVWindow* on = page(pass);
            CZVWindow* shows = on ? c.shows(on) : nullptr;
            if (shows) last = c.word(shows);
            return shows;
        };
        std::vector<Step> steps;
        if (!c.entry.empty()) steps.push_back(EntryStep(c.entry));
        for (size_t i = 0; i < c.opening.size(); ++i) {
            steps.push_back([&, i](const Pass& pass) {
                CZVWindow* on = page(pass);
                if (!on || !Quiet(pass)) return false;
                const std::optional<std::pair<int, int>> at = c.opening[i](on);
                if (!at) return Missing(pass, std::string(c.name) + "'s opening touch " + std::to_string(i + 1));
                QueueTouch(pass, at->first, at->second);
                return true;
            });
        }
        for (size_t i = 0; i < c.touches.size(); ++i) {
            const bool first = i == 0, lastTouch = i + 1 == c.touches.size();
            steps.push_back([&, i, first, lastTouch](const Pass& pass) {
                CZVWindow* shows = shown(pass);
                if (!shows || !Quiet(pass)) return false;
                const std::optional<std::pair<int, int>> at = c.touches[i](page(pass));
                if (!at) return Missing(pass, std::string(c.name) + "'s touch " + std::to_string(i + 1));
                if (first) {
                    before = last;
                    shownBefore = testsupport::AreaOf(Picture(pass), *shows);
                    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "mute"));
                }
                QueueTouch(pass, at->first, at->second);
                if (lastTouch) touchedAt = clock.TickCount();
                return true;
            });
        }
        steps.push_back([&](const Pass& pass) {
            // The change waited out its confirmation and gave way to the gateway's last word.
            if (clock.TickCount() - touchedAt <= CUnconfirmedChange::kConfirmWait || !shown(pass) || last != before)
                return false;
            spokeAt = clock.TickCount();
            return samplegateway::RunCue(gateway.Engine(), "speak");
        });
        steps.push_back([&](const Pass& pass) {
            CZVWindow* shows = shown(pass);
            if (!shows || last != c.taken || !Quiet(pass)) return false;
            shownAt = clock.TickCount();
            shownAfter = testsupport::AreaOf(Picture(pass), *shows);
            return true;
        });
        const ::testing::AssertionResult run = RunSteps(1024, 768, 1000, steps);
        if (!run)
            return ::testing::AssertionFailure() << run.message() << " (" << c.name << " showed \"" << last << "\")";
        if (before == c.taken) return ::testing::AssertionFailure() << c.name << " showed the taken word at start";
        if (shownAfter == shownBefore)
            return ::testing::AssertionFailure() << c.name << " presented the word it showed before the touch";
        if (shownAt - spokeAt > CUnconfirmedChange::kConfirmWait)
            return ::testing::AssertionFailure()
                   << c.name << " showed the taken word " << shownAt - spokeAt << " ms after the gateway spoke";
        return ::testing::AssertionSuccess();
    }

private:
    // A touch of the screen's point through the window's input, a second after the touch before.
    void QueueTouch(const Pass& pass, int x, int y) {
        clock.Advance(1000);
        pass.host.native->QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
        pass.host.native->QueueMouse(platform::kWmLButtonUp, x, y, 0);
    }
    // The step to the page: the main menu's entry `caption`, touched once every answer is in and no
    // fade of a touch runs on it.
    Step EntryStep(const std::string& caption) {
        return [this, caption](const Pass& pass) {
            CZVButton* entry = MenuEntry(pass.window, caption);
            if (!entry || entry->IsHighlightRunning() || !AnswersIn(gateway, pass.server)) return false;
            QueueTouch(pass, entry->ToRootX(entry->GetWidth() / 2), entry->ToRootY(entry->GetHeight() / 2));
            return true;
        };
    }
};

}  // namespace vistreltest
