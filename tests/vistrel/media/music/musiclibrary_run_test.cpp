// The whole tablet against the sample house: Audio opens the Living Room's
// music server; its "Music Library" tab browses by each way the source
// allows (its "Genre" tab among them, where a genre is chosen) and plays from
// each, and Now Playing shows every new queue. On the "Playlist" tab a
// playlist is created, renamed in the box typed into, and filled through
// "Add Music...", whose first touch ends the rename and opens the artist and
// album pop-up that adds an album's tracks to it. The Garage's music
// server lets the user pick the library's genres: "Select Genres..." opens
// the genre pop-up, a genre toggled there goes to the gateway when it closes,
// and the page loads its lists again.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/media/musicserver.h"
#include "support/golden.h"
#include "support/popup_slide.h"
#include "support/presented_frame.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/music/genreselectwnd.h"
#include "vistrel/media/music/librarytabpage.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/music/mediatransportbar.h"
#include "vistrel/media/music/musicbrowse.h"
#include "vistrel/media/music/musiclibrarypage.h"
#include "vistrel/media/music/musicsourcepage.h"
#include "vistrel/media/music/nowplayingpanel.h"
#include "vistrel/media/music/playlistlist.h"
#include "vistrel/media/music/playlistpage.h"
#include "vistrel/media/musiclists/albumlist.h"
#include "vistrel/media/musiclists/audioliblistbase_peer.h"
#include "vistrel/media/musiclists/tracklist.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/compose/popupwnd.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvedit.h"
#include "widgets/text/zvlabel.h"

namespace {

// A library tab: its caption, the row of its first list chosen before playing (0: the one chosen
// as the list loads), the row button played from, the tracks the new queue holds, and the golden
// of the tab's page.
struct LibraryTab {
    const char* caption;
    int chosenRow;
    int play;
    int queueLength;
    const char* golden;
};

// Consecutive queues differ in length, so that each new one shows.
constexpr LibraryTab kTabs[] = {
    {"Artist", 0, kArtistPlayCommand, 30, "vistrel_music_library_artist"},
    {"Album", 0, kAlbumPlayCommand, 10, "vistrel_music_library_album"},
    {"Artist / Album", 0, kArtistPlayCommand, 30, "vistrel_music_library_artist_album"},
    {"Track", 0, kTrackPlayCommand, 1, "vistrel_music_library_track"},
    {"Genre", 2, kGenrePlayCommand, 240, "vistrel_music_library_genre"},
    {"Playlist", 0, kPlaylistPlayCommand, 12, "vistrel_music_library_playlist"},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));
constexpr int kPlaylistsAfterCreate = 6;
// "New Playlist 1" and, once renamed, "Pool Party" sort third.
constexpr int kNewPlaylistRow = 2;
// The pop-up's second album of its first artist.
constexpr int kChosenAlbumRow = 1;

class MusicLibraryRun : public vistreltest::SampleHouseRun {
protected:
    MusicLibraryRun() { RegisterMediaPages(); }

    // A step that waits until `holds` was true on two passes in a row, the second having drawn
    // what the first found, then acts: `act` answers as a step does, and while it answers false
    // the passes go on counting.
    static Step WhenHeldTwice(Step holds, Step act) {
        return [holds = std::move(holds), act = std::move(act), passes = 0](const Pass& pass) mutable {
            passes = holds(pass) ? passes + 1 : 0;
            return passes >= 2 && act(pass);
        };
    }
    // Every answer is in and the Audio entry shows still.
    bool Answered(const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Audio"); }
};

std::vector<CAudioLibListBase*> ListsOf(CZVWindow* page) {
    std::vector<CAudioLibListBase*> lists;
    ForEachChild(page->GetChildren(), [&](CZVWindow* child) {
        if (auto* list = dynamic_cast<CAudioLibListBase*>(child)) lists.push_back(list);
    });
    return lists;
}

// Every list of the page has its answer, asks for no more rows, and shows the text of its
// chosen row, or of its first when none is chosen.
bool ListsSettled(CZVWindow* page) {
    for (CAudioLibListBase* list : ListsOf(page)) {
        if (!list->IsAnswered() || CAudioLibListBaseTestPeer::Outstanding(*list) > 0) return false;
        CLBAudioItem* shown = CurrentRow(list) ? CurrentRow(list) : static_cast<CLBAudioItem*>(list->GetItemAt(0));
        if (shown && !shown->IsLoaded()) return false;
    }
    return true;
}

CArtistAlbumPage* AddMusicPage(CMainWnd& window) {
    CZVWindow* popup = window.GetOverlayWindow();
    CArtistAlbumPage* page = nullptr;
    if (popup)
        ForEachChild(popup->GetChildren(), [&](CZVWindow* child) {
            if (!page) page = dynamic_cast<CArtistAlbumPage*>(child);
        });
    return page;
}

// The row of the list that reads the text, or -1.
int RowReading(CAudioLibListBase* list, const std::string& text) {
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = static_cast<CLBAudioItem*>(list->GetItemAt(i));
        if (row->IsLoaded() && row->GetFullText() == text) return i;
    }
    return -1;
}

// The text of the list's chosen row, or "" when none is chosen or it has not arrived.
std::string ChosenText(CAudioLibListBase* list) {
    CLBAudioItem* row = LoadedRow(list);
    return row ? row->GetFullText() : std::string();
}

// The window's child button that sends the command, or null.
CZVButton* ButtonOf(CZVWindow* window, int command) {
    CZVButton* found = nullptr;
    if (window)
        ForEachChild(window->GetChildren(), [&](CZVWindow* child) {
            auto* button = dynamic_cast<CZVButton*>(child);
            if (button && button->GetCommandId() == command) found = button;
        });
    return found;
}

TEST_F(MusicLibraryRun, PlaysFromEachTabAndFillsANewPlaylist) {
    testsupport::Image565 tabPictures[kTabCount], playlistPicture, popupPicture, nowPlayingPicture;
    int albumTracks = 0;
    std::string chosenAlbum;
    CMusicSourcePage* music = nullptr;
    CMediaPlayerPage* player = nullptr;
    CMusicLibraryPage* library = nullptr;
    // The playlist page before the library's notice of a change built it anew.
    CPlaylistPage* beforeChange = nullptr;
    CArtistAlbumPage* addMusic = nullptr;
    const auto browse = [&] { return library ? testsupport::FindWindow<CMusicBrowsePage>(library) : nullptr; };
    const auto playlist = [&] { return dynamic_cast<CPlaylistPage*>(browse()); };
    // Every answer is in and the page's lists are settled.
    const auto settled = [this](const Pass& pass, CZVWindow* page) {
        return Answered(pass) && page && ListsSettled(page);
    };
    const auto browseSettled = [&](const Pass& pass) { return settled(pass, browse()); };
    // The library's notice built the playlist page anew, and its lists are settled.
    const auto rebuiltAndSettled = [&](const Pass& pass) {
        CPlaylistPage* page = playlist();
        return page && page != beforeChange && settled(pass, page);
    };
    std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            auto* zones = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            music = zones ? testsupport::ChildOf<CMusicSourcePage>(zones) : nullptr;
            player = music ? testsupport::ChildOf<CMediaPlayerPage>(music->GetNowPlaying()) : nullptr;
            if (!player || !Answered(pass) || testsupport::FindWindow<CPlaylistList>(player)->GetCount() == 0)
                return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Music Library"));
            library = dynamic_cast<CMusicLibraryPage*>(music->GetCurrentPage());
            return true;
        },
    };
    for (int i = 0; i < kTabCount; ++i) {
        const LibraryTab& tab = kTabs[i];
        steps.push_back([&library, this, caption = tab.caption](const Pass&) {
            CZVButton* button = library ? TabNamed(library->GetTabs(), caption) : nullptr;
            if (!button) return false;
            Touch(button);
            return true;
        });
        if (tab.chosenRow > 0)
            steps.push_back(WhenHeldTwice(browseSettled, [&browse, this, row = tab.chosenRow](const Pass& pass) {
                // The user picks the row: a touch through the window on its middle.
                CAudioLibListBase* first = ListsOf(browse()).front();
                CZVRect cell;
                first->GetItemRectAt(&cell, row);
                testsupport::QueueTouchAt(clock, *pass.host.native, first->ToRootX(cell.x + cell.w / 2),
                                          first->ToRootY(cell.y + cell.h / 2));
                return true;
            }));
        steps.push_back(WhenHeldTwice(browseSettled, [&, i](const Pass& pass) {
            tabPictures[i] = Picture(pass);
            browse()->OnCommand(kTabs[i].play);
            return true;
        }));
        steps.push_back([&, i](const Pass& pass) {
            return Answered(pass) && testsupport::FindWindow<CPlaylistList>(player)->GetCount() == kTabs[i].queueLength;
        });
    }
    const std::vector<Step> playlistSteps = {
        [&](const Pass&) {
            beforeChange = playlist();
            if (!beforeChange) return false;
            Touch(testsupport::WindowCaptioned<CZV3DButton>(beforeChange, "Create New"));
            return true;
        },
        // The new playlist is chosen among the others.
        WhenHeldTwice(
            [&](const Pass& pass) {
                return rebuiltAndSettled(pass) &&
                       testsupport::ChildOf<CPlaylistNamesList>(playlist())->GetCount() == kPlaylistsAfterCreate;
            },
            [&](const Pass& pass) {
                CPlaylistPage* page = playlist();
                EXPECT_EQ(testsupport::ChildOf<CPlaylistNamesList>(page)->GetSelectedIndex(), kNewPlaylistRow);
                EXPECT_EQ(ChosenText(testsupport::ChildOf<CPlaylistNamesList>(page)), "New Playlist 1");
                beforeChange = page;
                testsupport::QueueTouch(clock, *pass.host.native,
                                        *testsupport::WindowCaptioned<CZV3DButton>(page, "Rename Playlist"));
                return true;
            }),
        // The new name is typed into the box that opened over the playlist's row.
        [&](const Pass& pass) {
            if (pass.host.native->PendingEvents() > 0 || !playlist() ||
                !testsupport::ChildOf<CZVEdit>(testsupport::ChildOf<CPlaylistNamesList>(playlist())))
                return false;
            for (const char c : std::string("Pool Party")) pass.host.native->QueueKey(std::toupper(c), c);
            return true;
        },
        // With the box still open, the user's first touch on "Add Music..." both ends the rename and
        // opens the pop-up. The finger goes down first: the rename is sent, and the gateway's notice
        // of the change comes while the press is held.
        [&](const Pass& pass) {
            CZVButton* addMusicButton = ButtonOf(playlist(), kSelectGenresCommand);
            if (pass.host.native->PendingEvents() > 0 || !addMusicButton) return false;
            EXPECT_EQ(testsupport::FindWindow<CTrackList>(playlist())->GetCount(), 0);
            clock.Advance(1000);  // a second after the touch before, as a user's
            pass.host.native->QueueMouse(
                platform::kWmLButtonDown, addMusicButton->ToRootX(addMusicButton->GetWidth() / 2),
                addMusicButton->ToRootY(addMusicButton->GetHeight() / 2), platform::MK_LBUTTON);
            return true;
        },
        // The notice came and was read while the finger is still down: the page waits to be built
        // anew. Then the finger comes up.
        [&](const Pass& pass) {
            CZVButton* addMusicButton = ButtonOf(playlist(), kSelectGenresCommand);
            if (pass.host.native->PendingEvents() > 0 || !GatewaySaw(ZVM_AUDIO_RENAMEPLAYLISTQ) || !Quiet(pass) ||
                !addMusicButton)
                return false;
            EXPECT_TRUE(pass.window.IsPressHeld());
            EXPECT_EQ(playlist(), beforeChange);
            pass.host.native->QueueMouse(platform::kWmLButtonUp,
                                         addMusicButton->ToRootX(addMusicButton->GetWidth() / 2),
                                         addMusicButton->ToRootY(addMusicButton->GetHeight() / 2), 0);
            return true;
        },
        WhenHeldTwice(
            // The library's notice of the rename waits for the pop-up to close.
            [&](const Pass& pass) {
                addMusic = AddMusicPage(pass.window);
                return playlist() == beforeChange && settled(pass, playlist()) && settled(pass, addMusic);
            },
            [&](const Pass&) {
                if (testsupport::FindWindow<CAlbumList>(addMusic)->GetCount() <= kChosenAlbumRow) return false;
                EXPECT_EQ(RowReading(testsupport::ChildOf<CPlaylistNamesList>(playlist()), "Pool Party"),
                          kNewPlaylistRow);
                EXPECT_EQ(ChosenText(testsupport::ChildOf<CPlaylistNamesList>(playlist())), "Pool Party");
                testsupport::FindWindow<CAlbumList>(addMusic)->SelectIndex(kChosenAlbumRow, true);
                addMusic->OnCommand(kAlbumSelected);
                chosenAlbum = ChosenText(testsupport::FindWindow<CAlbumList>(addMusic));
                return true;
            }),
        WhenHeldTwice([&](const Pass& pass) { return settled(pass, addMusic); },
                      [&](const Pass& pass) {
                          if (testsupport::FindWindow<CTrackList>(addMusic)->GetCount() == 0) return false;
                          popupPicture = Picture(pass);
                          albumTracks = testsupport::FindWindow<CTrackList>(addMusic)->GetCount();
                          addMusic->OnCommand(kAlbumAddCommand);
                          return true;
                      }),
        [&](const Pass& pass) {
            CZVButton* done = ButtonOf(pass.window.GetOverlayWindow(), kCommandPopupDone);
            if (!Answered(pass) || !done) return false;
            Touch(done);
            return true;
        },
        WhenHeldTwice(
            [&](const Pass& pass) {
                return !pass.window.GetOverlayWindow() && playlist() &&
                       testsupport::FindWindow<CTrackList>(playlist())->GetCount() == albumTracks &&
                       settled(pass, playlist());
            },
            [&](const Pass& pass) {
                playlistPicture = Picture(pass);
                Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Now Playing"));
                return true;
            }),
        WhenHeldTwice(
            [&](const Pass& pass) { return Answered(pass) && music->GetCurrentPage() == music->GetNowPlaying(); },
            [&](const Pass& pass) {
                nowPlayingPicture = Picture(pass);
                // The bar reaches beyond its page over the panel's frame, and shows there too.
                EXPECT_TRUE(vistreltest::PresentedWithinIsRepaint("the current track's bar", pass.window, pass.host,
                                                                  testsupport::FindWindow<CMediaTransportBar>(player)));
                return true;
            }),
    };
    steps.insert(steps.end(), playlistSteps.begin(), playlistSteps.end());
    ASSERT_TRUE(RunSteps(800, 600, 6000, steps));
    // A track plays by its ids, the rest by their rows.
    EXPECT_EQ(RequestsOf(ZVM_AUDIO_LIBRARYCOMMANDEX) + RequestsOf(ZVM_AUDIO_LIBRARYCOMMAND),
              static_cast<size_t>(kTabCount));
    EXPECT_TRUE(GatewaySaw(ZVM_AUDIO_CREATEPLAYLISTQ));
    EXPECT_TRUE(GatewaySaw(ZVM_AUDIO_RENAMEPLAYLISTQ));
    EXPECT_EQ(RequestsOf(ZVM_AUDIO_ADDTOPLAYLIST), 1u);
    // The pop-up's albums read their names, and the album chosen there is the one added.
    EXPECT_EQ(chosenAlbum, "Glass 1991");
    EXPECT_EQ(albumTracks, 10);
    for (int i = 0; i < kTabCount; ++i) EXPECT_TRUE(testsupport::MatchesGolden(tabPictures[i], kTabs[i].golden));
    EXPECT_TRUE(testsupport::MatchesGolden(popupPicture, "vistrel_music_library_add_music"));
    EXPECT_TRUE(testsupport::MatchesGolden(playlistPicture, "vistrel_music_library_filled_playlist"));
    EXPECT_TRUE(testsupport::MatchesGolden(nowPlayingPicture, "vistrel_music_library_now_playing"));
}

// The selection a 0x1100 carries: {n, n x {u16 state, u16 id}}, its states in order.
std::vector<int> GenreStates(const testsupport::Bytes& payload) {
    std::vector<int> states;
    for (size_t at = 4; at + 4 <= payload.size(); at += 4) states.push_back(payload[at] | payload[at + 1] << 8);
    return states;
}

TEST_F(MusicLibraryRun, TheGaragesGenresArePickedInTheirPopUp) {
    constexpr int kToggledGenre = 2;
    constexpr int kGenres = 12;
    std::vector<int> statesShown;
    size_t browsesBefore = 0;
    testsupport::Image565 popupPicture, pagePicture;
    CMusicLibraryPage* library = nullptr;
    bool answered = false;
    CAudioZonesPage* zones = nullptr;
    CMusicSourcePage* music = nullptr;
    CMusicBrowsePage* browse = nullptr;
    CGenreSelectWnd* popup = nullptr;
    CZVButton* garage = nullptr;
    // What the steps look at, as each pass finds it.
    const auto look = [&](const Pass& pass) {
        answered = Answered(pass);
        zones = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
        music = zones ? testsupport::ChildOf<CMusicSourcePage>(zones) : nullptr;
        browse = library ? testsupport::FindWindow<CMusicBrowsePage>(library) : nullptr;
        popup = dynamic_cast<CGenreSelectWnd*>(pass.window.GetOverlayWindow());
        garage = zones ? TabNamed(zones->GetZoneTabs(), "Garage") : nullptr;
    };
    std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass&) {
            if (!answered || !garage) return false;
            Touch(garage);
            return true;
        },
        [&](const Pass&) {
            if (!answered || !garage || !testsupport::ChildOf<CSourceSelWnd>(zones) ||
                zones->GetZoneTabs()->GetSelectedTab() != garage)
                return false;
            CSourceSelWnd* selector = testsupport::ChildOf<CSourceSelWnd>(zones);
            return audiotest::TouchSourceOption(
                clock, selector, audiotest::SourceOptionIndex(*selector, samplegateway::kGarageMusicServer));
        },
        [&](const Pass&) {
            if (!answered || !music) return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Music Library"));
            library = dynamic_cast<CMusicLibraryPage*>(music->GetCurrentPage());
            return true;
        },
        WhenHeldTwice([&](const Pass&) { return answered && browse && ListsSettled(browse); },
                      [&](const Pass&) {
                          EXPECT_TRUE(browse->IsGenreSelectMode());
                          CZVButton* selectGenres = ButtonOf(browse, kSelectGenresCommand);
                          if (!selectGenres) return false;
                          browsesBefore = RequestsOf(ZVM_AUDIO_BROWSEQ);
                          Touch(selectGenres);
                          return true;
                      }),
        [&](const Pass&) {
            if (!answered || !popup) return false;
            const std::vector<CZVCheckButton*> genres = testsupport::FindWindows<CZVCheckButton>(popup);
            if (static_cast<int>(genres.size()) != kGenres) return false;
            for (CZVCheckButton* genre : genres) statesShown.push_back(genre->GetCheck());
            Touch(genres[kToggledGenre]);
            return true;
        },
        [&](const Pass& pass) {
            if (!answered || !popup ||
                testsupport::FindWindows<CZVCheckButton>(popup)[kToggledGenre]->GetCheck() ==
                    statesShown[kToggledGenre])
                return false;
            popupPicture = Picture(pass);
            testsupport::QueueTouch(clock, *pass.host.native, *ButtonOf(popup, kCommandPopupDone));
            return true;
        },
        WhenHeldTwice(
            [&](const Pass& pass) {
                clock.Advance(50);
                return answered && !popup && browse && ListsSettled(browse) && !testsupport::FadesRunning(pass.window);
            },
            [&](const Pass& pass) {
                // The pop-up has gone from the screen too.
                pagePicture = Picture(pass);
                return true;
            }),
    };
    for (Step& step : steps)
        step = [&look, step](const Pass& pass) {
            look(pass);
            return step(pass);
        };
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    // The selection went out once, with the toggled genre changed and the others as they were.
    const std::vector<testsupport::Bytes> selections = gateway.PayloadsOf(ZVM_AUDIO_SETGENRE);
    ASSERT_EQ(selections.size(), 1u);
    std::vector<int> expected = statesShown;
    expected[kToggledGenre] = !expected[kToggledGenre];
    EXPECT_EQ(GenreStates(selections[0]), expected);
    // Closed with "Done", the page loaded its lists again.
    EXPECT_GT(RequestsOf(ZVM_AUDIO_BROWSEQ), browsesBefore);
    EXPECT_TRUE(testsupport::MatchesGolden(popupPicture, "vistrel_music_library_genre_popup"));
    EXPECT_TRUE(testsupport::MatchesGolden(pagePicture, "vistrel_music_library_genre_select"));
}

// A pop-up of the music library that "Done" takes away and its button opens again, by name: the
// Garage's "Select Genres...", the Living Room playlist's "Add Music...". The zone whose music
// server shows it (null: the first zone's, shown at start; otherwise the zone's Garage music
// server is chosen), the library's tab it stands on (null: the one shown first), and its button.
struct LibraryPopUpCase {
    const char* name;
    const char* zone;
    const char* tab;
    int opener;
};

void PrintTo(const LibraryPopUpCase& c, std::ostream* out) { *out << c.name; }

class LibraryPopUpRun : public MusicLibraryRun, public ::testing::WithParamInterface<LibraryPopUpCase> {};

// "Done" takes the pop-up away whole: every frame presented while it shrinks back into its button
// shows the pop-up's own picture where it still stands, its "Done" released on it, and the page
// beside it (whose lists may load again meanwhile); the next touch on its button opens it again,
// every frame of its growth alike.
TEST_P(LibraryPopUpRun, ThePopUpShrinksAndGrowsWhole) {
    const LibraryPopUpCase& c = GetParam();
    CMusicLibraryPage* library = nullptr;
    const auto zones = [](const Pass& pass) { return dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage()); };
    const auto music = [&](const Pass& pass) {
        return zones(pass) ? testsupport::ChildOf<CMusicSourcePage>(zones(pass)) : nullptr;
    };
    std::vector<Step> steps = {TouchEntryStep("Audio")};
    if (c.zone) {
        steps.push_back([&](const Pass& pass) {
            CZVButton* zone = zones(pass) ? TabNamed(zones(pass)->GetZoneTabs(), c.zone) : nullptr;
            if (!Answered(pass) || !zone) return false;
            Touch(zone);
            return true;
        });
        steps.push_back([&](const Pass& pass) {
            CSourceSelWnd* selector = zones(pass) ? testsupport::ChildOf<CSourceSelWnd>(zones(pass)) : nullptr;
            if (!Answered(pass) || !selector) return false;
            return audiotest::TouchSourceOption(
                clock, selector, audiotest::SourceOptionIndex(*selector, samplegateway::kGarageMusicServer));
        });
    }
    steps.push_back([&](const Pass& pass) {
        if (!Answered(pass) || !music(pass)) return false;
        Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music(pass))->GetTabs(), "Music Library"));
        library = dynamic_cast<CMusicLibraryPage*>(music(pass)->GetCurrentPage());
        return true;
    });
    if (c.tab) {
        steps.push_back([&](const Pass& pass) {
            CZVButton* tab = library ? TabNamed(library->GetTabs(), c.tab) : nullptr;
            if (!Answered(pass) || !tab) return false;
            Touch(tab);
            return true;
        });
    }
    vistreltest::PopUpSlideSeen seen;
    const std::vector<Step> slide = vistreltest::PopUpSlideSteps(
        clock, [this](const Pass& pass) { return Answered(pass); },
        [&](const Pass&) {
            CMusicBrowsePage* page = library ? testsupport::FindWindow<CMusicBrowsePage>(library) : nullptr;
            // On the Playlist tab, once its page stands in place of the one shown first.
            if (c.tab && !dynamic_cast<CPlaylistPage*>(page)) page = nullptr;
            return vistreltest::ScreenAreaOf(page && ListsSettled(page) ? ButtonOf(page, c.opener) : nullptr);
        },
        [](CZVWindow& popUp) -> CZVWindow* { return ButtonOf(&popUp, kCommandPopupDone); }, seen);
    steps.insert(steps.end(), slide.begin(), slide.end());
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    EXPECT_TRUE(vistreltest::ShrankAndGrewWhole(seen));
}

INSTANTIATE_TEST_SUITE_P(MusicLibrary, LibraryPopUpRun,
                         ::testing::Values(LibraryPopUpCase{"Genres", "Garage", nullptr, kSelectGenresCommand},
                                           LibraryPopUpCase{"AddMusic", nullptr, "Playlist", kSelectGenresCommand}),
                         [](const ::testing::TestParamInfo<LibraryPopUpCase>& info) {
                             return std::string(info.param.name);
                         });

// The labels drawn in the smooth font, as they are once the radio's page has been shown: a text
// drawn again over itself shows heavier edges then.
class SmoothLabelsMusicLibraryRun : public MusicLibraryRun {
protected:
    static void SmoothLabels(const Pass& pass) { pass.window.SetLabelsSmooth(); }
};

// The genres that come once the Garage's "Select Genres..." pop-up stands on the screen are drawn
// into it as a whole repaint draws it: its title once, not again over itself.
TEST_F(SmoothLabelsMusicLibraryRun, GenresThatComeAfterThePopUpShowsLeaveItsTitleDrawnOnce) {
    CAudioZonesPage* zones = nullptr;
    CMusicSourcePage* music = nullptr;
    CMusicBrowsePage* browse = nullptr;
    CGenreSelectWnd* popup = nullptr;
    bool answered = false;
    const auto look = [&](const Pass& pass) {
        SmoothLabels(pass);
        answered = Answered(pass);
        zones = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
        music = zones ? testsupport::ChildOf<CMusicSourcePage>(zones) : nullptr;
        browse = music ? testsupport::FindWindow<CMusicBrowsePage>(music) : nullptr;
        popup = dynamic_cast<CGenreSelectWnd*>(pass.window.GetOverlayWindow());
    };
    std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass&) {
            CZVButton* garage = zones ? TabNamed(zones->GetZoneTabs(), "Garage") : nullptr;
            if (!answered || !garage) return false;
            Touch(garage);
            return true;
        },
        [&](const Pass&) {
            CSourceSelWnd* selector = zones ? testsupport::ChildOf<CSourceSelWnd>(zones) : nullptr;
            CZVButton* garage = zones ? TabNamed(zones->GetZoneTabs(), "Garage") : nullptr;
            if (!answered || !selector || !garage || zones->GetZoneTabs()->GetSelectedTab() != garage) return false;
            return audiotest::TouchSourceOption(
                clock, selector, audiotest::SourceOptionIndex(*selector, samplegateway::kGarageMusicServer));
        },
        [&](const Pass&) {
            if (!answered || !music) return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Music Library"));
            return true;
        },
        WhenHeldTwice([&](const Pass&) { return answered && browse && ListsSettled(browse); },
                      [&](const Pass&) {
                          CZVButton* selectGenres = ButtonOf(browse, kSelectGenresCommand);
                          if (!selectGenres) return false;
                          // The gateway reads the pop-up's question only once the pop-up shows.
                          gateway.PauseReading(true);
                          Touch(selectGenres);
                          return true;
                      }),
        [&](const Pass& pass) {
            if (!popup || !popup->IsPaintedOnce() || testsupport::FadesRunning(pass.window)) return false;
            EXPECT_TRUE(testsupport::FindWindows<CZVCheckButton>(popup).empty());
            gateway.PauseReading(false);
            return true;
        },
        [&](const Pass&) { return answered && popup && !testsupport::FindWindows<CZVCheckButton>(popup).empty(); },
    };
    for (Step& step : steps)
        step = [&look, step](const Pass& pass) {
            look(pass);
            return step(pass);
        };
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
}

// The screens a playlist's track is chosen on, with the golden of each.
struct PlaylistScreen {
    int width, height;
    const char* golden;
};

class PlaylistTrackRun : public MusicLibraryRun, public ::testing::WithParamInterface<PlaylistScreen> {};

// A track of the first playlist touched: its row reads the track's name beside its row buttons.
TEST_P(PlaylistTrackRun, TheTouchedTrackReadsBesideItsButtons) {
    testsupport::Image565 picture;
    CMusicSourcePage* music = nullptr;
    CMusicLibraryPage* library = nullptr;
    const auto playlist = [&] {
        return library ? dynamic_cast<CPlaylistPage*>(testsupport::FindWindow<CMusicBrowsePage>(library)) : nullptr;
    };
    const auto settled = [&](const Pass& pass) { return Answered(pass) && playlist() && ListsSettled(playlist()); };
    const std::vector<Step> steps = {
        TouchEntryStep("Audio"),
        [&](const Pass& pass) {
            auto* zones = dynamic_cast<CAudioZonesPage*>(pass.window.GetCurrentPage());
            music = zones ? testsupport::ChildOf<CMusicSourcePage>(zones) : nullptr;
            if (!music || !Answered(pass)) return false;
            Touch(TabNamed(testsupport::FindWindow<CTRRegion>(music)->GetTabs(), "Music Library"));
            library = dynamic_cast<CMusicLibraryPage*>(music->GetCurrentPage());
            return true;
        },
        [&](const Pass&) {
            CZVButton* tab = library ? TabNamed(library->GetTabs(), "Playlist") : nullptr;
            if (!tab) return false;
            Touch(tab);
            return true;
        },
        WhenHeldTwice(settled,
                      [&](const Pass&) {
                          if (testsupport::FindWindow<CTrackList>(playlist())->GetCount() == 0) return false;
                          TouchItem(testsupport::FindWindow<CTrackList>(playlist()), 0);
                          return true;
                      }),
        WhenHeldTwice(settled,
                      [&](const Pass& pass) {
                          if (testsupport::FindWindow<CTrackList>(playlist())->GetSelectedIndex() != 0) return false;
                          picture = Picture(pass);
                          return true;
                      }),
    };
    ASSERT_TRUE(RunSteps(GetParam().width, GetParam().height, 3000, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(picture, GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaylistTrackRun,
                         ::testing::Values(PlaylistScreen{800, 600, "vistrel_music_playlist_track_600"},
                                           PlaylistScreen{800, 480, "vistrel_music_playlist_track_480"}));

}  // namespace
