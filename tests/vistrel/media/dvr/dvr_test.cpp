// The DVR pages: the clip map's cells, the time and speed texts, the speed slider's reach, and
// the recorder page against the sample house's recorder: its stream, its clips on the time
// line, what it repaints while hidden, its stream after a reconnection, and a seek that waits
// for the stop's answer, but not for ever.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/shell_fixture.h"
#include "support/slider_peer.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/media/dvr/clipmap.h"
#include "vistrel/media/dvr/clipmap_peer.h"
#include "vistrel/media/dvr/dvrpage.h"
#include "vistrel/media/dvr/dvrpage_peer.h"
#include "vistrel/media/dvr/dvrsources.h"
#include "vistrel/media/dvr/dvrtimeline.h"
#include "vistrel/media/dvr/dvrtimeline_peer.h"
#include "vistrel/media/media_page_fixture.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/slider.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"

namespace {

// ---- tables without windows

void WriteClips(CZVMSG& message, int32_t cells, int32_t bytes, std::vector<uint8_t> data) {
    message.WriteInt(cells);
    message.WriteInt(bytes);
    if (!data.empty()) message.WriteBytes(data.data(), static_cast<int32_t>(data.size()));
    message.ResetPosition();
}

TEST(ClipMap, TwoCellsAByteTheLowerFirst) {
    CZVMSG message(0, ZVM_DVR_GETCLIPSA);
    WriteClips(message, 5, 3, {0x21, 0x76, 0xF5});
    CClipMap map;
    EXPECT_EQ(map.Read(message), 1);
    const struct {
        int index, value;
    } cases[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 6}, {3, 7}, {4, 5}, {5, 15}, {6, 0}, {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(map.Get(c.index), c.value) << c.index;
    EXPECT_EQ(map.GetCellCount(), 5);
}

TEST(ClipMap, AByteCountBeyondThePayloadIsCutAndTheMissingCellsReadZero) {
    CZVMSG message(0, ZVM_DVR_GETCLIPSA);
    WriteClips(message, 400, 1000000, {0x33, 0x22});
    CClipMap map;
    EXPECT_EQ(map.Read(message), 0);
    EXPECT_EQ(CClipMapTestPeer::ByteCount(map), 4);  // the two bytes and the padding the message holds
    EXPECT_EQ(map.Get(0), 3);
    EXPECT_EQ(map.Get(3), 2);
    EXPECT_EQ(map.Get(8), 0);
    EXPECT_EQ(map.Get(399), 0);
    CZVMSG negative(0, ZVM_DVR_GETCLIPSA);
    WriteClips(negative, 4, -5, {});
    EXPECT_EQ(map.Read(negative), 1);
    EXPECT_EQ(CClipMapTestPeer::ByteCount(map), 0);
    EXPECT_EQ(map.Get(0), 0);
}

TEST(DvrTexts, TheTimeCarriesTheSpeedOnlyWhenItIsNotNormal) {
    CZVTime time;
    time.Set(2011, 6, 3, 15, 14, 35, 20, 470);
    EXPECT_EQ(FormatDvrDate(time), "Wednesday 6/15/2011");
    const struct {
        int speed;
        const char* text;
    } cases[] = {{10, "2:35:20.47 PM"}, {25, "2:35:20.47 PM (2.5 X)"}, {-10, "2:35:20.47 PM (-1.0 X)"}};
    for (const auto& c : cases) EXPECT_EQ(FormatDvrTime(time, c.speed), c.text);
    time.SetHour(0);
    EXPECT_EQ(FormatDvrTime(time, 10), "12:35:20.47 AM");
}

TEST(DvrTexts, TheSpeedSliderReachesTenTimesTheSpanInTens) {
    const struct { int span, limit; } cases[] = {{1440, 10000}, {60, 600}, {5, 100}, {43200, 10000}, {125, 1200}};
    for (const auto& c : cases) EXPECT_EQ(DvrSpeedLimit(c.span), c.limit) << c.span;
}

// ---- the pages against the sample house

class DvrPage : public mediatest::MediaPageTest {
protected:
    void SetUp() override { ConnectToSampleHouse(); }
    CDvrSourcesPage* Open() { return Keep(new CDvrSourcesPage(window.get(), window->GetPageArea(), server)); }
    static CDvrPage* RecorderOf(CDvrSourcesPage* sources) { return testsupport::ChildOf<CDvrPage>(sources); }
    static CDvrTimeline* TimelineOf(CDvrPage* page) { return testsupport::FindWindow<CDvrTimeline>(page); }
    static const CClipMap& ClipsOf(CDvrPage* page) { return CDvrTimelineTestPeer::Clips(*TimelineOf(page)); }
    static CZVSlider* SpeedSlider(CDvrPage* page) { return testsupport::FindWindow<CZVSlider>(page); }
    static CZV3DButton* SaveButton(CDvrPage* page) {
        return testsupport::WindowCaptioned<CZV3DButton>(page, "Save This Clip");
    }
    std::vector<int32_t> LastIntsOf(uint16_t id) {
        const std::vector<testsupport::Frame> frames = gateway.RequestsOf(id);
        return frames.empty() ? std::vector<int32_t>{} : testsupport::IntsOf(frames.back());
    }
};

TEST_F(DvrPage, TheRecorderTabOpensItsStreamAndShowsItsClips) {
    CDvrSourcesPage* sources = Open();
    ASSERT_EQ(dynamic_cast<CTabContainer*>(sources->GetTabControl())->GetTabCount(), 1);  // a tab per source
    CDvrPage* page = RecorderOf(sources);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetVideoWindow()->GetSource(), 300);
    ASSERT_TRUE(SettleUntil([page] { return ClipsOf(page).GetCellCount() > 0; }));
    EXPECT_EQ(LastIntsOf(ZVM_DVR_GETCLIPSQ).at(0), 20);  // the clips of the tab's recorder
    EXPECT_FALSE(TimelineOf(page)->IsRequestPending());
    // A day's window: the slider spans -10000 .. 10000.
    EXPECT_EQ(CZVSliderTestPeer::Maximum(*SpeedSlider(page)), 10000);
    EXPECT_EQ(CZVSliderTestPeer::Minimum(*SpeedSlider(page)), -10000);
    int clips = 0;
    for (int i = 0; i < ClipsOf(page).GetCellCount(); ++i) clips += ClipsOf(page).Get(i) != 0;
    EXPECT_GT(clips, 0);
    // Playing half an hour ago, to the second, so that the picture does not follow the clock.
    CZVTime played;
    played.SetSecond(0);
    played.SetMilliseconds(0);
    played.AddMinutes(-30);
    page->OnPlaybackEvent({.kind = 2, .time = played, .text = "Driveway camera"});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(sources), "dvr_page_clips"));
}

TEST_F(DvrPage, PlayingShowsTheEventAndTheTimeAndLetsTheSliderMove) {
    CDvrPage* page = RecorderOf(Open());
    ASSERT_TRUE(Settle());
    page->DoCommand(CDvrPage::kPlayId, 1);
    ASSERT_TRUE(SettleUntil([page] { return SpeedSlider(page)->IsEnabled(); }));
    EXPECT_NE(testsupport::WindowCaptioned<CZVLabel>(page, "Driveway camera"), nullptr);
    EXPECT_FALSE(SaveButton(page)->IsEnabled());
    page->DoCommand(CDvrPage::kStopId, 1);
    ASSERT_TRUE(SettleUntil([page] { return SaveButton(page)->IsEnabled(); }));
    EXPECT_EQ(CDvrPageTestPeer::Outstanding(*page), 0);
}

// Play or Stop touched while the recorder answers nothing: after CUnconfirmedChange::kConfirmWait
// the two show the play state of the last playback event again; an event in time decides.
TEST_F(DvrPage, AnUnconfirmedPlayOrStopGoesBackToTheLastPlaybackEvent) {
    CDvrPage* page = RecorderOf(Open());
    ASSERT_TRUE(Settle());
    const auto button = [page](int id) {
        return testsupport::FindWindow<CZVCheckButton>(page,
                                                       [id](CZVCheckButton* b) { return b->GetCommandId() == id; });
    };
    CZVCheckButton* play = button(CDvrPage::kPlayId);
    CZVCheckButton* stop = button(CDvrPage::kStopId);
    ASSERT_TRUE(play && stop);
    gateway.On(ZVM_DVR_PLAYQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    for (CZVCheckButton* touched : {play, stop}) {
        SCOPED_TRACE(touched->GetText().GetAnsi());
        page->OnPlaybackEvent({.kind = CDvrPage::kPlay, .time = CZVTime(), .text = ""});
        const std::pair<bool, bool> shown{play->GetCheck(), stop->GetCheck()};
        vistreltest::TouchMiddle(clock, touched);
        ASSERT_TRUE(Settle());
        EXPECT_NE(std::make_pair(play->GetCheck(), stop->GetCheck()), shown);
        clock.Advance(CUnconfirmedChange::kConfirmWait);
        page->OnIdle(false);
        EXPECT_EQ(std::make_pair(play->GetCheck(), stop->GetCheck()), shown);
    }
    vistreltest::TouchMiddle(clock, play);
    page->OnPlaybackEvent({.kind = CDvrPage::kReplay, .time = CZVTime(), .text = ""});
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    page->OnIdle(false);
    EXPECT_EQ(std::make_pair(play->GetCheck(), stop->GetCheck()), std::make_pair(true, false));
}

TEST_F(DvrPage, AHiddenPageLeavesTheScreenAlone) {
    CDvrPage* page = RecorderOf(Open());
    ASSERT_TRUE(Settle());
    page->OnPlaybackEvent({.kind = 2, .time = CZVTime(), .text = ""});
    window->PaintAll();
    page->Show(false, true);
    // What shows now where the Save button was is drawn over by nothing the page does.
    CZV3DButton* save = SaveButton(page);
    {
        CZVDC dc(window.get());
        dc.FillRect(0x00FF00, save->ToRootX(0), save->ToRootY(0), save->GetWidth(), save->GetHeight(), false);
    }
    page->OnPlaybackEvent({.kind = 0, .time = CZVTime(), .text = "Saved"});
    EXPECT_TRUE(save->IsEnabled());
    const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
    const int x = save->ToRootX(save->GetWidth() / 2), y = save->ToRootY(save->GetHeight() / 2);
    EXPECT_EQ(screen.At(x, y), ToRgb565(0x00FF00));
}

// A playback event that comes while the page is covered (a pop-up open over it, the idle screen
// up) sets the checks, the buttons and the texts, which show it once uncovered.
TEST_F(DvrPage, APlaybackEventThatComesWhileCoveredShowsOnceUncovered) {
    CDvrSourcesPage* sources = Open();
    CDvrPage* page = RecorderOf(sources);
    ASSERT_TRUE(Settle());
    window->PaintAll();  // the page on the screen before it is covered
    // Each cover brings a playback of its own: playing, then stopped on a saved clip.
    const CPlaybackEvent events[] = {{.kind = CDvrPage::kPlay, .time = CZVTime(), .text = "Porch camera"},
                                     {.kind = CDvrPage::kPlayFrom, .time = CZVTime(), .text = "Saved"}};
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        page->OnPlaybackEvent(events[k]);
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_NE(testsupport::WindowCaptioned<CZVLabel>(page, events[k].text), nullptr);
        EXPECT_EQ(SaveButton(page)->IsEnabled(), events[k].kind == CDvrPage::kPlayFrom);
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *page));
    }
}

TEST_F(DvrPage, AReconnectedPageStartsItsNewStream) {
    CDvrPage* page = RecorderOf(Open());
    ASSERT_TRUE(Settle());
    page->OnConnect(false);
    const size_t starts = CountOf(ZVM_VIDEO_STARTSTREAMQ);
    page->OnConnect(true);
    ASSERT_TRUE(SettleUntil([&] { return CountOf(ZVM_VIDEO_STARTSTREAMQ) > starts; }));
    EXPECT_EQ(LastIntsOf(ZVM_VIDEO_STARTSTREAMQ).at(0), 300);
}

TEST_F(DvrPage, ASeekWaitsForTheStopsAnswerButNoLongerThanTwoSeconds) {
    CDvrPage* page = RecorderOf(Open());
    ASSERT_TRUE(Settle());
    CZVTime seek;
    seek.AddMinutes(-90);
    // The stop is counted; until its answer is read the seek waits.
    page->DoCommand(CDvrPage::kStopId, 1);
    page->OnSeek(seek);
    page->OnIdle(false);
    EXPECT_TRUE(CDvrPageTestPeer::IsSeekPending(*page));
    ASSERT_TRUE(SettleUntil([page] { return !CDvrPageTestPeer::IsSeekPending(*page); }));
    ASSERT_TRUE(SettleUntil([this] { return LastIntsOf(ZVM_DVR_PLAYQ).at(1) == CDvrPage::kPlayFrom; }));

    // An answer not read within two seconds holds the seek back no longer.
    page->DoCommand(CDvrPage::kStopId, 1);
    page->OnSeek(seek);
    page->OnIdle(false);
    EXPECT_TRUE(CDvrPageTestPeer::IsSeekPending(*page));
    clock.Advance(CDvrPage::kSeekGateMs);
    EXPECT_EQ(page->OnIdle(false), IdleResult::kWorked);
    EXPECT_FALSE(CDvrPageTestPeer::IsSeekPending(*page));
    EXPECT_EQ(CDvrPageTestPeer::Outstanding(*page), 2);  // the stop's and the seek's answers are still to come
}

TEST_F(DvrPage, AStreamChangeOfAnotherRecorderIsIgnored) {
    CDvrPage* page = RecorderOf(Open());
    ASSERT_TRUE(Settle());
    const size_t asks = CountOf(ZVM_DVR_GETCLIPSQ);
    CZVMSG other(0, ZVM_DVR_STREAMCHANGED);
    other.WriteInt(21);
    page->OnMessage(&other);
    CZVMSG own(0, ZVM_DVR_STREAMCHANGED);
    own.WriteInt(20);
    page->OnMessage(&own);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountOf(ZVM_DVR_GETCLIPSQ), asks + 1);
}

TEST_F(DvrPage, ASourcesPageThatGoesClearsOnlyAFocusItHolds) {
    CDvrSourcesPage* page = Open();
    CZVWindow other(nullptr, CZVRect(0, 0, 1, 1), 0);
    window->SetFocusWindow(&other);
    Drop(page);
    EXPECT_EQ(window->GetFocusWindow(), &other);
    window->SetFocusWindow(nullptr);
}

}  // namespace
