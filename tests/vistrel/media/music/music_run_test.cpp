// The whole tablet against the sample house: Audio opens on the Living Room's
// music server with Now Playing; Pause, Play, Skip and Pause again go to the
// gateway, whose status pushes the page follows. The Media Server tab browses
// into Music and plays an album; back at its root, "Search" on the searchable
// row slides the search box open over the list, and the name typed there with
// Enter closes it and lists the albums found.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "platform/tablet/keys.h"
#include "samplegateway/cues.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "support/present_log.h"
#include "support/presented_frame.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/music/audiolibbrowsewnd.h"
#include "vistrel/media/music/cover_rows.h"
#include "vistrel/media/music/coverartlist.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/music/musicsourcepage.h"
#include "vistrel/media/music/nowplayingpanel.h"
#include "vistrel/media/music/playlistlist.h"
#include "widgets/tabs/trregion.h"

namespace {

class MusicRun : public vistreltest::SampleHouseRun {
protected:
    MusicRun() { RegisterMediaPages(); }
};

TEST_F(MusicRun, NowPlayingTransportAndTheMediaServer) {
    testsupport::Image565 nowPlaying, browser;
    CMusicSourcePage* music = nullptr;
    CMediaPlayerPage* player = nullptr;
    CAudioLibBrowseWnd* server = nullptr;
    int expectedCurrent = 0;
    // The media server's root lists Music, Podcasts and the searchable row.
    constexpr int kSearchRow = 2;
    int found = 0;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Audio"); };
    // Presses the player's button once the queue is in the state and every answer is in.
    const auto pressWhen = [&](int state, int id) {
        return [&, state, id](const Pass& pass) {
            if (!answered(pass) || testsupport::FindWindow<CPlaylistList>(player)->GetState() != state) return false;
            Touch(player->GetButton(id));
            return true;
        };
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            music = page ? testsupport::ChildOf<CMusicSourcePage>(page) : nullptr;
            player = music ? testsupport::ChildOf<CMediaPlayerPage>(music->GetNowPlaying()) : nullptr;
            if (!player || !answered(pass) || testsupport::FindWindow<CPlaylistList>(player)->GetCount() == 0 ||
                !player->GetButton(CMediaPlayerPage::kPauseId)->IsEnabled())
                return false;
            expectedCurrent = testsupport::FindWindow<CPlaylistList>(player)->GetCurrentIndex() + 1;
            return true;
        },
        [&](const Pass&) {
            Touch(player->GetButton(CMediaPlayerPage::kPauseId));
            return true;
        },
        pressWhen(kPlayStatePaused, CMediaPlayerPage::kPlayId),
        pressWhen(kPlayStatePlaying, CMediaPlayerPage::kDownId),
        [&](const Pass& pass) {
            if (testsupport::FindWindow<CPlaylistList>(player)->GetCurrentIndex() != expectedCurrent) return false;
            return pressWhen(kPlayStatePlaying, CMediaPlayerPage::kPauseId)(pass);
        },
        [&](const Pass& pass) {
            if (!answered(pass) || testsupport::FindWindow<CPlaylistList>(player)->GetState() != kPlayStatePaused)
                return false;
            nowPlaying = Picture(pass);
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Media Server"));
            return true;
        },
        [&](const Pass& pass) {
            server = dynamic_cast<CAudioLibBrowseWnd*>(music->GetCurrentPage());
            if (!server || !answered(pass) || server->GetList()->GetCount() != 3) return false;
            server->GetList()->SelectIndex(0, false);
            server->OnCommand(CAudioLibBrowseWnd::kGoCommand);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered(pass) || server->GetHeaderCount() != 2 || server->GetList()->GetCount() == 0) return false;
            server->GetList()->SelectIndex(0, true);
            server->OnCommand(CAudioLibBrowseWnd::kPlayCommand);
            return true;
        },
        [&](const Pass& pass) {
            // The covers in view arrive and are decoded on the idle passes that follow.
            if (!answered(pass)) return false;
            for (int i = 0; i < 3; ++i)
                if (!musictest::CoverRow(*server->GetList(), i * 3)->GetDecoded()) return false;
            browser = Picture(pass);
            Touch(audiotest::HeaderButtonOf(server, 0));
            return true;
        },
        [&](const Pass& pass) {
            if (!answered(pass) || server->GetHeaderCount() != 1 || server->GetList()->GetCount() != 3) return false;
            TouchItem(server->GetList(), kSearchRow);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered(pass) || server->GetList()->GetSelectedIndex() != kSearchRow) return false;
            server->OnCommand(CAudioLibBrowseWnd::kSearchCommand);
            return true;
        },
        [&](const Pass& pass) {
            if (!dynamic_cast<CAudioLibSearchBox*>(pass.window.GetOverlayWindow())) return false;
            for (const char c : std::string("glass")) pass.host.native->QueueKey(std::toupper(c), c);
            pass.host.native->QueueKey(platform::VK_RETURN, '\r');
            return true;
        },
        [&](const Pass& pass) {
            if (pass.window.GetOverlayWindow() || !answered(pass) || server->GetHeaderCount() != 2) return false;
            found = server->GetList()->GetCount();
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 900, steps));
    ASSERT_FALSE(browser.pixels.empty());
    EXPECT_TRUE(GatewaySaw(ZVM_AUDIO_GETALBUMARTQ));
    EXPECT_EQ(RequestsOf(ZVM_AUDIO_SOURCECOMMAND), 4u);
    EXPECT_TRUE(testsupport::MatchesGolden(nowPlaying, "vistrel_music_now_playing"));
    EXPECT_TRUE(testsupport::MatchesGolden(browser, "vistrel_music_media_server"));
    // The albums named with "Glass" are found.
    EXPECT_GT(found, 0);
}

// The searchable row's Search, through the window's input, while the gateway loses its answers:
// the search box's Enter slides the emptied list in, and every frame presented after the slide
// says "Loading ..." on it while the answer is awaited; once the gateway speaks, the path's first
// button lists the root again.
TEST_F(MusicRun, ASearchAwaitingItsAnswerSaysLoadingAfterTheSlide) {
    constexpr int kSearchRow = 2;
    constexpr int kFramesAfter = 3;
    constexpr int kListEdge = 10;  // past the list's bevel
    CMusicSourcePage* music = nullptr;
    CAudioLibBrowseWnd* server = nullptr;
    int framesSeen = 0;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Audio"); };
    const auto queueTouchIn = [this](const Pass& pass, CZVWindow& window, const CZVRect& cell) {
        testsupport::QueueTouchAt(clock, *pass.host.native, window.ToRootX(cell.x + cell.w / 2),
                                  window.ToRootY(cell.y + cell.h / 2));
    };
    // How many pixels inside the list's edge the presented frame shows otherwise than the corner
    // there: none on an empty list, those of its text on one that says something.
    const auto textShown = [&](const Pass& pass) {
        CZVRect inside = server->GetList()->GetRootArea();
        inside.Deflate(kListEdge, kListEdge);
        const testsupport::Image565 frame = testsupport::PresentedFrame(*pass.host.native);
        return inside.w * inside.h - testsupport::CountColour(frame, inside, frame.At(inside.x, inside.y));
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            auto* page = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            music = page ? testsupport::ChildOf<CMusicSourcePage>(page) : nullptr;
            CZVButton* tab =
                music ? TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Media Server") : nullptr;
            if (!tab || !answered(pass)) return false;
            testsupport::QueueTouch(clock, *pass.host.native, *tab);
            return true;
        },
        [&](const Pass& pass) {
            server = dynamic_cast<CAudioLibBrowseWnd*>(music->GetCurrentPage());
            if (!server || !answered(pass) || server->GetList()->GetCount() != 3) return false;
            CZVRect row;
            server->GetList()->GetItemRectAt(&row, kSearchRow);
            queueTouchIn(pass, *server->GetList(), row);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered(pass) || server->GetList()->GetSelectedIndex() != kSearchRow) return false;
            const std::optional<CZVRect> search =
                CListWndTestPeer::SelectedRowButtonCell(*server->GetList(), CAudioLibBrowseWnd::kSearchCommand);
            if (!search) return Missing(pass, "the searchable row's Search");
            queueTouchIn(pass, *server->GetList(), *search);
            return true;
        },
        [&](const Pass& pass) {
            if (!dynamic_cast<CAudioLibSearchBox*>(pass.window.GetOverlayWindow()) || !answered(pass)) return false;
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "mute"));
            for (const char c : std::string("glass")) pass.host.native->QueueKey(std::toupper(c), c);
            pass.host.native->QueueKey(platform::VK_RETURN, '\r');
            return true;
        },
        // The frames after the slide, a second apart.
        [&](const Pass& pass) {
            if (pass.window.GetOverlayWindow() || pass.host.native->PendingEvents() > 0) return false;
            EXPECT_EQ(server->GetList()->GetCount(), 0);
            EXPECT_GT(textShown(pass), 0) << "frame " << framesSeen << " after the slide";
            clock.Advance(1000);
            return ++framesSeen == kFramesAfter;
        },
        [&](const Pass& pass) {
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
            testsupport::QueueTouch(clock, *pass.host.native, *audiotest::HeaderButtonOf(server, 0));
            return true;
        },
        [&](const Pass& pass) { return answered(pass) && server->GetList()->GetCount() == 3; },
    };
    ASSERT_TRUE(RunSteps(800, 600, 900, steps));
}

}  // namespace
