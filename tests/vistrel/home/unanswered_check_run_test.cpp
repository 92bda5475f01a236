// The whole tablet against the sample house in the themed style, whose gateway never answers the
// program's version check (a gateway without updates may not): the check, asked again every five
// seconds and never waited for, holds no pass and stops no page's questions. Each menu page built after it asks for its
// content and shows it, and so does the home page after the connection drops and comes back, when the check goes
// unanswered again.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/messages/climatemessages.h"
#include "core/messages/coremessages.h"
#include "core/messages/irrigationmessages.h"
#include "core/messages/lightingmessages.h"
#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/style.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/shell/pagebase_peer.h"
#include "vistrel/shell/pbase.h"

namespace {

// A content query of the page of each entry, that the page asks when it is built.
const std::map<std::string, uint16_t> kContentQueries = {
    {"Pool & Spa", ZVM_POOL_GETCONFIGQ},       {"Lighting", ZVM_LIGHTS_GETAREASQ}, {"Climate", ZVM_HVAC_GETDEVICESQ},
    {"Irrigation", ZVM_IRRIGATION_GETGROUPSQ}, {"Audio", ZVM_AUDIO_GETSOURCESQ},   {"Home", ZVM_LAYOUT_GETSECTIONSQ},
};

// The entries whose pages are visited (the web page hands its address to a viewer of its own).
bool Visited(const std::string& entry) { return entry != "Exit" && entry != "Web"; }

class UnansweredCheckRun : public vistreltest::SampleHouseRun {
protected:
    UnansweredCheckRun() : SampleHouseRun(testsupport::InStyle(samplegateway::Style::kThemed)) {
        RegisterHomePages();
        RegisterMediaPages();
    }

    size_t VersionChecks() const { return RequestsOf(ZVM_SYSCONFIG_CHECKVERSIONQ); }

    // The page shown has its content: neither its loading tab nor a word that the gateway does not
    // answer, and its content query, where the table names one, went out since `before`.
    void CheckLoaded(CMainWnd& window, const std::string& entry, const std::map<uint16_t, size_t>& before) {
        auto* page = dynamic_cast<CPageBase*>(window.GetCurrentPage());
        ASSERT_NE(page, nullptr) << entry;
        EXPECT_FALSE(page->IsUnanswered()) << entry;
        EXPECT_FALSE(CPageBaseTestPeer::IsRebuildRequested(*page)) << entry;
        const auto query = kContentQueries.find(entry);
        if (query != kContentQueries.end()) {
            EXPECT_GT(RequestsOf(query->second), before.at(query->second)) << entry << " did not ask for its content";
        }
    }
    std::map<uint16_t, size_t> ContentQueriesSoFar() const {
        std::map<uint16_t, size_t> counts;
        for (const auto& [entry, id] : kContentQueries) counts[id] = RequestsOf(id);
        return counts;
    }
};

TEST_F(UnansweredCheckRun, EveryPageBuiltAfterTheCheckWentUnansweredAsksForItsContent) {
    vistreltest::SettledRun settled;
    std::vector<std::string> entries;
    size_t entry = 0;
    bool touched = false;
    std::map<uint16_t, size_t> before;
    size_t checksBeforeDrop = 0;
    const std::vector<Step> steps = {
        // Settled, with the check asked and left unanswered.
        [&](const Pass& pass) {
            if (!settled.Check(pass.window, gateway, pass.server) || VersionChecks() == 0) return false;
            for (int i = 0; i < pass.window.GetMenu()->GetTabCount(); ++i) {
                const std::string caption = vistreltest::CaptionWords(
                    static_cast<CZVButton*>(pass.window.GetMenu()->GetTab(i))->GetText().GetAnsi());
                if (Visited(caption) && caption != "Home") entries.push_back(caption);
            }
            return true;
        },
        // Each entry in turn, within the minute after the check.
        [&](const Pass& pass) {
            if (entry == entries.size()) return true;
            if (!touched) {
                before = ContentQueriesSoFar();
                Touch(MenuEntry(pass.window, entries[entry]));
                touched = true;
                return false;
            }
            if (!Quiet(pass)) return false;
            CheckLoaded(pass.window, entries[entry], before);
            touched = false;
            ++entry;
            return false;
        },
        // The connection drops and comes back: the check is asked again and left unanswered.
        [&](const Pass&) {
            checksBeforeDrop = VersionChecks();
            gateway.Drop();
            return true;
        },
        [&](const Pass& pass) {
            return pass.server.IsConnected() && VersionChecks() > checksBeforeDrop && Quiet(pass);
        },
        [&](const Pass& pass) {
            before = ContentQueriesSoFar();
            Touch(MenuEntry(pass.window, "Home"));
            return true;
        },
        [&](const Pass& pass) {
            if (!Quiet(pass) || !pass.window.IsHomePageShown()) return false;
            CheckLoaded(pass.window, "Home", before);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 20000, steps));
    EXPECT_EQ(entry, entries.size());
    EXPECT_GE(entries.size(), 10u);
}

}  // namespace
