// The music source page in an audio zone of the sample house: its tabs and
// their pages, the Now Playing child that follows the source type, the
// panel colour it gives the style, and the transport bar that reaches into
// the tabbed panel's frame.
#include "vistrel/media/music/musicsourcepage.h"

#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/lifetime_mark.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/music/audiolibbrowsewnd.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/music/mediatransportbar.h"
#include "vistrel/media/music/nowplayingpanel.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"

namespace {

using audiotest::PathEntry;

// Puts a music source page on zone 11 by pushing a zone state whose path lists the sub-sources,
// and then drives the page through tab commands and source messages. Open does the waiting and
// painting, so each test starts from a settled page with its pixels on the screen. The tests reach
// the tabs through the page's CTRRegion and the Now Playing child through GetNowPlaying. Where a
// page has to survive a change, its address is compared and its lifetime is marked too.
class MusicSource : public audiotest::AudioTest {
protected:
    void SetUp() override { ConnectToSampleHouse(); }
    // The page of a music server with those sub-sources, settled and painted.
    CMusicSourcePage* Open(const std::vector<PathEntry>& path) {
        CAudioZonesPage* zones = OpenPage();
        // The zones page settles first, so that the state pushed next meets a page that is already
        // up, and the second wait lets the music page be built from it.
        EXPECT_TRUE(Settle());
        State(11, 3000, 0, path);
        EXPECT_TRUE(Settle());
        auto* music = testsupport::ChildOf<CMusicSourcePage>(zones);
        // An ASSERT cannot be used here, as it returns without a value and this method returns a
        // pointer.
        EXPECT_NE(music, nullptr);
        // The transport bar test compares screen contents after a partial repaint, which needs a
        // fully painted screen to start from.
        window->PaintAll();
        return music;
    }
    static int TabId(CMusicSourcePage* music, int i) {
        return static_cast<CZVButton*>(testsupport::FindWindow<CTRRegion>(music)->GetTabs()->GetTab(i))->GetCommandId();
    }
    static CAudioSourcePage* NowPlayingChild(CMusicSourcePage* music) {
        return testsupport::ChildOf<CAudioSourcePage>(music->GetNowPlaying());
    }
};

TEST_F(MusicSource, TabsAreNowPlayingTheLibraryAndOnePerSubSource) {
    // The two fixed tabs come first and each path entry adds one, so two entries make four tabs.
    const struct {
        std::vector<PathEntry> path;
        std::vector<std::string> captions;
    } cases[] = {{{}, {"Now Playing", "Music Library"}},
                 {{{80, 1004}, {81, 5}}, {"Now Playing", "Music Library", "entry", "entry"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.size());
        CMusicSourcePage* music = Open(c.path);
        // This must stop the test on a mismatch, because the loop below runs to the tab count and
        // indexes the captions with it.
        ASSERT_EQ(music->GetTabCount(), static_cast<int>(c.captions.size()));
        CTabContainer* tabs = testsupport::FindWindow<CTRRegion>(music)->GetTabs();
        for (int i = 0; i < music->GetTabCount(); ++i) {
            EXPECT_STREQ(tabs->GetTab(i)->GetText().GetAnsi(), c.captions[static_cast<size_t>(i)].c_str());
            // Command ids run on without a gap from Now Playing through the library to the
            // sub-sources, which is what lets the tests below add an offset to a tab constant.
            EXPECT_EQ(TabId(music, i), CMusicSourcePage::kNowPlayingTab + i);
        }
        EXPECT_EQ(music->GetCurrentPage(), music->GetNowPlaying());
    }
}

TEST_F(MusicSource, ABrowseTreeTabBrowsesItsSubSourceAndPagesAreKept) {
    CMusicSourcePage* music = Open({{80, 1004}, {81, 5}});
    // Offset 1 is the second path entry, {81, 5}, hence the source id 81 expected below.
    music->OnCommand(CMusicSourcePage::kFirstSubSourceTab + 1);
    auto* tree = dynamic_cast<CAudioLibBrowseWnd*>(music->GetCurrentPage());
    ASSERT_NE(tree, nullptr);
    const auto treeGone = testsupport::MarkLifetime(tree);
    EXPECT_EQ(tree->GetSourceId(), 81);
    // The radio directory is no browse tree.
    EXPECT_EQ(dynamic_cast<CAudioLibBrowseWnd*>(music->GetTabPage(2)), nullptr);
    // Ids beyond the tabs change nothing; a page chosen again is the one made before.
    music->OnCommand(CMusicSourcePage::kFirstSubSourceTab + 2);
    music->OnCommand(CMusicSourcePage::kNowPlayingTab - 1);
    EXPECT_EQ(music->GetCurrentPage(), tree);
    CZVWindow* nowPlaying = music->GetNowPlaying();
    // Equal addresses alone could also mean a page deleted and another made in its place; the
    // marks rule that out.
    const auto nowPlayingGone = testsupport::MarkLifetime(nowPlaying);
    music->OnCommand(CMusicSourcePage::kNowPlayingTab);
    music->OnCommand(CMusicSourcePage::kFirstSubSourceTab + 1);
    EXPECT_FALSE(*treeGone);
    EXPECT_FALSE(*nowPlayingGone);
    EXPECT_EQ(music->GetCurrentPage(), tree);
    EXPECT_EQ(music->GetNowPlaying(), nowPlaying);
    EXPECT_FALSE(nowPlaying->IsShown());
}

TEST_F(MusicSource, TheNowPlayingChildFollowsTheLowBitsOfTheKindWord) {
    CMusicSourcePage* music = Open({});
    // Each step is judged against the child left by the step before. High bits such as 0x00800000
    // or 0x12340000 leave the child alone, while going from 3000 to 3001 or back replaces it.
    const struct {
        int32_t kind;
        bool radio;
        bool kept;
    } steps[] = {{3000, false, true},
                 {0x00800000 | 3000, false, true},
                 {3001, true, false},
                 {0x12340000 | 3001, true, true},
                 {3000, false, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.kind);
        CAudioSourcePage* before = NowPlayingChild(music);
        music->OnSourceMessage(audiotest::ZoneState(11, s.kind, 0).get(), false);
        EXPECT_EQ(NowPlayingChild(music) == before, s.kept);
        ASSERT_NE(NowPlayingChild(music), nullptr);
        // The radio column only says that the child is not a CMediaPlayerPage.
        EXPECT_EQ(dynamic_cast<CMediaPlayerPage*>(NowPlayingChild(music)) == nullptr, s.radio);
    }
    // A zone state cut short after its source keeps the child.
    CAudioSourcePage* before = NowPlayingChild(music);
    // The message holds the zone id and nothing more, so there is no kind word from which to
    // choose a child.
    auto cut = std::make_unique<CZVMSG>(0, ZVM_AUDIO_ZONECHANGED);
    cut->WriteInt(11);
    cut->ResetPosition();
    music->OnSourceMessage(cut.get(), false);
    EXPECT_EQ(NowPlayingChild(music), before);
}

TEST_F(MusicSource, ThePanelColourCountsAsASkinColour) {
    CMusicSourcePage* music = Open({});
    const COLORREF panel = testsupport::FindWindow<CTRRegion>(music)->GetBackColor();
    EXPECT_EQ(panel, CMusicSourcePage::PanelColour(music->GetFaceColor()));
    EXPECT_TRUE(CSetServer::Get()->IsSkinColor(panel, 0));
}

TEST_F(MusicSource, TheTransportBarReachesThePanelsEdges) {
    // One sub-source is enough to give the test a tab to change to further down.
    CMusicSourcePage* music = Open({{71, 5}});
    auto* player = dynamic_cast<CMediaPlayerPage*>(NowPlayingChild(music));
    ASSERT_NE(player, nullptr);
    CMediaTransportBar* bar = testsupport::FindWindow<CMediaTransportBar>(player);
    CTRRegion* region = testsupport::FindWindow<CTRRegion>(music);
    // Bar and region sit at different depths of the window tree, so their right and bottom edges
    // can only be compared in root coordinates.
    EXPECT_EQ(bar->ToRootX(bar->GetWidth()), region->ToRootX(region->GetWidth()));
    EXPECT_EQ(bar->ToRootY(bar->GetHeight()), region->ToRootY(region->GetHeight()));
    // A tab change repaints only the new page: around it, the panel must look as if painted anew.
    music->OnCommand(CMusicSourcePage::kFirstSubSourceTab);
    RunLoopPass();
    // The picture has to be taken before PaintAll, which would paint over whatever the tab change
    // left behind.
    const testsupport::Image565 afterChange = testsupport::ImageOf(*window->GetScreen());
    window->PaintAll();
    const testsupport::Image565 paintedAnew = testsupport::ImageOf(*window->GetScreen());
    ASSERT_EQ(afterChange.pixels.size(), paintedAnew.pixels.size());
    size_t stale = 0;
    // Counting the differing pixels, rather than stopping at the first, lets a failure tell how
    // large the stale area is.
    for (size_t i = 0; i < afterChange.pixels.size(); ++i) stale += afterChange.pixels[i] != paintedAnew.pixels[i];
    EXPECT_EQ(stale, 0u);
}

}  // namespace
