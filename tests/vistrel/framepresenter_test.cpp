// Finding what changed between the frame shown and the screen, and sending
// only that.
#include "vistrel/shell/framepresenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ScreenRect;

// One screen change and the rectangles, as x, y, width and height, that the search must report for
// it, in this order.
struct Change {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // (x, y) that change on a 16 x 8 screen
    std::vector<ScreenRect> rects;
};

TEST(FindChangedRects, OneBandPerRunOfChangedRowsAsWideAsItsChanges) {
    const Change cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{5, 3}}, {{5, 3, 1, 1}}},
        {"a band widens to its widest row", {{5, 2}, {9, 3}, {2, 4}}, {{2, 2, 8, 3}}},
        {"rows apart are bands of their own", {{0, 0}, {15, 7}}, {{0, 0, 1, 1}, {15, 7, 1, 1}}},
        {"both ends of a row", {{0, 6}, {15, 6}}, {{0, 6, 16, 1}}},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int kWidth = 16, kHeight = 8, kStride = 20;
        // Both start out equal, so only the listed pixels differ. The screen's rows are 20 pixels
        // apart and the shown frame's 16, so a search that steps both by one distance compares the
        // wrong pixels.
        std::vector<uint16_t> screen(kStride * kHeight, 7), shown(kWidth * kHeight, 7);
        for (auto [x, y] : c.pixels) screen[y * kStride + x] = 0xF800;
        std::vector<ScreenRect> rects;
        FindChangedRects(screen.data(), kStride, shown.data(), kWidth, kHeight, rects);
        EXPECT_EQ(rects, c.rects);
        // The frame shown has taken the changes: a second look finds none.
        for (auto [x, y] : c.pixels) EXPECT_EQ(shown[y * kWidth + x], 0xF800);
        // The same vector goes in again, still holding the first look's rectangles, so the search
        // must also empty it.
        FindChangedRects(screen.data(), kStride, shown.data(), kWidth, kHeight, rects);
        EXPECT_TRUE(rects.empty());
    }
}

TEST(FindChangedRects, TooManyBandsBecomeOneRectangleAroundThemAll) {
    // The odd rows change and the even ones stay, which gives kMaxBands + 1 separate bands, one
    // more than the limit.
    constexpr int kWidth = 8, kHeight = 2 * CFramePresenter::kMaxBands + 2;
    std::vector<uint16_t> screen(kWidth * kHeight, 0), shown(kWidth * kHeight, 0);
    for (int y = 1; y < kHeight; y += 2) screen[y * kWidth + y % kWidth] = 1;
    std::vector<ScreenRect> rects;
    FindChangedRects(screen.data(), kWidth, shown.data(), kWidth, kHeight, rects);
    ASSERT_EQ(rects.size(), 1u);
    // The changed column is y % 8 on odd rows, so 1, 3, 5 or 7: columns 1 to 7 make the width 7,
    // and rows 1 to kHeight - 1 the height.
    EXPECT_EQ(rects[0], (ScreenRect{1, 1, 7, kHeight - 1}));
    EXPECT_EQ(shown, screen);
}

TEST(FramePresenter, SendsTheWholeFrameFirstThenOnlyChangesAndNothingWhenStill) {
    platform::HeadlessWindow window(6, 4);
    std::vector<uint16_t> screen(24, 3);
    CFramePresenter presenter;
    EXPECT_TRUE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));  // nothing shown yet: all of it
    EXPECT_EQ(window.GetPixelsShown(), 24u);
    EXPECT_FALSE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));
    EXPECT_EQ(window.GetFramesShown(), 1);
    screen[2 * 6 + 4] = 9;
    EXPECT_TRUE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));
    // The count adds up over presents: 24 for the whole frame, then 1 for the pixel at column 4,
    // row 2.
    EXPECT_EQ(window.GetPixelsShown(), 25u);
    EXPECT_EQ(window.GetFrame(), screen);
}

}  // namespace
