// The browse pages of the music library against the sample library: the
// first-load chain of selections, the play and add commands each row button
// sends, and the genre-select mode with its pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/music/genreselectwnd.h"
#include "vistrel/media/music/library_fixture.h"
#include "vistrel/media/music/librarytabpage.h"
#include "vistrel/media/musiclists/albumlist.h"
#include "vistrel/media/musiclists/artistlist.h"
#include "vistrel/media/musiclists/genrelist.h"
#include "vistrel/media/musiclists/tracklist.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/text/zvlabel.h"

namespace {

using librarytest::LibraryTest;

// The heading over a list: the label that begins where the list begins, right above it.
CZVLabel* HeadingOver(CZVWindow* page, CZVWindow* list) {
    if (!list) return nullptr;
    CZVLabel* heading = nullptr;
    // Several labels can share the list's left edge, so the lowest one that still ends at or above
    // the list wins. With labels 30 high at y 0 and y 200 and a list at y 230, both qualify and
    // the one at 200 is returned.
    for (CZVLabel* label : testsupport::FindWindows<CZVLabel>(page))
        if (label->GetX() == list->GetX() && label->GetY() + label->GetHeight() <= list->GetY() &&
            (!heading || label->GetY() > heading->GetY()))
            heading = label;
    return heading;
}
CZVLabel* AlbumsHeading(CZVWindow* page) { return HeadingOver(page, testsupport::FindWindow<CAlbumList>(page)); }
CZVLabel* TracksHeading(CZVWindow* page) { return HeadingOver(page, testsupport::FindWindow<CTrackList>(page)); }

// Lets a test compare a whole sent message or a label's text in one expectation. LastSent() cannot
// tell a new message from an old one: after a command that sends nothing it still returns the
// previous message, so the checks for silence compare CountSent() before and after.
class BrowsePages : public LibraryTest {
protected:
    // Everything after the zone of the last message of the id; empty when none went out.
    std::vector<int32_t> LastSent(uint16_t id) {
        const std::vector<std::vector<int32_t>> all = Sent(id);
        // Also keeps back() below from being called on an empty vector.
        if (all.empty()) return {};
        // The zone is the first value and is dropped: zone, kBrowseArtists, 7, 0, 0, 1, kSourceId
        // becomes kBrowseArtists, 7, 0, 0, 1, kSourceId. The message must therefore hold at least
        // one value.
        return std::vector<int32_t>(all.back().begin() + 1, all.back().end());
    }
    static std::string Text(CZVLabel* label) { return label ? label->GetText().GetAnsi() : "<none>"; }
};

// A loaded row's ids, as the sample library gives them.
int32_t Id(CLBAudioItem* row, int i) { return row ? row->GetId(i) : -99; }

// Nothing is selected by the test at first: the page picks the first artist itself, loads that
// artist's tracks and picks the first of them.
TEST_F(BrowsePages, TracksByArtistChainsTheFirstLoadsAndPlaysTheSelectedRows) {
    auto* page = Open<CTracksByArtistPage>();
    // The track row comes last in the chain, so waiting for it covers the artist as well.
    // Current() is null until a row is selected, hence the check before IsLoaded().
    ASSERT_TRUE(SettleUntil([&] {
        return Current(testsupport::FindWindow<CTrackList>(page)) &&
               Current(testsupport::FindWindow<CTrackList>(page))->IsLoaded();
    }));
    CLBAudioItem* artist = Current(testsupport::FindWindow<CArtistList>(page));
    CLBAudioItem* track = Current(testsupport::FindWindow<CTrackList>(page));
    ASSERT_TRUE(artist && artist->IsLoaded());
    EXPECT_EQ(artist->m_index, 0);
    EXPECT_EQ(track->m_index, 0);
    EXPECT_EQ(Text(TracksHeading(page)), "Tracks by " + artist->GetFullText());

    // Add and play differ in the fifth value alone, 0 for add and 1 for play. The artist buttons
    // name the artist's first id, the track buttons the track's own first id.
    const struct {
        int command;
        std::vector<int32_t> sent;
    } cases[] = {
        {kArtistAddCommand, {kBrowseArtists, Id(artist, 0), 0, 0, 0, kSourceId}},
        {kArtistPlayCommand, {kBrowseArtists, Id(artist, 0), 0, 0, 1, kSourceId}},
        {kTrackAddCommand, {kBrowseArtistTracks, Id(track, 0), 0, 0, 0, kSourceId}},
        {kTrackPlayCommand, {kBrowseArtistTracks, Id(track, 0), 0, 0, 1, kSourceId}},
    };
    for (const auto& c : cases) {
        // The command goes straight to the page, as a row button would send it, so no touch or
        // layout is involved.
        page->OnCommand(c.command);
        EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX), c.sent) << c.command;
    }
    // Without a track row, the track buttons send nothing.
    const size_t before = CountSent(ZVM_AUDIO_LIBRARYCOMMANDEX);
    // Clears the selection while the rows stay in the list, so the silence that follows comes from
    // the missing selection and not from an empty list.
    testsupport::FindWindow<CTrackList>(page)->Select(nullptr, 0);
    page->OnCommand(kTrackPlayCommand);
    EXPECT_EQ(CountSent(ZVM_AUDIO_LIBRARYCOMMANDEX), before);

    // A later artist loads its tracks without selecting one: the first load alone auto-selects.
    testsupport::FindWindow<CArtistList>(page)->SelectIndex(2, false);
    // The newly chosen row has to be loaded before kArtistSelected tells the page to act on it.
    ASSERT_TRUE(SettleUntil([&] { return Current(testsupport::FindWindow<CArtistList>(page))->IsLoaded(); }));
    page->OnCommand(kArtistSelected);
    // Waits for rows as well as for the answer: an empty list has no selection either, and the
    // check below would then prove nothing.
    ASSERT_TRUE(SettleUntil([&] {
        return testsupport::FindWindow<CTrackList>(page)->IsAnswered() &&
               testsupport::FindWindow<CTrackList>(page)->GetCount() > 0;
    }));
    EXPECT_EQ(testsupport::FindWindow<CTrackList>(page)->GetSelected(), nullptr);
    Drop(page);
}

TEST_F(BrowsePages, AlbumTracksPlaysATrackByTheAlbumsSecondIdAndNoValue) {
    auto* page = Open<CAlbumTracksPage>();
    ASSERT_TRUE(SettleUntil([&] {
        return testsupport::FindWindow<CTrackList>(page)->GetCount() > 0 &&
               testsupport::FindWindow<CTrackList>(page)->GetItemAt(0);
    }));
    // The page selected this album by itself; its second id is what the track commands below must
    // carry.
    CLBAudioItem* album = Current(testsupport::FindWindow<CAlbumList>(page));
    ASSERT_TRUE(album && album->IsLoaded());
    EXPECT_EQ(Text(TracksHeading(page)), "Tracks in " + album->GetFullText());
    // Row 3 makes the position visible in the message, where row 0 could pass for a filler value.
    // There is no wait for the row to load, because the message names it by its index and not by
    // its ids.
    testsupport::FindWindow<CTrackList>(page)->SelectIndex(3, false);
    page->OnCommand(kTrackPlayCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX),
              (std::vector<int32_t>{kBrowseAlbumTracks, Id(album, 1), -1, 3, 1, kSourceId}));
    page->OnCommand(kTrackAddCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX),
              (std::vector<int32_t>{kBrowseAlbumTracks, Id(album, 1), -1, 3, 0, kSourceId}));
    // Only the track selection was moved, so this still concerns the album the page chose on its
    // first load.
    page->OnCommand(kAlbumPlayCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX), (std::vector<int32_t>{kBrowseAllAlbums, 0, 0, 0, 1, kSourceId}));
    Drop(page);
}

TEST_F(BrowsePages, ArtistAlbumSelectsTheFirstAlbumAfterEveryLoad) {
    auto* page = Open<CArtistAlbumPage>();
    // True once the chain has run to its end: an album row is loaded, its tracks are listed, and
    // the current track is loaded too. Each pointer is tested before use because any of the rows
    // may not be there yet.
    const auto tracksShown = [&] {
        CLBAudioItem* album = Current(testsupport::FindWindow<CAlbumList>(page));
        return album && album->IsLoaded() && testsupport::FindWindow<CTrackList>(page)->GetCount() > 0 &&
               Current(testsupport::FindWindow<CTrackList>(page)) &&
               Current(testsupport::FindWindow<CTrackList>(page))->IsLoaded();
    };
    ASSERT_TRUE(SettleUntil(tracksShown));
    CLBAudioItem* artist = Current(testsupport::FindWindow<CArtistList>(page));
    CLBAudioItem* album = Current(testsupport::FindWindow<CAlbumList>(page));
    EXPECT_EQ(Text(AlbumsHeading(page)), "Albums by " + artist->GetFullText());
    EXPECT_EQ(Text(TracksHeading(page)), "Tracks in " + album->GetFullText());
    // Here the message needs both parents, the artist's first id and the album's second id,
    // followed by the track's index 0 and the 1 for play.
    page->OnCommand(kTrackPlayCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX),
              (std::vector<int32_t>{kBrowseArtistAlbumTracks, Id(artist, 0), Id(album, 1), 0, 1, kSourceId}));
    // The album's own command carries its first id, unlike the track command above, which refers
    // to the same album by its second.
    page->OnCommand(kAlbumAddCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX),
              (std::vector<int32_t>{kBrowseArtistAlbums, Id(album, 0), 0, 0, 0, kSourceId}));
    page->OnCommand(kArtistPlayCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX), (std::vector<int32_t>{kBrowseArtists, 0, 0, 0, 1, kSourceId}));

    // Another artist: its albums load and the first is selected again.
    const std::string firstAlbum = album->GetFullText();
    testsupport::FindWindow<CArtistList>(page)->SelectIndex(5, false);
    ASSERT_TRUE(SettleUntil([&] { return Current(testsupport::FindWindow<CArtistList>(page))->IsLoaded(); }));
    page->OnCommand(kArtistSelected);
    // The text must differ from the first artist's album: until the new answer arrives the old
    // album may still be current, loaded and with tracks, and the wait would end on it. This
    // relies on the sixth artist's first album having another name.
    ASSERT_TRUE(SettleUntil([&] {
        CLBAudioItem* first = Current(testsupport::FindWindow<CAlbumList>(page));
        return first && first->IsLoaded() && first->GetFullText() != firstAlbum &&
               testsupport::FindWindow<CTrackList>(page)->GetCount() > 0;
    }));
    EXPECT_EQ(Current(testsupport::FindWindow<CAlbumList>(page))->m_index, 0);
    EXPECT_EQ(Text(AlbumsHeading(page)),
              "Albums by " + Current(testsupport::FindWindow<CArtistList>(page))->GetFullText());
    Drop(page);
}

TEST_F(BrowsePages, AnArtistWithoutAlbumsShowsAllItsTracks) {
    auto* page = Open<CArtistAlbumPage>();
    // Lets the ordinary chain finish first, so the real albums answer is already used up and
    // cannot arrive after the empty one made below.
    ASSERT_TRUE(SettleUntil([&] { return Current(testsupport::FindWindow<CTrackList>(page)) != nullptr; }));
    // The albums list answers empty: the artist's tracks take the albums' place.
    CZVMSG empty(0, ZVM_AUDIO_BROWSEA);
    // The whole answer is one zero, the number of albums. The position is reset after writing so
    // that the list reads from the start.
    empty.WriteInt(0);
    empty.ResetPosition();
    testsupport::FindWindow<CAlbumList>(page)->OnMessage(&empty);
    ASSERT_TRUE(SettleUntil([&] { return testsupport::FindWindow<CTrackList>(page)->GetCount() > 0; }));
    CLBAudioItem* artist = Current(testsupport::FindWindow<CArtistList>(page));
    EXPECT_EQ(Text(TracksHeading(page)), "All Tracks by " + artist->GetFullText());
    // The last browse the gateway received is of the artist's tracks.
    EXPECT_EQ(Sent(ZVM_AUDIO_BROWSEQ).back().front(), kBrowseArtistTracks);
    Drop(page);
}

TEST_F(BrowsePages, TheTrackTabSendsTheRowsIdsAndNeverAMissingOne) {
    auto* page = Open<CTrackListPage>();
    CTrackList* list = testsupport::FindWindow<CTrackList>(page);
    ASSERT_TRUE(SettleUntil([&] { return list->GetCount() > 0 && RowLoaded(list, 0); }));
    // This page has no parent list to start a chain, so the test selects the row itself.
    list->SelectIndex(0, false);
    CLBAudioItem* track = Current(list);
    // The track tab uses the plain library command: the row's three ids and the play flag, with
    // neither a browse kind nor a source id.
    page->OnCommand(kTrackPlayCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMAND), (std::vector<int32_t>{Id(track, 0), Id(track, 1), Id(track, 2), 1}));
    // A row whose album is unknown (-1) sends nothing.
    CZVMSG answer(0, ZVM_AUDIO_GETITEMTEXTA);
    // Only the middle id changes to -1 while the other two keep their values, so the silence below
    // can be due to nothing but the missing album.
    for (int32_t id : {Id(track, 0), -1, Id(track, 2)}) answer.WriteInt(id);
    answer.WriteString(std::string("Lost\tNobody\tNowhere"));
    answer.ResetPosition();
    // Handed to the row directly, as if the gateway had answered again. The row stays selected, so
    // the page's next command reads the replaced ids.
    track->OnMessage(&answer);
    const size_t before = CountSent(ZVM_AUDIO_LIBRARYCOMMAND);
    page->OnCommand(kTrackAddCommand);
    EXPECT_EQ(CountSent(ZVM_AUDIO_LIBRARYCOMMAND), before);
    Drop(page);
}

TEST_F(BrowsePages, GenreAlbumsPlaysTheGenreAndItsAlbums) {
    auto* page = Open<CGenreAlbumsPage>();
    // Albums are loaded for a selected genre, so a loaded album row means the genre below is there
    // as well.
    ASSERT_TRUE(SettleUntil([&] {
        return Current(testsupport::FindWindow<CAlbumList>(page)) &&
               Current(testsupport::FindWindow<CAlbumList>(page))->IsLoaded();
    }));
    CLBAudioItem* genre = Current(testsupport::FindWindow<CGenreList>(page));
    CLBAudioItem* album = Current(testsupport::FindWindow<CAlbumList>(page));
    EXPECT_EQ(Text(AlbumsHeading(page)), "Albums in " + genre->GetFullText());
    page->OnCommand(kGenrePlayCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX),
              (std::vector<int32_t>{kBrowseMusicGenres, Id(genre, 0), 0, 0, 1, kSourceId}));
    page->OnCommand(kAlbumAddCommand);
    EXPECT_EQ(LastSent(ZVM_AUDIO_LIBRARYCOMMANDEX),
              (std::vector<int32_t>{kBrowseGenreAlbums, Id(album, 0), 0, 0, 0, kSourceId}));
    Drop(page);
}

TEST_F(BrowsePages, GenreSelectModeKeepsFixedHeadingsAndReloadsOnlyAfterDone) {
    // Set before the page is opened, so that the page is built in genre-select mode from the
    // start.
    window->GetGateway().SetSourceKindWord(kSourceKind | kSourceGenreSelect);
    auto* page = Open<CTracksByArtistPage>();
    ASSERT_TRUE(SettleUntil([&] {
        return Current(testsupport::FindWindow<CTrackList>(page)) &&
               Current(testsupport::FindWindow<CTrackList>(page))->IsLoaded();
    }));
    EXPECT_EQ(page->GetHeadingHeight(), CMusicBrowsePage::kGenreModeHeadingHeight);
    // The artist's name is left out in this mode; without it the same page says "Tracks by" and
    // the name.
    EXPECT_EQ(Text(TracksHeading(page)), "Tracks");
    EXPECT_EQ(TracksHeading(page)->GetHeight(), CMusicBrowsePage::kGenreModeHeadingHeight);
    // The heading leaves the button's width free at the right: on a page 600 wide with a button of
    // 120 it may reach 480 at most.
    EXPECT_LE(TracksHeading(page)->GetRight(), page->GetWidth() - CMusicBrowsePage::kGenreButtonWidth);

    // "Select Genres..." twice: the pop-up opens and closes without a reload.
    const size_t browses = Browses(kBrowseArtists);
    page->OnCommand(kSelectGenresCommand);
    ASSERT_NE(dynamic_cast<CGenreSelectWnd*>(window->GetOverlayWindow()), nullptr);
    // The same command closes the pop-up when it is already open.
    page->OnCommand(kSelectGenresCommand);
    // Gives a wrongly sent browse time to reach the gateway before the count is compared.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_EQ(Browses(kBrowseArtists), browses);

    // "Done": the lists load again.
    page->OnCommand(kSelectGenresCommand);
    auto* popup = dynamic_cast<CGenreSelectWnd*>(window->GetOverlayWindow());
    ASSERT_NE(popup, nullptr);
    // The check boxes appear once the genres have arrived, so "Done" is pressed on a filled
    // pop-up.
    ASSERT_TRUE(SettleUntil([&] { return !testsupport::FindWindows<CZVCheckButton>(popup).empty(); }));
    popup->OnCommand(kCommandPopupDone);
    // Checked before settling: the page must count the pop-up as gone as soon as "Done" is
    // handled.
    EXPECT_FALSE(page->IsPopupShown());
    ASSERT_TRUE(Settle());
    // The earlier count still serves as the base, since opening and closing added nothing to it.
    // One more browse means one reload, not one for each pop-up shown.
    EXPECT_EQ(Browses(kBrowseArtists), browses + 1);
    Drop(page);
}

// Every page's lists, whatever their kind.
std::vector<CAudioLibListBase*> ListsOf(CLibraryBrowsePage* page) {
    std::vector<CAudioLibListBase*> lists;
    // The element type is spelled out because the four calls return different pointer types, which
    // a bare braced list could not bring to one. Kinds the page lacks come back null and are
    // dropped.
    for (CAudioLibListBase* list : std::initializer_list<CAudioLibListBase*>{
             testsupport::FindWindow<CArtistList>(page), testsupport::FindWindow<CGenreList>(page),
             testsupport::FindWindow<CAlbumList>(page), testsupport::FindWindow<CTrackList>(page)})
        if (list) lists.push_back(list);
    return lists;
}

// The row of a parent list is needed even where the message does not carry its id: on the
// tracks-by-artist page a track command sends only the track's id, yet without an artist row it
// must stay silent.
TEST_F(BrowsePages, ARowButtonNeedsTheRowOfEveryListItsCommandNames) {
    using List = std::function<CAudioLibListBase*(CLibraryBrowsePage*)>;
    const List artists = [](CLibraryBrowsePage* p) { return testsupport::FindWindow<CArtistList>(p); };
    const List albums = [](CLibraryBrowsePage* p) { return testsupport::FindWindow<CAlbumList>(p); };
    const List tracks = [](CLibraryBrowsePage* p) { return testsupport::FindWindow<CTrackList>(p); };
    const List genres = [](CLibraryBrowsePage* p) { return testsupport::FindWindow<CGenreList>(p); };
    const struct {
        // A function and not a page, so each page is opened when its turn comes and dropped before
        // the next one.
        std::function<CLibraryBrowsePage*()> open;
        int command;
        // The list that loses its row. It must be one the page has, as the result is used without
        // a null check.
        List without;
    } cases[] = {
        {[&] { return Open<CTracksByArtistPage>(); }, kTrackPlayCommand, artists},
        {[&] { return Open<CAlbumTracksPage>(); }, kTrackAddCommand, albums},
        {[&] { return Open<CAlbumTracksPage>(); }, kAlbumPlayCommand, albums},
        {[&] { return Open<CArtistAlbumPage>(); }, kTrackPlayCommand, artists},
        {[&] { return Open<CArtistAlbumPage>(); }, kTrackPlayCommand, albums},
        {[&] { return Open<CArtistAlbumPage>(); }, kAlbumAddCommand, albums},
        {[&] { return Open<CTrackListPage>(); }, kTrackPlayCommand, tracks},
        {[&] { return Open<CGenreAlbumsPage>(); }, kGenrePlayCommand, genres},
        {[&] { return Open<CGenreAlbumsPage>(); }, kAlbumPlayCommand, albums},
    };
    // Both message ids are added up because the track tab sends the plain command and the other
    // pages the extended one.
    const auto sent = [&] { return CountSent(ZVM_AUDIO_LIBRARYCOMMANDEX) + CountSent(ZVM_AUDIO_LIBRARYCOMMAND); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CLibraryBrowsePage* page = cases[i].open();
        const std::vector<CAudioLibListBase*> lists = ListsOf(page);
        ASSERT_TRUE(SettleUntil([&] {
            return std::ranges::all_of(lists,
                                       [](CAudioLibListBase* l) { return l->GetCount() > 0 && RowLoaded(l, 0); });
        })) << i;
        // Some pages have already selected rows by themselves; those are kept, and only lists with
        // no current row get their first.
        for (CAudioLibListBase* list : lists)
            if (!Current(list)) list->SelectIndex(0, false);
        // Every row chosen: the command goes out.
        const size_t before = sent();
        page->OnCommand(cases[i].command);
        EXPECT_EQ(sent(), before + 1) << i;
        // One list without its row: nothing.
        cases[i].without(page)->Select(nullptr, 0);
        // The same command again with the other lists' rows still chosen, so the one cleared list
        // alone decides. The total has to stay at the single message sent before.
        page->OnCommand(cases[i].command);
        EXPECT_EQ(sent(), before + 1) << i;
        Drop(page);
    }
}

TEST_F(BrowsePages, InGenreSelectModeNoHeadingRunsUnderTheButton) {
    window->GetGateway().SetSourceKindWord(kSourceKind | kSourceGenreSelect);
    const std::function<CLibraryBrowsePage*()> pages[] = {
        [&] { return Open<CTracksByArtistPage>(); }, [&] { return Open<CAlbumTracksPage>(); },
        [&] { return Open<CArtistAlbumPage>(); },    [&] { return Open<CTrackListPage>(); },
        [&] { return Open<CGenreAlbumsPage>(); },
    };
    for (size_t i = 0; i < std::size(pages); ++i) {
        CLibraryBrowsePage* page = pages[i]();
        CZVWindow* button = nullptr;
        std::vector<CZVLabel*> headings;
        // The button is recognised by its command id and not by its caption. Headings are gathered
        // in the same pass, since the button may come before or after them among the children.
        ForEachChild(page->GetChildren(), [&](CZVWindow* child) {
            if (auto* b = dynamic_cast<CZVButton*>(child); b && b->GetCommandId() == kSelectGenresCommand) button = b;
            if (auto* label = dynamic_cast<CZVLabel*>(child)) headings.push_back(label);
        });
        ASSERT_NE(button, nullptr) << i;
        for (CZVLabel* heading : headings) {
            // Compares vertical extents, touching edges included. A heading from 0 to 40 and a
            // button from 5 to 35 overlap, so the heading must end left of the button; one
            // starting at 200 is below it and may use the full width.
            const bool besideButton = heading->GetY() <= button->GetBottom() && heading->GetBottom() >= button->GetY();
            if (besideButton) {
                EXPECT_LT(heading->GetRight(), button->GetX()) << i << " " << Text(heading);
            }
            // Headings in the top row have the fixed height whether or not they sit beside the
            // button.
            if (heading->GetY() == 0) {
                EXPECT_EQ(heading->GetHeight(), CMusicBrowsePage::kGenreModeHeadingHeight) << i;
            }
        }
        Drop(page);
    }
}

TEST_F(BrowsePages, TheArtistAlbumPageLooksRight) {
    auto* page = OpenIn<CArtistAlbumPage>(PictureRect());
    ASSERT_TRUE(SettleUntil([&] {
        return Current(testsupport::FindWindow<CTrackList>(page)) &&
               Current(testsupport::FindWindow<CTrackList>(page))->IsLoaded() &&
               testsupport::FindWindow<CAlbumList>(page)->GetCount() > 0;
    }));
    // The wait above looks at a single track row; settling lets the remaining answers come in, so
    // the picture does not depend on when they arrive.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "music_artist_album_page"));
    Drop(page);
}

}  // namespace
