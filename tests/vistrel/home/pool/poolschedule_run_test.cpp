// The whole tablet against the sample installation: Pool & Spa, then its
// Schedule tab shows the house's programs, and "Add Program" adds one that
// the list shows at once.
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

}  // namespace
