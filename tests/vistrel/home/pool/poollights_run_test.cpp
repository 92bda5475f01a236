// The whole tablet against the sample installation with its pool lights:
// Pool & Spa, then Lights, shows the lights with their levels, and a level
// pressed there goes to the gateway, whose pushed status marks it; a colour
// command pressed there runs, shown by the gateway's progress, and ends.
#include <gtest/gtest.h>

#include <vector>

#include "support/golden.h"
#include "support/window_search.h"
#include "support/zvchkbutton_peer.h"
#include "vistrel/home/pool/colorlightspage.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/pooldimmerpopup.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/rows/advlbitem.h"
#include "vistrel/rows/advlbitem_peer.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/lists/textlist.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

constexpr int kPoolDimmer = 511;
constexpr int kThirtyPercent = 7;  // the dimmer row's "30%"
constexpr int kSixtyPercent = 4;
constexpr int32_t kHeatPumpAndColourLights = 0x0A;
constexpr int kColorSync = 3;
constexpr int kSyncingLevel = 25;  // the gateway's first step of four
constexpr uint32_t kPaceMs = 250;

class PoolLightsRun : public pooltest::PoolPageRun {
protected:
    PoolLightsRun() : PoolPageRun(Lights()) {}
    // The house's whole pool lights, with its own equipment: the heat pump and the colour lights.
    static testsupport::SampleInstallation Lights() {
        testsupport::SampleInstallation sample;
        sample.poolLights = true;
        sample.equipment = kHeatPumpAndColourLights;
        return sample;
    }
    // The row of the light, or null.
    static CAdvLBItem* RowOf(CPoolDimmerPopup* popup, int circuitId, int* index) {
        for (int i = 0; popup && i < popup->GetList()->GetCount(); ++i) {
            CAdvLBItem* row = popup->GetRow(i);
            if (static_cast<CPoolCircuit*>(row->m_data)->GetCircuitId() == circuitId) {
                *index = i;
                return row;
            }
        }
        return nullptr;
    }
    static int Marked(const CAdvLBItem& row) {
        for (int i = 0; i < row.GetSubItemCount(); ++i)
            if (CAdvLBItemTestPeer::SubItem(row, i).chosen) return i;
        return -1;
    }
    // A touch on the sub-item of the row, through the list.
    void TouchSubItem(CTextList* list, CAdvLBItem* row, int index, int subItem) {
        CZVRect r;
        list->GetItemRectAt(&r, index);
        int left = 0, right = 0;
        row->GetSubItemSpan(r, subItem, &left, &right);
        TouchAt(list, list->ToRootX((left + right) / 2), list->ToRootY(r.y + r.h / 2));
    }
    static CColorLightsPage* LightsPage(const Pass& pass) {
        return PoolPage(pass) ? dynamic_cast<CColorLightsPage*>(CPoolControlPageTestPeer::TabWindow(*PoolPage(pass)))
                              : nullptr;
    }
    static CZVCheckButton* CommandButton(const Pass& pass, int command) {
        return testsupport::FindWindow<CZVCheckButton>(LightsPage(pass), [command](CZVCheckButton* button) {
            return button->GetCommandId() == CColorLightsPage::kFirstCommandId + command;
        });
    }
    // The level the page's bar shows, -1 without one.
    static int BarLevel(const Pass& pass) {
        CZVLevelBar* bar = testsupport::FindWindow<CZVLevelBar>(LightsPage(pass));
        return bar ? bar->GetLevel() : -1;
    }
};

TEST_F(PoolLightsRun, TheLightsTabShowsTheLevelsSetsADimmerAndRunsAColourCommand) {
    testsupport::Image565 shown;
    CPoolCircuit* dimmer = nullptr;
    const auto lightsTab = [](CPoolControlPage* page) {
        return page ? static_cast<CTabButton*>(TabNamed(static_cast<CTabContainer*>(page->GetTabControl()), "Lights"))
                    : nullptr;
    };
    const auto popup = [](const Pass& pass) { return testsupport::FindWindow<CPoolDimmerPopup>(LightsPage(pass)); };
    int index = -1;
    const auto dimmerRow = [&](const Pass& pass) { return RowOf(popup(pass), kPoolDimmer, &index); };
    const std::vector<Step> setDimmer = {
        [&](const Pass& pass) {
            CTabButton* tab = lightsTab(PoolPage(pass));
            if (!tab) return false;
            Touch(tab);
            return true;
        },
        [&](const Pass& pass) {
            // The status marks the dimmer's 60% once it is in, and the tab's flash has faded.
            CAdvLBItem* row = dimmerRow(pass);
            if (!row || Marked(*row) != kSixtyPercent || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            if (CTabButton* tab = lightsTab(PoolPage(pass)); tab && tab->IsHighlightRunning()) return false;
            shown = Picture(pass);
            return true;
        },
        On("the dimmer's row", dimmerRow,
           [&](const Pass& pass, CAdvLBItem& row) {
               TouchSubItem(popup(pass)->GetList(), &row, index, kThirtyPercent);
               // Only the gateway's status can mark it again.
               dimmer = static_cast<CPoolCircuit*>(row.m_data);
               dimmer->SetState(0);
               row.SelectSubItem(-1);
               return true;
           }),
        [&](const Pass& pass) {
            CAdvLBItem* row = dimmerRow(pass);
            return dimmer->GetState() == 30 && row && Marked(*row) == kThirtyPercent;
        },
    };
    // Color Sync runs: it blinks and the bar fills as the gateway reports, until the gateway
    // reports it done as the clock moves on; the page then looks as before it ran.
    testsupport::Image565 idle, running, finished;
    const auto syncButton = [](const Pass& pass) { return CommandButton(pass, kColorSync); };
    const std::vector<Step> runSync = {
        On("Color Sync", syncButton,
           [&](const Pass& pass, CZVCheckButton& button) {
               if (!Quiet(pass)) return false;
               idle = Picture(pass);
               Touch(&button);
               return true;
           }),
        [&](const Pass& pass) {
            CZVCheckButton* button = syncButton(pass);
            if (!button || !CZVCheckButtonTestPeer::IsBlinking(*button) || BarLevel(pass) != kSyncingLevel ||
                !Quiet(pass))
                return false;
            running = Picture(pass);
            return true;
        },
        [&](const Pass& pass) {
            CZVCheckButton* button = syncButton(pass);
            if (!button || CZVCheckButtonTestPeer::IsBlinking(*button) || BarLevel(pass) != 0 || !Quiet(pass)) {
                clock.Advance(kPaceMs);
                RunPacer();
                return false;
            }
            finished = Picture(pass);
            return true;
        },
    };
    std::vector<Step> steps = OpenPoolPage();
    steps.insert(steps.end(), setDimmer.begin(), setDimmer.end());
    steps.insert(steps.end(), runSync.begin(), runSync.end());
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_POOL_SETCIRCUIT));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_pool_lights"));
    EXPECT_TRUE(GatewaySaw(ZVM_POOL_LIGHTCOMMAND));
    EXPECT_FALSE(running == idle);
    EXPECT_TRUE(finished == idle);
}

}  // namespace
