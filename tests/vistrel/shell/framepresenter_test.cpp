// Keeping the areas drawn since the last present, and sending only those.
#include "vistrel/shell/framepresenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tablet/headlesswindow.h"
#include "vistrel/shell/drawnareas.h"

namespace {

using platform::ScreenRect;

// One row of the table below; rectangles are x, y, width, height.
struct Drawing {
    const char* what;
    std::vector<ScreenRect> drawn;  // on a 16 x 8 frame, in this order
    // Expected result in the order Areas() returns it, since the vectors are compared element by
    // element.
    std::vector<ScreenRect> areas;
};

TEST(DrawnAreas, KeepsEachAreaOnceAndJoinsThoseThatMeet) {
    // Cutting to the frame moves the origin and shrinks the size: {-3, 6, 5, 5} spans x -3 to 2
    // and y 6 to 11, so {0, 6, 2, 2} is left on 16 x 8.
    const Drawing cases[] = {
        {"nothing", {}, {}},
        {"one area", {{5, 3, 2, 1}}, {{5, 3, 2, 1}}},
        {"apart areas stay apart", {{0, 0, 1, 1}, {15, 7, 1, 1}}, {{0, 0, 1, 1}, {15, 7, 1, 1}}},
        {"an area inside another", {{2, 2, 6, 4}, {3, 3, 1, 1}}, {{2, 2, 6, 4}}},
        {"overlapping areas become the rectangle around both", {{2, 2, 4, 2}, {4, 3, 4, 3}}, {{2, 2, 6, 4}}},
        {"edge to edge", {{0, 0, 4, 2}, {4, 0, 4, 2}}, {{0, 0, 8, 2}}},
        {"a joined area takes in one it now meets", {{0, 0, 2, 2}, {6, 0, 2, 2}, {1, 0, 6, 1}}, {{0, 0, 8, 2}}},
        {"cut to the frame", {{-3, 6, 5, 5}, {14, -2, 9, 3}}, {{0, 6, 2, 2}, {14, 0, 2, 1}}},
        {"outside the frame or empty", {{16, 0, 4, 4}, {0, -5, 3, 5}, {3, 3, 0, 2}}, {}},
    };
    for (const Drawing& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawnAreas areas;
        for (const ScreenRect& r : c.drawn) areas.Add(r, 16, 8);
        EXPECT_EQ(std::vector<ScreenRect>(areas.Areas().begin(), areas.Areas().end()), c.areas);
        EXPECT_EQ(areas.IsEmpty(), c.areas.empty());
    }
}

TEST(DrawnAreas, TooManyAreasBecomeOneRectangleAroundThemAll) {
    // Odd rows from 1 to 2 * kMaxAreas + 1 make kMaxAreas + 1 areas, one over the limit.
    constexpr int kHeight = 2 * CDrawnAreas::kMaxAreas + 2;
    CDrawnAreas areas;
    // An empty row lies between neighbours, so none join by touching and only the limit can merge
    // them.
    for (int y = 1; y < kHeight; y += 2) areas.Add({y % 8, y, 1, 1}, 8, kHeight);
    ASSERT_EQ(areas.Areas().size(), 1u);
    // The odd rows put x at 1, 3, 5 and 7, so the rectangle runs from x 1 to 8, and from y 1 to
    // kHeight.
    EXPECT_EQ(areas.Areas()[0], (ScreenRect{1, 1, 7, kHeight - 1}));
}

TEST(FramePresenter, SendsTheWholeFrameFirstThenOnlyWhatWasDrawnAndNothingWhenStill) {
    platform::HeadlessWindow window(6, 4);
    std::vector<uint16_t> screen(24, 3);
    CFramePresenter presenter;
    EXPECT_TRUE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));  // nothing shown yet: all of it
    EXPECT_EQ(window.GetPixelsShown(), 24u);
    EXPECT_FALSE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));
    EXPECT_EQ(window.GetFramesShown(), 1);
    // Row 2, column 4 at 6 pixels a row; the area noted next also covers the unchanged column 5.
    screen[2 * 6 + 4] = 9;
    presenter.NoteDrawn({4, 2, 2, 1}, 6, 4);
    EXPECT_TRUE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));
    // The count adds up over presents: 24 for the whole frame, then the 2 pixels of the noted
    // area, though only one changed.
    EXPECT_EQ(window.GetPixelsShown(), 26u);
    EXPECT_EQ(window.GetFrame(), screen);
    EXPECT_FALSE(presenter.PresentChanges(window, screen.data(), 6, 4, 6)) << "sent once";

    // A whole present forgets what was drawn before it.
    presenter.NoteDrawn({0, 0, 3, 3}, 6, 4);
    presenter.PresentAll(window, screen.data(), 6, 4, 6);
    EXPECT_FALSE(presenter.PresentChanges(window, screen.data(), 6, 4, 6));
}

}  // namespace
