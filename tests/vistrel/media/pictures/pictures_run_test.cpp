// The whole tablet against the sample house: "Pictures" shows the album tree,
// the Garden tab its thumbnails; a picture opens, Next slides to the next one,
// Full Screen shows it over the whole screen, a touch on the picture changes
// nothing and Back returns to the grid.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/style.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/pictures/picture_fixture.h"
#include "vistrel/media/pictures/picturealbumpanel.h"
#include "vistrel/media/pictures/picturespage.h"
#include "vistrel/media/pictures/pictureviewer.h"
#include "vistrel/media/pictures/picwnd.h"
#include "vistrel/media/pictures/thumbbutton.h"

namespace {

using picturetest::ButtonOf;
using picturetest::GridOf;
using picturetest::ShownItemOf;
using picturetest::ThumbnailsIn;

class PicturesRun : public vistreltest::SampleHouseRun {
protected:
    explicit PicturesRun(testsupport::SampleInstallation sample = {}) : SampleHouseRun(std::move(sample)) {
        RegisterMediaPages();
    }

    // The viewer shows a picture that has come, with its buttons over it.
    static bool PictureIn(CPictureViewerWnd* viewer) {
        CPictureItem* shown = ShownItemOf(viewer);
        return shown && shown->GetPicture() && ButtonOf(viewer, "Next");
    }
    static bool FullScreen(const Pass& pass, CPictureViewerWnd* viewer) {
        return pass.window.GetOverlayWindow() == viewer;
    }
    // Whether the viewer has shown its picture full screen, every answer in and no fade running,
    // since the pass before; until then the clock moves on as the screen settles.
    bool FullScreenAtRest(const Pass& pass, CPictureViewerWnd* viewer, testsupport::HeldSincePassBefore& held) {
        if (held(FullScreen(pass, viewer) && PictureIn(viewer) &&
                 AnsweredAndStill(pass.window, pass.server, "Pictures") && !testsupport::FadesRunning(pass.window)))
            return true;
        clock.Advance(50);
        return false;
    }
};

TEST_F(PicturesRun, BrowsesTheGardenAlbumAndViewsAPictureFullScreen) {
    testsupport::Image565 albums, garden, opened, next, fullScreen, back;
    std::string summer;
    CPicturesSummaryPage* page = nullptr;
    CPictureAlbumPanel* panel = nullptr;
    CPictureViewerWnd* viewer = nullptr;
    testsupport::HeldSincePassBefore fullShown;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Pictures"); };
    const std::vector<Step> steps = {
        TouchEntryStep("Pictures"),
        [&](const Pass& pass) {
            page = dynamic_cast<CPicturesSummaryPage*>(pass.window.GetCurrentPage());
            panel = page ? dynamic_cast<CPictureAlbumPanel*>(page->GetContent()) : nullptr;
            viewer = panel ? dynamic_cast<CPictureViewerWnd*>(panel->GetContent()) : nullptr;
            if (!viewer || !ThumbnailsIn(viewer->GetFolder()) || !answered(pass)) return false;
            albums = Picture(pass);
            summer = page->GetRoot()->GetSubFolder(1)->GetSubFolder(0)->GetName().GetAnsi();
            return true;
        },
        [&](const Pass&) {
            CZVButton* tab = TabNamed(panel->GetTabs(), "Garden");
            if (!tab) return false;
            Touch(tab);
            return true;
        },
        [&](const Pass& pass) {
            viewer = dynamic_cast<CPictureViewerWnd*>(panel->GetContent());
            if (!viewer || !ThumbnailsIn(viewer->GetFolder()) || !answered(pass)) return false;
            garden = Picture(pass);
            return true;
        },
        [&](const Pass&) {
            // The first touch selects the third picture and, the grid opening on every
            // release on the selected cell, opens it.
            TouchItem(GridOf(viewer), 2);
            return true;
        },
        [&](const Pass& pass) {
            if (!PictureIn(viewer) || !answered(pass)) return false;
            opened = Picture(pass);
            return true;
        },
        [&](const Pass&) {
            Touch(ButtonOf(viewer, "Next"));
            return true;
        },
        [&](const Pass& pass) {
            if (!PictureIn(viewer) || ShownItemOf(viewer)->GetIndex() != 3 || !answered(pass)) return false;
            next = Picture(pass);
            return true;
        },
        [&](const Pass& pass) {
            testsupport::QueueTouch(clock, *pass.host.native, *ButtonOf(viewer, "Full\nScreen"));
            return true;
        },
        [&](const Pass& pass) {
            if (!FullScreenAtRest(pass, viewer, fullShown)) return false;
            // The whole screen shows the picture, not only the viewer's own part of it.
            fullScreen = Picture(pass);
            return true;
        },
        [&](const Pass& pass) {
            // Outside the buttons a touch on the picture changes nothing (else the run waits here).
            TouchAt(viewer, 400, 100);
            return FullScreen(pass, viewer) && ShownItemOf(viewer);
        },
        [&](const Pass&) {
            Touch(ButtonOf(viewer, "Back to"));
            return true;
        },
        [&](const Pass& pass) {
            if (ShownItemOf(viewer) || FullScreen(pass, viewer) || !answered(pass)) return false;
            back = Picture(pass);
            return true;
        }};
    ASSERT_TRUE(RunSteps(800, 600, 3000, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_PICTURES_GETSUMMARYQ));
    EXPECT_EQ(summer, "Summer");
    EXPECT_TRUE(testsupport::MatchesGolden(albums, "vistrel_pictures_albums"));
    EXPECT_TRUE(testsupport::MatchesGolden(garden, "vistrel_pictures_garden"));
    EXPECT_TRUE(testsupport::MatchesGolden(opened, "vistrel_pictures_opened"));
    EXPECT_TRUE(testsupport::MatchesGolden(next, "vistrel_pictures_next"));
    EXPECT_TRUE(testsupport::MatchesGolden(fullScreen, "vistrel_pictures_fullscreen"));
    // Back shows the grid as it was.
    EXPECT_TRUE(testsupport::MatchesGolden(back, "vistrel_pictures_garden"));
}

// A screen size and a style of the tablet.
struct ScreenAndStyle {
    int width, height;
    samplegateway::Style style;
};

class FullScreenPictureRun : public PicturesRun, public ::testing::WithParamInterface<ScreenAndStyle> {
protected:
    FullScreenPictureRun() : PicturesRun(testsupport::InStyle(GetParam().style)) {}
};

// In full screen the whole screen is the view's: a touch through the window where the menu lies
// beneath the picture (its "Video" entry) leaves the view as it was and opens no page, at both
// sizes of the tablet and in every style; "Normal Size" then gives the menu back as a repaint draws
// it, with nothing of the picture left over it.
TEST_P(FullScreenPictureRun, ATouchOverTheMenuBeneathDoesNothingElse) {
    CPictureViewerWnd* viewer = nullptr;
    CZVWindow* page = nullptr;
    CZVRect video;
    testsupport::HeldSincePassBefore fullShown;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Pictures"); };
    const std::vector<Step> steps = {
        TouchEntryStep("Pictures"),
        [&](const Pass& pass) {
            page = pass.window.GetCurrentPage();
            viewer = page ? testsupport::FindWindow<CPictureViewerWnd>(page) : nullptr;
            if (!viewer || !ThumbnailsIn(viewer->GetFolder()) || !answered(pass)) return false;
            CZVButton* entry = MenuEntry(pass.window, "Video");
            if (!entry) return Missing(pass, "the menu's Video entry");
            video = CZVRect(entry->ToRootX(0), entry->ToRootY(0), entry->GetWidth(), entry->GetHeight());
            TouchItem(GridOf(viewer), 0);
            return true;
        },
        [&](const Pass& pass) {
            if (!PictureIn(viewer) || !answered(pass)) return false;
            testsupport::QueueTouch(clock, *pass.host.native, *ButtonOf(viewer, "Full\nScreen"));
            return true;
        },
        [&](const Pass& pass) {
            if (!FullScreenAtRest(pass, viewer, fullShown)) return false;
            testsupport::QueueTouchAt(clock, *pass.host.native, video.x + video.w / 2, video.y + video.h / 2);
            return true;
        },
        [&](const Pass& pass) {
            if (pass.host.native->PendingEvents() > 0 || !Quiet(pass)) return false;
            EXPECT_TRUE(pass.window.GetCurrentPage() == page) << "the touch opened a page beneath the picture";
            if (!FullScreen(pass, viewer) || !PictureIn(viewer)) return Missing(pass, "the full-screen picture");
            testsupport::QueueTouch(clock, *pass.host.native, *ButtonOf(viewer, "Normal\nSize"));
            return true;
        },
        [&](const Pass& pass) {
            if (FullScreen(pass, viewer) || !PictureIn(viewer) || !answered(pass)) return false;
            EXPECT_TRUE(pass.window.GetCurrentPage() == page);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(GetParam().width, GetParam().height, 3000, steps));
}

// Coming back from full screen, by "Normal Size" or by "Back to", the viewer takes its touches
// through the window again: Next and Previous step the picture the screen shows, Full Screen
// covers the screen once more, and a thumbnail of the grid opens its picture.
TEST_P(FullScreenPictureRun, TheViewerTakesItsTouchesAfterFullScreen) {
    CPictureViewerWnd* viewer = nullptr;
    testsupport::Image565 first, next;
    testsupport::HeldSincePassBefore fullShown, settled;
    const auto answered = [this](const Pass& pass) { return AnsweredAndStill(pass.window, pass.server, "Pictures"); };
    // The presented frame once the touches queued are handled and `shows` has held since the pass
    // before, every answer in: false until then.
    const auto frameOnceShown = [&](const Pass& pass, bool shows, testsupport::Image565& frame) {
        if (!settled(pass.host.native->PendingEvents() == 0 && shows && answered(pass))) return false;
        frame = Picture(pass);
        settled = {};
        return true;
    };
    const auto touch = [this](const Pass& pass, CZVWindow* window) {
        if (!window) return Missing(pass, "the viewer's button");
        testsupport::QueueTouch(clock, *pass.host.native, *window);
        return true;
    };
    const auto touchItem = [this, &viewer](const Pass& pass, int index) {
        CZVRect cell;
        GridOf(viewer)->GetItemRectAt(&cell, index);
        testsupport::QueueTouchAt(clock, *pass.host.native, GridOf(viewer)->ToRootX(cell.x + cell.w / 2),
                                  GridOf(viewer)->ToRootY(cell.y + cell.h / 2));
        return true;
    };
    const auto showing = [&](int index) { return PictureIn(viewer) && ShownItemOf(viewer)->GetIndex() == index; };
    const std::vector<Step> steps = {
        TouchEntryStep("Pictures"),
        [&](const Pass& pass) {
            CZVWindow* page = pass.window.GetCurrentPage();
            viewer = page ? testsupport::FindWindow<CPictureViewerWnd>(page) : nullptr;
            if (!viewer || !ThumbnailsIn(viewer->GetFolder()) || !answered(pass)) return false;
            return touchItem(pass, 0);
        },
        [&](const Pass& pass) {
            return PictureIn(viewer) && answered(pass) && touch(pass, ButtonOf(viewer, "Full\nScreen"));
        },
        [&](const Pass& pass) {
            return FullScreenAtRest(pass, viewer, fullShown) && touch(pass, ButtonOf(viewer, "Normal\nSize"));
        },
        [&](const Pass& pass) {
            if (!frameOnceShown(pass, !FullScreen(pass, viewer) && PictureIn(viewer), first)) return false;
            return touch(pass, ButtonOf(viewer, "Next"));
        },
        [&](const Pass& pass) {
            if (!frameOnceShown(pass, PictureIn(viewer), next)) return false;
            EXPECT_FALSE(next == first) << "Next left the picture as it was";
            return touch(pass, ButtonOf(viewer, "Previous"));
        },
        [&](const Pass& pass) {
            testsupport::Image565 previous;
            if (!frameOnceShown(pass, showing(0), previous)) return false;
            EXPECT_TRUE(previous == first) << "Previous did not show the first picture again";
            return touch(pass, ButtonOf(viewer, "Full\nScreen"));
        },
        [&](const Pass& pass) {
            return FullScreenAtRest(pass, viewer, fullShown) && touch(pass, ButtonOf(viewer, "Back to"));
        },
        [&](const Pass& pass) {
            testsupport::Image565 grid;
            if (!frameOnceShown(pass, !FullScreen(pass, viewer) && !ShownItemOf(viewer), grid)) return false;
            return touchItem(pass, 1);
        },
        [&](const Pass& pass) {
            testsupport::Image565 opened;
            if (!frameOnceShown(pass, showing(1), opened)) return false;
            EXPECT_FALSE(opened == first) << "the second thumbnail opened no picture of its own";
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(GetParam().width, GetParam().height, 3000, steps));
}

INSTANTIATE_TEST_SUITE_P(ScreensAndStyles, FullScreenPictureRun,
                         ::testing::Values(ScreenAndStyle{800, 600, samplegateway::Style::kStandard},
                                           ScreenAndStyle{800, 480, samplegateway::Style::kStandard},
                                           ScreenAndStyle{800, 600, samplegateway::Style::kPlain},
                                           ScreenAndStyle{800, 480, samplegateway::Style::kPlain},
                                           ScreenAndStyle{800, 600, samplegateway::Style::kThemed},
                                           ScreenAndStyle{800, 480, samplegateway::Style::kThemed},
                                           ScreenAndStyle{800, 600, samplegateway::Style::kCompact},
                                           ScreenAndStyle{800, 480, samplegateway::Style::kCompact},
                                           ScreenAndStyle{800, 600, samplegateway::Style::kDropDowns},
                                           ScreenAndStyle{800, 480, samplegateway::Style::kDropDowns}));

}  // namespace
