#pragma once
// The climate family under test: the shell's fixture with the home pages
// registered and the sample house served, messages built from payloads, and
// whole runs of the tablet that open the climate pages.
#include <memory>
#include <string>
#include <utility>

#include "core/zvmsg.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/page_fixture.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/climatepage.h"
#include "vistrel/home/climate/climatestatuslist.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/home/climate/hvaczonepage.h"
#include "vistrel/home/homepages.h"
#include "widgets/buttons/zvchkbutton.h"

namespace climatetest {

using testsupport::Bytes;
using testsupport::PayloadWriter;

// The 8-bit text of a string.
inline std::string Ansi(CZVString text) { return text.GetAnsi(); }

// The schedule page's check button of day d (0 Monday), found by the command it sends; null for
// no page.
inline CZVCheckButton* DayButton(CHvacSchedulePage* page, int d) {
    return testsupport::ChildOf<CZVCheckButton>(page, [d](const CZVCheckButton* button) {
        return button->GetCommandId() == CHvacSchedulePage::kFirstDayId + d;
    });
}

// The schedule page's editor of the day shown; null while it shows none (or for no page).
inline CDayPartSelector* DayEditor(CHvacSchedulePage* page) { return testsupport::ChildOf<CDayPartSelector>(page); }

// A message holding the payload, read from its start.
inline std::unique_ptr<CZVMSG> Message(uint16_t id, const Bytes& payload) {
    auto message = std::make_unique<CZVMSG>(0, id);
    message->WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
    message->ResetPosition();
    return message;
}

// The climate page opens on the zone its tab variable names, or on the one a thermostat row chose
// to show, and both live as long as the program: what an earlier test or run left chosen must not
// choose the next one's zone.
inline void ForgetTheChosenZone() {
    SetPageVariable(kClimateTabVariable, 0);
    SetClimateZoneToShow(0);
}

class ClimateTest : public vistreltest::PageTest {
protected:
    void SetUp() override {
        RegisterHomePages();
        ForgetTheChosenZone();
        // Served before the connection, so the menu asked for on connecting comes from the house.
        testsupport::ServeSampleInstallation(gateway);
        Connect();
        // The menu and the gateway's clock are taken first: the pages' times are the gateway's.
        ASSERT_TRUE(Settle());
    }

    int Asked(uint16_t id) { return static_cast<int>(gateway.RequestsOf(id).size()); }
    // The last request of the id; an empty frame when there was none.
    testsupport::Frame LastRequest(uint16_t id) {
        const std::vector<testsupport::Frame> frames = gateway.RequestsOf(id);
        return frames.empty() ? testsupport::Frame{} : frames.back();
    }
};

// The whole tablet against the sample house, on the virtual clock, with the home pages registered.
class ClimateRun : public vistreltest::SampleHouseRun {
protected:
    explicit ClimateRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterHomePages();
        ForgetTheChosenZone();
    }

    // The zone page that the climate page shows, or null.
    static CHvacZonePage* ShownZonePage(CMainWnd& window) {
        auto* page = dynamic_cast<CClimatePage*>(window.GetCurrentPage());
        return testsupport::FindWindow<CHvacZonePage>(page);
    }
};

}  // namespace climatetest
