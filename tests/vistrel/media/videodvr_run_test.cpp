// The whole tablet against the sample house: "Video" shows the Front Door camera with its strip;
// each tab shows its camera, the Media Room its gateway panel; Full Screen covers the screen and
// the next touch brings the page back. "DVR" then shows the recorder with its clips.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "support/golden.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/dvr/dvrpage.h"
#include "vistrel/media/dvr/dvrsources.h"
#include "vistrel/media/dvr/dvrtimeline.h"
#include "vistrel/media/dvr/dvrtimeline_peer.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/video/fullscreen.h"
#include "vistrel/media/video/videosources.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/pages/gatewaypanel.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

// Fixture for the whole run. The constructor does the setup that must be in place before RunSteps
// opens a page.
class VideoRun : public vistreltest::SampleHouseRun {
protected:
    VideoRun() {
        // Set before a page is opened: with this value the run expects source 1 to be the first
        // one shown.
        SetPageVariable(CVideoSourcesPage::kSourceVariable, 0);
        RegisterMediaPages();
        CreateVideoRegistries();
    }
    // This body runs before the base destructor, so the registries go while the sample house is
    // still standing.
    ~VideoRun() override { DestroyVideoRegistries(); }
};

TEST_F(VideoRun, OpensEachCameraTheMediaRoomFullScreenAndTheRecorder) {
    // Read in step with kSources, index by index. Front Door comes last so that the full screen
    // part starts from a camera page again.
    const char* const kTabs[] = {"Driveway", "Back Yard", "Media Room", "Front Door"};
    const int kSources[] = {2, 3, -1, 1};
    std::string seen;
    testsupport::Image565 video, dvr;
    CVideoSourcesPage* page = nullptr;
    CFullScreenButton* button = nullptr;
    const auto answered = [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); };
    // Each step checks before it acts: while its condition is unmet it returns false without
    // having touched a control or added to seen, so trying it again leaves no duplicate behind.
    std::vector<Step> steps = {
        [&](const Pass& pass) { return answered(pass) && MenuEntry(pass.window, "Video"); },
        [&](const Pass& pass) {
            Touch(MenuEntry(pass.window, "Video"));
            return true;
        },
        [&](const Pass& pass) {
            page = dynamic_cast<CVideoSourcesPage*>(pass.window.GetCurrentPage());
            if (!page || !page->GetVideoWindow() || !answered(pass)) return false;
            seen += std::to_string(page->GetVideoWindow()->GetSource()) + " ";
            return true;
        },
    };
    for (size_t tab = 0; tab < std::size(kTabs); ++tab) {
        // The index is captured by value because the step runs after the loop has ended. The other
        // locals are captured by reference and outlive RunSteps.
        steps.push_back([&, tab](const Pass&) {
            CZVButton* tabButton = TabNamed(dynamic_cast<CTabContainer*>(page->GetTabControl()), kTabs[tab]);
            if (!tabButton) return false;
            Touch(tabButton);
            return true;
        });
        steps.push_back([&, tab](const Pass& pass) {
            if (!answered(pass)) return false;
            const bool panel = testsupport::FindWindow<CGatewayPanel>(page) != nullptr;
            const int source = page->GetVideoWindow() ? page->GetVideoWindow()->GetSource() : -1;
            // A page without a video window gives -1, which already equals the Media Room entry.
            // The panel and its full screen button must therefore be there too, or a page still
            // being built would pass.
            if (source != kSources[tab] ||
                (kSources[tab] < 0 && !(panel && testsupport::FindWindow<CFullScreenButton>(page))))
                return false;
            seen += panel ? "panel " : std::to_string(source) + " ";
            return true;
        });
    }
    const std::vector<Step> fullScreenAndDvr = {
        [&](const Pass&) {
            button = testsupport::FindWindow<CFullScreenButton>(page);
            if (!button) return false;
            Touch(button);
            return true;
        },
        [&](const Pass& pass) {
            return testsupport::FindWindow<CVideoWnd>(pass.window.GetOverlayWindow()) && pass.window.GetModal() &&
                   answered(pass);
        },
        [&](const Pass& pass) {
            // Moves the test clock on, so this press does not share a clock time with the touch on
            // the button.
            clock.Advance(1000);
            pass.window.OnLButtonDown(400, 300, 1);
            pass.window.OnLButtonUp(400, 300, 0);
            return true;
        },
        [&](const Pass& pass) {
            // Both the overlay video and the modal state must be gone before the picture is taken,
            // so it shows the restored Front Door page.
            if (testsupport::FindWindow<CVideoWnd>(pass.window.GetOverlayWindow()) || pass.window.GetModal() ||
                !answered(pass))
                return false;
            video = Picture(pass);
            return true;
        },
        [&](const Pass& pass) {
            if (!MenuEntry(pass.window, "DVR")) return false;
            Touch(MenuEntry(pass.window, "DVR"));
            return true;
        },
        [&](const Pass& pass) {
            auto* sources = dynamic_cast<CDvrSourcesPage*>(pass.window.GetCurrentPage());
            CDvrPage* recorder = testsupport::ChildOf<CDvrPage>(sources);
            auto* timeline = testsupport::FindWindow<CDvrTimeline>(recorder);
            if (!timeline || CDvrTimelineTestPeer::Clips(*timeline).GetCellCount() == 0 || !answered(pass))
                return false;
            seen += "stream " + std::to_string(recorder->GetVideoWindow()->GetSource());
            // Clearing the seconds first puts the event on a whole minute: a start of 10:42:17.250
            // ends as 10:12:00.000.
            CZVTime played;
            played.SetSecond(0);
            played.SetMilliseconds(0);
            played.AddMinutes(-30);
            // Handed straight to the page before the picture is taken, so the golden image covers
            // the page after the event.
            recorder->OnPlaybackEvent({.kind = 2, .time = played, .text = "Driveway camera"});
            dvr = Picture(pass);
            return true;
        },
    };
    steps.insert(steps.end(), fullScreenAndDvr.begin(), fullScreenAndDvr.end());
    // Stops here on failure, since video and dvr may not have been filled yet.
    ASSERT_TRUE(RunSteps(800, 600, 5000, steps));
    // The first 1 is the page as opened, "2 3 panel 1" are the four tabs in order, and "stream
    // 300" is the recorder's source.
    EXPECT_EQ(seen, "1 2 3 panel 1 stream 300");
    EXPECT_TRUE(GatewaySaw(ZVM_VIDEO_GETSOURCESQ));
    EXPECT_TRUE(GatewaySaw(ZVM_DVR_GETCLIPSQ));
    EXPECT_TRUE(testsupport::MatchesGolden(video, "vistrel_video_front_door"));
    EXPECT_TRUE(testsupport::MatchesGolden(dvr, "vistrel_dvr"));
}

}  // namespace
