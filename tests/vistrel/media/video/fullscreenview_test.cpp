// Where the full-screen view puts its picture.
#include <gtest/gtest.h>

#include "vistrel/media/video/fullscreenview.h"

namespace {

// Compares the computed rectangle with a hand-written one for three window sizes, field by field.
TEST(FullScreenPicture, IsTheLargestFourByThreeThatFitsCentred) {
    struct Case {
        int w, h;
        CZVRect view;
    };
    // Pictures grow in steps of 40 x 30: 1024 / 40 and 768 / 30 both give 25, hence 1000 x 750.
    for (const Case& c : {Case{800, 600, CZVRect(0, 0, 800, 600)}, Case{800, 480, CZVRect(80, 0, 640, 480)},
                          Case{1024, 768, CZVRect(12, 9, 1000, 750)}}) {
        const CZVRect got = FullScreenPicture(c.w, c.h);
        EXPECT_EQ(got.x, c.view.x);
        EXPECT_EQ(got.y, c.view.y);
        EXPECT_EQ(got.w, c.view.w);
        EXPECT_EQ(got.h, c.view.h);
    }
}

}  // namespace
