// The pages the main window keeps while they are hidden and the ones it lets go: the pages count
// themselves as they are built and destroyed, so that what each command shows is told by the
// pages, never by where they lie in memory.
#include "vistrel/shell/pagecache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "support/shell_fixture.h"
#include "vistrel/shell/pagebase_peer.h"
#include "vistrel/shell/pbase.h"

namespace {

// A page command no cache slot keeps, as the pool's: it needs no menu entry.
constexpr int kUnkept = kCommandHome + 11;

// The pages built of each command, and how many of them are alive.
struct PageLedger {
    std::map<int, int> built;
    int alive = 0;
};

class CountedPage : public CPageBase {
public:
    CountedPage(CZVWindow* parent, CZVRect rect, int command, PageLedger& ledger)
        : CPageBase(parent, rect), m_ledger(ledger) {
        SetPageId(command);
        ++ledger.built[command];
        ++ledger.alive;
    }
    ~CountedPage() override { --m_ledger.alive; }

private:
    PageLedger& m_ledger;
};

// The main window with a counted page for every command.
class CountingMainWnd : public CMainWnd {
public:
    CountingMainWnd(CZVServer& server, platform::TabletWindow* native, PageLedger& ledger)
        : CMainWnd(server, CZVRect(0, 0, 320, 240), 0, native), m_ledger(ledger) {}

protected:
    std::unique_ptr<CZVWindow> MakePage(int id, CZVRect rect) override {
        return std::make_unique<CountedPage>(this, rect, id, m_ledger);
    }

private:
    PageLedger& m_ledger;
};

class PageCacheTest : public vistreltest::ShellTest {
protected:
    PageCacheTest() {
        window.reset();  // one main window at a time
        window = std::make_unique<CountingMainWnd>(server, &native, ledger);
    }
    // The pages write to the ledger as they go.
    ~PageCacheTest() override { window.reset(); }

    // The commands of the pages among the main window's children.
    std::vector<int> PagesAmongChildren() const {
        std::vector<int> commands;
        ForEachChild(window->GetChildren(), [&](CZVWindow* child) {
            if (auto* page = dynamic_cast<CPageBase*>(child)) commands.push_back(CPageBaseTestPeer::PageId(*page));
        });
        return commands;
    }
    CPageBase& CurrentPage() const { return dynamic_cast<CPageBase&>(*window->GetCurrentPage()); }

    PageLedger ledger;
};

TEST_F(PageCacheTest, KeptPagesComeBackAndOthersGoOnceLeft) {
    window->DoCommand(kCommandHome, true);
    window->DoCommand(kCommandDvr, true);
    EXPECT_EQ(PagesAmongChildren(), std::vector<int>{kCommandDvr});
    window->DoCommand(kUnkept, true);
    window->DoCommand(kCommandHome, true);
    window->DoCommand(kCommandHome, true);  // the shown page chosen again
    EXPECT_EQ(PagesAmongChildren(), std::vector<int>{kCommandHome});
    EXPECT_TRUE(CurrentPage().IsShown());
    EXPECT_EQ(ledger.built, (std::map<int, int>{{kCommandHome, 1}, {kUnkept, 1}, {kCommandDvr, 1}}));
    // The page left waits for the next idle pass: its own button's handler may still be running.
    EXPECT_EQ(ledger.alive, 3);
    window->DeleteDyingWindows();
    EXPECT_EQ(ledger.alive, 2);

    window->DoCommand(kUnkept, true);
    window->DoCommand(kCommandDvr, true);
    window->DeleteDyingWindows();
    EXPECT_EQ(ledger.built, (std::map<int, int>{{kCommandHome, 1}, {kUnkept, 2}, {kCommandDvr, 1}}));
    EXPECT_EQ(ledger.alive, 2);
    window.reset();
    EXPECT_EQ(ledger.alive, 0);
}

TEST_F(PageCacheTest, FreeingTheCacheLeavesTheShownPageUntilItIsLeft) {
    window->DoCommand(kCommandHome, true);
    window->DoCommand(kCommandDvr, true);
    window->FreePageCache();
    EXPECT_EQ(ledger.alive, 1);  // the hidden home page at once
    EXPECT_EQ(PagesAmongChildren(), std::vector<int>{kCommandDvr});
    EXPECT_TRUE(CurrentPage().IsShown());

    // No slot takes the shown page back: chosen again, it gives way to one built anew.
    window->DoCommand(kCommandDvr, true);
    window->DoCommand(kCommandHome, true);
    window->DeleteDyingWindows();
    EXPECT_EQ(ledger.built, (std::map<int, int>{{kCommandHome, 2}, {kCommandDvr, 2}}));
    EXPECT_EQ(ledger.alive, 2);
    EXPECT_EQ(PagesAmongChildren(), std::vector<int>{kCommandHome});
}

TEST_F(PageCacheTest, APageThatAsksToBeRebuiltIsBuiltAnewAndTheNewOneKept) {
    window->DoCommand(kCommandDvr, true);
    CurrentPage().RequestRebuild(1);
    clock.Advance(CMainWnd::kRebuildCheckInterval + 1);
    window->OnIdle(false);
    EXPECT_EQ(ledger.built[kCommandDvr], 2);
    EXPECT_FALSE(CPageBaseTestPeer::IsRebuildRequested(CurrentPage()));
    window->OnIdle(false);
    EXPECT_EQ(ledger.alive, 1);

    window->DoCommand(kCommandHome, true);
    window->DoCommand(kCommandDvr, true);
    EXPECT_EQ(ledger.built[kCommandDvr], 2);
    EXPECT_EQ(PagesAmongChildren(), std::vector<int>{kCommandDvr});
}

}  // namespace
