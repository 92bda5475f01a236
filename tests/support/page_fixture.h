#pragma once
// Pages under test on the tablet's main window: the window (on a screen of the test's size), and
// the pages a test opens on it (or on a page of its own) kept there until the test closes them
// or ends. Closing a page takes it off its parent and deletes it; whatever is still open closes,
// latest first, before the window goes.
#include <algorithm>
#include <vector>

#include "support/shell_fixture.h"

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
    Page* Keep(Page* page, int force = 0) {
        Place(page)->Show(1, force);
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

private:
    std::vector<CZVWindow*> m_open;
};

}  // namespace vistreltest
