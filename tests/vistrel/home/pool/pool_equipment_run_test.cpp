// The whole tablet against the sample installation with its pool equipment:
// Pool & Spa, then Equipment, shows the system status; each equipment tab
// opens, and the chlorinator's "Start" after choosing 24 hours reaches the
// gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samplegateway/common/wire.h"
#include "samplegateway/cues.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/tabstrip_peer.h"
#include "support/window_search.h"
#include "vistrel/home/pool/chlorinatorpage_peer.h"
#include "vistrel/home/pool/poolchlorinator.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolpump.h"
#include "vistrel/home/pool/pumppage_peer.h"
#include "vistrel/home/pool/systemdelayspage.h"
#include "vistrel/home/pool/systemdelayspage_peer.h"
#include "vistrel/home/pool/systemstatuspage.h"
#include "vistrel/home/pool/systemstatuspage_peer.h"
#include "vistrel/home/pool_fixture.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/tabstrip.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"

namespace {

class PoolEquipmentRun : public pooltest::PoolPageRun {
protected:
    static CSystemStatusPage* Equipment(const Pass& pass) {
        CPoolControlPage* page = PoolPage(pass);
        return page ? dynamic_cast<CSystemStatusPage*>(CPoolControlPageTestPeer::TabWindow(*page)) : nullptr;
    }
    // The equipment tab's page shown, as the class, or null.
    template <class Page>
    static Page* Shown(const Pass& pass) {
        CSystemStatusPage* equipment = Equipment(pass);
        return testsupport::FindWindow<Page>(equipment);
    }
    // One step towards a touch of the tab `caption` of the row through the window's input: while
    // the row shows it paged out, its arrow towards the tab is touched. True once the tab was.
    bool QueueTabTouch(const Pass& pass, CTabContainer* tabs, const std::string& caption) {
        CZVButton* tab = TabNamed(tabs, caption);
        if (!tab) return Missing(pass, "the tab " + caption);
        if (pass.host.native->PendingEvents() > 0) return false;
        auto* row = dynamic_cast<CPopTabRow*>(tabs);
        if (CTabStrip* strip = row ? testsupport::ChildOf<CTabStrip>(row) : nullptr) {
            if (CTabStripTestPeer::IsSliding(*strip)) return false;
            int index = 0;
            while (index < strip->GetTabCount() && strip->GetTab(index) != tab) ++index;
            const int first = strip->GetFirstVisible();
            if (index < first || index >= first + strip->GetVisibleCount()) {
                CZVButton* arrow = ButtonWithId(row, index < first ? CPopTabRow::kPageLeft : CPopTabRow::kPageRight);
                if (!arrow) return Missing(pass, "the arrow towards the tab " + caption);
                testsupport::QueueTouch(clock, *pass.host.native, *arrow);
                return false;
            }
        }
        testsupport::QueueTouch(clock, *pass.host.native, *tab);
        return true;
    }
    // The ints of every request of that id the gateway received.
    std::vector<std::vector<int32_t>> RequestInts(uint16_t id) const {
        std::vector<std::vector<int32_t>> found;
        for (const testsupport::Frame& frame : gateway.RequestsOf(id)) found.push_back(testsupport::IntsOf(frame));
        return found;
    }
};

TEST_F(PoolEquipmentRun, EveryEquipmentTabOpensAndTheChlorinatorStarts) {
    testsupport::Image565 status, chlorinator;
    const auto touchTab = [&](const Pass& pass, const char* caption) {
        CSystemStatusPage* equipment = Equipment(pass);
        CZVButton* tab =
            equipment ? TabNamed(CSystemStatusPageTestPeer::TabColumn(*equipment)->GetTabs(), caption) : nullptr;
        if (tab) Touch(tab);
        return tab != nullptr;
    };
    const auto answered = [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); };
    const std::vector<Step> steps = {
        OpenPoolTab("Equipment", [](CPoolControlPage* page) { return page->GetModel()->IsReady(); }),
        [&](const Pass& pass) {
            auto* delays = Shown<CSystemDelaysPage>(pass);
            if (!delays || CSystemDelaysPageTestPeer::ErrorCount(*delays) != 2 || !answered(pass)) return false;
            clock.Advance(1000);  // the tab's flash fades
            status = Picture(pass);
            return touchTab(pass, "Chlorinator");
        },
        [&](const Pass& pass) {
            auto* shown = Shown<CChlorinatorPage>(pass);
            if (!shown || !testsupport::WindowCaptioned<CZVLabel>(shown, "Communications OK") || !answered(pass))
                return false;
            clock.Advance(1000);
            chlorinator = Picture(pass);
            shown->OnChildCommand(CChlorinatorPage::kHoursUpId, 24);  // a held arrow's repeats
            Touch(CChlorinatorPageTestPeer::StartButton(*shown));
            return true;
        },
        [&](const Pass& pass) {
            return GatewaySaw(ZVM_POOL_SETCHLORINATOR) && answered(pass) && touchTab(pass, "Vortana #1\nPool");
        },
        [&](const Pass& pass) {
            auto* pump = Shown<CPumpPage>(pass);
            if (!pump || pump->GetRowCount() == 0) return false;
            // The flow pump's presets are in percent.
            EXPECT_FALSE(CPumpPageTestPeer::IsRpmMode(*pump));
            EXPECT_EQ(CPumpPageTestPeer::PresetValue(*pump, 1), 55);
            return touchTab(pass, "Vortana #2\nSpa");
        },
        [&](const Pass& pass) {
            auto* pump = Shown<CPumpPage>(pass);
            if (!pump || CPumpPageTestPeer::Pump(*pump) != 1 || pump->GetRowCount() == 0) return false;
            EXPECT_TRUE(CPumpPageTestPeer::IsRpmMode(*pump));
            EXPECT_EQ(CPumpPageTestPeer::PresetValue(*pump, 0), 2000);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 800, steps));
    const auto starts = RequestInts(ZVM_POOL_SETCHLORINATOR);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (std::vector<int32_t>{0, 50, 20, 1, 24}));
    EXPECT_TRUE(GatewaySaw(ZVM_POOL_GETERRORSQ));
    EXPECT_TRUE(testsupport::MatchesGolden(status, "vistrel_pool_equipment"));
    EXPECT_TRUE(testsupport::MatchesGolden(chlorinator, "vistrel_pool_chlorinator"));
}

// The Equipment tab touched while the gateway loses its answers, before the pool's model is
// ready: once the gateway speaks and the model becomes ready, the tab shows as it does when
// touched on a ready model, the chlorinator's and each pump's tab among its own.
TEST_F(PoolEquipmentRun, EquipmentTouchedBeforeTheModelIsReadyShowsItsTabsOnceReady) {
    const auto answered = [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); };
    const auto queueTouch = [this](const Pass& pass, CZVButton* button) {
        testsupport::QueueTouch(clock, *pass.host.native, *button);
    };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVButton* entry = MenuEntry(pass.window, "Pool & Spa");
            if (!pooltest::PoolControlsShowTheSampleStatus(pass.window.GetCurrentPage()) || !answered(pass) || !entry)
                return false;
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "mute"));
            queueTouch(pass, entry);
            return true;
        },
        [&](const Pass& pass) {
            CPoolControlPage* page = PoolPage(pass);
            if (!page) return false;
            if (page->GetModel()->IsReady()) return Missing(pass, "a pool model not ready yet");
            return QueueTabTouch(pass, static_cast<CTabContainer*>(page->GetTabControl()), "Equipment");
        },
        [&](const Pass& pass) { return Equipment(pass) && samplegateway::RunCue(gateway.Engine(), "speak"); },
        [&](const Pass& pass) {
            CPoolControlPage* page = PoolPage(pass);
            auto* delays = Shown<CSystemDelaysPage>(pass);
            if (!page || !page->GetModel()->IsReady() || !delays ||
                CSystemDelaysPageTestPeer::ErrorCount(*delays) != 2 || !answered(pass) || !Quiet(pass))
                return false;
            clock.Advance(1000);  // the tab's flash fades
            EXPECT_TRUE(testsupport::MatchesGolden(Picture(pass), "vistrel_pool_equipment"));
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 2000, steps));
}

}  // namespace
