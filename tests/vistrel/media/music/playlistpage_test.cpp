// The playlist page against the sample library: track edits with and
// without a selected track, the local move, the items-changed notice of
// another playlist, the create flow, and a blocking delete whose library
// notice arrives while the query waits.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/music/library_fixture.h"
#include "vistrel/media/music/musicbrowse.h"
#include "vistrel/media/music/musiclibrarypage.h"
#include "vistrel/media/music/playlistpage.h"
#include "vistrel/media/musiclists/tracklist.h"
#include "widgets/buttons/zv3dbutton.h"

namespace {

// Runs the playlist page against the sample library and checks both the edit messages it sends and
// the rows it shows afterwards. OpenLoaded waits until TracksLoaded holds, because the tests read
// ids and texts from rows that arrive in later answers. LastEdit, Browses and CountSent look at
// what the gateway received, while Notify skips the gateway and hands a notice directly to the
// page. The blocking delete runs inside a whole library page, since it is the library page that
// replaces its browse page on the notice.
class PlaylistPage : public librarytest::LibraryTest {
protected:
    CPlaylistPage* OpenLoaded(CZVRect rect) {
        // OpenIn only makes the page; names, then tracks, then row texts follow in answers of
        // their own.
        auto* page = OpenIn<CPlaylistPage>(rect);
        EXPECT_TRUE(SettleUntil([&] { return TracksLoaded(page); }));
        return page;
    }
    bool TracksLoaded(CPlaylistPage* page) {
        CTrackList* tracks = testsupport::FindWindow<CTrackList>(page);
        // The tests that come first guard the later ones: there may be no selected playlist yet,
        // and with no tracks the last index would be -1. The last row stands for the whole list.
        return Current(testsupport::ChildOf<CPlaylistNamesList>(page)) &&
               Current(testsupport::ChildOf<CPlaylistNamesList>(page))->IsLoaded() && tracks->GetCount() > 0 &&
               RowLoaded(tracks, tracks->GetCount() - 1);
    }
    std::vector<int32_t> LastEdit() {
        const std::vector<std::vector<int32_t>> all = Sent(ZVM_AUDIO_EDITPLAYLISTITEM);
        // The first value of the message is left out, so what remains is playlist, row and edit
        // code, in the order of the tables below.
        return all.empty() ? std::vector<int32_t>{} : std::vector<int32_t>(all.back().begin() + 1, all.back().end());
    }
    static std::string TextAt(CTrackList* list, int i) {
        return static_cast<CLBAudioItem*>(list->GetItemAt(i))->GetFullText();
    }
    void Notify(CPlaylistPage* page, int32_t playlist, int32_t row) {
        // Playlist first, then row, and the position goes back to the start so that the page reads
        // from the first value.
        CZVMSG message(0x7FFF, ZVM_AUDIO_PLAYLISTITEMSCHANGED);
        message.WriteInt(playlist);
        message.WriteInt(row);
        message.ResetPosition();
        page->OnMessage(&message);
    }
};

TEST_F(PlaylistPage, MovesSwapLocallyAndStopAtTheEnds) {
    CPlaylistPage* page = OpenLoaded(CZVRect(0, 0, kAreaWidth, 600));
    CTrackList* tracks = testsupport::FindWindow<CTrackList>(page);
    const int32_t playlist = Current(testsupport::ChildOf<CPlaylistNamesList>(page))->GetId(0);
    const int last = tracks->GetCount() - 1;
    // At either end the command is still sent, but the track stays put: moving row 0 up leaves it
    // at 0. Inside the list the selection goes with the track, from 3 to 2 or from 3 to 4.
    const struct {
        int selected, command;
        std::vector<int32_t> sent;
        int after;
        bool swapped;
    } cases[] = {
        {0, kTrackUpCommand, {playlist, 0, kPlaylistMoveUp}, 0, false},
        {last, kTrackDownCommand, {playlist, last, kPlaylistMoveDown}, last, false},
        {3, kTrackUpCommand, {playlist, 3, kPlaylistMoveUp}, 2, true},
        {3, kTrackDownCommand, {playlist, 3, kPlaylistMoveDown}, 4, true},
    };
    for (const auto& c : cases) {
        // The text is read anew for each case, because the case before may have changed the order.
        const std::string moved = TextAt(tracks, c.selected);
        tracks->SelectIndex(c.selected, false);
        page->OnCommand(c.command);
        EXPECT_EQ(LastEdit(), c.sent) << c.selected;
        EXPECT_EQ(tracks->GetSelectedIndex(), c.after) << c.selected;
        // Checked before any waiting, so the text can only be in its new place through the page's
        // own swap.
        EXPECT_EQ(TextAt(tracks, c.after), moved) << c.selected;
        // The next case reads row texts again, so the rows have to be loaded by then.
        ASSERT_TRUE(SettleUntil([&] { return TracksLoaded(page); }));
    }
    Drop(page);
}

TEST_F(PlaylistPage, EditsNeedASelectedTrack) {
    CPlaylistPage* page = OpenLoaded(CZVRect(0, 0, kAreaWidth, 600));
    // Loading leaves a selection to the page, so it is cleared here before the three commands are
    // sent.
    testsupport::FindWindow<CTrackList>(page)->Select(nullptr, 0);
    for (int command : {kTrackDeleteCommand, kTrackUpCommand, kTrackDownCommand}) page->OnCommand(command);
    EXPECT_EQ(CountSent(ZVM_AUDIO_EDITPLAYLISTITEM), 0u);
    // A delete reloads the whole playlist.
    testsupport::FindWindow<CTrackList>(page)->SelectIndex(1, false);
    const size_t browses = Browses(kBrowsePlaylistTracks);
    page->OnCommand(kTrackDeleteCommand);
    // Index 2 is the edit code, after playlist and row.
    EXPECT_EQ(LastEdit()[2], kPlaylistDeleteTrack);
    EXPECT_GT(Browses(kBrowsePlaylistTracks), browses);
    Drop(page);
}

TEST_F(PlaylistPage, OnlyTheSelectedPlaylistsNoticeReloadsItsTracks) {
    CPlaylistPage* page = OpenLoaded(CZVRect(0, 0, kAreaWidth, 600));
    const int32_t playlist = Current(testsupport::ChildOf<CPlaylistNamesList>(page))->GetId(0);
    const size_t browses = Browses(kBrowsePlaylistTracks);
    // Browses of all kinds are counted, so that another playlist's notice cannot pass by reloading
    // something other than the tracks.
    const size_t allBrowses = CountSent(ZVM_AUDIO_BROWSEQ);
    Notify(page, playlist + 1, 2);
    EXPECT_EQ(CountSent(ZVM_AUDIO_BROWSEQ), allBrowses);

    Notify(page, playlist, 2);
    EXPECT_EQ(Browses(kBrowsePlaylistTracks), browses + 1);
    // The row the notice names is selected once the tracks are in.
    ASSERT_TRUE(SettleUntil([&] { return testsupport::FindWindow<CTrackList>(page)->GetSelectedIndex() == 2; }));
    Drop(page);
}

TEST_F(PlaylistPage, CreateWaitsForItsAnswerAndSelectsTheNewRowOnceLoaded) {
    CPlaylistPage* page = OpenLoaded(CZVRect(0, 0, kAreaWidth, 600));
    page->OnCommand(CPlaylistPage::kCreateCommand);
    // Checked directly after the command, before the answer can be handled by the waiting below.
    EXPECT_FALSE(testsupport::WindowCaptioned<CZV3DButton>(page, "Create New")->IsEnabled());
    // The sample library names it "New Playlist 1", which sorts after "Morning Swim".
    ASSERT_TRUE(SettleUntil([&] {
        // The names are loaded anew in the meantime, so there may be no selected row, or one
        // without its text, on some passes.
        CLBAudioItem* row = Current(testsupport::ChildOf<CPlaylistNamesList>(page));
        return testsupport::WindowCaptioned<CZV3DButton>(page, "Create New")->IsEnabled() && row && row->IsLoaded() &&
               row->GetFullText() == "New Playlist 1";
    }));
    EXPECT_EQ(testsupport::ChildOf<CPlaylistNamesList>(page)->GetSelectedIndex(), 2);
    Drop(page);
}

TEST_F(PlaylistPage, ALibraryNoticeDuringTheBlockingDeleteWaitsUntilTheQueryReturns) {
    UseZonesPage();
    // Bit 16 alone leaves the playlist tab as the only one, so the library opens on the playlist
    // page without a command.
    SetLibraryBits(16);
    auto* library = Keep(new CMusicLibraryPage(source, CZVRect(0, 0, kAreaWidth, 600), server));
    auto* page = dynamic_cast<CPlaylistPage*>(testsupport::FindWindow<CMusicBrowsePage>(library));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return TracksLoaded(page); }));
    const size_t playlists = static_cast<size_t>(testsupport::ChildOf<CPlaylistNamesList>(page)->GetCount());
    // The gateway acknowledges and says at once that the library changed.
    page->OnCommand(CPlaylistPage::kDeleteCommand);
    // OnCommand has just returned into this test from the old page's own code. Replacing the page
    // during the query would have deleted an object whose method was still running.
    EXPECT_EQ(testsupport::FindWindow<CMusicBrowsePage>(library), page);
    EXPECT_FALSE(testsupport::WindowCaptioned<CZV3DButton>(page, "Delete Playlist")->IsEnabled());
    // From here on the old page may be gone, so its pointer is only compared and no longer
    // followed.
    ASSERT_TRUE(SettleUntil([&] { return testsupport::FindWindow<CMusicBrowsePage>(library) != page; }));
    auto* rebuilt = dynamic_cast<CPlaylistPage*>(testsupport::FindWindow<CMusicBrowsePage>(library));
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return TracksLoaded(rebuilt); }));
    // The rebuilt page reads its names from the gateway, so one playlist fewer shows that the
    // delete took effect there.
    EXPECT_EQ(static_cast<size_t>(testsupport::ChildOf<CPlaylistNamesList>(rebuilt)->GetCount()), playlists - 1);
    Drop(library);
}

TEST_F(PlaylistPage, LooksRight) {
    CPlaylistPage* page = OpenLoaded(PictureRect());
    // A selected track shows its edit buttons.
    testsupport::FindWindow<CTrackList>(page)->SelectIndex(2, false);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "music_playlist_page"));
    Drop(page);
}

}  // namespace
