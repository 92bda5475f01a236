// The whole tablet against the sample installation: Pool & Spa, then its
// History tab, shows the sample's history, and a zoom into the window
// already loaded asks the gateway for nothing more.
#include <gtest/gtest.h>

#include <vector>

#include "support/golden.h"
#include "support/timeview_peer.h"
#include "support/zoombar_peer.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolhistory.h"
#include "vistrel/home/pool/poolhistorypage_peer.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/timeline/zoombar.h"

namespace {

using testsupport::Frame;

class PoolHistoryRun : public pooltest::PoolPageRun {
protected:
    PoolHistoryRun() {
        // The sample gateway's clock, so that the tablet's and the gateway's agree.
        SetClockToTheGateways();
    }
};

TEST_F(PoolHistoryRun, TheHistoryTabShowsTheSampleHistory) {
    testsupport::Image565 shown;
    size_t askedBeforeZoom = 0;
    const auto history = [](const Pass& pass) {
        return PoolPage(pass) ? dynamic_cast<CPoolHistoryPage*>(CPoolControlPageTestPeer::TabWindow(*PoolPage(pass)))
                              : nullptr;
    };
    std::vector<Step> steps = {
        OpenPoolTab("History", [](CPoolControlPage* page) { return page->GetModel()->IsReady(); }),
        [&](const Pass& pass) {
            if (!history(pass) || CTimeViewTestPeer::IsLoading(*history(pass)) ||
                CPoolHistoryPageTestPeer::History(*history(pass)).series[0].empty())
                return false;
            // The picture once the tab's flash has faded.
            clock.Advance(1000);
            shown = Picture(pass);
            askedBeforeZoom = RequestsOf(ZVM_POOL_GETHISTORYQ);
            return true;
        },
        On("the history tab", history,
           [&](const Pass&, CPoolHistoryPage& page) {
               Touch(static_cast<CZVButton*>(CZoomBarTestPeer::ZoomInButton(*page.GetZoomBar())));
               return true;
           }),
    };
    // Twenty-one passes go by after the zoom, time for any request it would send.
    steps.insert(steps.end(), 21, [](const Pass&) { return true; });
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_EQ(RequestsOf(ZVM_POOL_GETHISTORYQ), askedBeforeZoom);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_pool_history"));
}

}  // namespace
