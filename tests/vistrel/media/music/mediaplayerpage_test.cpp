// The Now Playing page of a music server against the sample house: its
// layout by screen height, the buttons the feature bits take away, the play
// state table, queue deletes, and the album art with its bounds.
#include "vistrel/media/music/mediaplayerpage.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/slides.h"
#include "support/golden.h"
#include "support/lifetime_mark.h"
#include "support/window_search.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/music/mediaplayerpage_peer.h"
#include "vistrel/media/music/mediatransportbar.h"
#include "vistrel/media/music/playlistlist.h"
#include "vistrel/media/music_fixture.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/pictures/imagepagerwnd.h"
#include "widgets/text/zvlabel.h"

namespace {

using musictest::Message;
using samplegateway::PayloadWriter;

class MediaPlayer : public audiotest::AudioTest {
protected:
    void SetUp() override { ConnectToSampleHouse(); }
    CMediaPlayerPage* Make(int features = 0, CZVRect rect = CZVRect(0, 0, 680, 500)) {
        auto* page = new CMediaPlayerPage(window.get(), nullptr, rect, 6, 0xC0A0A0, features);
        // Made hidden, as its panel makes it: showing it asks for what it shows.
        page->Show(false, false);
        return Keep(page);
    }
    size_t CountOf(uint16_t id) {
        EXPECT_TRUE(Settle());
        return gateway.RequestsOf(id).size();
    }
    // The last request of the id once it arrived: its integers after the zone.
    std::vector<int32_t> Last(uint16_t id) {
        EXPECT_TRUE(Settle());
        const std::vector<testsupport::Frame> frames = gateway.RequestsOf(id);
        std::vector<int32_t> values = frames.empty() ? std::vector<int32_t>{} : testsupport::IntsOf(frames.back());
        if (!values.empty()) values.erase(values.begin());
        return values;
    }
    // Pause is offered only while the source plays.
    static bool ShowsPlaying(CMediaPlayerPage* page) {
        return page->GetButton(CMediaPlayerPage::kPauseId)->IsEnabled();
    }
    static void Status(CMediaPlayerPage* page, int32_t kind, int32_t state, int32_t index) {
        page->OnSourceMessage(Message(ZVM_AUDIO_SOURCESTATUSCHANGED,
                                      PayloadWriter().Int(kind).Int(1).Int(1).Int(state).Int(index).Int(50))
                                  .get(),
                              false);
    }
};

TEST_F(MediaPlayer, ShownItAsksArtStatusAndQueueAndShowsThem) {
    CMediaPlayerPage* page = Make();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountOf(ZVM_AUDIO_GETALBUMARTQ), 1u);
    EXPECT_EQ(CountOf(ZVM_AUDIO_GETSOURCESTATUSQ), 1u);
    EXPECT_EQ(CountOf(ZVM_AUDIO_GETQUEUEQ), 1u);
    // The gateway's answers reach the page through its zones page; here they are handed over.
    page->OnSourceMessage(Message(ZVM_AUDIO_GETQUEUEA, samplegateway::MusicLibrary().Queue()).get(), false);
    Status(page, 3000, kPlayStatePlaying, 2);
    EXPECT_EQ(testsupport::FindWindow<CPlaylistList>(page)->GetCount(), 12);
    EXPECT_TRUE(ShowsPlaying(page));
    EXPECT_STRNE(CMediaPlayerPageTestPeer::ValueLabel(*page, 0)->GetText().GetAnsi(), "");
}

TEST_F(MediaPlayer, TheBarAndButtonsFollowTheScreenHeight) {
    CMediaPlayerPage* page = Make();
    EXPECT_EQ(testsupport::FindWindow<CMediaTransportBar>(page)->GetHeight(), 200);
    EXPECT_EQ(testsupport::FindWindow<CMediaTransportBar>(page)->GetX(), 203);
    EXPECT_TRUE(page->HasAlbumArtArea());
}

TEST_F(MediaPlayer, FeatureBitsTakeButtonsAway) {
    const struct {
        int features;
        bool repeat;
        bool remove;
    } cases[] = {{0, true, true},
                 {kSourceNoRepeatRandom, false, true},
                 {kSourceNoQueueDelete, true, false},
                 {kSourceNoRepeatRandom | kSourceNoQueueDelete, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.features);
        CMediaPlayerPage* page = Make(c.features);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kRepeatId) != nullptr, c.repeat);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kRandomId) != nullptr, c.repeat);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kDeleteId) != nullptr, c.remove);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kDeleteAllId) != nullptr, c.remove);
        EXPECT_NE(page->GetButton(CMediaPlayerPage::kUpId), nullptr);
    }
}

TEST_F(MediaPlayer, PlayStateTable) {
    const struct {
        int state;
        int selected;
        const char* artist;
        bool play, pause, stop, skip;
    } cases[] = {
        {kPlayStatePlaying, 2, "Distant Echoes", false, true, true, true},
        {kPlayStatePlaying, 4, "Distant Echoes", true, true, true, true},
        {kPlayStatePaused, 2, "Distant Echoes", true, false, true, true},
        {kPlayStateWorking, 2, "Working: Distant Echoes", false, false, true, false},
        {4001, 2, "", true, false, false, true},
    };
    CMediaPlayerPage* page = Make();
    page->OnSourceMessage(Message(ZVM_AUDIO_GETQUEUEA, samplegateway::MusicLibrary().Queue()).get(), false);
    Status(page, 3000, kPlayStatePlaying, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        testsupport::FindWindow<CPlaylistList>(page)->SelectIndex(c.selected, false);
        page->SetPlayState(-2, false);
        page->SetPlayState(c.state, false);
        EXPECT_STREQ(CMediaPlayerPageTestPeer::ValueLabel(*page, 0)->GetText().GetAnsi(), c.artist);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kPlayId)->IsEnabled(), c.play);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kPauseId)->IsEnabled(), c.pause);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kStopId)->IsEnabled(), c.stop);
        EXPECT_EQ(page->GetButton(CMediaPlayerPage::kUpId)->IsEnabled(), c.skip);
    }
}

TEST_F(MediaPlayer, TheThreeValuesShareOneSizeAndTakeTheFullSizeAgainForShorterTexts) {
    CMediaPlayerPage* page = Make();
    const auto sizes = [&] {
        return std::vector<int>{CMediaPlayerPageTestPeer::ValueLabel(*page, 0)->GetFontSize(),
                                CMediaPlayerPageTestPeer::ValueLabel(*page, 1)->GetFontSize(),
                                CMediaPlayerPageTestPeer::ValueLabel(*page, 2)->GetFontSize()};
    };
    page->SetNowPlaying("Iron Echoes", "Glass 1991", "Canvas Quartz", false);
    const int full = sizes()[0];
    EXPECT_EQ(sizes(), (std::vector<int>{full, full, full}));
    // An album wrapped onto more lines than its row holds.
    page->SetNowPlaying("Iron Echoes", "Northbound Northbound Northbound Northbound Northbound Northbound 2007",
                        "Canvas Quartz", false);
    const int shrunk = sizes()[1];
    EXPECT_LT(shrunk, full);
    EXPECT_EQ(sizes(), (std::vector<int>{shrunk, shrunk, shrunk}));
    page->SetNowPlaying("Iron Echoes", "Glass 1991", "Canvas Quartz", false);
    EXPECT_EQ(sizes(), (std::vector<int>{full, full, full}));
}

TEST_F(MediaPlayer, FixedOrderClearsAndDisablesRepeatAndRandom) {
    CMediaPlayerPage* page = Make();
    Status(page, 3000 | kSourceFixedOrder, kPlayStatePlaying, 0);
    auto* repeat = static_cast<CZVCheckButton*>(page->GetButton(CMediaPlayerPage::kRepeatId));
    EXPECT_EQ(repeat->GetCheck(), 0);
    EXPECT_FALSE(repeat->IsEnabled());
    // Another source's status changes nothing.
    Status(page, 3001, kPlayStatePaused, 0);
    EXPECT_TRUE(ShowsPlaying(page));
}

TEST_F(MediaPlayer, DeleteMovesThePlayingRowAndSendsNothingWithoutASelection) {
    CMediaPlayerPage* page = Make();
    page->OnSourceMessage(Message(ZVM_AUDIO_GETQUEUEA, samplegateway::MusicLibrary().Queue()).get(), false);
    Status(page, 3000, kPlayStatePlaying, 5);
    testsupport::FindWindow<CPlaylistList>(page)->SelectIndex(1, false);
    page->OnCommand(CMediaPlayerPage::kDeleteId);
    EXPECT_EQ(Last(ZVM_AUDIO_DELETEQUEUEITEM), std::vector<int32_t>{1});
    EXPECT_EQ(testsupport::FindWindow<CPlaylistList>(page)->GetCurrentIndex(), 4);
    // The last row deleted: the one before it is selected.
    testsupport::FindWindow<CPlaylistList>(page)->SelectIndex(11, false);
    page->OnCommand(CMediaPlayerPage::kDeleteId);
    EXPECT_EQ(testsupport::FindWindow<CPlaylistList>(page)->GetSelectedIndex(), 10);

    const size_t sent = CountOf(ZVM_AUDIO_DELETEQUEUEITEM);
    testsupport::FindWindow<CPlaylistList>(page)->Select(nullptr, 0);
    page->OnCommand(CMediaPlayerPage::kDeleteId);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountOf(ZVM_AUDIO_DELETEQUEUEITEM), sent);
}

TEST_F(MediaPlayer, PlayResumesOrPlaysTheSelectedRow) {
    CMediaPlayerPage* page = Make();
    page->OnSourceMessage(Message(ZVM_AUDIO_GETQUEUEA, samplegateway::MusicLibrary().Queue()).get(), false);
    Status(page, 3000, kPlayStatePaused, 2);
    page->OnCommand(CMediaPlayerPage::kPlayId);
    EXPECT_EQ(Last(ZVM_AUDIO_SOURCECOMMAND), (std::vector<int32_t>{kSourcePlay, 0, 0}));
    EXPECT_TRUE(ShowsPlaying(page));
    testsupport::FindWindow<CPlaylistList>(page)->SelectIndex(7, false);
    page->OnCommand(CMediaPlayerPage::kQueueId);
    page->OnCommand(CMediaPlayerPage::kPlayId);
    EXPECT_EQ(Last(ZVM_AUDIO_PLAYQUEUEITEM), std::vector<int32_t>{7});
}

TEST_F(MediaPlayer, NoAlbumArtAreaAsksNoAlbumArt) {
    CMediaPlayerPage* page = Make(0, CZVRect(0, 0, 330, 500));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(page->HasAlbumArtArea());
    EXPECT_EQ(CountOf(ZVM_AUDIO_GETALBUMARTQ), 0u);
    EXPECT_EQ(CountOf(ZVM_AUDIO_GETQUEUEQ), 1u);
}

TEST_F(MediaPlayer, AlbumArtIsSizedFromItsHeaderWithinTheLimits) {
    CMediaPlayerPage* page = Make();
    const auto picture = [](int w, int h) {
        const testsupport::Bytes jpeg = samplegateway::EncodeJpeg(w, h, testsupport::Bytes(size_t(w * h * 3), 90));
        return Message(ZVM_PICTURES_PICTURE, PayloadWriter().Int(1).Int(1).Raw(jpeg.data(), jpeg.size()));
    };
    page->OnSourceMessage(picture(120, 100).get(), false);
    CImagePagerWnd* art = testsupport::FindWindow<CImagePagerWnd>(page);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->GetWidth(), 126);
    EXPECT_EQ(art->GetHeight(), 106);
    // A picture beyond the decoders' limits makes no window.
    const auto replaced = testsupport::MarkLifetime(art);
    page->OnSourceMessage(picture(9000, 8).get(), false);
    EXPECT_FALSE(*replaced);
}

// A picture of odd width lies in a window whose rows are one pixel longer: each row of the
// picture stays under the one above it, not shifted a pixel further on every row.
TEST_F(MediaPlayer, AlbumArtOfOddWidthKeepsItsRowsUpright) {
    CMediaPlayerPage* page = Make();
    constexpr int kWidth = 121, kHeight = 100, kWhite = 40;
    testsupport::Bytes rgb;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) rgb.insert(rgb.end(), 3, x < kWhite ? 255 : 0);
    const testsupport::Bytes jpeg = samplegateway::EncodeJpeg(kWidth, kHeight, rgb);
    page->OnSourceMessage(
        Message(ZVM_PICTURES_PICTURE, PayloadWriter().Int(1).Int(1).Raw(jpeg.data(), jpeg.size())).get(), false);
    CImagePagerWnd* pager = testsupport::FindWindow<CImagePagerWnd>(page);
    ASSERT_NE(pager, nullptr);
    CDibDC* art = pager->GetSurface();
    const int inset = (pager->GetWidth() - kWidth) / 2;
    for (int y = inset; y < inset + kHeight; ++y) {
        EXPECT_EQ(*art->GetPixelAddress(inset + kWhite / 2, y), 0xFFFF) << y;
        EXPECT_EQ(*art->GetPixelAddress(inset + kWhite + 20, y), 0) << y;
    }
}

// The page over a whole screen of each height, with the queue playing its third track.
class NowPlayingPicture : public MediaPlayer, public testing::WithParamInterface<int> {
protected:
    NowPlayingPicture() { ReplaceWithLargerWindow(800, GetParam()); }
};

TEST_P(NowPlayingPicture, TheQueueWithItsPlayingRowAndTheBar) {
    const int height = GetParam();
    CMediaPlayerPage* page = Make(0, CZVRect(0, 0, 800, height));
    EXPECT_EQ(testsupport::FindWindow<CMediaTransportBar>(page)->GetHeight(), height < 600 ? 140 : 200);
    EXPECT_EQ(testsupport::FindWindow<CMediaTransportBar>(page)->GetX(), height < 600 ? 303 : 203);
    ASSERT_TRUE(Settle());
    page->OnSourceMessage(Message(ZVM_AUDIO_GETQUEUEA, samplegateway::MusicLibrary().Queue()).get(), false);
    Status(page, 3000, kPlayStatePlaying, 2);
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "music_now_playing_" + std::to_string(height)));
}

// The queue that arrives after the page's first paint, while the input is held (a wait or a pop-up),
// gives the list its scroll bar and narrows it; once the input is free the screen shows the list
// and its bar as a whole repaint does, not the list's columns at its old width.
TEST_P(NowPlayingPicture, AQueueArrivingWhileTheInputIsHeldShowsItsScrollBarOnceFree) {
    // As the audio page holds it, under its source row and above its zones: too low for the queue.
    CMediaPlayerPage* page = Make(0, CZVRect(0, 0, 800, GetParam() - 200));
    ASSERT_TRUE(Settle());
    window->PaintAll();
    window->SetModal(true);
    page->OnSourceMessage(Message(ZVM_AUDIO_GETQUEUEA, samplegateway::MusicLibrary().Queue()).get(), true);
    window->SetModal(false);
    testsupport::FindWindow<CPlaylistList>(page)
        ->Redraw();  // as the play status that follows redraws it, before the loop idles
    RunLoopPass();
    ASSERT_NE(testsupport::FindWindow<CPlaylistList>(page)->GetScrollBar(), nullptr);
    const testsupport::Image565 shown = ShownOf(page);
    EXPECT_TRUE(shown == PictureOf(page));
}

INSTANTIATE_TEST_SUITE_P(Heights, NowPlayingPicture, testing::Values(480, 600));

}  // namespace
