// The whole tablet against a sample gateway that never answers one question while it answers every
// other (the `silence <id>` cue): the lighting areas, or the home page's layout. The page whose build
// asks that question waits out its time-out once and says that the system is not answering; then it
// stays, asks the question again every few seconds without waiting for it, and the screen answers
// at once over minutes. Once the gateway answers the question (`speak <id>`), the page is built
// anew with its content within seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/formatted.h"
#include "core/messages/lightingmessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/cues.h"
#include "support/lifetime_mark.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/lighting/lightingpage.h"
#include "vistrel/home/schedule/schedulecommands.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/pages/pagesection.h"
#include "vistrel/shell/pbase.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"

// Named: the test programs build their files together.
namespace unansweredquestionrun {

constexpr uint32_t kWatchStep = 250;      // the clock's move a pass while the page is watched
constexpr uint32_t kWatch = 120000;       // how long the page is watched with its question unanswered
constexpr uint32_t kSlack = 1000;         // what a pass may take beyond its rest without waiting
constexpr uint32_t kReloadWatch = 12000;  // the most the page takes to load once answered

bool SaysInItsStatusBox(CPageBase& page) {
    return page.IsStatusShown() && std::string(page.GetStatusText().GetAnsi()) == CPageBase::kNotAnsweringText;
}
bool ShowsLightingAreas(CPageBase& page) {
    auto* tabs = dynamic_cast<CTabContainer*>(page.GetTabControl());
    return tabs && tabs->GetTabCount() > 1;
}
// The home page says it in its own words, over the whole page.
bool SaysLookingForGateway(CPageBase& page) {
    return page.IsUnanswered() && testsupport::WindowCaptioned<CZVLabel>(&page, CHomePage::kWaitingText);
}
bool ShowsHomeLayout(CPageBase& page) {
    return !testsupport::WindowCaptioned<CZVLabel>(&page, CHomePage::kWaitingText) &&
           testsupport::FindWindow<CPageSection>(&page);
}

// A page and the question of its build that the gateway leaves unanswered.
struct UnansweredPage {
    const char* name;
    uint16_t question;
    // The main menu's entry that opens the page; none for the page the tablet starts on.
    const char* entry;
    CPageBase* (*shown)(CZVWindow* current);
    bool (*saysNotAnswering)(CPageBase& page);
    bool (*showsContent)(CPageBase& page);
};

template <class Page>
CPageBase* Shown(CZVWindow* current) {
    return dynamic_cast<Page*>(current);
}

const UnansweredPage kPages[] = {
    {"Lighting", ZVM_LIGHTS_GETAREASQ, "Lighting", Shown<CLightingPage>, SaysInItsStatusBox, ShowsLightingAreas},
    {"Home", ZVM_LAYOUT_GETCONTROLSQ, nullptr, Shown<CHomePage>, SaysLookingForGateway, ShowsHomeLayout},
};

class UnansweredQuestionRun : public vistreltest::SampleHouseRun, public ::testing::WithParamInterface<UnansweredPage> {
protected:
    UnansweredQuestionRun() { RegisterHomePages(); }

    static CPageBase* Page(const Pass& pass) { return GetParam().shown(pass.window.GetCurrentPage()); }
    // The clock's time the pass that just ended took beyond its rest; the longest is kept.
    void CountPass(const Pass& pass) {
        const uint32_t spent = clock.TickCount() - m_passEnd;
        const auto rest = static_cast<uint32_t>(pass.host.rested - m_rested);
        m_rested = pass.host.rested;
        m_longestStall = std::max(m_longestStall, spent > rest ? spent - rest : 0);
    }
    void EndPass(const Pass& pass) {
        clock.Advance(kWatchStep);
        m_passEnd = clock.TickCount();
        m_rested = pass.host.rested;
    }
    static std::string Cue(const char* word) { return Formatted("%s 0x%04X", word, GetParam().question); }

    uint32_t m_passEnd = 0;
    uint64_t m_rested = 0;
    uint32_t m_longestStall = 0;
};

TEST_P(UnansweredQuestionRun, APageWhoseOneQuestionIsNeverAnsweredStaysAndAsksAgainWithoutWaiting) {
    std::shared_ptr<const bool> pageGone;
    uint32_t watchStart = 0;
    size_t askedAtStart = 0;
    bool saidAllAlong = true;
    uint32_t spoke = 0;
    const UnansweredPage& tried = GetParam();
    // Before the tablet starts: the page it starts on asks the question as it is built.
    ASSERT_TRUE(samplegateway::RunCue(gateway.Engine(), Cue("silence")));
    std::vector<Step> steps;
    if (tried.entry) steps.push_back(TouchEntryStep(tried.entry));
    const std::vector<Step> watched = {
        // The page waited out its question once, and says so.
        [&](const Pass& pass) {
            CPageBase* page = Page(pass);
            if (!page || !tried.saysNotAnswering(*page) || !Quiet(pass)) return false;
            pageGone = testsupport::MarkLifetime(page);
            askedAtStart = RequestsOf(tried.question);
            watchStart = clock.TickCount();
            EndPass(pass);
            return true;
        },
        // Minutes with the question unanswered: every pass answers at once.
        [&](const Pass& pass) {
            CountPass(pass);
            CPageBase* page = Page(pass);
            saidAllAlong = saidAllAlong && page && tried.saysNotAnswering(*page);
            if (clock.TickCount() - watchStart < kWatch) {
                EndPass(pass);
                return false;
            }
            EXPECT_FALSE(*pageGone) << "the page was built anew while its question went unanswered";
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), Cue("speak")));
            spoke = clock.TickCount();
            return true;
        },
        // Answered, the page is built anew with its content.
        [&](const Pass& pass) {
            CPageBase* page = Page(pass);
            if (page && !page->IsUnanswered() && tried.showsContent(*page) && Quiet(pass)) return true;
            if (clock.TickCount() - spoke > kReloadWatch)
                return Missing(pass, std::string(tried.name) + " with its content");
            clock.Advance(kWatchStep);
            return false;
        },
    };
    steps.insert(steps.end(), watched.begin(), watched.end());
    const ::testing::AssertionResult ran = RunSteps(800, 600, 3000, steps);
    std::printf("the screen did not answer for %u ms at the longest\n", m_longestStall);
    ASSERT_TRUE(ran);
    EXPECT_LE(m_longestStall, kSlack);
    EXPECT_TRUE(saidAllAlong);
    const size_t askedAgain = RequestsOf(tried.question) - askedAtStart;
    EXPECT_GE(askedAgain, kWatch / CPageBase::kAskAgainPause - 1);
    EXPECT_LE(askedAgain, kWatch / CPageBase::kAskAgainPause + 3);
}

INSTANTIATE_TEST_SUITE_P(Pages, UnansweredQuestionRun, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<UnansweredPage>& info) { return info.param.name; });

// The lighting schedules are asked apart from the areas: with the areas still unanswered, the
// schedules that came are shown, not covered by the box that says the system is not answering.
class LightingSchedulesRun : public vistreltest::SampleHouseRun {
protected:
    LightingSchedulesRun() { RegisterHomePages(); }
};

TEST_F(LightingSchedulesRun, SchedulesThatCameShowWithoutTheNotAnsweringBoxOfTheAreas) {
    const auto page = [](const Pass& pass) { return dynamic_cast<CLightingPage*>(pass.window.GetCurrentPage()); };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            if (!AnsweredAndStill(pass.window, pass.server, "Lighting")) return false;
            return samplegateway::RunCue(gateway.Engine(), Formatted("silence 0x%04X", ZVM_LIGHTS_GETAREASQ));
        },
        TouchEntryStep("Lighting"),
        [&](const Pass& pass) {
            CLightingPage* lighting = page(pass);
            if (!lighting || !SaysInItsStatusBox(*lighting) || !Quiet(pass)) return false;
            Touch(TabNamed(dynamic_cast<CTabContainer*>(lighting->GetSideList()), "Schedules"));
            return true;
        },
        On("the lighting page", page,
           [&](const Pass& pass, CLightingPage& lighting) {
               if (!testsupport::FindWindow<CScheduleCommandsView>(&lighting) || !Quiet(pass)) return false;
               EXPECT_FALSE(lighting.IsStatusShown()) << lighting.GetStatusText().GetAnsi();
               return true;
           }),
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
}

}  // namespace unansweredquestionrun
