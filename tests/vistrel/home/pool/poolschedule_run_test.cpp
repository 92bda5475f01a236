// The whole tablet against the sample installation: Pool & Spa, then its
// Schedule tab shows the house's programs, and "Add Program" adds one that
// the list shows at once; a program touched opens its editor, whole on both
// screens, and leaving it open for another tab through the tab row's arrow leaves nothing of it on
// the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/schedulemessages.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/screen_area.h"
#include "support/window_search.h"
#include "vistrel/home/pool/pooladvschedwnd.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolschedcircuitwnd.h"
#include "vistrel/home/pool/scheduletypepage.h"
#include "vistrel/home/pool/scheduletypepage_peer.h"
#include "vistrel/home/pool/systemstatuspage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

class PoolScheduleRun : public pooltest::PoolPageRun {
protected:
    // The program list of the page's Schedule tab, or null.
    static CPoolAdvSchedWnd* Programs(const Pass& pass) {
        CPoolControlPage* page = PoolPage(pass);
        auto* tab = page ? dynamic_cast<CScheduleTypePage*>(CPoolControlPageTestPeer::TabWindow(*page)) : nullptr;
        return tab ? dynamic_cast<CPoolAdvSchedWnd*>(CScheduleTypePageTestPeer::Inner(*tab)) : nullptr;
    }
    static bool ShowsTheSampleStatus(CPoolControlPage* page) { return page->GetModel()->GetBody(0)->temperature == 81; }
};

TEST_F(PoolScheduleRun, TheScheduleTabShowsTheProgramsAndAddsOne) {
    testsupport::Image565 shown;
    CPoolAdvSchedWnd* list = nullptr;
    const std::vector<Step> steps = {
        // The page's tabs once the status is in.
        OpenPoolTab("Schedule", ShowsTheSampleStatus),
        [&](const Pass& pass) {
            CPoolControlPage* page = PoolPage(pass);
            auto* tab = dynamic_cast<CScheduleTypePage*>(CPoolControlPageTestPeer::TabWindow(*page));
            list = tab ? dynamic_cast<CPoolAdvSchedWnd*>(CScheduleTypePageTestPeer::Inner(*tab)) : nullptr;
            // The picture once the tab's flash has faded.
            if (!list || TabNamed(static_cast<CTabContainer*>(page->GetTabControl()), "Schedule")->IsHighlightRunning())
                return false;
            shown = Picture(pass);
            Touch(testsupport::WindowCaptioned<CZV3DButton>(list, "Add Program"));
            return true;
        },
        [&](const Pass&) { return list->GetList()->GetCount() == 4; },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 400, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_POOL_ADDPROGRAMQ));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_pool_schedule"));
}

// The editor of the pool's program, on both screens the tablet is made for: its captions, values
// and arrows show whole (the run fails on a text drawn cut).
TEST_F(PoolScheduleRun, TheEditorOfATouchedProgramShowsWholeOnBothScreens) {
    struct Screen {
        int height;
        const char* golden;
    };
    for (const Screen& screen :
         {Screen{600, "vistrel_pool_schedule_editor"}, Screen{480, "vistrel_pool_schedule_editor_480"}}) {
        SCOPED_TRACE(screen.height);
        testsupport::Image565 shown;
        CPoolAdvSchedWnd* list = nullptr;
        const std::vector<Step> steps = {
            OpenPoolTab("Schedule", ShowsTheSampleStatus),
            [&](const Pass& pass) {
                list = Programs(pass);
                if (!list || list->GetList()->GetCount() != 3 || !Quiet(pass)) return false;
                TouchItem(list->GetList(), 2);  // the pool's program
                return true;
            },
            [&](const Pass& pass) {
                if (!testsupport::ChildOf<CPoolSchedCircuitWnd>(list) || !Quiet(pass)) return false;
                shown = Picture(pass);
                return true;
            },
        };
        ASSERT_TRUE(RunSteps(800, screen.height, 400, steps));
        EXPECT_TRUE(testsupport::MatchesGolden(shown, screen.golden));
    }
}

// The editor left open for the Equipment tab, reached through the tab row's right arrow, as the
// user touches them on the screen: nothing of the editor is left over the main menu.
TEST_F(PoolScheduleRun, AnOpenEditorLeftForAnotherTabLeavesNothingBehind) {
    for (const int height : {600, 480}) {
        SCOPED_TRACE(height);
        CPoolAdvSchedWnd* list = nullptr;
        CPopTabRow* row = nullptr;
        const std::vector<Step> steps = {
            OpenPoolTab("Schedule", ShowsTheSampleStatus),
            [&](const Pass& pass) {
                list = Programs(pass);
                if (!list || list->GetList()->GetCount() != 3 || !Quiet(pass)) return false;
                CZVRect cell;
                list->GetList()->GetItemRectAt(&cell, 2);  // the pool's program
                testsupport::QueueTouchAt(clock, *pass.host.native, list->GetList()->ToRootX(cell.x + cell.w / 2),
                                          list->GetList()->ToRootY(cell.y + cell.h / 2));
                return true;
            },
            [&](const Pass& pass) {
                if (!testsupport::ChildOf<CPoolSchedCircuitWnd>(list) || !Quiet(pass)) return false;
                row = dynamic_cast<CPopTabRow*>(PoolPage(pass)->GetTabControl());
                if (!row) return Missing(pass, "the pool page's paged tab row");
                testsupport::QueueTouch(clock, *pass.host.native, *ButtonWithId(row, CPopTabRow::kPageRight));
                return true;
            },
            [&](const Pass& pass) {
                CZVButton* equipment = TabNamed(row, "Equipment");
                if (ButtonWithId(row, CPopTabRow::kPageRight)->IsEnabled() || !equipment) return false;
                testsupport::QueueTouch(clock, *pass.host.native, *equipment);
                return true;
            },
            [&](const Pass& pass) {
                if (!dynamic_cast<CSystemStatusPage*>(CPoolControlPageTestPeer::TabWindow(*PoolPage(pass))) ||
                    !Quiet(pass))
                    return false;
                pass.window.PaintAndPresent();
                CMainMenu& menu = *pass.window.GetMenu();
                EXPECT_TRUE(testsupport::PresentedIsRepaint(
                    testsupport::AreaOf(vistreltest::PresentedFrame(pass.host), menu),
                    testsupport::AreaOf(vistreltest::RepaintedOffScreen(pass.window), menu),
                    "PoolScheduleRun-menu-" + std::to_string(height)));
                return true;
            },
        };
        ASSERT_TRUE(RunSteps(800, height, 400, steps));
    }
}

}  // namespace
