// The slide show's zoom from one picture to the next, played on a surface that stands for the
// screen: where it ends, what a touch during it does, and the frames drawn as they are made when
// memory is short.
#include "vistrel/shell/zoomtransition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "gfx/dibdc.h"
#include "support/virtual_clock.h"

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
