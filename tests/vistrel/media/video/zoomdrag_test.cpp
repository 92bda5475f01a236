// The zoom rectangle a finger drags over a camera's picture: its 4:3 shape, when it counts as a
// selection, where it falls in a picture of another size, and how a selection is shown.
#include "vistrel/media/video/zoomdrag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct DragCase {
    const char* what;
    int toX;
    int toY;
    int halfWidth;
    int halfHeight;
    bool selecting;
};

TEST(ZoomDrag, FollowsTheFingerInTheFourByThreeShape) {
    const DragCase cases[] = {
        {"a wide drag sets the height from the width", 130, 70, 30, 22, true},
        {"a tall drag sets the width from the height", 105, 100, 53, 40, true},
        {"a drag back left and up counts by its size", 60, 40, 40, 30, true},
        {"a small drag is no selection", 110, 62, 10, 7, false},
    };
    for (const DragCase& c : cases) {
        CZoomDrag drag;
        drag.Begin(100, 60);
        EXPECT_TRUE(drag.IsActive()) << c.what;
        EXPECT_FALSE(drag.IsSelecting()) << c.what;
        drag.Move(c.toX, c.toY);
        EXPECT_EQ(drag.GetHalfWidth(), c.halfWidth) << c.what;
        EXPECT_EQ(drag.GetHalfHeight(), c.halfHeight) << c.what;
        EXPECT_EQ(drag.IsSelecting(), c.selecting) << c.what;
        EXPECT_EQ(drag.End(), c.selecting) << c.what;
        EXPECT_FALSE(drag.IsActive()) << c.what;
        EXPECT_FALSE(drag.IsSelecting()) << c.what;
    }
}

TEST(ZoomDrag, ASecondPressStartsFromNothing) {
    CZoomDrag drag;
    drag.Begin(100, 60);
    drag.Move(160, 60);
    drag.End();
    drag.Begin(20, 30);
    EXPECT_EQ(drag.GetX(), 20);
    EXPECT_EQ(drag.GetY(), 30);
    EXPECT_EQ(drag.GetHalfWidth(), 0);
    EXPECT_EQ(drag.GetHalfHeight(), 0);
    EXPECT_FALSE(drag.IsSelecting());
}

TEST(ZoomDrag, TheSelectionMapsOntoAPictureOfAnotherSizeAndStaysInsideIt) {
    CZoomDrag drag;
    drag.Begin(100, 75);
    drag.Move(140, 75);
    // A 400 x 300 view over a 200 x 150 picture: half the size.
    const CZVRect inside = drag.GetSelectionRect(200, 150, 400, 300);
    EXPECT_EQ(inside.x, 30);
    EXPECT_EQ(inside.y, 22);
    EXPECT_EQ(inside.x + inside.w - 1, 70);
    EXPECT_EQ(inside.y + inside.h - 1, 52);

    drag.Begin(390, 290);
    drag.Move(430, 290);
    const CZVRect atEdge = drag.GetSelectionRect(200, 150, 400, 300);
    EXPECT_EQ(atEdge.x + atEdge.w - 1, 199);
    EXPECT_EQ(atEdge.y + atEdge.h - 1, 149);
    // A view without size maps as a view of one pixel, without dividing by zero.
    const CZVRect noView = drag.GetSelectionRect(200, 150, 0, 0);
    EXPECT_GE(noView.x, 0);
    EXPECT_LE(noView.x + noView.w - 1, 199);
}

TEST(ZoomDrag, ASelectionBrightensOnlyTheGreenInsideIt) {
    constexpr int kSize = 40;
    constexpr uint16_t kPixel = 0xA800 | (10 << 5) | 0x0015;  // red 21, green 10, blue 21
    std::vector<uint16_t> pixels(kSize * kSize, kPixel);
    CZoomDrag drag;
    drag.Begin(20, 20);
    drag.Move(36, 20);
    ASSERT_TRUE(drag.IsSelecting());
    drag.Highlight(pixels.data(), kSize, kSize, kSize, kSize, kSize);
    const uint16_t centre = pixels[20 * kSize + 20];
    EXPECT_EQ((centre >> 5) & 0x3F, 20);
    EXPECT_EQ(centre & 0xF81F, kPixel & 0xF81F);
    EXPECT_EQ(pixels[0], kPixel);
    EXPECT_EQ(pixels[20 * kSize + 2], kPixel);
}

}  // namespace
