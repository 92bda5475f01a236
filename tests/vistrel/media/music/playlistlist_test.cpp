// The play queue list: length texts, the state and current track read from
// the status, the played time, stepping, what the owner page is told, and
// how a playing row looks with its bar.
#include "vistrel/media/music/playlistlist.h"

#include <gtest/gtest.h>

#include "samplegateway/common/payloadwriter.h"
#include "vistrel/media/music/playqueueowner.h"
#include "vistrel/media/music_fixture.h"

namespace {

using musictest::Message;
using samplegateway::PayloadWriter;

// Feeds the play queue list with hand-made queue and status payloads and records what it tells its
// owner. Queue and Tracks build the payloads, and SetQueue and SetStatus wrap them in messages and
// hand them directly to the list, so no answer from the gateway is needed. The owner keeps its
// calls in order, so a test can check both what was told and that nothing was told twice. Most of
// the tests set the queue first, since a status names its track by row index.
class RecordingPage : public CPlayQueueOwner {
public:
    void OnPlayState(int state, bool) override { states.push_back(state); }
    void RequestAlbumArt() override { ++albumArt; }
    void SetNowPlaying(const std::string& a, const std::string& b, const std::string& c, bool) override {
        nowPlaying.push_back(a + "|" + b + "|" + c);
    }
    std::vector<int> states;
    int albumArt = 0;
    std::vector<std::string> nowPlaying;
};

// Only the fields that the tests vary are here; Queue fills in the same album, number and title
// for each entry.
struct PlaylistEntry {
    std::string artist;
    int seconds;
    int state;
};

// The layout is the number of entries, then for each one artist, album, a number, title, seconds
// and state. The seconds and state come last, which the cut queue below relies on.
testsupport::Bytes Queue(const std::vector<PlaylistEntry>& entries) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(entries.size()));
    for (const PlaylistEntry& e : entries)
        out.String(e.artist).String("Album").Int(9).String("Track").Int(e.seconds).Int(e.state);
    return out;
}

std::vector<PlaylistEntry> Tracks(int count) {
    std::vector<PlaylistEntry> entries;
    // Each track has its own length, 60 + i seconds, so row 2 lasts 62 seconds and reads "1:02".
    for (int i = 0; i < count; ++i) entries.push_back({"Artist " + std::to_string(i), 60 + i, 0});
    return entries;
}

class PlayQueue : public musictest::MusicTest {
protected:
    CPlaylistList* Make(CZVRect rect) {
        auto* list = new CPlaylistList(this->page, &owner, rect, 4000);
        list->SetFontSize(kListFontSize);
        return Place(list);
    }
    // The message lives only until this call returns.
    static void SetQueue(CPlaylistList* list, const testsupport::Bytes& payload) {
        list->SetQueue(Message(ZVM_AUDIO_GETQUEUEA, payload).get(), 0);
    }
    static void SetStatus(CPlaylistList* list, const testsupport::Bytes& payload) {
        list->SetStatus(Message(ZVM_AUDIO_GETSOURCESTATUSA, payload).get(), false, false);
    }
    static std::string Column(CPlaylistList* list, int row, int column) {
        return list->GetRow(row)->GetText(column).GetAnsi();
    }

    RecordingPage owner;
};

TEST_F(PlayQueue, LengthTexts) {
    // Minutes are not carried into hours, so 3600 seconds read "60:00". A state of 1 or 2 wins
    // over the length, even when the length is 0.
    const struct {
        int seconds;
        int state;
        const char* text;
    } cases[] = {
        {225, 0, "3:45"},    {0, 0, "-"},       {-4, 0, "-"},          {3600, 0, "60:00"},
        {225, 1, "OFFLINE"}, {0, 1, "OFFLINE"}, {90, 2, "BAD FORMAT"},
    };
    auto* list = Make(pageRect);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QueueLengthText(c.seconds, c.state), c.text);
        SetQueue(list, Queue({{"A", c.seconds, c.state}}));
        EXPECT_EQ(Column(list, 0, 3), c.text);
    }
}

TEST_F(PlayQueue, AShortQueueKeepsTheEntriesReadAndCountsAreBounded) {
    auto* list = Make(pageRect);
    testsupport::Bytes cut = Queue(Tracks(3));
    // Six bytes take the last entry's state and part of its seconds, so the third entry is
    // incomplete and two remain.
    cut.resize(cut.size() - 6);
    SetQueue(list, cut);
    EXPECT_EQ(list->GetCount(), 2);
    PayloadWriter huge;
    // The count claims 2^30 entries but the data holds one, so reading has to end with the data
    // and not with the count.
    huge.Int(1 << 30).String("A").String("B").Int(0).String("C").Int(5).Int(0);
    SetQueue(list, huge);
    EXPECT_EQ(list->GetCount(), 1);
    // A negative count is read as an empty queue, which also removes the row left from the payload
    // before.
    SetQueue(list, PayloadWriter().Int(-3));
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(PlayQueue, TheStatusSetsStateCurrentTrackAndPlayedTime) {
    auto* list = Make(pageRect);
    SetQueue(list, Queue(Tracks(4)));
    // The three numbers are the state, the index of the current track and the progress.
    SetStatus(list, PayloadWriter().Int(kPlayStatePlaying).Int(2).Int(50));
    EXPECT_EQ(list->GetState(), kPlayStatePlaying);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(owner.states, (std::vector<int>{kPlayStatePlaying}));
    EXPECT_EQ(owner.albumArt, 1);
    EXPECT_EQ(owner.nowPlaying, (std::vector<std::string>{"Artist 2|Album|Track"}));
    // A negative progress counts seconds played: the row shows them in place of its length.
    SetStatus(list, PayloadWriter().Int(kPlayStatePlaying).Int(2).Int(-75));
    EXPECT_EQ(Column(list, 2, 3), "1:15");
    // Same track, still playing: the album art is not asked for a second time.
    EXPECT_EQ(owner.albumArt, 1);
    // Paused: progress 0 and the length again.
    SetStatus(list, PayloadWriter().Int(kPlayStatePaused).Int(2).Int(-75));
    EXPECT_EQ(Column(list, 2, 3), "1:02");
    // An index outside the rows changes neither selection nor now playing.
    SetStatus(list, PayloadWriter().Int(kPlayStatePlaying).Int(9).Int(10));
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(owner.albumArt, 1);
    // A short state message reads as far as it goes.
    SetStatus(list, PayloadWriter().Int(kPlayStatePaused));
    EXPECT_EQ(list->GetState(), kPlayStatePaused);
    // The short message carried only the state, so the index is still the 9 of the message before.
    EXPECT_EQ(list->GetCurrentIndex(), 9);
}

TEST_F(PlayQueue, TheStatusLeavesNothingForLaterReaders) {
    auto* list = Make(pageRect);
    // The 77 is one value more than the state, index and progress; the list has to use it up too.
    auto message = Message(ZVM_AUDIO_GETSOURCESTATUSA, PayloadWriter().Int(kPlayStatePlaying).Int(0).Int(5).Int(77));
    list->SetStatus(message.get(), false, false);
    EXPECT_EQ(message->GetRemaining(), 0);
}

TEST_F(PlayQueue, SteppingMovesTheCurrentTrackWithinTheQueue) {
    auto* list = Make(pageRect);
    // An empty queue has nothing to step to.
    list->Next();
    list->Previous();
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    // No status has come yet and stepping through an empty queue sets none, so the state is still
    // -1.
    EXPECT_EQ(list->GetState(), -1);
    SetQueue(list, Queue(Tracks(3)));
    SetStatus(list, PayloadWriter().Int(kPlayStatePlaying).Int(2).Int(10));
    // Index 2 is the last of three rows, so the index stays, but the state still changes to
    // working.
    list->Next();
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_EQ(list->GetState(), kPlayStateWorking);
    // Working, the track's texts wait for the status that says it plays.
    const size_t shown = owner.nowPlaying.size();
    SetStatus(list, PayloadWriter().Int(kPlayStatePlaying).Int(2).Int(10));
    EXPECT_EQ(owner.nowPlaying.size(), shown + 1);
    // Three steps back from index 2 give 1, 0 and 0 again: the last one stops at the start.
    list->Previous();
    list->Previous();
    list->Previous();
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(PlayQueue, ANewQueueScrollsToTheCurrentTrackOnlyWhenTheListWasEmpty) {
    // The list is made too low for twelve rows, as otherwise there would be nothing to scroll.
    auto* list = Make(CZVRect(0, 0, 300, 100));
    // The index is set while the list is still empty, so the first queue finds a current track to
    // scroll to.
    list->SetCurrentIndex(10);
    SetQueue(list, Queue(Tracks(12)));
    const int scrolled = list->GetScrollPos();
    EXPECT_GT(scrolled, 0);
    // Track 0 lies above the scrolled view, so a list that followed the current track again would
    // move back up.
    list->SetCurrentIndex(0);
    SetQueue(list, Queue(Tracks(12)));
    EXPECT_EQ(list->GetScrollPos(), scrolled);
}

TEST_F(PlayQueue, APlayingRowWithItsBar) {
    auto* list = Make(pageRect);
    list->SetColumnWidth(0, 3);
    list->SetColumnWidth(1, 3);
    list->SetColumnWidth(2, 3);
    list->SetColumnWidth(3, 2);
    SetQueue(list, samplegateway::MusicLibrary().Queue());
    SetStatus(list, PayloadWriter().Int(kPlayStatePlaying).Int(2).Int(50));
    // The status has just selected row 2, so this must come after it; the picture then shows the
    // playing row and the selected row apart.
    list->SelectIndex(4, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(list->GetBarWidth() % 4, 0);
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(list), "music_play_queue"));
}

}  // namespace
