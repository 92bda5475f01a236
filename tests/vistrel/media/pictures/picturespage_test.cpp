// The Pictures page: the album tree it asks for decides whether a viewer or
// a tabbed panel shows it, panel by panel down the tree; crowded tabs wrap.
#include "vistrel/media/pictures/picturespage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/page_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/pictures/picture_fixture.h"
#include "vistrel/media/pictures/picturealbumpanel.h"
#include "vistrel/media/pictures/pictureviewer.h"
#include "vistrel/media/pictures/picwnd.h"
#include "widgets/tabs/tabbutton.h"

namespace {

using picturetest::Album;

// Each test opens the page through Open with a chosen album tree, then reads what the page built
// as text through Shape and TabCaptions. SetUp connects first, because Open hands the page the
// server it asks.
class PicturesPage : public vistreltest::PageTest {
protected:
    void SetUp() override { Connect(); }

    // Puts the page up with the album as the gateway's answer. With a null album no answer is
    // registered, so the page's query stays open.
    CPicturesSummaryPage* Open(const Album* album) {
        if (album) {
            CZVMSG message(0, 0);
            picturetest::WriteAlbum(message, *album);
            // Registered before the page is constructed, so the answer is ready whenever the page
            // asks.
            gateway.Answer(ZVM_PICTURES_GETSUMMARYQ,
                           testsupport::Bytes(message.GetData(), message.GetData() + message.GetLength()));
        }
        return page = Place(new CPicturesSummaryPage(window.get(), window->GetPageArea(), server));
    }
    // The tabs' captions as the panel shows them.
    static std::vector<std::string> TabCaptions(CPictureAlbumPanel* panel) {
        std::vector<std::string> captions;
        // The captions follow the order in which the search finds the tabs, and the expected
        // shapes rely on that order.
        for (CTabButton* tab : testsupport::FindWindows<CTabButton>(panel->GetTabs()))
            captions.push_back(tab->GetText().GetAnsi());
        return captions;
    }
    // Writes the content as one line, going down through nested panels until it meets something
    // that is not a panel. A panel with tabs Garden and Pond showing Pond reads "panel
    // [Garden|Pond|] viewer Pond". A viewer without a folder ends in "-", and null or any other
    // window gives "?".
    static std::string Shape(CZVWindow* content) {
        if (auto* viewer = dynamic_cast<CPictureViewerWnd*>(content))
            return "viewer " + std::string(viewer->GetFolder() ? viewer->GetFolder()->GetName().GetAnsi() : "-");
        auto* panel = dynamic_cast<CPictureAlbumPanel*>(content);
        if (!panel) return "?";
        std::string shape = "panel [";
        for (const std::string& caption : TabCaptions(panel)) shape += caption + "|";
        return shape + "] " + Shape(panel->GetContent());
    }

    CPicturesSummaryPage* page = nullptr;
};

TEST_F(PicturesPage, TheTreeDecidesBetweenAViewerAndNestedTabbedPanels) {
    // An album's own pictures get a tab ahead of its sub-albums, and the first tab's content is
    // what shows. In the last case the root has no pictures, so Holidays comes first; it has only
    // sub-albums, so a second panel opens inside, on Summer.
    const struct {
        const char* what;
        Album album;
        const char* shape;
    } cases[] = {
        {"pictures only", {1, "Pictures", {"a", "b"}, {}}, "viewer Pictures"},
        {"pictures and sub-albums",
         {1, "Pictures", {"a"}, {{2, "Garden", {"b"}, {}}}},
         "panel [Pictures in Pictures|Garden|] viewer Pictures"},
        {"no pictures of its own, a sub-album with sub-albums first",
         {1, "Pictures", {}, {{3, "Holidays", {}, {{4, "Summer", {"s"}, {}}, {5, "Winter", {"w"}, {}}}}}},
         "panel [Holidays|] panel [Summer|Winter|] viewer Summer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(&c.album);
        EXPECT_EQ(Shape(page->GetContent()), c.shape);
        // The page goes before the next case opens its own, as the fixture keeps a single page
        // pointer.
        Drop(page);
    }
}

TEST_F(PicturesPage, TabsOfAnotherAlbumReplaceTheContentAndUnknownIdsAreIgnored) {
    const Album album{1, "Pictures", {}, {{2, "Garden", {"b"}, {}}, {3, "Pond", {"c"}, {}}}};
    Open(&album);
    auto* panel = dynamic_cast<CPictureAlbumPanel*>(page->GetContent());
    ASSERT_NE(panel, nullptr);
    // Tab commands count from zero at kFirstSubAlbumTab: +0 is Garden, +1 is Pond.
    panel->OnCommand(CPictureAlbumPanel::kFirstSubAlbumTab + 1);
    EXPECT_EQ(Shape(panel), "panel [Garden|Pond|] viewer Pond");
    CZVWindow* shown = panel->GetContent();
    // With two sub-albums +2 is the first id without an album; the next command lies just past the
    // whole range of tab ids.
    panel->OnCommand(CPictureAlbumPanel::kFirstSubAlbumTab + 2);
    panel->OnCommand(CPictureAlbumPanel::kLastSubAlbumTab + 1);
    // Compares the window itself, since a second viewer on Pond would have the same shape.
    EXPECT_EQ(panel->GetContent(), shown);
}

TEST_F(PicturesPage, EveryTabOfAManySubAlbumsOpensItsAlbum) {
    for (int count : {301, 302}) {
        SCOPED_TRACE(count);
        Album album{1, "Pictures", {}, {}};
        // The ids start at 10, clear of the root's 1.
        for (int i = 0; i < count; ++i) album.subAlbums.push_back({10 + i, "Album " + std::to_string(i), {"p"}, {}});
        Open(&album);
        auto* panel = dynamic_cast<CPictureAlbumPanel*>(page->GetContent());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(TabCaptions(panel).size(), static_cast<size_t>(count));
        // The last tab is the one that a range of ids too short for the count would lose: for 302
        // albums it is index 301, "Album 301".
        panel->OnCommand(CPictureAlbumPanel::kFirstSubAlbumTab + count - 1);
        auto* viewer = dynamic_cast<CPictureViewerWnd*>(panel->GetContent());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(std::string(viewer->GetFolder()->GetName().GetAnsi()), "Album " + std::to_string(count - 1));
        Drop(page);
    }
}

TEST_F(PicturesPage, CrowdedTabsWrapTheirCaptionsAndTheBandGrows) {
    Album album{1, "Pictures", {}, {}};
    for (int i = 0; i < 14; ++i)
        album.subAlbums.push_back({10 + i, "Holiday album number " + std::to_string(i), {"p"}, {}});
    Open(&album);
    auto* panel = dynamic_cast<CPictureAlbumPanel*>(page->GetContent());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(TabCaptions(panel).size(), 14u);
    // The album names hold no line break, so one in the caption was put there by the wrapping.
    EXPECT_NE(TabCaptions(panel)[0].find('\n'), std::string::npos);
}

// The empty viewer covers its place: what the page before left on the screen does not show
// through it.
TEST_F(PicturesPage, AnUnansweredQueryShowsAnEmptyViewerInPlaceOfWhatWasThere) {
    CDibDC* screen = window->GetScreen();
    screen->FillRect(0x00FF00, 0, 0, screen->GetRequestedWidth(), screen->GetHeight(), false);
    // Read back from the screen, so that the later comparison is between two pixels in the
    // screen's own 16-bit format.
    const uint16_t leftOver = *screen->GetPixelAddress(0, 0);
    Open(nullptr);
    page->Redraw();
    RunLoopPass();
    auto* viewer = dynamic_cast<CPictureViewerWnd*>(page->GetContent());
    ASSERT_NE(viewer, nullptr);
    CPicWnd* grid = picturetest::GridOf(viewer);
    EXPECT_EQ(grid->GetCount(), 0);
    EXPECT_EQ(page->GetRoot()->GetPictureCount(), 0);
    // The grid has no items, so its middle shows the viewer's background and not a thumbnail. The
    // position is turned into root coordinates to address the screen's pixels.
    const int x = grid->ToRootX(grid->GetWidth() / 2), y = grid->ToRootY(grid->GetHeight() / 2);
    EXPECT_NE(*screen->GetPixelAddress(x, y), leftOver);
}

}  // namespace
