// The whole tablet against the sample house: "Audio" opens on the Living
// Room; its FM Tuner takes a typed frequency, tunes up and adds the station
// to its favourites; its Satellite radio browses a genre and takes a typed
// channel; the Patio's Euro Tuner, Digital FM and Cable Radio each take a
// frequency or channel and a favourite.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/style.h"
#include "samplegateway/media/tuners.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/tuner/stationbrowse.h"
#include "vistrel/media/tuner/stationfavorites.h"
#include "vistrel/media/tuner/tuner_fixture.h"
#include "vistrel/media/tuner/tunerband.h"
#include "vistrel/media/tuner/tunergenre.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "vistrel/media/tuner/tunerpage.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"

namespace {

// Base of the tablet runs: it makes the media pages available and picks sources by touch. The
// tests below hand RunSteps a list of steps. A step returns false until the screen is ready for
// it, then acts once and returns true, so each step waits for the effect of the one before it.
class TunerRun : public vistreltest::SampleHouseRun {
protected:
    // The sample house is a parameter so that a derived run can start the same tablet in another
    // style. The pages are registered here, before a test body runs, because the steps expect the
    // menu's "Audio" entry to open a CAudioZonesPage.
    explicit TunerRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterMediaPages();
    }

    // Touches the zone's option of the source on the screen, as a user picks a source.
    void Choose(const Pass& pass, CAudioZonesPage* page, int sourceId) {
        // The page must already show its source selector, as the pointer is used at once. Steps
        // that open the page or change the zone therefore wait for a CSourceSelWnd before a later
        // step calls this.
        CSourceSelWnd* selector = testsupport::ChildOf<CSourceSelWnd>(page);
        for (int i = 0; i < selector->GetOptionCount(); ++i) {
            if (selector->GetOptionRecord(i).sourceId != sourceId) continue;
            CZVCheckButton* option = selector->GetOption(i);
            // The touch goes to the main window, so the middle of the option is converted from the
            // option's own coordinates to root coordinates first.
            TouchAt(&pass.window, option->ToRootX(option->GetWidth() / 2), option->ToRootY(option->GetHeight() / 2));
            return;
        }
        // ADD_FAILURE records the missing source but does not end the test: the calling step still
        // returns true, and the run goes on to wait for a page of that source.
        ADD_FAILURE() << "no option of the source " << sourceId;
    }
};

// A missing window reads as an empty text, so a step comparing it with "Channel 201" is simply not
// done yet and tries again.
std::string WindowText(CZVWindow* w) { return w ? w->GetText().GetAnsi() : ""; }

// One step of the run: acts, and tells when it is done (false: try again on the next pass).
using AudioStep =
    std::function<bool(const vistreltest::SampleHouseRun::Pass& pass, CAudioZonesPage* page, bool answered)>;

template <class Page>
Page* SourceOf(CAudioZonesPage* page) {
    // A null page gives a null source, so steps may call this before the audio page is the current
    // one.
    return page ? testsupport::ChildOf<Page>(page) : nullptr;
}

// Whether the flash of the list's selected row, which a touch of its row button starts, has
// ended; while it runs, the clock moves on to its end, as a user's second passes.
bool FlashEnded(testsupport::VirtualClock& clock, CAudioLibListBase* list) {
    // No flash colour for the selected row means that nothing is flashing, and the caller may take
    // its picture.
    if (!list->FlashColourOf(list->GetSelected())) return true;
    // The result is still false after the clock has moved: the step comes back on a later pass and
    // looks at the list again. Since a call can advance the clock, callers put this last in their
    // conditions, behind the checks that the tuning itself has arrived.
    clock.Advance(CAudioLibListBase::kFlashMs);
    return false;
}

// Sends each digit as the command of its keypad key, straight to the page and without a touch on
// the screen: 5 becomes kKeypadFirstKey + 5. Digits must be 0 to 9. The path from a real touch to
// a key has its own test at the end.
void Type(CZVWindow* page, const std::vector<int>& digits) {
    for (int digit : digits) page->OnCommand(kKeypadFirstKey + digit);
}

// Builds one long list of AudioSteps, wraps them as the Steps that RunSteps takes, and checks the
// collected names, requests and pictures only after the run has finished. The order matters: the
// Living Room's sources come first, then the Patio tab is touched, then the Patio's sources
// follow.
TEST_F(TunerRun, EachTunerTakesAFrequencyTunesAndAddsAFavourite) {
    // Pictures and names grow together, one of each per shoot, so that index i pairs a picture
    // with its golden name at the end.
    std::vector<testsupport::Image565> pictures;
    std::vector<std::string> names;
    const auto shoot = [&](const Pass& pass, const char* name) {
        pictures.push_back(Picture(pass));
        names.push_back(name);
    };
    // Carries the favourites count from the step that touches the add button to the step that
    // waits for the new row. Each tuner overwrites it, which works because the steps run one after
    // another.
    size_t favoritesBefore = 0;
    std::vector<std::string> added;
    // A tuner page: chosen, shown with its answers, a typed frequency tuned, a favourite added.
    const auto tunerSteps = [&](int sourceId, const std::vector<int>& keys, int frequency, const char* name) {
        // These steps run long after this call has returned, so they hold copies of its arguments,
        // the keys included. Only the test's own locals, which outlive the run, are captured by
        // reference.
        return std::vector<AudioStep>{
            [=, this](const Pass& pass, CAudioZonesPage* page, bool) {
                Choose(pass, page, sourceId);
                return true;
            },
            [=](const Pass&, CAudioZonesPage* page, bool answered) {
                CTunerPage* tuner = SourceOf<CTunerPage>(page);
                // Waits for the FM band as well as the answers, because the keys typed next are
                // meant as an FM frequency.
                if (!tuner || !answered || tuner->GetBand() != kBandFM) return false;
                Type(tuner, keys);
                return true;
            },
            [=, this, &favoritesBefore](const Pass&, CAudioZonesPage* page, bool answered) {
                CTunerPage* tuner = SourceOf<CTunerPage>(page);
                // The typed frequency counts as tuned when the page itself reports it. Adding a
                // favourite earlier could store the station tuned before.
                if (!tuner || !answered || tuner->GetFrequency() != frequency) return false;
                // The count is taken just before the touch, so the next step can wait for exactly
                // one row more.
                favoritesBefore = static_cast<size_t>(tunertest::FavoritesOf(tuner)->GetList()->GetCount());
                Touch(tunertest::AddButtonOf(tuner));
                return true;
            },
            [=, &favoritesBefore, &added, &shoot](const Pass& pass, CAudioZonesPage* page, bool answered) {
                CTunerPage* tuner = SourceOf<CTunerPage>(page);
                if (!tuner || !answered ||
                    static_cast<size_t>(tunertest::FavoritesOf(tuner)->GetList()->GetCount()) != favoritesBefore + 1)
                    return false;
                // A new favourite is expected at the end of the list, so the old count is its
                // index: with 4 favourites before, the list now has 5 and the new one is row 4.
                const CStationRecord* newest =
                    tunertest::FavoritesOf(tuner)->GetList()->RecordAt(static_cast<int>(favoritesBefore));
                added.push_back(newest ? newest->name : "<none>");
                shoot(pass, name);
                return true;
            },
        };
    };
    std::vector<AudioStep> steps;
    const auto append = [&](std::vector<AudioStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    append(std::vector<AudioStep>{[&](const Pass& pass, CAudioZonesPage*, bool answered) {
                                      CZVButton* entry = MenuEntry(pass.window, "Audio");
                                      // The menu entry is touched only once its highlight has come
                                      // to rest and the gateway's answers are in. The page
                                      // argument is not used, as it may still be null here.
                                      if (!answered || !entry || entry->IsHighlightRunning()) return false;
                                      Touch(entry);
                                      return true;
                                  },
                                  [&](const Pass&, CAudioZonesPage* page, bool answered) {
                                      // This step only waits. It guarantees the selector that
                                      // Choose relies on in the step after it.
                                      return page && testsupport::ChildOf<CSourceSelWnd>(page) && answered;
                                  }});
    // The four keys 1, 0, 1, 5 make the frequency 1015, which the favourite's name shows as 101.5
    // MHz.
    append(tunerSteps(samplegateway::kLivingFmTuner, {1, 0, 1, 5}, 1015, "vistrel_tuner_fm"));
    // The Satellite radio: a station of the second genre, then a typed channel.
    append(std::vector<AudioStep>{
        [&](const Pass& pass, CAudioZonesPage* page, bool) {
            Choose(pass, page, samplegateway::kLivingSatellite);
            return true;
        },
        [&](const Pass&, CAudioZonesPage* page, bool answered) {
            auto* browse = SourceOf<CStationBrowsePage>(page);
            if (!browse || !answered) return false;
            CTunerGenrePage* genres = tunertest::GenresOf(browse);
            if (!genres) return false;
            // Rows count from 0, so this selects the second genre.
            TouchItem(tunertest::GenreListOf(genres), 1);
            return true;
        },
        [&](const Pass&, CAudioZonesPage* page, bool answered) {
            auto* browse = SourceOf<CStationBrowsePage>(page);
            CTunerGenrePage* genres = tunertest::GenresOf(browse);
            // The selected row alone does not show that the genre's stations have arrived, so the
            // step also waits for the answers and for a list with at least one row to touch.
            if (!genres || !answered || tunertest::GenreListOf(genres)->GetSelectedIndex() != 1 ||
                tunertest::StationListOf(genres)->GetCount() == 0)
                return false;
            TouchItem(tunertest::StationListOf(genres), 0);
            return true;
        },
        [&](const Pass&, CAudioZonesPage* page, bool answered) {
            auto* browse = SourceOf<CStationBrowsePage>(page);
            CTunerGenrePage* genres = tunertest::GenresOf(browse);
            // The station has to be the selected row before its button is touched, so selecting
            // and tuning are two steps.
            if (!genres || !answered || tunertest::StationListOf(genres)->GetSelectedIndex() != 0) return false;
            vistreltest::TouchRowButton(clock, tunertest::StationListOf(genres), CTunerGenrePage::kTuneStationId);
            return true;
        },
        [&](const Pass& pass, CAudioZonesPage* page, bool answered) {
            auto* browse = SourceOf<CStationBrowsePage>(page);
            CTunerGenrePage* genres = tunertest::GenresOf(browse);
            // The channel line proves that the touched station was tuned. The flash is looked at
            // last, so the clock moves on only once the channel is right, and the picture shows
            // the row at rest.
            if (!genres || !answered ||
                WindowText(tunertest::BrowseLine(browse, tunertest::kChannelLine)) != "Channel 201" ||
                !FlashEnded(clock, tunertest::StationListOf(genres)))
                return false;
            shoot(pass, "vistrel_station_browse");
            // The picture comes before this touch because it has to show the genre page, which the
            // other tab replaces. The digits can follow in the same step since they go to the
            // browse page and not to the entry panel.
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(browse)->GetTabs(), "Direct Tuning"));
            Type(browse, {1, 0, 5});
            return true;
        },
        [&](const Pass& pass, CAudioZonesPage* page, bool answered) {
            auto* browse = SourceOf<CStationBrowsePage>(page);
            // No flash to wait for here: the channel was typed and no row button was touched.
            if (!browse || !answered ||
                WindowText(tunertest::BrowseLine(browse, tunertest::kChannelLine)) != "Channel 105")
                return false;
            shoot(pass, "vistrel_station_direct");
            Touch(TabNamed(page->GetZoneTabs(), "Patio"));
            return true;
        },
        [&](const Pass& pass, CAudioZonesPage* page, bool answered) {
            // The Living Room had a selector too, so its presence does not tell the rooms apart.
            // The gateway's audio zone does, and without that check the next Choose could look for
            // a Patio source among the Living Room's options.
            return answered && testsupport::ChildOf<CSourceSelWnd>(page) &&
                   pass.window.GetGateway().GetAudioZone() == 2;
        }});
    // One digit more than on the FM tuner: 1, 0, 1, 5, 5 gives 10155, named 101.55 MHz.
    append(tunerSteps(samplegateway::kPatioEuroTuner, {1, 0, 1, 5, 5}, 10155, "vistrel_tuner_euro"));
    // The number the page reports is not just the digits joined: 9, 1, 5, 1 is reported as 91510
    // and named 91.5-1 MHz.
    append(tunerSteps(samplegateway::kPatioDigitalFm, {9, 1, 5, 1}, 91510, "vistrel_tuner_digital"));
    // The Cable Radio's compact favourites: a typed channel, then the first favourite tuned by its row.
    append(std::vector<AudioStep>{[&](const Pass& pass, CAudioZonesPage* page, bool) {
                                      Choose(pass, page, samplegateway::kPatioCableRadio);
                                      return true;
                                  },
                                  [&](const Pass&, CAudioZonesPage* page, bool answered) {
                                      auto* browse = SourceOf<CStationBrowsePage>(page);
                                      CStationFavoritesPage* favorites = tunertest::FavoritesOf(browse);
                                      // The favourites must have arrived before the first row can
                                      // be touched. As with the genre page's stations, selecting
                                      // the row and touching its button are separate steps.
                                      if (!favorites || !answered || favorites->GetList()->GetCount() == 0)
                                          return false;
                                      TouchItem(favorites->GetList(), 0);
                                      return true;
                                  },
                                  [&](const Pass&, CAudioZonesPage* page, bool answered) {
                                      auto* browse = SourceOf<CStationBrowsePage>(page);
                                      CStationFavoritesPage* favorites = tunertest::FavoritesOf(browse);
                                      CTunerStationList* list = favorites ? favorites->GetList() : nullptr;
                                      if (!list || !answered || list->GetSelectedIndex() != 0) return false;
                                      vistreltest::TouchRowButton(clock, list, CStationFavoritesPage::kTuneId);
                                      return true;
                                  },
                                  [&](const Pass& pass, CAudioZonesPage* page, bool answered) {
                                      auto* browse = SourceOf<CStationBrowsePage>(page);
                                      // The first favourite is also channel 201, the same text as
                                      // for the Satellite station, but read here from the Patio's
                                      // own browse page.
                                      if (!browse || !answered ||
                                          WindowText(tunertest::BrowseLine(browse, tunertest::kChannelLine)) !=
                                              "Channel 201" ||
                                          !FlashEnded(clock, tunertest::FavoritesOf(browse)->GetList()))
                                          return false;
                                      shoot(pass, "vistrel_station_compact");
                                      return true;
                                  }});
    // The first two steps open the audio page; the others act on it.
    constexpr size_t kOpeningSteps = 2;
    // Gives null while another page is current, which is the normal case until the menu entry has
    // been touched.
    const auto zones = [](const Pass& pass) { return dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage()); };
    std::vector<Step> run;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Each wrapper keeps its own copy of the step. Whether the answers are in is asked anew on
        // each pass, so a step that was too early sees the new state on its next try.
        const auto act = [this, step = steps[i]](const Pass& pass, CAudioZonesPage* page) {
            return step(pass, page, vistreltest::AnswersIn(gateway, pass.server));
        };
        // Only the opening steps may see a null page. Every later step is wrapped by On and
        // receives the page by reference, so it can use the page without checking it. A step added
        // in front of these two means raising kOpeningSteps.
        if (i < kOpeningSteps)
            run.push_back([zones, act](const Pass& pass) { return act(pass, zones(pass)); });
        else
            run.push_back(On("the audio page", zones,
                             [act](const Pass& pass, CAudioZonesPage& page) { return act(pass, &page); }));
    }
    // An unfinished run ends the test here, so half-filled names and pictures are not compared as
    // well.
    ASSERT_TRUE(RunSteps(1024, 768, 3000, run));
    // A new favourite carries the frequency as the page shows it.
    EXPECT_EQ(added, (std::vector<std::string>{"101.5 MHz FM", "101.55 MHz FM", "91.5-1 MHz FM"}));
    // The screen checks show the results; these show that the requests behind them, for adding a
    // favourite, tuning a station and tuning a favourite, went to the gateway.
    EXPECT_TRUE(GatewaySaw(ZVM_TUNER_ADDFAVORITEQ));
    EXPECT_TRUE(GatewaySaw(ZVM_TUNER_TUNESTATIONQ));
    EXPECT_TRUE(GatewaySaw(ZVM_TUNER_TUNEFAVORITEQ));
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(testsupport::MatchesGolden(pictures[i], names[i]));
}

// Whether the frame shows only the list's selected row highlighted: a point near the right end of
// each row (clear of its text, and of the selected row's buttons) differs on the selected row from
// every other row, and no two other rows differ from the selected one alike by chance.
::testing::AssertionResult OnlySelectedRowHighlighted(const testsupport::Image565& frame, CListWnd* list) {
    // The check compares rows with one another and needs no known highlight colour, so it holds
    // for any skin. The selected row must itself be in view, as its point sets the colour the
    // others are compared with.
    const int selected = list->GetSelectedIndex();
    if (selected < 0) return ::testing::AssertionFailure() << "no row is selected";
    const auto pointOf = [&](int index) {
        CZVRect row;
        list->GetItemRectAt(&row, index);
        // In a row at x 0, y 30 that is 300 wide and 30 high, the point is x 200, y 45 in the
        // list, then converted to root coordinates because the frame shows the whole window.
        return frame.At(list->ToRootX(row.x + row.w * 2 / 3), list->ToRootY(row.y + row.h / 2));
    };
    const uint16_t highlight = pointOf(selected);
    for (int i = 0; i < list->GetCount(); ++i) {
        CZVRect row;
        list->GetItemRectAt(&row, i);
        // A row reaching below the list's lower edge is left out, since its point may lie outside
        // what the list shows.
        if (i == selected || row.y + row.h > list->GetHeight()) continue;
        if (pointOf(i) == highlight) return ::testing::AssertionFailure() << "row " << i << " shows highlighted too";
    }
    return ::testing::AssertionSuccess();
}

// The same run on a sample house in the compact style; the steps' helpers come unchanged from
// TunerRun.
class CompactTunerRun : public TunerRun {
protected:
    CompactTunerRun() : TunerRun(testsupport::InStyle(samplegateway::Style::kCompact)) {}
};

// In the compact style the genre and station lists of the Living Room's Satellite radio and of the
// Patio's Cable Radio show only their selected row in the skin's highlight, and every text of the
// two pages shows whole in their narrow area.
TEST_F(CompactTunerRun, OnlyTheSelectedRowOfEachStationListIsHighlighted) {
    testsupport::Image565 satellite, cable;
    // Found anew on each source's page and then used by the steps that follow. After the change to
    // the Patio they must be looked up again before use, as they point into the Satellite radio's
    // page.
    CTunerStationList *genreList = nullptr, *stationList = nullptr;
    const auto zones = [](const Pass& pass) { return dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage()); };
    // Also waits for fades to end: the check compares single pixels for equality, and a half-faded
    // screen would give mixed colours.
    const auto answered = [this](const Pass& pass) {
        return vistreltest::AnswersIn(gateway, pass.server) && !testsupport::FadesRunning(pass.window);
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            CAudioZonesPage* page = zones(pass);
            if (!page || !testsupport::ChildOf<CSourceSelWnd>(page) || !answered(pass)) return false;
            Choose(pass, page, samplegateway::kLivingSatellite);
            return true;
        },
        [&](const Pass& pass) {
            CTunerGenrePage* genres = tunertest::GenresOf(SourceOf<CStationBrowsePage>(zones(pass)));
            genreList = genres ? tunertest::GenreListOf(genres) : nullptr;
            stationList = genres ? tunertest::StationListOf(genres) : nullptr;
            if (!genreList || !stationList || stationList->GetCount() == 0 || !answered(pass)) return false;
            TouchItem(genreList, 1);
            return true;
        },
        [&](const Pass& pass) {
            // Touching a genre brings in its own stations, so the list may be empty for a while;
            // the second station is touched only when the answers are in.
            if (genreList->GetSelectedIndex() != 1 || stationList->GetCount() == 0 || !answered(pass)) return false;
            TouchItem(stationList, 1);
            return true;
        },
        [&](const Pass& pass) {
            if (stationList->GetSelectedIndex() != 1 || !answered(pass) || !FlashEnded(clock, stationList))
                return false;
            satellite = Picture(pass);
            // Both lists are checked on the same picture: the genre touched earlier must stay the
            // only highlighted genre while a station is selected beside it.
            EXPECT_TRUE(OnlySelectedRowHighlighted(satellite, genreList));
            EXPECT_TRUE(OnlySelectedRowHighlighted(satellite, stationList));
            // Touched last, after the picture and both checks, because it takes the Living Room's
            // lists off the screen.
            Touch(TabNamed(zones(pass)->GetZoneTabs(), "Patio"));
            return true;
        },
        [&](const Pass& pass) {
            CAudioZonesPage* page = zones(pass);
            if (!page || !testsupport::ChildOf<CSourceSelWnd>(page) || pass.window.GetGateway().GetAudioZone() != 2 ||
                !answered(pass))
                return false;
            Choose(pass, page, samplegateway::kPatioCableRadio);
            return true;
        },
        [&](const Pass& pass) {
            CTunerGenrePage* genres = tunertest::GenresOf(SourceOf<CStationBrowsePage>(zones(pass)));
            genreList = genres ? tunertest::GenreListOf(genres) : nullptr;
            stationList = genres ? tunertest::StationListOf(genres) : nullptr;
            // Row 1 is touched next, so at least two stations are needed.
            if (!genreList || !stationList || stationList->GetCount() < 2 || !answered(pass)) return false;
            TouchItem(stationList, 1);
            return true;
        },
        [&](const Pass& pass) {
            if (stationList->GetSelectedIndex() != 1 || !answered(pass) || !FlashEnded(clock, stationList))
                return false;
            cable = Picture(pass);
            // No genre was touched on this page, so this also requires that the page has selected
            // one by itself: a list without a selection fails the check.
            EXPECT_TRUE(OnlySelectedRowHighlighted(cable, genreList));
            EXPECT_TRUE(OnlySelectedRowHighlighted(cable, stationList));
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    // Compared after the run, when both pictures are sure to have been taken.
    EXPECT_TRUE(testsupport::MatchesGolden(satellite, "vistrel_tuner_compact_satellite"));
    EXPECT_TRUE(testsupport::MatchesGolden(cable, "vistrel_tuner_compact_cable"));
}

// A touch on the screen over a key of the tuner's keypad reaches the key: the main window hands
// it down to the control under it, as it does the touches of a user.
TEST_F(TunerRun, AKeypadKeyTouchedOnTheScreenStartsAnEntry) {
    const auto zones = [](const Pass& pass) { return dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage()); };
    const auto tuner = [&](const Pass& pass) { return SourceOf<CTunerPage>(zones(pass)); };
    // Finds the key by its label, as a user does, and not by its command.
    const auto key = [&](const Pass& pass) {
        return testsupport::FindWindow<CZV3DButton>(tuner(pass), [](CZV3DButton* b) { return WindowText(b) == "9"; });
    };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVButton* entry = MenuEntry(pass.window, "Audio");
            if (!vistreltest::AnswersIn(gateway, pass.server) || !entry || entry->IsHighlightRunning()) return false;
            Touch(entry);
            return true;
        },
        [&](const Pass& pass) {
            if (!zones(pass) || !testsupport::ChildOf<CSourceSelWnd>(zones(pass)) ||
                !vistreltest::AnswersIn(gateway, pass.server))
                return false;
            Choose(pass, zones(pass), samplegateway::kLivingFmTuner);
            return true;
        },
        [&](const Pass& pass) {
            CZV3DButton* nine = key(pass);
            if (!nine || !vistreltest::AnswersIn(gateway, pass.server) || tuner(pass)->GetBand() != kBandFM)
                return false;
            // Checked before the touch, so that the entry seen by the last step can only have
            // started with this key.
            EXPECT_FALSE(tunertest::ShowsEntry(tuner(pass)));
            // Goes through the main window at the middle of the key, unlike Type, which hands the
            // command to the page directly and would pass even if touches never reached the
            // keypad.
            vistreltest::TouchAt(clock, &pass.window, nine->ToRootX(nine->GetWidth() / 2),
                                 nine->ToRootY(nine->GetHeight() / 2));
            return true;
        },
        [&](const Pass& pass) { return tuner(pass) && tunertest::ShowsEntry(tuner(pass)); },
    };
    // The last step is done only when the display shows a "_" for digits still to come. If the
    // touch misses the key, that step never finishes and the run fails.
    EXPECT_TRUE(RunSteps(800, 600, 3000, steps));
}

}  // namespace
