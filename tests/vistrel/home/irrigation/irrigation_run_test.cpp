// The whole tablet against the sample house: "Irrigation" in the menu shows
// the Front Lawn's zones under the controller's status and its watering days,
// with nothing of the other kinds of days showing between them, and "More
// Time" on a zone reaches the gateway a second later; System, then History,
// shows the controller's modes and the zones' watering.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/messages/irrigationmessages.h"
#include "support/golden.h"
#include "support/shell_fixture.h"
#include "support/timeview_peer.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/irrigation/irgroupwnd.h"
#include "vistrel/home/irrigation/irgroupwnd_peer.h"
#include "vistrel/home/irrigation/irrigationhistory.h"
#include "vistrel/home/irrigation/irrigationsummary.h"
#include "vistrel/home/irrigation/irrigationsummarypage_peer.h"
#include "vistrel/home/irrigation/irrigationsystem.h"
#include "vistrel/home/irrigation/wateringdays.h"
#include "vistrel/home/irrigation/zoneruntimespage.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"

namespace {

// Whether the screen between the watering days' buttons, over their height, shows one colour:
// the page's ground, with no button of another kind of days painted beneath showing through.
bool GapsBetweenDaysAreBare(const testsupport::Image565& screen, CWateringDaysPage* page) {
    static constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (size_t i = 0; i + 1 < kDays.size(); ++i) {
        auto* left = testsupport::WindowCaptioned<CZVCheckButton>(page, kDays[i]);
        auto* right = testsupport::WindowCaptioned<CZVCheckButton>(page, kDays[i + 1]);
        if (!left || !right) return false;
        const CZVRect a = left->GetRootArea(), b = right->GetRootArea();
        const uint16_t ground = screen.At(a.x + a.w, a.y);
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x + a.w; x < b.x; ++x)
                if (screen.At(x, y) != ground) return false;
    }
    return true;
}

class IrrigationRun : public vistreltest::SampleHouseRun {
protected:
    IrrigationRun() {
        RegisterHomePages();
        SetPageVariable(kIrrigationTabVariable, 0);
        SetLastIrrigationProgram(0);
        // The sample gateway's clock, so that the month of the seasonal percentage is fixed (and the
        // tablet keeps its own clock: every answer is in once nothing is on its way).
        SetClockToTheGateways();
    }
};

TEST_F(IrrigationRun, IrrigationShowsTheFrontLawnAndMoreTimeReachesTheGatewayASecondLater) {
    testsupport::Image565 shown;
    uint32_t pressedAt = 0, writtenAfter = 0;
    const auto page = [](const Pass& pass) {
        return dynamic_cast<CIrrigationSummaryPage*>(pass.window.GetCurrentPage());
    };
    const auto group = [&](const Pass& pass) { return testsupport::FindWindow<CIrGroupWnd>(page(pass)); };
    const std::vector<Step> steps = {
        TouchEntryStep("Irrigation"),
        [&](const Pass& pass) {
            CIrGroupWnd* zones = group(pass);
            if (!zones || CIrGroupWndTestPeer::Zones(*zones).size() != 3 || !zones->GetCurrentPage() ||
                CIrrigationSummaryPageTestPeer::StatusLabel(*page(pass))->GetText().GetLength() == 0 ||
                !AnsweredAndStill(pass.window, pass.server, "Irrigation"))
                return false;
            shown = Picture(pass);
            EXPECT_TRUE(GapsBetweenDaysAreBare(shown, testsupport::FindWindow<CWateringDaysPage>(page(pass))));
            return true;
        },
        On(
            "the zone run times",
            [&](const Pass& pass) { return group(pass) ? group(pass)->GetCurrentPage() : nullptr; },
            [&](const Pass&, CZoneRunTimesPage& times) {
                times.GetList()->SelectIndex(0, true);
                times.OnCommand(CZoneRunTimesPage::kMoreId);
                pressedAt = clock.TickCount();
                return true;
            }),
        [&](const Pass&) {
            if (!GatewaySaw(ZVM_IRRIGATION_SETGROUPZONESQ)) return false;
            writtenAfter = clock.TickCount() - pressedAt;
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_GE(writtenAfter, 1000u);
    EXPECT_LT(writtenAfter, 3000u);
    EXPECT_EQ(RequestsOf(ZVM_IRRIGATION_SETGROUPZONESQ), 1u);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_irrigation"));
}

TEST_F(IrrigationRun, SystemThenHistoryShowsTheControllersModesAndTheZonesWatering) {
    testsupport::Image565 shown;
    const auto summary = [](const Pass& pass) {
        return dynamic_cast<CIrrigationSummaryPage*>(pass.window.GetCurrentPage());
    };
    const auto system = [&](const Pass& pass) {
        CIrrigationSummaryPage* page = summary(pass);
        return testsupport::FindWindow<CIrrigationPage>(page);
    };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CIrrigationSummaryPage* page = summary(pass);
            auto* side = page && Quiet(pass) ? dynamic_cast<CTabContainer*>(page->GetSideList()) : nullptr;
            return StepToTab(pass.window, "Irrigation", side, "System") == TabStep::kTouched;
        },
        [&](const Pass& pass) {
            if (!system(pass) || !Quiet(pass)) return false;
            Touch(TabNamed(system(pass)->GetTabs(), "History"));
            return true;
        },
        [&](const Pass& pass) {
            auto* history = testsupport::FindWindow<CIrrigationHistoryPage>(system(pass));
            if (!history || CTimeViewTestPeer::IsLoading(*history) || history->IsZoomBarAnimating() || !Quiet(pass))
                return false;
            shown = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_EQ(RequestsOf(ZVM_IRRIGATION_GETHISTORYQ), 1u);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_irrigation_history"));
}

}  // namespace
