/*
 * Checks point lists, span lists and the circle and corner outlines by comparing whole results,
 * order included. PolygonPoints and Spans copy a list through its getters into a vector, so one
 * comparison covers count, order and values. Coverage instead counts hits per pixel, which lets
 * frames be tested in many sizes without writing out their spans. An AssertCounter, set up before
 * the wrong call, shows that misuse is reported.
 */
#include "gfx/shadepoly.h"
#include "gfx/spanlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/assert_counter.h"

namespace {

std::vector<std::pair<int, int>> PolygonPoints(const CPointList& list) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < list.GetCount(); ++i) points.emplace_back(list.GetX(i), list.GetY(i));
    return points;
}

TEST(PointList, IndexesOutsideTheListAreReportedAndChangeNothing) {
    testsupport::AssertCounter asserts;
    CPointList list;
    list.Add(1, 2);
    // With one point in the list, index 1 is the first past the end. Reading there gives 0, and
    // the write at -1 and the removal at 3 change nothing; three calls, three reports.
    EXPECT_EQ(list.GetX(1), 0);
    list.SetY(-1, 5);
    list.RemoveAt(3);
    EXPECT_EQ(asserts.Count(), 3);
    EXPECT_EQ(asserts.LastSource(), "shadepoly");
    EXPECT_EQ(PolygonPoints(list), (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(PointList, RemoveDuplicatesKeepsOnePointOfEachRun) {
    CPointList list;
    // The runs are two of (0, 0), one of (1, 0) and three of (0, 0). The last (0, 0) stays
    // although it equals the first, because a point is compared with its neighbours and not with
    // the whole list.
    for (auto [x, y] : {std::pair{0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}}) list.Add(x, y);
    list.RemoveDuplicates();
    EXPECT_EQ(PolygonPoints(list), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 0}}));
}

TEST(SpanList, EmptySpansAreIgnoredAndCopiesAreDeep) {
    CSpanList spans;
    spans.Add(1, 1, 0);
    spans.Add(1, 1, -3);
    // The last span, index 128, is (128, 256). The offset makes it (138, 255), while the copy
    // taken before must still read (128, 256); a copy sharing storage would have moved too.
    for (int i = 0; i < 129; ++i) spans.Add(i, 2 * i, 1);
    ASSERT_EQ(spans.GetCount(), 129);
    CSpanList copy(spans);
    spans.Offset(10, -1);
    EXPECT_EQ(spans.GetX(128), 138);
    EXPECT_EQ(spans.GetY(128), 255);
    EXPECT_EQ(copy.GetX(128), 128);
    EXPECT_EQ(copy.GetY(128), 256);
}

struct Span {
    int x, y, length;
    bool operator==(const Span&) const = default;
};

std::vector<Span> Spans(const CSpanList& list) {
    std::vector<Span> spans;
    for (int i = 0; i < list.GetCount(); ++i) spans.push_back({list.GetX(i), list.GetY(i), list.GetLength(i)});
    return spans;
}

// How often the spans cover each pixel of a w x h area, row by row; one more
// entry after the area counts the pixels of spans reaching outside it.
std::vector<int> Coverage(const CSpanList& list, int w, int h) {
    std::vector<int> covered(static_cast<size_t>(w) * h + 1, 0);
    for (const Span& s : Spans(list))
        for (int x = s.x; x < s.x + s.length; ++x) {
            // x needs its own test: in row 0, x = w would otherwise be counted as the first pixel
            // of row 1.
            const bool inside = x >= 0 && x < w && s.y >= 0 && s.y < h;
            ++covered[inside ? static_cast<size_t>(s.y) * w + x : static_cast<size_t>(h) * w];
        }
    return covered;
}

TEST(SpanList, ARoundFrameRunsFromEachSideToTheRoundedHole) {
    // In the first case the hole spans x 1 to 8 and y 1 to 6. Its arc takes one pixel off each end
    // of row 1, so the left span is 2 long instead of 1 and the right one starts at 8. Spans are
    // expected from the top row down, left before right, and a row without a hole is one full
    // span.
    struct Case {
        const char* name;
        int w, h, border, radius, type;
        std::vector<Span> spans;
    } cases[] = {
        {"all four corners",
         10,
         8,
         1,
         2,
         4,
         {{0, 0, 10},
          {0, 1, 2},
          {8, 1, 2},
          {0, 2, 1},
          {9, 2, 1},
          {0, 3, 1},
          {9, 3, 1},
          {0, 4, 1},
          {9, 4, 1},
          {0, 5, 1},
          {9, 5, 1},
          {0, 6, 2},
          {8, 6, 2},
          {0, 7, 10}}},
        {"top corners, radius limited by the width",
         10,
         6,
         2,
         9,
         0,
         {{0, 0, 10}, {0, 1, 10}, {0, 2, 3}, {7, 2, 3}, {0, 3, 2}, {8, 3, 2}, {0, 4, 10}, {0, 5, 10}}},
        {"a hole one row high, its arc cut off", 10, 3, 1, 9, 0, {{0, 0, 10}, {0, 1, 3}, {7, 1, 3}, {0, 2, 10}}},
        {"no radius: a square hole",
         5,
         4,
         1,
         -1,
         4,
         {{0, 0, 5}, {0, 1, 1}, {4, 1, 1}, {0, 2, 1}, {4, 2, 1}, {0, 3, 5}}},
        {"border wider than the area: all frame", 4, 3, 2, 1, 4, {{0, 0, 4}, {0, 1, 4}, {0, 2, 4}}},
    };
    for (const Case& c : cases) {
        CSpanList frame;
        frame.AddRoundFrame(c.w, c.h, c.border, c.radius, c.type);
        EXPECT_EQ(Spans(frame), c.spans) << c.name;
    }
}

// Around a hole the size of the rounded rectangle inset by the border, the
// frame fills the rest of the area: together they cover each pixel once.
TEST(SpanList, ARoundFrameAndTheRoundRectInsideItTileTheArea) {
    for (int type : {-1, 0, 1, 2, 3, 4})
        for (int border : {0, 1, 3})
            for (int radius = 0; 20 - 2 * border - 2 * radius >= 2; ++radius) {
                CSpanList both;
                both.AddRoundFrame(20, 20, border, radius, type);
                both.AddRoundRect(20, 20, border, radius, type);
                const std::vector<int> covered = Coverage(both, 20, 20);
                // The 400 entries are the 20 x 20 area, without the extra entry for pixels
                // outside. The radius loop keeps at least two pixels between the corners: with
                // border 3 the hole is 14 wide and the radius ends at 6.
                EXPECT_TRUE(std::all_of(covered.begin(), covered.begin() + 400, [](int n) { return n == 1; }))
                    << "type " << type << " border " << border << " radius " << radius;
            }
    // Long, flat and narrow areas: every span stays inside, none overlaps.
    for (auto [w, h] : {std::pair{40, 7}, {7, 40}, {3, 3}, {1, 9}})
        for (int type : {-1, 0, 1, 2, 3})
            for (int radius : {1, 5, 50}) {
                CSpanList frame;
                frame.AddRoundFrame(w, h, 1, radius, type);
                const std::vector<int> covered = Coverage(frame, w, h);
                EXPECT_TRUE(std::all_of(covered.begin(), covered.end() - 1, [](int n) { return n <= 1; }));
                EXPECT_EQ(covered[static_cast<size_t>(h) * w], 0) << w << "x" << h << " type " << type;
            }
}

TEST(SpanList, AVerticalListTakesNoRoundFrame) {
    testsupport::AssertCounter asserts;
    CSpanList columns(true);
    columns.AddRoundFrame(10, 10, 1, 2, 4);
    EXPECT_EQ(columns.GetCount(), 0);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "shadepoly");
}

TEST(CircleOutline, OnePointPerRowWithTrim) {
    CPointList list;
    // The outline runs from the top of the circle to its right end. Row 3 holds both (0, 3) and
    // (1, 3); trimming drops the first, which leaves one point per row. The list is reused without
    // clearing, so the builder has to replace the old points.
    BuildCircleOutline(&list, 3, false);
    EXPECT_EQ(PolygonPoints(list), (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 2}, {3, 1}, {3, 0}}));
    BuildCircleOutline(&list, 3, true);
    EXPECT_EQ(PolygonPoints(list), (std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {3, 0}}));
    // Trimming must not empty the list: radius 0 keeps its single point. Shrinking then moves it
    // to x = -1, with no stop at 0.
    BuildCircleOutline(&list, 0, true);
    EXPECT_EQ(PolygonPoints(list), (std::vector<std::pair<int, int>>{{0, 0}}));
    ShrinkOutline(&list);
    EXPECT_EQ(PolygonPoints(list), (std::vector<std::pair<int, int>>{{-1, 0}}));
}

TEST(CornerOutline, ModesGiveTheCircleItsShrunkFormOrTheRingOutside) {
    using P = std::vector<std::pair<int, int>>;
    const struct {
        int radius, trim, mode;
        P points;
    } cases[] = {
        {3, 1, 0, {{1, 3}, {2, 2}, {3, 1}, {3, 0}}},
        {3, 1, 0x10, {{1, 3}, {2, 2}, {3, 1}, {3, 0}}},  // bits outside 0x23 do not count
        {2, 1, 1, {{1, 2}, {2, 1}, {2, 0}}},
        // Circle of 2: (0,2) (1,2) (2,1) (2,0) -> (0,3) (1,3) (3,1) (3,0) with
        // the corner (2, 2) recorded at the first point below the diagonal.
        {3, 0, 2, {{0, 3}, {1, 3}, {3, 1}, {3, 0}, {2, 2}}},
        {3, 1, 2, {{1, 3}, {3, 1}, {3, 0}, {2, 2}}},
        {2, 0, 0x20, {{2, 2}}},  // the ring of radius 2 lies beyond 2 but for the corner
    };
    for (const auto& c : cases) {
        CPointList list;
        BuildCornerOutline(&list, c.radius, c.trim, c.mode);
        EXPECT_EQ(PolygonPoints(list), c.points) << c.radius << " " << c.trim << " " << c.mode;
    }
    CPointList untouched;
    untouched.Add(7, 7);
    // Mode 3 builds nothing and does not clear the list either, so the earlier point survives.
    BuildCornerOutline(&untouched, 3, true, 3);
    EXPECT_EQ(PolygonPoints(untouched), (P{{7, 7}}));
}

}  // namespace
