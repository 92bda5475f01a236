// The whole tablet against the sample installation: Pool & Spa, then its
// Schedule tab shows the house's programs, and "Add Program" adds one that
// the list shows at once; a program touched opens its editor, whole on both
// screens.
#include <gtest/gtest.h>

#include <vector>

#include "core/messages/schedulemessages.h"
#include "support/golden.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolschedule.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/tabs/tabbutton.h"

namespace {

using PoolScheduleRun = pooltest::PoolPageRun;

TEST_F(PoolScheduleRun, TheScheduleTabShowsTheProgramsAndAddsOne) {
    testsupport::Image565 shown;
    CPoolAdvSchedWnd* list = nullptr;
    const std::vector<Step> steps = {
        // The page's tabs once the status is in.
        OpenPoolTab("Schedule", [](CPoolControlPage* page) { return page->GetModel()->GetBody(0)->temperature == 81; }),
        [&](const Pass& pass) {
            CPoolControlPage* page = PoolPage(pass);
            auto* tab = dynamic_cast<CScheduleTypePage*>(page->GetTabWindow());
            list = tab ? dynamic_cast<CPoolAdvSchedWnd*>(tab->GetInner()) : nullptr;
            // The picture once the tab's flash has faded.
            if (!list ||
                TabNamed(static_cast<CTabContainer*>(page->GetTabControl()), "Schedule")->GetHighlightCountdown() >= 0)
                return false;
            shown = Picture(pass);
            Touch(list->GetAddButton());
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
        const auto programs = [](const Pass& pass) {
            CPoolControlPage* page = PoolPage(pass);
            auto* tab = page ? dynamic_cast<CScheduleTypePage*>(page->GetTabWindow()) : nullptr;
            return tab ? dynamic_cast<CPoolAdvSchedWnd*>(tab->GetInner()) : nullptr;
        };
        const std::vector<Step> steps = {
            OpenPoolTab("Schedule",
                        [](CPoolControlPage* page) { return page->GetModel()->GetBody(0)->temperature == 81; }),
            [&](const Pass& pass) {
                list = programs(pass);
                if (!list || list->GetList()->GetCount() != 3 || !Quiet(pass)) return false;
                TouchItem(list->GetList(), 2);  // the pool's program
                return true;
            },
            [&](const Pass& pass) {
                if (!list->GetEditor() || !Quiet(pass)) return false;
                shown = Picture(pass);
                return true;
            },
        };
        ASSERT_TRUE(RunSteps(800, screen.height, 400, steps));
        EXPECT_TRUE(testsupport::MatchesGolden(shown, screen.golden));
    }
}

}  // namespace
