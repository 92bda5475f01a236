#pragma once
// The pool pages under test: an 800 x 600 main window connected to a fake
// gateway that serves the sample house, and pool models of any
// configuration over a scripted link.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/pool_fixtures.h"
#include "support/page_fixture.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolstatuscontrol.h"
#include "widgets/tabs/tabcontainer.h"

namespace pooltest {

class PoolTest : public vistreltest::PageTest {
protected:
    PoolTest() : PageTest(800, 600) { RegisterHomePages(); }

    // Serves the sample house, then connects: what is asked on connecting comes from the house.
    // It waits for what the window asks on connecting (its menu, the gateway's clock) to come back.
    void ConnectToSampleHouse() {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
        Connect();
        ASSERT_TRUE(Settle());
    }

    // A model of the configuration, with the status applied.
    std::unique_ptr<CBasinSetup> Model(const ConfigFixture& config, const StatusFixture* status = nullptr) {
        link.Answer(ZVM_POOL_GETCONFIGQ, ConfigAnswer(config, ZVVariant::Tablet));
        auto model = std::make_unique<CBasinSetup>(link, ZVVariant::Tablet, 0);
        if (status) model->ReadStatus(*StatusMessage(*status, true, false, ZVM_POOL_STATUSCHANGED));
        return model;
    }
    // The ints of every message of that id the model sent.
    std::vector<std::vector<int32_t>> Sent(uint16_t id) {
        std::vector<std::vector<int32_t>> found;
        for (auto& message : link.sent)
            if (message->GetId() == id) found.push_back(IntsOf(*message));
        return found;
    }
    FakeLink link;
};

// A circuit of the tablet's configuration.
inline CircuitFixture Circuit(int32_t id, const std::string& name, uint8_t function, uint8_t group) {
    return {id, name, 0, function, group, 0, 0, 0, 0, static_cast<uint8_t>(id % 250), 720};
}

// The sample house's home page holds two pool controls; true once both show its status.
inline bool PoolControlsShowTheSampleStatus(CZVWindow* page) {
    const std::vector<CPoolStatusControl*> controls = testsupport::FindWindows<CPoolStatusControl>(page);
    return controls.size() == 2 && std::all_of(controls.begin(), controls.end(),
                                               [](CPoolStatusControl* c) { return c->GetModel().GetAirTemp() == 78; });
}

// A whole run of the tablet against the sample house that goes from the home page into "Pool & Spa".
class PoolPageRun : public vistreltest::SampleHouseRun {
protected:
    // The sample house with the installation's values over it (its look, say).
    explicit PoolPageRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterHomePages();
    }

    static CPoolControlPage* PoolPage(const Pass& pass) {
        return dynamic_cast<CPoolControlPage*>(pass.window.GetCurrentPage());
    }
    // The steps into the page: once the home page's pool controls show the sample status and every
    // answer is in, the menu's entry is touched; done once the page shows the pool's status and the
    // entry's flash has faded. The home page's and the pool page's pictures go where asked.
    std::vector<Step> OpenPoolPage(testsupport::Image565* home = nullptr, testsupport::Image565* shown = nullptr) {
        return {
            [this, home](const Pass& pass) {
                if (!PoolControlsShowTheSampleStatus(pass.window.GetCurrentPage()) ||
                    !vistreltest::AnswersIn(gateway, pass.server))
                    return false;
                if (home) *home = Picture(pass);
                return true;
            },
            [this](const Pass& pass) {
                CZVButton* entry = MenuEntry(pass.window, kEntry);
                if (!entry) return false;
                Touch(entry);
                return true;
            },
            [this, shown](const Pass& pass) {
                CPoolControlPage* page = PoolPage(pass);
                const CZVButton* entry = MenuEntry(pass.window, kEntry);
                if (!page || page->GetModel()->GetBody(0)->temperature != 81 || !entry || entry->IsHighlightRunning())
                    return false;
                if (shown) *shown = Picture(pass);
                return true;
            },
        };
    }

    // The first step into a tab of the page: the menu's entry, then the tab `caption` once the
    // page shows with its model `ready`.
    Step OpenPoolTab(const std::string& caption, const std::function<bool(CPoolControlPage* page)>& ready) {
        return [this, caption, ready](const Pass& pass) {
            CPoolControlPage* page = PoolPage(pass);
            auto* tabs = page && ready(page) ? static_cast<CTabContainer*>(page->GetTabControl()) : nullptr;
            return StepToTab(pass.window, kEntry, tabs, caption) == TabStep::kTouched;
        };
    }

private:
    static constexpr const char* kEntry = "Pool & Spa";
};

}  // namespace pooltest
