// The six music lists: what each browse sends, letter counts into rows under
// the letter bar, counts bounded, the row buttons by class, variant and
// feature bits, the playlist to select after loading, the listen progress,
// Reload per mode; and how loaded lists look.
#include "vistrel/media/musiclists/albumlist.h"
#include "vistrel/media/musiclists/artistlist.h"
#include "vistrel/media/musiclists/genrelist.h"
#include "vistrel/media/musiclists/playlistnameslist.h"
#include "vistrel/media/musiclists/stationlist.h"
#include "vistrel/media/musiclists/tracklist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/alphascrollbar_peer.h"
#include "support/iconcache_peer.h"
#include "support/listwnd_peer.h"
#include "vistrel/media/music_fixture.h"
#include "vistrel/media/musiclists/audioliblistbase_peer.h"
#include "vistrel/media/musiclists/stationlist_peer.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/lists/alphascrollbar.h"

namespace {

using musictest::AnswerRow;
using musictest::Message;
using samplegateway::PayloadWriter;

// Exercises the music lists on a page against a sample gateway. The usual path is to make a list,
// start a browse, wait in Answered for the gateway's own reply, and only then hand the list
// made-up replies through Answer, so that a late real reply cannot replace them. Expectations are
// read from three places: the requests the gateway took, the rows and buttons of the list, and the
// commands its page received. Most table-driven tests drop each case's list before the next is
// made, and those that read the gateway's log note its length or contents first, because the log
// runs on from case to case.
class MusicLists : public musictest::MusicTest {
protected:
    using Browse = std::function<CMusicBrowseList*(MusicLists*)>;
    // Makes a list of the kind and asks it for the browse `call` names.
    template <class List, class Call>
    static Browse Browsing(Call call) {
        // Captures `call` by copy, since the returned function runs long after Browsing has
        // returned. The tables pass generic lambdas, so `list` keeps its concrete class inside
        // `call` while every case still hands back a CMusicBrowseList. The list is made with
        // variant 0.
        return [call](MusicLists* t) {
            auto* list = t->Make<List>(0);
            call(list);
            return list;
        };
    }
    // The browse answer handed straight to the list.
    static void Answer(CAudioLibListBase* list, const testsupport::Bytes& payload) {
        // Calls the handler directly, past the gateway and the list's sink id, so the answer takes
        // effect before this returns and no waiting is needed. The temporary message lasts only to
        // the end of the statement.
        list->OnMessage(Message(ZVM_AUDIO_BROWSEA, payload).get());
    }
    // Waits for the gateway's own answer to the list's browse.
    bool Answered(CAudioLibListBase* list) {
        // Waits on the list's own flag and not on its row count, so a caller that needs rows still
        // has to check GetCount. The list must stay alive for the whole wait.
        return SettleUntil([list] { return list->IsAnswered() != 0; });
    }
    // A letter-count answer: the first buckets as given, every later one `rest`.
    static testsupport::Bytes LetterCounts(std::initializer_list<int32_t> first, int32_t rest) {
        // Writes kLetterBuckets + 1 numbers in all: {0, 2, 0, 3} with a `rest` of 0 becomes those
        // four followed by zeros. An answer with fewer numbers counts as too short and makes no
        // rows, so the filling up matters.
        PayloadWriter counts;
        for (int32_t count : first) counts.Int(count);
        // The extra number is the leading one, which belongs to no letter and is 0 in the tests
        // here. The second number counts the rows under "-", the third those under A, the fourth
        // those under B.
        for (size_t i = first.size(); i < CAudioLibListBase::kLetterBuckets + 1; ++i) counts.Int(rest);
        return counts;
    }
    static std::vector<std::string> Placeholders(CAudioLibListBase* list) {
        // Reads the rows as they stand at the moment of the call. It has to follow Answer without
        // a Settle in between, or rows whose text has arrived would no longer show their
        // placeholder.
        std::vector<std::string> texts;
        for (int i = 0; i < list->GetCount(); ++i) texts.push_back(RowAt(list, i)->GetText().GetAnsi());
        return texts;
    }
    static std::vector<int> ButtonIds(CListWnd* list) {
        // Collects the ids in the list's own button order, in which index 0 is the button furthest
        // right. The expected ids in the tables are therefore written from right to left.
        std::vector<int> ids;
        for (int i = 0; i < CListWndTestPeer::RowButtonCount(*list); ++i)
            ids.push_back(CListWndTestPeer::RowButton(*list, i)->GetCommandId());
        return ids;
    }
};

TEST_F(MusicLists, EachBrowseSendsItsKindValuesAndTheSource) {
    // `request` holds the four numbers at the start of the browse's payload: the kind, two values
    // whose meaning depends on the kind, and the source, which is 71 throughout. A value that a
    // browse has no use for is sent as 0.
    const struct {
        const char* what;
        std::function<CMusicBrowseList*(MusicLists*)> browse;
        std::vector<int32_t> request;
    } cases[] = {
        {"albums of an artist",
         [](MusicLists* t) {
             auto* l = t->Make<CAlbumList>(0);
             l->BrowseAlbumsOf(1003);
             return l;
         },
         {4, 1003, 0, 71}},
        {"albums of a genre",
         [](MusicLists* t) {
             auto* l = t->Make<CAlbumList>(0);
             l->BrowseAlbumsInGenre(502);
             return l;
         },
         {14, 502, 0, 71}},
        {"all albums",
         [](MusicLists* t) {
             auto* l = t->Make<CAlbumList>(0);
             l->BrowseAllAlbums();
             return l;
         },
         {2, 0, 0, 71}},
        {"artists",
         [](MusicLists* t) {
             auto* l = t->Make<CArtistList>(0);
             l->BrowseArtists();
             return l;
         },
         {1, 0, 0, 71}},
        {"radio genres",
         [](MusicLists* t) {
             // For genres the first constructor argument picks the kind, while the call stays the
             // same: variant 0 sends 8, variant 1 sends 9 and variant 2 sends 13.
             auto* l = t->Make<CGenreList>(0, 77);
             l->BrowseGenres();
             return l;
         },
         {8, 0, 0, 71}},
        {"favourite radio genres",
         [](MusicLists* t) {
             auto* l = t->Make<CGenreList>(1, 77);
             l->BrowseGenres();
             return l;
         },
         {9, 0, 0, 71}},
        {"music genres",
         [](MusicLists* t) {
             auto* l = t->Make<CGenreList>(2, 77);
             l->BrowseGenres();
             return l;
         },
         {13, 0, 0, 71}},
        {"playlists",
         [](MusicLists* t) {
             auto* l = t->Make<CPlaylistNamesList>();
             l->BrowsePlaylists();
             return l;
         },
         {6, 0, 0, 71}},
        {"stations",
         [](MusicLists* t) {
             // Stations work like genres: BrowseStations(1) sends kind 10 from a list of variant 0
             // and kind 11 from one of variant 1, with the same value 1.
             auto* l = t->Make<CStationList>(0);
             l->BrowseStations(1);
             return l;
         },
         {10, 1, 0, 71}},
        {"favourite stations",
         [](MusicLists* t) {
             auto* l = t->Make<CStationList>(1);
             l->BrowseStations(1);
             return l;
         },
         {11, 1, 0, 71}},
        {"tracks of an artist's album",
         [](MusicLists* t) {
             auto* l = t->Make<CTrackList>(0);
             // The one browse here that fills both values, artist first and album second.
             // BrowseAlbum further down names an album alone and so uses a kind of its own, 12,
             // with the album in the first value.
             l->BrowseAlbumTracks(1000, 10001);
             return l;
         },
         {5, 1000, 10001, 71}},
        {"tracks of an artist",
         [](MusicLists* t) {
             auto* l = t->Make<CTrackList>(0);
             l->BrowseArtistTracks(1000);
             return l;
         },
         {3, 1000, 0, 71}},
        {"tracks of a playlist",
         [](MusicLists* t) {
             auto* l = t->Make<CTrackList>(0);
             l->BrowsePlaylist(601);
             return l;
         },
         {7, 601, 0, 71}},
        {"all tracks",
         [](MusicLists* t) {
             auto* l = t->Make<CTrackList>(0);
             l->BrowseAllTracks();
             return l;
         },
         {0, 0, 0, 71}},
        {"tracks of an album",
         [](MusicLists* t) {
             auto* l = t->Make<CTrackList>(0);
             l->BrowseAlbum(10002);
             return l;
         },
         {12, 10002, 0, 71}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the browse starts, so that the search below cannot pick up a browse that an
        // earlier case sent.
        const size_t before = gateway.Requests().size();
        CMusicBrowseList* list = c.browse(this);
        ASSERT_TRUE(Answered(list));
        // The loop keeps the last browse sent since `before` and passes over requests with other
        // ids, which may lie between.
        testsupport::Frame browse;
        for (size_t i = before; i < gateway.Requests().size(); ++i)
            if (gateway.Requests()[i].id == ZVM_AUDIO_BROWSEQ) browse = gateway.Requests()[i];
        // The request carries the list's id as its sender, which is where the gateway addresses
        // the answer.
        EXPECT_EQ(browse.sender, list->GetId());
        samplegateway::PayloadReader reader(browse.payload);
        std::vector<int32_t> sent(4);
        for (int32_t& value : sent) reader.Int(&value);
        EXPECT_EQ(sent, c.request);
        // The rows ask with the browse's kind and values.
        ASSERT_GT(list->GetCount(), 0);
        // Needs the row count checked just before, as there has to be a row 0 to look at. A row
        // that held another kind than its list would ask for the texts of a different browse.
        EXPECT_EQ(RowAt(list, 0)->GetKind(), c.request[0]);
        Drop(list);
    }
}

TEST_F(MusicLists, LetterCountsMakeRowsUnderTheirLettersAndTheLetterBar) {
    auto* list = Make<CArtistList>(0);
    list->BrowseArtists();
    ASSERT_TRUE(Answered(list));
    // Replaces the rows of the gateway's real answer with five: two under "-", none under A, three
    // under B and none under any later letter.
    Answer(list, LetterCounts({0, 2, 0, 3}, 0));
    // The zero for A leaves no gap and no empty heading among the rows: B follows directly after
    // the two rows under "-".
    EXPECT_EQ(Placeholders(list), (std::vector<std::string>{"-...", "-...", "B...", "B...", "B..."}));
    // Too few rows for a bar; a longer list gets the letter bar with the same buckets.
    Answer(list, LetterCounts({0, 2, 0, 30}, 0));
    // The cast gives null both when the list has no scroll bar and when it has one of another
    // class, so the check below catches either.
    auto* bar = dynamic_cast<CAlphaScrollBar*>(list->GetScrollBar());
    ASSERT_NE(bar, nullptr);
    // 2 + 30 rows: the bar's total has to agree with the list's own rows, or its letters would
    // lead to the wrong places.
    EXPECT_EQ(CAlphaScrollBarTestPeer::ItemTotal(*bar), 32);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(MusicLists, CountsAreBoundedAndShortAnswersLeaveNoItems) {
    // These payloads carry one number or none, which is the form a track list takes; the artist
    // list further down takes letter counts instead. An oversized count is cut to
    // kMaxAnnouncedRows, while a negative count and an empty payload both give 0 rows.
    const struct {
        const char* what;
        testsupport::Bytes payload;
        int rows;
    } cases[] = {
        {"a count", PayloadWriter().Int(4), 4},
        {"a count past any library", PayloadWriter().Int(INT32_MAX), CListWnd::kMaxAnnouncedRows},
        {"a negative count", PayloadWriter().Int(-5), 0},
        {"no count", {}, 0},
    };
    auto* list = Make<CTrackList>(0);
    list->BrowseArtistTracks(1000);
    ASSERT_TRUE(Answered(list));
    // One list takes all the answers in turn, so each case also shows that an answer replaces the
    // rows of the one before: 4 rows, then the maximum, then none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answer(list, c.payload);
        EXPECT_EQ(list->GetCount(), c.rows);
        EXPECT_TRUE(CAudioLibListBaseTestPeer::ShowsNoItems(*list));
    }
    auto* artists = Make<CArtistList>(0);
    artists->BrowseArtists();
    ASSERT_TRUE(Answered(artists));
    Answer(artists, LetterCounts({0, -7, 2, -1000000}, 1));
    // A negative count adds nothing and takes nothing away from other letters: -7 and -1000000
    // count as 0, the 2 stands, and the 24 buckets filled with 1 add 24, which makes 26 rows.
    EXPECT_EQ(artists->GetCount(), 2 + 24);
    // Two numbers are fewer than a full set of buckets, so the whole answer is dropped: the 3 in
    // the second place makes no rows, and the 26 rows from before are gone too.
    Answer(artists, PayloadWriter().Int(0).Int(3));
    EXPECT_EQ(artists->GetCount(), 0);
}

TEST_F(MusicLists, RowButtonsFollowClassVariantAndFeatures) {
    // In variant 0, kSourceNoAdd takes away 1001, 1004, 1007 and 1009, and for artists
    // kSourceNoPlay takes away 1002. Variant 1 keeps just the first button, and the artist case
    // shows that kSourceNoAdd does not remove it there. The queue's three buttons go together
    // under kSourceNoQueueEdit. A music genre's button sends the id given to the constructor, here
    // 77.
    const struct {
        const char* what;
        int features;
        std::function<CListWnd*(MusicLists*)> make;
        std::vector<int> rightToLeft;
    } cases[] = {
        {"artists", 0, [](MusicLists* t) { return t->Make<CArtistList>(0); }, {1001, 1002}},
        {"artists, variant 1", kSourceNoAdd, [](MusicLists* t) { return t->Make<CArtistList>(1); }, {1001}},
        {"artists without play", kSourceNoPlay, [](MusicLists* t) { return t->Make<CArtistList>(0); }, {1001}},
        {"artists without add and play",
         kSourceNoAdd | kSourceNoPlay,
         [](MusicLists* t) { return t->Make<CArtistList>(0); },
         {}},
        {"albums", 0, [](MusicLists* t) { return t->Make<CAlbumList>(0); }, {1004, 1005}},
        {"albums without add", kSourceNoAdd, [](MusicLists* t) { return t->Make<CAlbumList>(0); }, {1005}},
        {"albums, variant 1", 0, [](MusicLists* t) { return t->Make<CAlbumList>(1); }, {1004}},
        {"tracks", 0, [](MusicLists* t) { return t->Make<CTrackList>(0); }, {1007, 1008}},
        {"tracks without add", kSourceNoAdd, [](MusicLists* t) { return t->Make<CTrackList>(0); }, {1008}},
        {"tracks, variant 1", 0, [](MusicLists* t) { return t->Make<CTrackList>(1); }, {1007}},
        {"the queue's tracks", 0, [](MusicLists* t) { return t->Make<CTrackList>(2); }, {1014, 1016, 1015}},
        {"the queue's tracks, not editable",
         kSourceNoQueueEdit,
         [](MusicLists* t) { return t->Make<CTrackList>(2); },
         {}},
        {"playlists", 0, [](MusicLists* t) { return t->Make<CPlaylistNamesList>(); }, {1009, 1010}},
        {"playlists without add", kSourceNoAdd, [](MusicLists* t) { return t->Make<CPlaylistNamesList>(); }, {1010}},
        {"stations", 0, [](MusicLists* t) { return t->Make<CStationList>(0); }, {1013}},
        {"music genres", 0, [](MusicLists* t) { return t->Make<CGenreList>(2, 77); }, {77}},
        {"radio genres", 0, [](MusicLists* t) { return t->Make<CGenreList>(0, 77); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the list is made, because the buttons are chosen while it is being made. A
        // change made afterwards would not show in this case's list.
        source.features = c.features;
        CListWnd* list = c.make(this);
        // Compares ids and their order at once, so an extra button, a lost one and two that have
        // changed places all fail here.
        EXPECT_EQ(ButtonIds(list), c.rightToLeft);
        // The buttons stand side by side leftwards from the row's right end.
        for (int i = 1; i < CListWndTestPeer::RowButtonCount(*list); ++i)
            EXPECT_LT(CListWndTestPeer::RowButton(*list, i)->GetRect().x,
                      CListWndTestPeer::RowButton(*list, i - 1)->GetRect().x);
        Drop(list);
    }
    source.features = 0;
    auto* radio = Make<CGenreList>(0, 77);
    // Radio genres have no row buttons, so their selected row needs no additional height and stays
    // as high as the others.
    EXPECT_EQ(CListWndTestPeer::SelectedRowHeight(*radio), radio->GetRowHeight());
}

// Each button shows what it does; a playlist's track row, right to left: Delete, Down, Up (built-in
// arrows, which the gateway is not asked for), Add, Play. The buttons ask the gateway for their
// icons as they are made, right to left.
TEST_F(MusicLists, APlaylistsTrackRowButtonsAskForTheIconsOfWhatTheyDo) {
    // The icons the window asks for of its own are in first.
    ASSERT_TRUE(Settle());
    // The count serves as a starting index: whatever the gateway logged up to here belongs to the
    // window and is skipped below.
    const size_t before = gateway.RequestsOf(ZVM_IMAGE_GETICONQ).size();
    CListWnd* playlist = Make<CTrackList>(CTrackList::kPlaylistEditTracks);
    // Five buttons but three expected requests, since the two arrows are drawn without the
    // gateway. Checking the number first keeps a list with too few buttons from being taken for
    // one whose icons are late.
    ASSERT_EQ(CListWndTestPeer::RowButtonCount(*playlist), 5);
    // Reads the log anew on each call, as it grows while the test waits. The icon's name is the
    // first string of each payload.
    const auto iconsAsked = [this, before] {
        const std::vector<testsupport::Frame> requests = gateway.RequestsOf(ZVM_IMAGE_GETICONQ);
        std::vector<std::string> names;
        for (size_t i = before; i < requests.size(); ++i) {
            samplegateway::PayloadReader reader(requests[i].payload);
            std::string name;
            reader.String(&name);
            names.push_back(name);
        }
        return names;
    };
    const std::vector<std::string> expected{"TRANSPORT\\ICON32DELETE", "TRANSPORT\\ICON32_PLUS_GREEN",
                                            "TRANSPORT\\ICON32PLAY"};
    // Waits for at least three requests, not exactly three, so that a surplus request ends the
    // wait and is then reported by the comparison below with its name.
    EXPECT_TRUE(SettleUntil([&] { return iconsAsked().size() >= expected.size(); }));
    EXPECT_EQ(iconsAsked(), expected);
    Drop(playlist);
}

TEST_F(MusicLists, APlaylistToSelectAfterLoadingIsSelectedOnce) {
    // The list is just 60 high because being selected is not enough: the checks on the rectangle
    // further down want row 3 to lie wholly inside the list as well.
    auto* list = MakeIn<CPlaylistNamesList>(CZVRect(0, 0, 300, 60));
    list->BrowsePlaylists();
    ASSERT_TRUE(Answered(list));
    // Has to come after the gateway's own answer has been taken. Set any earlier, it would be used
    // up by that answer and the one below would select row 0.
    list->SetSelectAfterLoad(3);
    Answer(list, PayloadWriter().Int(5));
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    CZVRect row;
    list->GetItemRectAt(&row, 3);
    EXPECT_GE(row.y, 0);
    EXPECT_LE(row.y + row.h, list->GetHeight());
    // Used once: the next answer selects the first row; so does 0.
    Answer(list, PayloadWriter().Int(5));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // Here 0 behaves the same as no request at all: the answer selects the first row in either
    // case.
    list->SetSelectAfterLoad(0);
    Answer(list, PayloadWriter().Int(5));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(MusicLists, EmptyAnswersSendTheSettledCommandOfAlbumsAndPlaylists) {
    // `settled` is how many times the page must get kSettledCommand for one empty answer: once
    // from albums and playlists, not at all from tracks and genres.
    const struct {
        const char* what;
        std::function<CMusicBrowseList*(MusicLists*)> make;
        size_t settled;
    } cases[] = {
        {"albums",
         [](MusicLists* t) {
             auto* l = t->Make<CAlbumList>(0);
             l->BrowseAlbumsOf(1);
             return l;
         },
         1},
        {"playlists",
         [](MusicLists* t) {
             auto* l = t->Make<CPlaylistNamesList>();
             l->BrowsePlaylists();
             return l;
         },
         1},
        {"tracks",
         [](MusicLists* t) {
             auto* l = t->Make<CTrackList>(0);
             l->BrowseAlbum(1);
             return l;
         },
         0},
        {"genres",
         [](MusicLists* t) {
             auto* l = t->Make<CGenreList>(2, 77);
             l->BrowseGenres();
             return l;
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMusicBrowseList* list = c.make(this);
        // Cleared after the browse has started, so that just the commands caused by the answer
        // below are counted. Nothing waits between here and the count, which keeps the gateway's
        // own answer out of it.
        page->commands.clear();
        Answer(list, PayloadWriter().Int(0));
        EXPECT_EQ(std::count(page->commands.begin(), page->commands.end(), kSettledCommand), c.settled);
        EXPECT_TRUE(CAudioLibListBaseTestPeer::ShowsNoItems(*list));
        Drop(list);
    }
}

TEST_F(MusicLists, ReloadTakesANewSinkAndRepeatsTheBrowseOfItsMode) {
    // `repeats` tells whether Reload sends the browse again. Albums of a genre and tracks of an
    // album do not, although other browses of the same two classes do, so it depends on the list's
    // mode and not on its class.
    const struct {
        const char* what;
        Browse browse;
        bool repeats;
    } cases[] = {
        {"albums of an artist", Browsing<CAlbumList>([](auto* l) { l->BrowseAlbumsOf(1003); }), true},
        {"all albums", Browsing<CAlbumList>([](auto* l) { l->BrowseAllAlbums(); }), true},
        {"albums of a genre", Browsing<CAlbumList>([](auto* l) { l->BrowseAlbumsInGenre(502); }), false},
        {"artists", Browsing<CArtistList>([](auto* l) { l->BrowseArtists(); }), true},
        {"stations", Browsing<CStationList>([](auto* l) { l->BrowseStations(2); }), true},
        {"all tracks", Browsing<CTrackList>([](auto* l) { l->BrowseAllTracks(); }), true},
        {"tracks of an album", Browsing<CTrackList>([](auto* l) { l->BrowseAlbum(10002); }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMusicBrowseList* list = c.browse(this);
        ASSERT_TRUE(Answered(list));
        // The kinds of all browses so far, those of earlier cases included. The comparison at the
        // end covers the whole log, so a browse too many fails as surely as one too few.
        const std::vector<int32_t> kinds = BrowsesSent();
        const uint16_t sink = list->GetId();
        list->Reload();
        // For a mode that does not repeat, the condition holds from the start, because waiting for
        // rows would never end. The others wait until the repeated browse has brought rows.
        ASSERT_TRUE(SettleUntil([list, &c] { return !c.repeats || list->GetCount() > 0; }));
        // The id changes in both kinds of mode, so answers still on their way to the old one no
        // longer reach the list.
        EXPECT_NE(list->GetId(), sink);
        std::vector<int32_t> expected = kinds;
        // The repeated browse must be of the same kind as the last one sent. There is a last one,
        // since the list has already been answered.
        if (c.repeats) expected.push_back(kinds.back());
        EXPECT_EQ(BrowsesSent(), expected);
        Drop(list);
    }
}

TEST_F(MusicLists, ABrowseAnswerToAnEarlierSinkFindsNoList) {
    auto* list = Make<CTrackList>(0);
    list->BrowseArtistTracks(1000);
    ASSERT_TRUE(Answered(list));
    // Has to be read before the second browse, which gives the list a new sink id.
    const uint16_t old = list->GetId();
    list->BrowseAlbum(10002);
    ASSERT_TRUE(SettleUntil([list] { return list->GetCount() == 10; }));
    // Sends a count of 3 to the old id. If it still reached the list, the ten rows of the album
    // would turn into three.
    ASSERT_TRUE(gateway.Push(ZVM_AUDIO_BROWSEA, PayloadWriter().Int(3), old));
    // Without this wait the check below could pass merely because the pushed message had not been
    // handled yet.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(list->GetCount(), 10);
}

TEST_F(MusicLists, ListenProgressDrawsOverItsRowAndLevelZeroClearsIt) {
    auto* list = Make<CStationList>(0);
    list->BrowseStations(1);
    ASSERT_TRUE(SettleUntil([list] { return list->GetCount() > 0; }));
    list->ShowListenProgress(0, "", 0);
    EXPECT_FALSE(CStationListTestPeer::IsBarShown(*list));
    list->ShowListenProgress(50, "Buffering", 0x00FF00);
    EXPECT_FALSE(CStationListTestPeer::IsBarShown(*list));  // no listen row yet
    // Nothing but the listen row changes between the two calls with a level of 50, so the row
    // alone decides whether the bar is drawn. The call made before there was a row is not caught
    // up on by itself; it has to be made again.
    list->SetListenRow(1);
    list->ShowListenProgress(50, "Buffering", 0x00FF00);
    EXPECT_TRUE(CStationListTestPeer::IsBarShown(*list));
    list->ShowListenProgress(0, "", 0);
    EXPECT_FALSE(CStationListTestPeer::IsBarShown(*list));
}

// ---- pictures

TEST_F(MusicLists, ATrackListHalfLoaded) {
    // The gateway answers every other row; the rest still show their placeholders.
    auto library = std::make_shared<samplegateway::MusicLibrary>();
    // Replaces the gateway's own answer to requests for a row's text. The handler holds the
    // library through a shared pointer, so the library lives as long as the handler does, even
    // past the end of the test body.
    gateway.On(ZVM_AUDIO_GETITEMTEXTQ, [library](const testsupport::Frame& request) {
        samplegateway::PayloadReader in(request.payload);
        int32_t kind = 0, a = 0, b = 0, index = 0;
        // The reads are chained so that the first one to fail stops the rest, which then keep
        // their 0.
        in.Int(&kind) && in.Int(&a) && in.Int(&b) && in.Int(&index);
        // No frame means no answer at all: rows 1, 3, 5 and so on keep waiting, while rows 0, 2, 4
        // and so on get their text.
        if (index % 2) return std::vector<testsupport::Frame>{};
        const samplegateway::LibraryRow row = library->Rows(kind, a, b)[static_cast<size_t>(index)];
        return std::vector<testsupport::Frame>{
            {request.sender, ZVM_AUDIO_GETITEMTEXTA,
             PayloadWriter().Int(row.ids[0]).Int(row.ids[1]).Int(row.ids[2]).String(row.text)}};
    });
    auto* list = Make<CTrackList>(0);
    list->SetColumnCount(3);
    // Columns start at thirds of the list's width, reckoned in whole pixels: a width of 300 would
    // give 100 and 200. The first column is left where it is.
    list->SetColumnStart(1, list->GetWidth() / 3);
    list->SetColumnStart(2, list->GetWidth() * 2 / 3);
    list->BrowseArtistTracks(1004);
    ASSERT_TRUE(SettleUntil([list] { return list->GetCount() == 30; }));
    // Painting comes before Settle so that whatever it asks of the gateway has been answered by
    // the time the picture is taken.
    window->PaintAll();
    ASSERT_TRUE(Settle());
    // Row 2 is even and therefore loaded, so the picture shows the selection on a row with its
    // real text.
    list->SelectIndex(2, false);
    ASSERT_TRUE(Settle());
    // Checked ahead of the picture so that a fault in loading is reported as such and not just as
    // a picture that differs.
    EXPECT_TRUE(RowAt(list, 0)->IsLoaded());
    EXPECT_FALSE(RowAt(list, 1)->IsLoaded());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(list), "music_tracks_half_loaded"));
}

TEST_F(MusicLists, ArtistsUnderTheLetterBar) {
    auto* list = Make<CArtistList>(0);
    list->BrowseArtists();
    // The values streamed below are evaluated and printed only if the wait fails. They show where
    // it stuck: in the icon cache, at the gateway, on the way through the server, or in the list
    // itself.
    ASSERT_TRUE(SettleUntil([list] { return list->IsAnswered() != 0; }))
        << CIconCacheTestPeer::IsLoading(*CIconCache::Instance()) << gateway.Owes()
        << testsupport::RequestsOnTheirWay(server) << testsupport::AnswersWaiting(server) << list->GetCount()
        << list->IsAnswered() << CAudioLibListBaseTestPeer::Outstanding(*list) << " browses " << BrowsesSent().size()
        << " sink " << list->GetId() << " errors " << gateway.Errors().size() << " reqs " << gateway.Requests().size()
        << " last " << gateway.Requests().back().id << " sender " << gateway.Requests().back().sender;
    window->PaintAll();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(RowAt(list, 1)->IsLoaded());
    EXPECT_EQ(RowAt(list, 0)->GetColumnText(0), "7th Avenue");
    // Pictures the whole page, where the half-loaded test pictures its list alone.
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "music_artists"));
}

}  // namespace
