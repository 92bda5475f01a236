// The whole tablet against a sample gateway that never answers one question, the lighting areas,
// while it answers every other (the `silence <id>` cue). The Lighting page, whose build asks that
// question, waits out its time-out once and says that the system is not answering; then it stays,
// asks the question again every few seconds without waiting for it, and the screen answers at once
// over minutes. Once the gateway answers the question (`speak <id>`), the page is built anew with
// its areas within seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/formatted.h"
#include "core/messages/lightingmessages.h"
#include "samplegateway/cues.h"
#include "support/lifetime_mark.h"
#include "support/shell_fixture.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/lighting/lightingpage.h"
#include "vistrel/shell/pbase.h"
#include "widgets/tabs/tabcontainer.h"

// Named: the test programs build their files together.
namespace unansweredquestionrun {

constexpr uint32_t kWatchStep = 250;      // the clock's move a pass while the page is watched
constexpr uint32_t kWatch = 120000;       // how long the page is watched with its question unanswered
constexpr uint32_t kSlack = 1000;         // what a pass may take beyond its rest without waiting
constexpr uint32_t kReloadWatch = 12000;  // the most the page takes to load once answered

class UnansweredQuestionRun : public vistreltest::SampleHouseRun {
protected:
    UnansweredQuestionRun() { RegisterHomePages(); }

    static CLightingPage* Lighting(const Pass& pass) {
        return dynamic_cast<CLightingPage*>(pass.window.GetCurrentPage());
    }
    static bool SaysNotAnswering(const CPageBase& page) {
        return page.IsStatusShown() && std::string(page.GetStatusText().GetAnsi()) == CPageBase::kNotAnsweringText;
    }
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
    static std::string Cue(const char* word) { return Formatted("%s 0x%04X", word, ZVM_LIGHTS_GETAREASQ); }

    uint32_t m_passEnd = 0;
    uint64_t m_rested = 0;
    uint32_t m_longestStall = 0;
};

TEST_F(UnansweredQuestionRun, APageWhoseOneQuestionIsNeverAnsweredStaysAndAsksAgainWithoutWaiting) {
    std::shared_ptr<const bool> pageGone;
    uint32_t watchStart = 0;
    size_t askedAtStart = 0;
    bool saidAllAlong = true;
    uint32_t spoke = 0;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CMainMenu* menu = pass.window.GetMenu();
            if (!menu || !AnsweredAndStill(pass.window, pass.server, "Lighting")) return false;
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), Cue("silence")));
            return true;
        },
        TouchEntryStep("Lighting"),
        // The page waited out its question once, and says so.
        [&](const Pass& pass) {
            CLightingPage* page = Lighting(pass);
            if (!page || !SaysNotAnswering(*page) || !Quiet(pass)) return false;
            pageGone = testsupport::MarkLifetime(page);
            askedAtStart = RequestsOf(ZVM_LIGHTS_GETAREASQ);
            watchStart = clock.TickCount();
            EndPass(pass);
            return true;
        },
        // Minutes with the question unanswered: every pass answers at once.
        [&](const Pass& pass) {
            CountPass(pass);
            CLightingPage* page = Lighting(pass);
            saidAllAlong = saidAllAlong && page && SaysNotAnswering(*page);
            if (clock.TickCount() - watchStart < kWatch) {
                EndPass(pass);
                return false;
            }
            EXPECT_FALSE(*pageGone) << "the page was built anew while its question went unanswered";
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), Cue("speak")));
            spoke = clock.TickCount();
            return true;
        },
        // Answered, the page is built anew with its areas.
        [&](const Pass& pass) {
            CLightingPage* page = Lighting(pass);
            auto* tabs = page ? dynamic_cast<CTabContainer*>(page->GetTabControl()) : nullptr;
            if (page && !page->IsUnanswered() && tabs && tabs->GetTabCount() > 1 && Quiet(pass)) return true;
            if (clock.TickCount() - spoke > kReloadWatch) return Missing(pass, "the lighting page with its areas");
            clock.Advance(kWatchStep);
            return false;
        },
    };
    const ::testing::AssertionResult ran = RunSteps(800, 600, 3000, steps);
    std::printf("the screen did not answer for %u ms at the longest\n", m_longestStall);
    ASSERT_TRUE(ran);
    EXPECT_LE(m_longestStall, kSlack);
    EXPECT_TRUE(saidAllAlong);
    const size_t askedAgain = RequestsOf(ZVM_LIGHTS_GETAREASQ) - askedAtStart;
    EXPECT_GE(askedAgain, kWatch / CPageBase::kAskAgainPause - 1);
    EXPECT_LE(askedAgain, kWatch / CPageBase::kAskAgainPause + 3);
}

}  // namespace unansweredquestionrun
