// The music library page: its tabs from the source's capability word and
// feature bits, an empty panel without any, and the browse page built anew
// on the library-changed notice, also while the page is hidden.
#include <gtest/gtest.h>

#include "support/lifetime_mark.h"
#include "support/window_search.h"
#include "vistrel/media/music/library_fixture.h"
#include "vistrel/media/music/librarytabpage.h"
#include "vistrel/media/music/musicbrowse.h"
#include "vistrel/media/music/musiclibrarypage.h"
#include "vistrel/media/music/playlistpage.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/tabstrip.h"

namespace {

// Builds the library page for a chosen capability word and feature bits, then reads its tabs and
// its browse page back out of the window tree. Make puts both words in place before the
// constructor runs, because the tests look at the tabs right after it without waiting. TabIds
// turns the tabs into command ids, the same ids that the tests later send to OnCommand to change
// the page. Each page goes through Keep when it is made and through Drop when its case is done.
class LibraryPage : public librarytest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        UseZonesPage();
    }
    CMusicLibraryPage* Make(int32_t bits, int features) {
        SetLibraryBits(bits);
        window->GetGateway().SetSourceKindWord(kSourceKind | features);
        return Keep(new CMusicLibraryPage(source, CZVRect(0, 0, kAreaWidth, 600), server));
    }
    static std::vector<int> TabIds(CMusicLibraryPage* page) {
        // Ids are collected in tab order, so comparing the vectors checks the order of the tabs as
        // well as their presence.
        std::vector<int> ids;
        CTabContainer* tabs = page->GetTabs();
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            ids.push_back(dynamic_cast<CZVButton*>(tabs->GetTab(i))->GetCommandId());
        return ids;
    }
};

TEST_F(LibraryPage, TabsFollowTheCapabilityWordAndTheFeatureBits) {
    // Bits 1, 2 and 4 bring 6000, 6001 and 6003, and feature 0x4000000 adds 6005. In the third row
    // all five bits are set, yet the two other features take 6000 and 6003 away again.
    const struct {
        int32_t bits;
        int features;
        std::vector<int> ids;
    } cases[] = {
        {1 | 2 | 4, 0, {6000, 6001, 6003}},
        {1 | 2 | 4, 0x4000000, {6000, 6001, 6003, 6005}},
        {1 | 2 | 4 | 8 | 16, 0x800000 | 0x2000000, {6001, 6002, 6004}},
        {16, 0, {6004}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        CMusicLibraryPage* page = Make(c.bits, c.features);
        EXPECT_EQ(TabIds(page), c.ids) << c.bits << " " << c.features;
        // The strip is shared by at least two: four tabs get a quarter each, while the single tab
        // of {16, 0} gets half, not the full width.
        const int perRow = std::max(static_cast<int>(c.ids.size()), 2);
        auto* strip = dynamic_cast<CTabStrip*>(page->GetTabs());
        if (strip && !c.ids.empty()) {
            EXPECT_EQ(strip->GetTabWidth(), strip->GetWidth() / perRow) << c.bits;
        }
        // Without a tab the panel stays empty.
        EXPECT_EQ(testsupport::FindWindow<CMusicBrowsePage>(page) == nullptr, c.ids.empty()) << c.bits;
        Drop(page);
    }
}

TEST_F(LibraryPage, ATabShowsItsPageAndTheLibraryNoticeRebuildsIt) {
    CMusicLibraryPage* page = Make(1 | 2 | 4 | 8 | 16, 0x4000000);
    EXPECT_NE(dynamic_cast<CTracksByArtistPage*>(testsupport::FindWindow<CMusicBrowsePage>(page)), nullptr);
    const struct {
        int tab;
        bool (*is)(CZVWindow*);
    } cases[] = {
        {6001, [](CZVWindow* w) { return dynamic_cast<CAlbumTracksPage*>(w) != nullptr; }},
        {6002, [](CZVWindow* w) { return dynamic_cast<CArtistAlbumPage*>(w) != nullptr; }},
        {6003, [](CZVWindow* w) { return dynamic_cast<CTrackListPage*>(w) != nullptr; }},
        {6004, [](CZVWindow* w) { return dynamic_cast<CPlaylistPage*>(w) != nullptr; }},
        {6005, [](CZVWindow* w) { return dynamic_cast<CGenreAlbumsPage*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        // The id less kFirstTab works as an index only because the bits chosen above leave no gap
        // in the row of tabs.
        page->GetTabs()->Select(c.tab - CMusicLibraryPage::kFirstTab, 0);
        page->OnCommand(c.tab);
        EXPECT_TRUE(c.is(testsupport::FindWindow<CMusicBrowsePage>(page))) << c.tab;
    }
    // Hidden, the notice still builds the page anew.
    page->Show(false, false);
    // The mark is taken before the notice, since a new page could be given the old one's address
    // and comparing pointers would then prove nothing.
    const auto replaced = testsupport::MarkLifetime(testsupport::FindWindow<CMusicBrowsePage>(page));
    // Opening tab 6005, the last case of the loop, has already browsed the genres, so only a rise
    // in this count shows the rebuild.
    const size_t genres = Browses(kBrowseMusicGenres);
    ASSERT_TRUE(gateway.Push(ZVM_AUDIO_LIBRARYCHANGED, {}));
    ASSERT_TRUE(SettleUntil([&] { return Browses(kBrowseMusicGenres) > genres; }));
    EXPECT_TRUE(*replaced);
    EXPECT_NE(dynamic_cast<CGenreAlbumsPage*>(testsupport::FindWindow<CMusicBrowsePage>(page)), nullptr);
    EXPECT_FALSE(testsupport::FindWindow<CMusicBrowsePage>(page)->IsShown());
    Drop(page);
}

}  // namespace
