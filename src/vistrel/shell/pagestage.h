#pragma once
// The page shown right of the main menu and the built pages kept behind it.
//
// A page has one owner at a time: its slot in the page cache while it is kept
// and hidden, the root window's children while it is shown. The stage keeps
// a borrowed pointer to the shown page and the cached command it was lent
// for; when the page is left it takes the page off the children and returns
// it to that slot, or hands it to the root's deferred deletion when no slot
// takes it back (its own button's handler may still be running).
#include <functional>
#include <memory>

#include "vistrel/shell/pagecache.h"

class CMainWndBase;
class CZVWindow;

class CPageStage {
public:
    using Maker = std::function<std::unique_ptr<CZVWindow>()>;

    explicit CPageStage(CMainWndBase& root) : m_root(root) {}
    CPageStage(const CPageStage&) = delete;
    CPageStage& operator=(const CPageStage&) = delete;

    // The shown page, or null.
    CZVWindow* GetShown() const { return m_shown; }
    // The kept page of the cached command, lent out of its slot (made by make when the slot is
    // empty), hidden; a shown page of the same command goes back to its slot first. Null when
    // the command has no slot or make gives no page.
    std::unique_ptr<CZVWindow> Lend(int id, const Maker& make);
    // Makes the page the shown one among the root's children, after them or, with first, before
    // them; lentFor is the cached command it was lent for, 0 for none. The page shown before is
    // released already.
    CZVWindow& Show(std::unique_ptr<CZVWindow> page, int lentFor, bool first = false);
    // Takes the shown page off the children, its overlay closed: hidden back to its slot while it
    // is kept, else to the deferred deletion.
    void Release();
    // Destroys the hidden kept pages; the shown one stays, no longer kept, and goes when left.
    void FreeKept();
    // The shown page is no longer kept: when left it is deleted, and its command built anew.
    void StopKeepingShown() { m_lentFor = 0; }

private:
    CMainWndBase& m_root;
    CPageCache m_cache;
    CZVWindow* m_shown = nullptr;
    int m_lentFor = 0;
};
