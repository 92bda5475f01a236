// The whole tablet in the look with drop-down tab rows, on the Pool & Spa page: the row's drop-down
// slides the screen up with a panel of every tab below it. While it is open the gateway's status
// comes in and the page takes it, a repaint shows it all as it stands, a tab is picked, a touch
// beside the panel and the drop-down button each close it. The frame presented after every step is
// what a full repaint draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/coremessages.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/rregionradio_peer.h"
#include "support/sample_installation.h"
#include "support/window_search.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool_fixture.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/tabs/poptabrow.h"

namespace {

class PoolDropDownRun : public pooltest::PoolPageRun {
protected:
    PoolDropDownRun() : PoolPageRun(testsupport::InStyle(samplegateway::Style::kDropDowns)) {}

    // The drop-down tab row of the page in front, or null.
    static CPopTabRow* Row(const Pass& pass) {
        CPoolControlPage* page = PoolPage(pass);
        auto* row = page ? dynamic_cast<CPopTabRow*>(page->GetTabControl()) : nullptr;
        return row && !ButtonWithId(row, CPopTabRow::kPageLeft) ? row : nullptr;
    }
    // The panel of tabs the row shows while it is open, or null.
    static CRRegionRadio* Panel(const Pass& pass) { return testsupport::ChildOf<CRRegionRadio>(Row(pass)); }
    // The row's panel open over the page and every answer in.
    bool Open(const Pass& pass) {
        CRRegionRadio* panel = Panel(pass);
        return panel && pass.window.GetOverlayWindow() == panel && Quiet(pass);
    }
    // The row without its panel and every answer in.
    bool Closed(const Pass& pass) {
        return Row(pass) && !Panel(pass) && !pass.window.GetOverlayWindow() && Quiet(pass);
    }
    // A touch through the window on the row's drop-down button.
    void TouchDropDown(const Pass& pass) {
        testsupport::QueueTouch(clock, *pass.host.native, *ButtonWithId(Row(pass), CPopTabRow::kDropDown));
    }
    // A touch through the window on the open panel's option `index`.
    void TouchOption(const Pass& pass, int index) {
        CRRegionRadio* panel = Panel(pass);
        const CZVRect cell = CRRegionRadioTestPeer::CellOf(*panel, index);
        testsupport::QueueTouchAt(clock, *pass.host.native, panel->ToRootX(cell.x + cell.w / 2),
                                  panel->ToRootY(cell.y + cell.h / 2));
    }
};

TEST_F(PoolDropDownRun, ThePanelOfTabsSlidesInAndOutWhileThePageGoesOn) {
    constexpr int kNewPoolTemperature = 84;
    testsupport::Image565 open;
    int picked = -1;
    std::vector<Step> steps = OpenPoolPage();
    const std::vector<Step> more = {
        [&](const Pass& pass) {
            if (!Closed(pass)) return false;
            TouchDropDown(pass);
            return true;
        },
        [&](const Pass& pass) {
            if (!Open(pass)) return false;
            open = Picture(pass);
            gateway.Push(ZVM_POOL_STATUSCHANGED, testsupport::SampleStatus(1, 78, kNewPoolTemperature));
            return true;
        },
        [&](const Pass& pass) {
            // The page took the status beneath the open panel.
            CPoolControlPage* page = PoolPage(pass);
            if (!page || page->GetModel()->GetBody(0)->temperature != kNewPoolTemperature || !Open(pass)) return false;
            pass.window.PaintAll();
            return true;
        },
        [&](const Pass& pass) {
            if (!Open(pass)) return false;
            CPopTabRow* row = Row(pass);
            picked = (row->GetSelectedIndex() + 1) % row->GetTabCount();
            TouchOption(pass, picked);
            return true;
        },
        [&](const Pass& pass) {
            if (!Closed(pass) || Row(pass)->GetSelectedIndex() != picked) return false;
            TouchDropDown(pass);
            return true;
        },
        [&](const Pass& pass) {
            if (!Open(pass)) return false;
            // Beside the panel, on the page above it: the touch only closes the panel.
            testsupport::QueueTouchAt(clock, *pass.host.native, pass.window.GetWidth() / 2, 10);
            return true;
        },
        [&](const Pass& pass) {
            if (!Closed(pass)) return false;
            TouchDropDown(pass);
            return true;
        },
        [&](const Pass& pass) {
            if (!Open(pass)) return false;
            TouchDropDown(pass);
            return true;
        },
        [&](const Pass& pass) { return Closed(pass) && Row(pass)->GetSelectedIndex() == picked; },
    };
    steps.insert(steps.end(), more.begin(), more.end());
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(open, "vistrel_pool_dropdown_open"));
}

}  // namespace
