#pragma once
// Pages under test on the tablet's main window: the window (on a screen of the test's size), and
// the pages a test opens on it (or on a page of its own) kept there until the test closes them
// or ends. Closing a page takes it off its parent and deletes it; whatever is still open closes,
// latest first, before the window goes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/wake.h"
#include "support/shell_fixture.h"
#include "vistrel/shell/messageloop.h"

namespace vistreltest {

class PageTest : public ShellTest {
protected:
    PageTest() = default;
    // The main window on a `width` x `height` screen in place of the 320 x 240 one.
    PageTest(int width, int height) { ReplaceWithLargerWindow(width, height); }
    ~PageTest() override { CloseAll(); }

    // Puts the page, made on its parent, among the parent's children, not yet shown (its test
    // shows it, or lets its first tick load it); it stays until closed.
    template <class Page>
    Page* Place(Page* page) {
        page->GetParent()->AddChild(page);
        m_open.push_back(page);
        return page;
    }
    // Places the page and shows it.
    template <class Page>
    Page* Keep(Page* page, bool force = false) {
        Place(page)->Show(true, force);
        return page;
    }
    // Takes the page off its parent and deletes it now; a null page or one closed already is left.
    void Drop(CZVWindow* page) {
        if (std::erase(m_open, page) == 0) return;
        page->GetParent()->RemoveChild(page);
        delete page;
    }
    // Closes every page still open, latest first: a fixture that takes the window down itself
    // calls it first.
    void CloseAll() {
        while (!m_open.empty()) Drop(m_open.back());
    }

    // One pass of the main loop with no window event: a new action starts (a question the gateway
    // left unanswered holds no later one of the pass), what the gateway sent is handled, the idle
    // step runs (the timers that are due tick) and what the pass drew is presented.
    void RunLoopPass() {
        server.StartAction();
        while (server.PollAll() == CZVServer::kPollWork) {
        }
        window->OnIdle(false);
        window->PaintAndPresent();
    }
    // Lets ms pass on the virtual clock as the main loop lets it pass with nothing arriving: each
    // rest lasts until the earliest wake the passes before asked for (a timer's next tick, an
    // animation's next step), at most testsupport::kQuietStep, and a pass follows it; the last
    // one when the whole time has passed.
    void RunFor(uint32_t ms) {
        for (uint32_t left = ms; left > 0;) {
            const uint32_t rest = std::clamp(platform::TakeWakeDelay(testsupport::kQuietStep), 1u, left);
            clock.Advance(rest);
            left -= rest;
            RunLoopPass();
        }
    }

private:
    std::vector<CZVWindow*> m_open;
};

}  // namespace vistreltest
