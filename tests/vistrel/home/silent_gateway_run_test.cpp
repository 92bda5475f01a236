// The whole tablet against a sample gateway that falls silent (the `silence`
// cue): from the home page, each entry of the main menu is opened and the
// buttons of its page touched. A gateway that hangs may freeze the screen for
// one query's time-out an action, never more: the stall of each action (the
// touch and the passes after it) is read from the virtual clock and bounded.
// Once the gateway speaks again (`speak`), the pages load again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/zvquery.h"
#include "platform/settings.h"
#include "samplegateway/cues.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/shell/homepage.h"
#include "vistrel/shell/tabletmain.h"
#include "vistrel/shell_fixture.h"

namespace {

// One query's time-out, and what a pass may take beyond it without waiting
// for the gateway (a page sliding in, its drawing).
constexpr uint32_t kQueryWait = CZVQuery::kDefaultTimeout;
constexpr uint32_t kSlack = 1000;
// How long an opened page is watched (more than the minute in which no
// unanswered query may be asked again), and a touched button's page.
constexpr uint32_t kPageWatch = 65000;
constexpr uint32_t kButtonWatch = 1500;
// The clock moves this much each pass while a page is watched.
constexpr uint32_t kWatchStep = 250;

// What one action cost.
struct Stall {
    std::string page;
    std::string action;
    uint32_t ms;
};

// The longest an action on the page may wait: one query's time-out, or the
// page's own longer wait (the home page waits longer for its layout).
uint32_t LongestWait(const std::string& page) { return page == "Home" ? CHomePage::kSectionsWait : kQueryWait; }

class SilentGatewayRun : public vistreltest::SampleHouseRun {
protected:
    SilentGatewayRun() {
        RegisterHomePages();
        RegisterMediaPages();
        // The web page's buttons start a viewer that ends at once.
        platform::WriteSettingString("WebViewer", "Command", "true");
    }

    // The clock's time spent in the pass that just ended, beyond its rest.
    void CountPass(const vistreltest::TestHost& host) {
        const uint32_t spent = clock.TickCount() - m_passEnd;
        const auto rest = static_cast<uint32_t>(host.rested - m_rested);
        m_rested = host.rested;
        m_stall += spent > rest ? spent - rest : 0;
    }
    // Ends a pass: the clock moves on while the page is watched.
    bool EndPass(bool done) {
        clock.Advance(kWatchStep);
        m_passEnd = clock.TickCount();
        return done;
    }
    // Touches the middle of the button as a new action; its handling counts to the action.
    void StartAction(const std::string& page, const std::string& action, CZVButton* button) {
        clock.Advance(1000);
        m_stall = 0;
        m_page = page;
        m_action = action;
        m_actionStart = clock.TickCount();
        m_touching = true;
        const int x = button->ToRootX(button->GetWidth() / 2), y = button->ToRootY(button->GetHeight() / 2);
        button->OnLButtonDown(x, y, 0);
        button->OnLButtonUp(x, y, 0);
        m_touching = false;
        m_stall += clock.TickCount() - m_actionStart;
    }
    // Whether the action has been watched for `watch`; then it is recorded.
    bool ActionWatched(uint32_t watch) {
        if (clock.TickCount() - m_actionStart < watch) return false;
        stalls.push_back({m_page, m_action, m_stall});
        // The actions that waited for the gateway, for the record.
        if (m_stall > 0) std::printf("%s / %s: %u ms\n", m_page.c_str(), m_action.c_str(), m_stall);
        return true;
    }

    // The page's buttons a user can touch, in tree order.
    static std::vector<CZVButton*> ButtonsOf(CZVWindow* page) {
        std::vector<CZVButton*> shown;
        for (CZVButton* button : testsupport::FindWindows<CZVButton>(page)) {
            bool visible = button->GetWidth() > 0 && button->GetHeight() > 0;
            for (CZVWindow* w = button; visible && w && w != page; w = w->GetParent()) visible = w->IsShown() != 0;
            if (visible) shown.push_back(button);
        }
        return shown;
    }

    bool m_touching = false;
    uint32_t m_passEnd = 0;
    uint64_t m_rested = 0;  // the host's rest count at the pass's end
    uint32_t m_actionStart = 0;
    uint32_t m_stall = 0;
    std::string m_page;
    std::string m_action;
    std::vector<Stall> stalls;
};

TEST_F(SilentGatewayRun, NoPageFreezesTheScreenForMoreThanOneTimeOutAnAction) {
    vistreltest::SettledRun settled;
    std::vector<std::string> entries;
    size_t entry = 0;
    size_t button = 0;
    // The kinds of page whose buttons were touched: a menu entry whose page
    // does not open leaves the one before.
    std::set<std::string> touchedKinds;
    enum class Stage { kOpenPage, kWatchPage, kTouchButton, kWatchButton } stage = Stage::kOpenPage;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            if (!settled.Check(pass.window, gateway, pass.server)) return false;
            for (int i = 0; i < pass.window.GetMenu()->GetTabCount(); ++i) {
                const std::string caption =
                    static_cast<CZVButton*>(pass.window.GetMenu()->GetTab(i))->GetText().GetAnsi();
                if (caption != "Exit") entries.push_back(caption);
            }
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
            m_passEnd = clock.TickCount();
            m_rested = pass.host.rested;
            return true;
        },
        [&](const Pass& pass) {
            if (m_touching) {
                ADD_FAILURE() << m_page << ": " << m_action << " runs a loop of its own";
                return true;
            }
            CountPass(pass.host);
            switch (stage) {
            case Stage::kOpenPage:
                if (entry == entries.size()) return EndPass(true);
                if (CZVButton* menuEntry = MenuEntry(pass.window, entries[entry])) {
                    StartAction(entries[entry], "open", menuEntry);
                    stage = Stage::kWatchPage;
                } else {
                    ADD_FAILURE() << "no menu entry " << entries[entry];
                    ++entry;
                }
                return EndPass(false);
            case Stage::kWatchPage: {
                if (!ActionWatched(kPageWatch)) return EndPass(false);
                CZVWindow* page = pass.window.GetCurrentPage();
                if (!touchedKinds.insert(typeid(*page).name()).second) {
                    ++entry;
                    stage = Stage::kOpenPage;
                    return EndPass(false);
                }
                button = 0;
                stage = Stage::kTouchButton;
                return EndPass(false);
            }
            case Stage::kTouchButton: {
                const std::vector<CZVButton*> buttons = ButtonsOf(pass.window.GetCurrentPage());
                if (button >= buttons.size()) {
                    ++entry;
                    stage = Stage::kOpenPage;
                    return EndPass(false);
                }
                CZVButton* touched = buttons[button];
                StartAction(
                    entries[entry],
                    "button " + std::to_string(button) + " \"" + std::string(touched->GetText().GetAnsi()) + "\"",
                    touched);
                ++button;
                stage = Stage::kWatchButton;
                return EndPass(false);
            }
            case Stage::kWatchButton:
                if (ActionWatched(kButtonWatch)) stage = Stage::kTouchButton;
                return EndPass(false);
            }
            return EndPass(false);
        },
        [&](const Pass&) { return EndPass(samplegateway::RunCue(gateway.Engine(), "speak")); },
        // Once the gateway has been heard again, or a minute after the last
        // unanswered query, a page that could not load under the silence opens.
        [&](const Pass& pass) {
            if (pass.server.IsHoldingQueries()) return EndPass(false);
            Touch(MenuEntry(pass.window, "Climate"));
            return true;
        },
        [&](const Pass& pass) {
            CZVWindow* page = pass.window.GetCurrentPage();
            return EndPass(page && !dynamic_cast<CHomePage*>(page));
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 400000, steps));
    ASSERT_FALSE(stalls.empty());
    for (const Stall& stall : stalls) {
        EXPECT_LE(stall.ms, LongestWait(stall.page) + kSlack) << stall.page << " / " << stall.action;
    }
}

}  // namespace
