/*
 * Checks how repaint requests merge into one pending area: rectangles grow to the box that holds
 * them, while a request for the whole absorbs parts marked before or after it. Part() is empty
 * both for the whole and for no mark, so IsMarked() has to tell the two apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "widgets/window/repaintmark.h"

namespace {

constexpr std::nullopt_t kWhole = std::nullopt;

TEST(RepaintMark, MarksAddUpToTheRectangleThatHoldsThemOrToTheWhole) {
    struct Case {
        const char* name;
        std::vector<std::optional<CZVRect>> marks;
        std::optional<CZVRect> part;  // what is marked after them: none for the whole
    };
    // The box spans the outermost edges, gaps included: the parts above and left reach from x -3
    // to 15 and y 2 to 15, hence 18 by 13.
    const Case cases[] = {
        {"a part", {CZVRect(10, 20, 5, 6)}, CZVRect(10, 20, 5, 6)},
        {"two parts apart", {CZVRect(0, 0, 10, 10), CZVRect(20, 5, 5, 20)}, CZVRect(0, 0, 25, 25)},
        {"a part within a part", {CZVRect(0, 0, 30, 30), CZVRect(5, 5, 2, 2)}, CZVRect(0, 0, 30, 30)},
        {"parts above and left", {CZVRect(10, 10, 5, 5), CZVRect(-3, 2, 4, 4)}, CZVRect(-3, 2, 18, 13)},
        {"the whole", {kWhole}, kWhole},
        {"the whole, then a part", {kWhole, CZVRect(1, 1, 5, 5)}, kWhole},
        {"a part, then the whole", {CZVRect(1, 1, 5, 5), kWhole}, kWhole},
        {"parts around the whole", {CZVRect(1, 1, 5, 5), kWhole, CZVRect(2, 2, 5, 5)}, kWhole},
    };
    for (const Case& c : cases) {
        CRepaintMark mark;
        for (const std::optional<CZVRect>& part : c.marks) mark.Mark(part);
        EXPECT_TRUE(mark.IsMarked()) << c.name;
        EXPECT_EQ(mark.Part(), c.part) << c.name;
    }
}

TEST(RepaintMark, ADroppedMarkStartsAfresh) {
    CRepaintMark mark;
    EXPECT_FALSE(mark.IsMarked());
    mark.Mark(CZVRect(0, 0, 50, 50));
    mark.Drop();
    EXPECT_FALSE(mark.IsMarked());
    EXPECT_EQ(mark.Part(), kWhole);
    mark.Mark(CZVRect(60, 60, 4, 4));
    EXPECT_EQ(mark.Part(), CZVRect(60, 60, 4, 4)) << "nothing of the dropped part is left";
    // The whole needs its own round: if it outlived Drop(), it would absorb the next part.
    mark.Mark(kWhole);
    mark.Drop();
    mark.Mark(CZVRect(1, 2, 3, 4));
    EXPECT_EQ(mark.Part(), CZVRect(1, 2, 3, 4)) << "nor of a dropped whole";
}

}  // namespace
