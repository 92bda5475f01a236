// The whole tablet against the sample house: the Living Room's Showcase source opens its TV tab
// (a channel typed and a favourite pressed), its Intercom tab (the Kitchen talked to, and the
// microphone heard back through the sound system), its Calendar tab (a day's note drawn, stored
// with "Done" and shown again), its Weather tab and its Titles tab (a thumbnail's Play band
// touched); an incoming call that the sample house rings is answered by an unseen window until
// it ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "platform/tablet/keys.h"
#include "samplegateway/media/intercom.h"
#include "samplegateway/media/titles.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/null_wave.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourceradiownd.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/media/calendar/monthcalendar.h"
#include "vistrel/media/calendar_fixture.h"
#include "vistrel/media/intercom/intercomlist.h"
#include "vistrel/media/intercom/talklisten.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/pictures/picture_fixture.h"
#include "vistrel/media/pictures/picwnd.h"
#include "vistrel/media/titles/titles_marks.h"
#include "vistrel/media/titles/titleslist.h"
#include "vistrel/media/titles/titleswnd.h"
#include "vistrel/media/tv/tv_windows.h"
#include "vistrel/media/tv/tvchannel.h"
#include "vistrel/media/tv/tvfavorites.h"
#include "vistrel/media/weather/forecastview.h"
#include "vistrel/pages/audiosourcepage.h"
#include "vistrel/pages/customlayoutpage.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kShowcaseEntry = 5;  // after "Off" and four sources
// Size of the square wave fed to the microphone; the echo test measures what is played against
// half of it.
constexpr int16_t kSignalLevel = 8000;

// Runs the whole tablet on a clock that the tests advance themselves. RunTab does the shared
// opening steps and then calls the test's own steps on each pass. m_showcase and m_host are filled
// on the way there, so Shown may be called only from within the tab's steps.
class ShowcaseRun : public vistreltest::SampleHouseRun {
protected:
    ShowcaseRun() {
        RegisterMediaPages();
        SetClockToTheGateways();
        // Even samples are -8000 and odd ones 8000, so any two neighbouring samples hold a full
        // peak.
        m_backend.SetInputSignal([](uint64_t i) { return static_cast<int16_t>(i % 2 ? kSignalLevel : -kSignalLevel); });
        HoldClockForSound(m_backend);
    }

    // What a tab's steps are given each pass once the tab shows: true ends the run.
    using TabSteps = std::function<bool(CMainWnd& window, CZVServer& server, CZVWindow* content)>;

    // Opens the Audio page, chooses the Showcase source and touches its tab, then runs the steps.
    ::testing::AssertionResult RunTab(const std::string& caption, const TabSteps& tabSteps) {
        const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Audio"); };
        // Null while another page is up, which the second step relies on to wait.
        const auto page = [](const Pass& pass) { return dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage()); };
        // The steps run in order. One that returns false is called again on the next pass, and one
        // that returns true gives way to the next, so each tests that its windows exist before
        // touching them.
        const std::vector<Step> steps = {
            TouchEntryStep("Audio"),
            [&](const Pass& pass) {
                auto* selector = page(pass)
                                     ? dynamic_cast<CSourceRadioWnd*>(testsupport::ChildOf<CSourceSelWnd>(page(pass)))
                                     : nullptr;
                if (!selector || !testsupport::ChildOf<CAudioSourcePage>(page(pass)) || !answered(pass)) return false;
                return audiotest::TouchSourceOption(clock, selector, kShowcaseEntry);
            },
            [&](const Pass& pass) {
                auto* showcase = testsupport::ChildOf<CCustomLayoutPage>(page(pass));
                // An overlay still up would lie over the tab, so the step waits for it to close
                // too.
                if (!showcase || CMainWndTestPeer::Overlay(pass.window) || !answered(pass)) return false;
                CZVButton* tab = TabNamed(testsupport::FindWindow<CTabContainer>(showcase), caption);
                if (!tab) return false;
                Touch(tab);
                // Kept for the last step, which asks this page for its content on each pass; the
                // page must therefore stay up until the run ends.
                m_showcase = showcase;
                return true;
            },
            [&](const Pass& pass) {
                m_host = &pass.host;
                return tabSteps(pass.window, pass.server, m_showcase->GetContent());
            },
        };
        return RunSteps(1024, 768, 800, steps);
    }

    testsupport::Image565 Shown(CMainWnd& window) { return Picture(window, *m_host); }

    testsupport::NullWaveBackend m_backend;
    vistreltest::TestHost* m_host = nullptr;
    CCustomLayoutPage* m_showcase = nullptr;
};

// Stage 0 waits for the first channel and types 1, 2, 3; stage 1 lets time pass until the
// gateway's answer shows and presses the second favourite; the last stage waits for that
// favourite's channel. A stage returns false after acting, so its effect is looked for only on a
// later pass.
TEST_F(ShowcaseRun, TheTvTabTunesATypedChannelAndAFavourite) {
    testsupport::Image565 shown;
    int stage = 0;
    ASSERT_TRUE(RunTab("TV", [&](CMainWnd& window, CZVServer& server, CZVWindow* content) {
        auto* channel = testsupport::FindWindow<CTvChannelCtl>(content);
        auto* favorites = testsupport::FindWindow<CTvFavoritesCtl>(content);
        if (!channel || !favorites || !vistreltest::NothingOnItsWay(gateway, server)) return false;
        const std::string display = tvtest::DisplayOf(channel)->GetText().GetAnsi();
        switch (stage) {
        case 0:
            // The number is padded to three places, so 7 has two more spaces before it than 123
            // does.
            if (display != "Channel   7" || tvtest::FavouriteButtons(favorites).size() != 3) return false;
            shown = Shown(window);
            for (int digit : {1, 2, 3}) channel->OnCommand(CTvChannelCtl::kFirstDigit + digit);
            stage = 1;
            return false;
        case 1:
            // The next poll shows the channel the gateway tuned to.
            clock.Advance(500);
            if (display != "Channel 123" || !GatewaySaw(ZVM_TV_CHANNELCOMMAND)) return false;
            Touch(tvtest::FavouriteButtons(favorites)[1]);
            stage = 2;
            return false;
        default: clock.Advance(500); return display == "Channel   9";
        }
    }));
    EXPECT_TRUE(GatewaySaw(ZVM_TV_FAVORITESCOMMAND));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_showcase_tv"));
}

TEST_F(ShowcaseRun, TheIntercomTabTalksAndTheEchoIsHeard) {
    testsupport::Image565 shown;
    int stage = 0;
    ASSERT_TRUE(RunTab("Intercom", [&](CMainWnd& window, CZVServer& server, CZVWindow* content) {
        auto* list = testsupport::FindWindow<CIntercomButton>(content);
        if (!list || list->GetCount() != 4) return false;
        switch (stage) {
        case 0:
            if (!vistreltest::NothingOnItsWay(gateway, server)) return false;
            shown = Shown(window);
            // The row goes first, as the talk command names no station of its own. Row 1 is the
            // Kitchen.
            list->SelectIndex(1, true);
            list->OnCommand(CTalkListenWnd::kTalkPressed);
            stage = 1;
            return false;
        case 1:
            // Half a second of talk.
            clock.Advance(100);
            // Talk is held until the gateway has ten sound messages, however many passes that
            // takes, so there is enough speech to echo.
            if (RequestsOf(ZVM_INTERCOM_AUDIODATA) < 10) return false;
            list->OnCommand(CTalkListenWnd::kTalkReleased);
            stage = 2;
            return false;
        default:
            // Playing needs both the clock and the pacer to move, pass after pass, until the
            // backend has taken some samples.
            clock.Advance(100);
            RunPacer();
            return !m_backend.PlayedSamples().empty();
        }
    }));
    EXPECT_EQ(RequestsOf(ZVM_INTERCOM_STOPTALK), 1u);
    // What was said comes back: the samples played are the signal's through mu-law and the gain.
    const std::vector<int16_t> played = m_backend.PlayedSamples();
    // Stops here on an empty list, because max_element would return its end, which must not be
    // read.
    ASSERT_FALSE(played.empty());
    // Half the level, 4000, leaves room for what the coding and the gain take off and still rules
    // out silence.
    EXPECT_GT(*std::max_element(played.begin(), played.end()), kSignalLevel / 2);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_showcase_intercom"));
}

TEST_F(ShowcaseRun, TheCalendarAndWeatherTabsFillTheirControls) {
    testsupport::Image565 month, weather;
    ASSERT_TRUE(RunTab("Calendar", [&](CMainWnd& window, CZVServer& server, CZVWindow* content) {
        auto* calendar = testsupport::FindWindow<CMonthCalendarCtl>(content);
        if (!calendar || !mediatest::ShowsNotedDays(*calendar) || !vistreltest::NothingOnItsWay(gateway, server))
            return false;
        month = Shown(window);
        return true;
    }));
    ASSERT_TRUE(RunTab("Weather", [&](CMainWnd& window, CZVServer& server, CZVWindow* content) {
        // Every day's picture was asked for with its tile; once nothing is on its way, all are in.
        auto* forecast = testsupport::FindWindow<CForecastView>(content);
        // Without children the forecast has not been filled yet, and a quiet link alone would let
        // the picture be taken too early.
        if (!forecast || forecast->GetChildren().GetCount() == 0 || !vistreltest::NothingOnItsWay(gateway, server))
            return false;
        weather = Shown(window);
        return true;
    }));
    EXPECT_TRUE(testsupport::MatchesGolden(month, "vistrel_showcase_calendar"));
    EXPECT_TRUE(testsupport::MatchesGolden(weather, "vistrel_showcase_weather"));
}

// The day is opened, drawn on and closed, then opened again. view is null whenever the overlay
// isn't a day view, so kDraw and kLoaded wait for it to appear and kReopen for it to go.
TEST_F(ShowcaseRun, TheCalendarTabOpensADayWhoseDrawnNoteIsStoredAndShownAgain) {
    constexpr int kNotedDay = 3;
    enum Stage { kOpen, kDraw, kReopen, kLoaded } stage = kOpen;
    ASSERT_TRUE(RunTab("Calendar", [&](CMainWnd& window, CZVServer& server, CZVWindow* content) {
        auto* calendar = testsupport::FindWindow<CMonthCalendarCtl>(content);
        auto* view = dynamic_cast<CDayView*>(window.GetOverlayWindow());
        if (!calendar || !mediatest::ShowsNotedDays(*calendar) || !vistreltest::NothingOnItsWay(gateway, server))
            return false;
        switch (stage) {
        case kOpen:
            // Day buttons are numbered from kFirstDay for day 1, so day 3 has kFirstDay + 2.
            Touch(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + kNotedDay - 1));
            stage = kDraw;
            return false;
        case kDraw: {
            if (!view || !view->IsLoaded()) return false;
            const CZVRect area = mediatest::PadOf(*view);
            // The stroke starts a quarter of the way across the pad and halfway down. The mouse
            // events go to the main window, which takes root coordinates, so the pad's point is
            // converted first.
            const int x = view->ToRootX(area.x + area.w / 4), y = view->ToRootY(area.y + area.h / 2);
            window.OnLButtonDown(x, y, platform::MK_LBUTTON);
            window.OnMouseMove(x + 150, y + 60, platform::MK_LBUTTON);
            window.OnLButtonUp(x + 150, y + 60, 0);
            Touch(ButtonWithId(view, CDayView::kDone));
            stage = kReopen;
            return false;
        }
        case kReopen:
            // Waits for the stored note to reach the gateway as well as for the view to close, so
            // that the second opening loads the day after it was stored.
            if (view || !GatewaySaw(ZVM_CALENDAR_CLOSEDAY)) return false;
            Touch(ButtonWithId(calendar, CMonthCalendarCtl::kFirstDay + kNotedDay - 1));
            stage = kLoaded;
            return false;
        case kLoaded: return view && view->IsLoaded();
        }
        return false;
    }));
    // The house's two strokes of the day and the one drawn were stored.
    const std::vector<samplegateway::Bytes> stored = gateway.PayloadsOf(ZVM_CALENDAR_CLOSEDAY);
    // The second view is left open, so the one Done gives exactly one stored note.
    ASSERT_EQ(stored.size(), 1u);
    mediatest::StoredNote note;
    ASSERT_TRUE(mediatest::ReadStoredNote(stored[0], &note));
    EXPECT_EQ(note.day.GetDay(), kNotedDay);
    EXPECT_EQ(note.strokes.GetCount(), 3);
}

TEST_F(ShowcaseRun, TheTitlesTabPlaysAThumbnailsTitleThroughItsPlayBand) {
    testsupport::Image565 shown;
    int stage = 0;
    int32_t played = 0;
    ASSERT_TRUE(RunTab("Titles", [&](CMainWnd& window, CZVServer& server, CZVWindow* content) {
        auto* list = testsupport::FindWindow<CTitlesList>(content);
        auto* grid = testsupport::FindWindow<CPicWnd>(content);
        CPictureFolder* folder = grid ? grid->GetFolder() : nullptr;
        if (!list || !folder || list->GetCount() == 0 || !vistreltest::NothingOnItsWay(gateway, server)) return false;
        switch (stage) {
        case 0:
            if (!picturetest::ThumbnailsIn(folder)) return false;
            shown = Shown(window);
            // Thumbnail commands carry the item in their number: the base plus 4 is the fifth
            // thumbnail. Both a press and a release are sent, as a finger would.
            grid->OnCommand(CPicWnd::kPressCommand + 4);
            grid->OnCommand(CPicWnd::kReleaseCommand + 4);
            stage = 1;
            return false;
        case 1: {
            clock.Advance(50);
            // Each row has its own expander, and 4 / columns is the row of item 4: with three
            // columns, row 1. The clock moves 50 a pass so that the band can open, and the touch
            // waits for its full height since the point below is worked out from that.
            CRowExpander* expander = grid->GetExpander(4 / grid->GetColumns());
            if (grid->GetSelection() != 4 || !expander || expander->GetHeight() != CRowExpander::kFullHeight)
                return false;
            played = grid->GetSelectedItem()->GetIndex();
            CZVRect cell;
            grid->GetItemRectAt(&cell, 4);
            const int x = grid->ToRootX(cell.x + cell.w / 2);
            // The band opens under the cell, so half its full height below the cell's bottom edge
            // is its middle.
            const int y = grid->ToRootY(cell.y + cell.h + CRowExpander::kFullHeight / 2);
            grid->OnLButtonDown(x, y, 0);
            grid->OnLButtonUp(x, y, 0);
            stage = 2;
            return false;
        }
        default:
            // The changer's state, pushed to both, marks the title played.
            return titlestest::MarkedTitle(*list) == played && GatewaySaw(ZVM_MEDIA_TITLESCOMMAND);
        }
    }));
    EXPECT_EQ(played, samplegateway::kFirstTitleId + 4);
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_showcase_titles"));
}

// The titles window a thumbnail grid lies in, or null.
CTitlesWnd* TitlesOf(CZVWindow* grid) {
    // The walk starts at the grid itself; a null grid skips the loop and gives null, so callers
    // may pass one not yet found.
    for (CZVWindow* w = grid; w; w = w->GetParent())
        if (auto* titles = dynamic_cast<CTitlesWnd*>(w)) return titles;
    return nullptr;
}

TEST_F(ShowcaseRun, ATitlePlayedFromTheSecondDiscKeepsItsTab) {
    constexpr int kSecondDisc = 1;
    constexpr int kChosen = 4;
    // The ids run on across the discs: the first has eight titles.
    constexpr int32_t kSecondDiscFirstTitle = samplegateway::kFirstTitleId + 8;
    // Both group and tab start at -1, which is no disc or tab, so a run that ends early fails the
    // last checks too.
    int stage = 0, group = -1, tab = -1;
    EXPECT_TRUE(RunTab("Titles", [&](CMainWnd&, CZVServer& server, CZVWindow* content) {
        auto* grid = testsupport::FindWindow<CPicWnd>(content);
        CTitlesWnd* titles = TitlesOf(grid);
        CPictureFolder* folder = grid ? grid->GetFolder() : nullptr;
        if (!folder || !titles || folder->GetPictureCount() == 0 || !vistreltest::NothingOnItsWay(gateway, server))
            return false;
        switch (stage) {
        case 0:
            Touch(TabNamed(titles->GetTabs(), "Concerts"));
            stage = 1;
            return false;
        case 1:
            // Checking the first title's id as well as the group makes sure that the folder holds
            // this disc's titles and not still the first disc's.
            if (titles->GetGroup() != kSecondDisc || folder->GetPicture(0)->GetIndex() != kSecondDiscFirstTitle)
                return false;
            grid->OnCommand(CPicWnd::kPressCommand + kChosen);
            grid->OnCommand(CPicWnd::kReleaseCommand + kChosen);
            stage = 2;
            return false;
        case 2:
            if (grid->GetSelection() != kChosen) return false;
            // Played by the window's own command this time, on the selected title: kFirstTitleId +
            // 8 + 4.
            titles->OnCommand(CTitlesWnd::kPlayCommand);
            stage = 3;
            return false;
        default:
            // The changer's pushed state marks the title played, on the tab it was played from.
            if (titlestest::HighlightedTitle(*titles) != kSecondDiscFirstTitle + kChosen) return false;
            group = titles->GetGroup();
            tab = titles->GetTabs()->GetSelectedIndex();
            return true;
        }
    }));
    EXPECT_EQ(group, kSecondDisc);
    EXPECT_EQ(tab, kSecondDisc);
}

// Needs no page opened: the run starts on the home page and follows the call through to its end by
// moving the clock. The gateway must see the start of the talk before time is advanced, otherwise
// the call could be over before the tablet had answered it.
TEST_F(ShowcaseRun, AnIncomingCallMakesAndRemovesTheAnsweringWindow) {
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            if (!pass.window.IsHomePageShown() || !Quiet(pass)) return false;
            // The Kitchen calls, as the sample program's "intercom" line asks.
            EXPECT_TRUE(samplegateway::RingIntercom(gateway.Engine()));
            RunPacer();
            return true;
        },
        [&](const Pass& pass) {
            if (!CMainWndTestPeer::IntercomCall(pass.window) || !GatewaySaw(ZVM_INTERCOM_STARTTALK)) return false;
            // The call ends by itself ten seconds later.
            clock.Advance(samplegateway::kCallLengthMs);
            RunPacer();
            return true;
        },
        [&](const Pass& pass) {
            // The window going and the stop message are separate effects, and the step waits for
            // both.
            return !CMainWndTestPeer::IntercomCall(pass.window) && GatewaySaw(ZVM_INTERCOM_STOPTALK);
        },
    };
    EXPECT_TRUE(RunSteps(800, 480, 600, steps));
}

}  // namespace
