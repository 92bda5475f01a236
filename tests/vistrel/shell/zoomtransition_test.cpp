// The slide show's zoom from one picture to the next, played on a surface that stands for the
// screen: where it ends, what a touch during it does, and the frames drawn as they are made when
// memory is short.
#include "vistrel/shell/zoomtransition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "gfx/dibdc.h"
#include "support/present_log.h"
#include "support/virtual_clock.h"
#include "support/widget_harness.h"

namespace {

enum class ZoomEvent { Move, Press, Release, Key };

// The shell's side: the pending events, into which a press arrives at a chosen check.
class ZoomHost : public CZoomTransition::Host {
public:
    bool TakePendingPress() override {
        ++inputChecks;
        if (pressAfterChecks > 0 && inputChecks == pressAfterChecks) events.push_back(ZoomEvent::Press);
        for (auto it = events.begin(); it != events.end(); ++it)
            if (*it == ZoomEvent::Press) {
                events.erase(it);
                return true;
            }
        return false;
    }
    void SendStatus() override { ++statusReports; }
    uint64_t GetAvailableMemory() override { return memory; }

    uint64_t memory = UINT64_MAX;
    int statusReports = 0;
    int inputChecks = 0;
    int pressAfterChecks = 0;  // a press arrives at this input check (0: never)
    std::deque<ZoomEvent> events;
};

class ZoomTransition : public testing::Test {
protected:
    ZoomTransition() {
        Clear(m_screen, 0x1111);
        Clear(m_image, 0xF800);
        m_host.events = {ZoomEvent::Move, ZoomEvent::Key};
    }
    static uint16_t Px(CDibDC& dc, int x, int y) { return *dc.GetPixelAddress(x, y); }
    static void Clear(CDibDC& dc, uint16_t pixel) {
        for (int y = 0; y < dc.GetHeight(); ++y)
            for (int x = 0; x < dc.GetWidth(); ++x) *dc.GetPixelAddress(x, y) = pixel;
    }
    bool Play(int x, int y) { return CZoomTransition(m_host).Play(m_screen, m_image, x, y); }

    CDibDC m_screen{100, 60, 0, 0, 1};
    CDibDC m_image{40, 30, 0, 0, 0};
    ZoomHost m_host;
    testsupport::VirtualClock m_clock;
};

TEST_F(ZoomTransition, EndsOnTheNewPictureAndLeavesOtherInputQueued) {
    EXPECT_TRUE(Play(10, 5));
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 50; ++x) ASSERT_EQ(Px(m_screen, x, y), 0xF800);
    EXPECT_EQ(Px(m_screen, 9, 5), 0x1111);
    EXPECT_EQ(m_host.statusReports, 1);
    EXPECT_EQ(m_host.events, (std::deque<ZoomEvent>{ZoomEvent::Move, ZoomEvent::Key}));
    EXPECT_GE(m_clock.TotalSlept(), 70u);  // frames 10 ms apart
}

// Played on the screen, the zoom holds the main thread, so each of its frames is presented as it
// is drawn: the new picture comes in further frame by frame (its red blended in more), and the
// last frame shows it whole where it stands.
TEST(ZoomTransitionOnScreen, EachFrameIsPresentedAsItIsDrawn) {
    testsupport::WidgetHarness harness(100, 60);
    CDibDC& screen = harness.Screen();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) *screen.GetPixelAddress(x, y) = 0x1111;
    CDibDC image(40, 30, 0, 0, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) *image.GetPixelAddress(x, y) = 0xF800;
    ZoomHost host;
    CZVDC dc(&harness.Root());
    const testsupport::PresentLog log(harness.Native());
    EXPECT_TRUE(CZoomTransition(host).Play(dc, image, 10, 5));
    const CZVRect area(10, 5, 40, 30);
    const std::vector<int> red = log.Read([&](const testsupport::Image565& frame, const testsupport::Image565&) {
        int sum = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) sum += frame.At(x, y) >> 11;
        return sum;
    });
    EXPECT_TRUE(testsupport::RisesPartWayTo(red, 31 * area.w * area.h, 5));
}

TEST_F(ZoomTransition, ATouchEndsItAndOnlyTheTouchIsTaken) {
    for (int check : {1, 4, 11}) {
        m_host.inputChecks = 0;
        m_host.pressAfterChecks = check;
        m_host.events = {ZoomEvent::Move, ZoomEvent::Key, ZoomEvent::Release};
        EXPECT_FALSE(Play(0, 0)) << check;
        EXPECT_EQ(m_host.events, (std::deque<ZoomEvent>{ZoomEvent::Move, ZoomEvent::Key, ZoomEvent::Release}));
    }
}

TEST_F(ZoomTransition, DrawsLiveWhenMemoryIsShort) {
    m_host.memory = 100;
    EXPECT_TRUE(Play(0, 0));
    EXPECT_EQ(Px(m_screen, 39, 29), 0xF800);
    EXPECT_EQ(m_clock.TotalSlept(), 0u);
}

}  // namespace
