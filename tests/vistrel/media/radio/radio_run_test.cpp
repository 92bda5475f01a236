// The whole tablet against the sample house: the Patio's internet radio on Now Playing, each value
// on the line of its caption; then the Living Room's music server, its "Internet Radio" tab, a
// genre, a station and "Listen", after which Now Playing shows that station.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/media/radio.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/music/musicsourcepage.h"
#include "vistrel/media/music/nowplayingpanel.h"
#include "vistrel/media/musiclists/genrelist.h"
#include "vistrel/media/musiclists/stationlist.h"
#include "vistrel/media/musiclists/stationlist_peer.h"
#include "vistrel/media/radio/now_playing_rows.h"
#include "vistrel/media/radio/radiobrowserpage.h"
#include "vistrel/media/radio/radionowplaying.h"
#include "vistrel/media/radio/radiostationlistpage.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"

namespace {

using Page = CRadioStationListPage;

class RadioRun : public vistreltest::SampleHouseRun {
protected:
    RadioRun() { RegisterMediaPages(); }

    // Runs the steps on an 800 x 600 screen, `look` finding what they act on before each.
    ::testing::AssertionResult RunLooking(const std::function<void(const Pass&)>& look, std::vector<Step> steps) {
        for (Step& step : steps)
            step = [&look, step](const Pass& pass) {
                look(pass);
                return step(pass);
            };
        return RunSteps(800, 600, 900, steps);
    }
};

std::string AnsiText(CZVWindow* w) { return w->GetText().GetAnsi(); }

TEST_F(RadioRun, ThePatiosRadioAndListeningFromTheDirectory) {
    testsupport::Image565 patio, directory, listening;
    CZVButton* entry = nullptr;
    bool answered = false;
    CAudioZonesPage* zones = nullptr;
    CMusicSourcePage* music = nullptr;
    CRadioNowPlayingPage* radio = nullptr;
    Page* stations = nullptr;
    int passesAfter = 0;
    std::string qualityBefore;
    // What the steps look at, as each pass finds it: every answer in and the entry's flash faded.
    const auto look = [&](const Pass& pass) {
        entry = MenuEntry(pass.window, "Audio");
        answered = vistreltest::AnswersIn(gateway, pass.server) && entry && !entry->IsHighlightRunning();
        zones = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
        music = zones ? testsupport::ChildOf<CMusicSourcePage>(zones) : nullptr;
        radio = music ? testsupport::ChildOf<CRadioNowPlayingPage>(music->GetNowPlaying()) : nullptr;
        auto* browser = music ? dynamic_cast<CRadioBrowserPage*>(music->GetCurrentPage()) : nullptr;
        stations = testsupport::ChildOf<Page>(browser);
    };
    const auto zoneTab = [&](const char* name) { return TabNamed(zones->GetZoneTabs(), name); };
    const auto playing = [&](const std::string& station) {
        return answered && radio && radio->IsShown() && AnsiText(radio->GetStation()) == station;
    };
    std::vector<Step> steps = {
        [&](const Pass&) {
            if (!answered) return false;
            Touch(entry);
            return true;
        },
        [&](const Pass&) {
            if (!answered || !zones || !zones->GetZoneTabs() || !zoneTab("Patio")) return false;
            Touch(zoneTab("Patio"));
            return true;
        },
        [&](const Pass& pass) {
            if (!playing(samplegateway::kRadioStation)) return false;
            patio = Picture(pass);
            // The station's name stands on the line of its caption, as the artist's and track's do.
            for (const char* caption : {"Station", "Artist", "Track"})
                EXPECT_NEAR(radiotest::InkBottom(patio, *testsupport::WindowCaptioned<CZVLabel>(radio, caption)),
                            radiotest::InkBottom(patio, *radiotest::ValueBeside(radio, caption)), 1)
                    << caption;
            return true;
        },
        [&](const Pass& pass) {
            // The status the repaint asked for comes in: it shows in place as a repaint draws it.
            clock.Advance(500);
            if (++passesAfter < 5 || !answered || testsupport::FadesRunning(pass.window)) return false;
            Picture(pass);
            qualityBefore = radiotest::ValueTextBeside(radio, "Quality");
            return true;
        },
        [&](const Pass&) {
            // The gateway's next status moves the stream's bit rate on.
            if (answered && radiotest::ValueTextBeside(radio, "Quality") != qualityBefore) return true;
            clock.Advance(500);
            RunPacer();
            return false;
        },
        [&](const Pass& pass) {
            // The new bit rate, quality and their meters are drawn in place, on the page beneath.
            EXPECT_TRUE(vistreltest::PresentedWithinIsRepaint("the radio's update", pass.window, pass.host, radio));
            return true;
        },
        [&](const Pass&) {
            Touch(zoneTab("Living Room"));
            return true;
        },
        [&](const Pass&) {
            if (!answered || !music || radio) return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Internet Radio"));
            return true;
        },
        [&](const Pass&) {
            if (!answered || !stations || testsupport::FindWindow<CStationList>(stations)->GetSelectedIndex() != 0)
                return false;
            testsupport::FindWindow<CGenreList>(stations)->SelectIndex(2, true);
            stations->OnCommand(Page::kGenreSelected);
            return true;
        },
        [&](const Pass&) {
            if (!answered || testsupport::FindWindow<CStationList>(stations)->GetCount() == 0) return false;
            testsupport::FindWindow<CStationList>(stations)->SelectIndex(1, true);
            stations->OnCommand(Page::kStationSelected);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered) return false;
            directory = Picture(pass);
            stations->OnCommand(Page::kListen);
            return true;
        },
        [&](const Pass&) {
            if (!answered || !testsupport::ChildOf<CRadioNowPlayingPage>(music->GetNowPlaying())) return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Now Playing"));
            return true;
        },
        [&](const Pass& pass) {
            if (!playing("Sunset Jazz FM")) return false;
            listening = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunLooking(look, steps));
    EXPECT_EQ(RequestsOf(ZVM_RADIO_GETFAVORITEQ), 2u);
    EXPECT_EQ(RequestsOf(ZVM_AUDIO_LIBRARYCOMMANDEX), 1u);
    EXPECT_TRUE(testsupport::MatchesGolden(patio, "vistrel_radio_patio"));
    EXPECT_TRUE(testsupport::MatchesGolden(directory, "vistrel_radio_directory"));
    EXPECT_TRUE(testsupport::MatchesGolden(listening, "vistrel_radio_listening"));
}

// "Listen" on a station of the directory shows the stream's "Buffer" level over the station's row
// while it lasts, as part of the row: every frame after it, the touch of another station among
// them, which draws the listen row anew, shows the bar as a full repaint draws it.
TEST_F(RadioRun, TheBufferLevelStaysOverTheListenRowThroughItsRepaints) {
    testsupport::Image565 buffering, another;
    bool answered = false;
    CMusicSourcePage* music = nullptr;
    CStationList* list = nullptr;
    Page* stations = nullptr;
    const auto look = [&](const Pass& pass) {
        CZVButton* entry = MenuEntry(pass.window, "Audio");
        answered = vistreltest::AnswersIn(gateway, pass.server) && entry && !entry->IsHighlightRunning();
        auto* zones = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
        music = zones ? testsupport::ChildOf<CMusicSourcePage>(zones) : nullptr;
        auto* browser = music ? dynamic_cast<CRadioBrowserPage*>(music->GetCurrentPage()) : nullptr;
        stations = testsupport::ChildOf<Page>(browser);
        list = stations ? testsupport::FindWindow<CStationList>(stations) : nullptr;
    };
    std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass&) {
            if (!answered || !music) return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Internet Radio"));
            return true;
        },
        [&](const Pass&) {
            if (!answered || !list || list->GetCount() == 0) return false;
            TouchItem(list, 1);
            return true;
        },
        [&](const Pass&) {
            if (!answered || list->GetSelectedIndex() != 1) return false;
            vistreltest::TouchRowButton(clock, list, kStationListenCommand);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered || !CStationListTestPeer::IsBarShown(*list)) {
                // The stream's statuses come as time passes.
                clock.Advance(500);
                RunPacer();
                return false;
            }
            buffering = Picture(pass);
            TouchItem(list, 3);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered || list->GetSelectedIndex() != 3 || testsupport::FadesRunning(pass.window)) return false;
            EXPECT_TRUE(CStationListTestPeer::IsBarShown(*list));
            another = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunLooking(look, steps));
    EXPECT_EQ(RequestsOf(ZVM_AUDIO_LIBRARYCOMMANDEX), 1u);
    EXPECT_TRUE(testsupport::MatchesGolden(buffering, "vistrel_radio_listen_buffering"));
    EXPECT_TRUE(testsupport::MatchesGolden(another, "vistrel_radio_listen_another_station"));
}

}  // namespace
