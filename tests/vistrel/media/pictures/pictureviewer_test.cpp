// The picture viewer: stepping with wrap-around and prefetch, the memory
// rule, the buttons' widths, full screen and a touch while loading.
#include "vistrel/media/pictures/pictureviewer.h"

#include <gtest/gtest.h>

#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "support/command_sink.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/surface_image.h"
#include "vistrel/media/pictures/picture_fixture.h"
#include "vistrel/media/pictures/picwnd.h"
#include "vistrel/media/pictures/thumbbutton.h"

namespace {

using picturetest::Album;
using picturetest::ButtonOf;
using picturetest::GridOf;
using picturetest::ShownItemOf;

// The harness's services with the memory the platform reports set by the test.
class LowMemory : public CShellServices {
public:
    explicit LowMemory(CShellServices& real) : m_real(real), m_previous(InstallShellServices(this)) {}
    ~LowMemory() override { InstallShellServices(m_previous); }
    CZVDC* GetScreen() override { return m_real.GetScreen(); }
    uint64_t GetAvailableMemory() override { return available; }
    uint64_t available = UINT64_MAX;

private:
    CShellServices& m_real;
    CShellServices* m_previous;
};

class Viewer : public widgettest::GatewayTree {
protected:
    void SetUp() override { Connect(); }

    CPictureViewerWnd* Make(const Album& album, CZVRect rect = CZVRect(10, 10, 300, 220)) {
        picturetest::ReadAlbum(folder, album);
        viewer = &page->AddChild<CPictureViewerWnd>(&folder, rect, 7);
        harness.PaintAll();
        picturetest::AnswerPending(*viewer->GetFolder(), 80, 60);
        return viewer;
    }
    // Opens picture i as a touch would and lets it arrive at w x h.
    void Open(int i, int w, int h) {
        GridOf(viewer)->SetSelection(i);
        viewer->OnCommand(CPictureViewerWnd::kOpenCommand);
        Arrive(w, h);
    }
    void Arrive(int w, int h) {
        CPictureItem* item = ShownItemOf(viewer);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->GetPending(), kPictureFull);
        picturetest::Answer(item, w, h, picturetest::FlatJpeg(w, h, 60, 140, 200));
    }
    int ButtonWidth() const {
        CThumbButton* next = ButtonOf(viewer, "Next");
        return next ? next->GetWidth() : -1;
    }

    CPictureFolder folder{server};
    widgettest::CommandSink* page = new widgettest::CommandSink(&root, CZVRect(0, 0, 320, 240));
    CPictureViewerWnd* viewer = nullptr;
};

TEST_F(Viewer, NextAndPreviousWrapAndFetchTheNeighbourAhead) {
    Make({1, "Album", {"a", "b", "c"}, {}});
    const CZVRect viewing = viewer->GetViewingRect();
    Open(2, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kNextCommand);
    EXPECT_EQ(ShownItemOf(viewer)->GetIndex(), 0);
    Arrive(200, 150);
    // The one after it is fetched ahead at the viewing size.
    EXPECT_EQ(folder.GetPicture(1)->GetPending(), kPictureFull);
    picturetest::Answer(folder.GetPicture(1), viewing.w, viewing.h, picturetest::FlatJpeg(viewing.w, viewing.h));
    viewer->OnCommand(CPictureViewerWnd::kPreviousCommand);
    EXPECT_EQ(ShownItemOf(viewer)->GetIndex(), 2);
}

TEST_F(Viewer, AnAlbumOfOnePictureStepsOntoItselfWithoutPrefetch) {
    Make({1, "Album", {"only"}, {}});
    Open(0, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kNextCommand);
    EXPECT_EQ(ShownItemOf(viewer)->GetIndex(), 0);
    EXPECT_EQ(ShownItemOf(viewer)->GetPending(), kPictureNone);
    viewer->OnCommand(CPictureViewerWnd::kPreviousCommand);
    EXPECT_EQ(ShownItemOf(viewer)->GetIndex(), 0);
}

TEST_F(Viewer, OldPicturesAreFreedPastTheLimitOrWhenMemoryRunsShortButThumbnailsStay) {
    Make({1, "Album", {"a", "b", "c", "d"}, {}});
    // Three pictures of 6,000,000 bytes each: 18 MB is past the limit.
    const std::vector<uint8_t> big = picturetest::FlatJpeg(2000, 1500);
    for (int i = 0; i < 3; ++i) {
        harness.Clock().Advance(10);
        CPictureItem* item = folder.GetPicture(i);
        item->Request(2000, 1500, kPictureFull);
        picturetest::Answer(item, 2000, 1500, big);
    }
    viewer->FreeOldPictures();
    EXPECT_EQ(folder.GetPicture(0)->GetPicture(), nullptr);
    EXPECT_NE(folder.GetPicture(1)->GetPicture(), nullptr);
    EXPECT_LE(folder.GetTotalBytes(), CPictureViewerWnd::kMaxPictureBytes);

    LowMemory memory(harness);
    memory.available = CPictureViewerWnd::kMinAvailableMemory - 1;
    viewer->FreeOldPictures();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(folder.GetPicture(i)->GetPicture(), nullptr);
    // The grid draws every thumbnail again without asking for one.
    harness.PaintAll();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(folder.GetPicture(i)->GetPending(), kPictureNone);
}

TEST_F(Viewer, ButtonsShareTheNarrowerOfPictureAndViewer) {
    Make({1, "Album", {"a", "b"}, {}});
    Open(0, 200, 150);
    EXPECT_EQ(ButtonWidth(), (200 - 4) / 4);
    viewer->OnCommand(CPictureViewerWnd::kBackCommand);
    EXPECT_EQ(ShownItemOf(viewer), nullptr);
    folder.GetPicture(1)->FreePicture();
    Open(1, 400, 200);
    EXPECT_EQ(ButtonWidth(), (300 - 4) / 4);
    EXPECT_NE(ButtonOf(viewer, "Previous"), nullptr);
}

TEST_F(Viewer, FullScreenFreesThePicturesAndAsksAtTheScreensSize) {
    Make({1, "Album", {"a", "b"}, {}});
    Open(0, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kFullScreenCommand);
    EXPECT_EQ(root.overlay, viewer);
    EXPECT_EQ(viewer->GetViewingRect(), CZVRect(0, 0, 320, 240));
    CPictureItem* item = ShownItemOf(viewer);
    EXPECT_EQ(item->GetPicture(), nullptr);
    EXPECT_EQ(item->GetPending(), kPictureFull);
    Arrive(320, 240);
    EXPECT_NE(ButtonOf(viewer, "Normal\nSize"), nullptr);
    EXPECT_EQ(ButtonOf(viewer, "Full\nScreen"), nullptr);
    viewer->OnCommand(CPictureViewerWnd::kBackCommand);
    EXPECT_EQ(root.overlay, nullptr);
}

// A picture that arrives for the full-screen view shows over the whole screen at the pass's paint
// step, with its buttons, as a whole repaint draws it.
TEST_F(Viewer, AFullScreenPictureShowsAtThePaintStepAsARepaintDrawsIt) {
    Make({1, "Album", {"a", "b"}, {}});
    Open(0, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kFullScreenCommand);
    harness.PaintMarked();
    const testsupport::Image565 waiting = harness.Capture();
    Arrive(320, 240);
    harness.PaintMarked();
    const testsupport::Image565 shown = harness.Capture();
    EXPECT_FALSE(shown == waiting) << "the picture does not show";
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == shown) << "the screen differs from a whole repaint";
}

// The screen is painted again while the finger rests on Normal Size (something beneath the
// full-screen view drew): the button under the finger stays, and its release takes effect.
TEST_F(Viewer, ARepaintWhileAButtonIsHeldKeepsItAndTheReleaseActs) {
    Make({1, "Album", {"a", "b"}, {}});
    Open(0, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kFullScreenCommand);
    Arrive(320, 240);
    CThumbButton* normalSize = ButtonOf(viewer, "Normal\nSize");
    ASSERT_NE(normalSize, nullptr);
    const int x = normalSize->ToRootX(normalSize->GetWidth() / 2);
    const int y = normalSize->ToRootY(normalSize->GetHeight() / 2);
    harness.Clock().Advance(1000);
    harness.Press(x, y);
    harness.PaintAll();
    harness.Release(x, y);
    EXPECT_EQ(root.overlay, nullptr);
}

TEST_F(Viewer, ATouchWhileThePictureLoadsGoesBackToTheGrid) {
    Make({1, "Album", {"a", "b"}, {}});
    GridOf(viewer)->SetSelection(1);
    viewer->OnCommand(CPictureViewerWnd::kOpenCommand);
    ASSERT_NE(ShownItemOf(viewer), nullptr);
    harness.Tap(150, 100);
    EXPECT_EQ(ShownItemOf(viewer), nullptr);
    EXPECT_TRUE(GridOf(viewer)->IsShown());
}

TEST_F(Viewer, AnAlbumWithoutPicturesOpensOnItsFirstSubAlbumWithPictures) {
    Make({1, "Holidays", {}, {{4, "Empty", {}, {}}, {5, "Summer", {"beach"}, {}}}});
    EXPECT_EQ(viewer->GetFolder(), folder.GetSubFolder(1));
    EXPECT_EQ(GridOf(viewer)->GetCount(), 1);
}

// Opening a picture grows it out of the middle of its cell, and stepping slides the next one in
// from the side, holding the main thread: each frame is presented as it is drawn, the picture
// further in on each.
TEST_F(Viewer, APictureGrowsOutOfItsCellAndTheNextSlidesInFrameByFrame) {
    Make({1, "Album", {"a", "b"}, {}});
    Open(1, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kBackCommand);
    harness.PaintAll();
    const CZVRect area = viewer->GetRootArea();
    {
        // The picture has come: the morph shows it.
        const testsupport::PresentLog log(harness.Native());
        GridOf(viewer)->SetSelection(1);
        viewer->OnCommand(CPictureViewerWnd::kOpenCommand);
        ASSERT_FALSE(log.Frames().empty());
        const uint16_t picture = log.Frames().back().At(area.x + area.w / 2, area.y + area.h / 2);
        const std::vector<int> shown = log.Read([&](const testsupport::Image565& frame, const testsupport::Image565&) {
            return testsupport::CountColour(frame, area, picture);
        });
        EXPECT_GE(shown.back(), 200 * 150 * 9 / 10);
        EXPECT_TRUE(testsupport::RisesPartWayTo(shown, shown.back(), 5));
    }
    {
        const testsupport::PresentLog log(harness.Native());
        viewer->OnCommand(CPictureViewerWnd::kNextCommand);
        const std::vector<int> cameIn =
            log.Read([&](const testsupport::Image565& frame, const testsupport::Image565& last) {
                return testsupport::IncomingExtent(frame, last, area, testsupport::SlideFrom::kRight);
            });
        EXPECT_TRUE(testsupport::RisesPartWayTo(cameIn, area.w, 5));
    }
}

// Stepping slides the next picture in where the viewer may show frames of its own: over the whole
// screen while the viewer is shown in front of all of it, and never beneath a pop-up open over it,
// where the paint step shows the next picture as a whole repaint draws it.
TEST_F(Viewer, SteppingSlidesOverTheWholeScreenButNeverBeneathAPopUp) {
    Make({1, "Album", {"a", "b", "c"}, {}});
    Open(0, 200, 150);
    viewer->OnCommand(CPictureViewerWnd::kFullScreenCommand);
    Arrive(320, 240);
    harness.PaintAll();
    {
        const testsupport::PresentLog log(harness.Native());
        viewer->OnCommand(CPictureViewerWnd::kNextCommand);
        EXPECT_GE(log.Frames().size(), 5u) << "full screen";
    }
    viewer->OnCommand(CPictureViewerWnd::kFullScreenCommand);
    ASSERT_EQ(root.overlay, nullptr);
    testsupport::OpenSolidPopUp(root, CZVRect(100, 80, 60, 40), 0x20C020);
    harness.PaintAll();
    {
        const testsupport::PresentLog log(harness.Native());
        viewer->OnCommand(CPictureViewerWnd::kNextCommand);
        EXPECT_TRUE(log.Frames().empty()) << "beneath the pop-up";
    }
    harness.PaintMarked();
    harness.PresentDrawn();
    CDibDC repaint(320, 240, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()),
                                                testsupport::ImageOf(repaint), "viewer_stepped_beneath_pop_up"));
    root.CloseOverlay();
}

TEST_F(Viewer, APictureWithItsFourButtonsLooksRight) {
    Make({1, "Garden", {"a", "b"}, {}});
    Open(1, 260, 180);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "picture_viewer"));
}

}  // namespace
