#include "gfx/nearestrow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/row_paths.h"

namespace {

constexpr uint16_t kUntouched = 0xA5A5;

// Source and scaled widths: enlargements by whole and broken factors, copies, reductions (whose
// groups of columns reach too far for one load), and rows shorter than a group, or that end one
// column into the next group.
constexpr struct {
    int from, to;
} kWidths[] = {{1, 1},   {1, 17},  {3, 8},    {7, 9},     {8, 8},     {8, 16}, {9, 33}, {15, 16},
               {16, 15}, {33, 16}, {100, 57}, {400, 800}, {401, 799}, {5, 64}, {64, 5}, {13, 41}};

// Each pixel of a scaled row is the source pixel of its column, on every path, from every start
// of the source and of the row in memory; nothing around the row changes.
TEST(NearestRow, PicksTheNearestSourcePixelOnEveryPathWidthAndAlignment) {
    for (const auto& width : kWidths) {
        const nearestrow::ColumnPicks picks(width.from, width.to);
        for (int sourceStart = 0; sourceStart < 8; ++sourceStart)
            for (int rowStart = 0; rowStart < 3; ++rowStart) {
                // Guards after the source show a read past its end.
                std::vector<uint16_t> source(static_cast<size_t>(sourceStart + width.from + 16), kUntouched);
                for (int x = 0; x < width.from; ++x) {
                    const int at = sourceStart + x;
                    source[static_cast<size_t>(at)] = static_cast<uint16_t>(x * 97 + 1);
                }
                fxtest::OnEachPath([&](int lanes) {
                    std::vector<uint16_t> row(static_cast<size_t>(rowStart + width.to + 1), kUntouched);
                    picks.Pick(source.data() + sourceStart, row.data() + rowStart);
                    for (int j = 0; j < width.to; ++j) {
                        const int column = static_cast<int>(int64_t{j} * width.from / width.to);
                        ASSERT_EQ(row[static_cast<size_t>(rowStart + j)], column * 97 + 1)
                            << lanes << " lanes, " << width.from << " to " << width.to << ", column " << j
                            << ", source at " << sourceStart << ", row at " << rowStart;
                    }
                    for (int j = 0; j < rowStart; ++j) EXPECT_EQ(row[static_cast<size_t>(j)], kUntouched);
                    EXPECT_EQ(row.back(), kUntouched) << lanes << " lanes, " << width.from << " to " << width.to;
                });
            }
    }
}

// A picture scaled into a surface kept from an earlier scale of another size: every row of the
// new size, rows repeated where the picture is enlarged, from a view that starts off the
// parent's first column.
TEST(NearestRow, ScalesAPictureIntoAKeptSurface) {
    CDibDC parent(40, 12, 0, 0, false);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x) *parent.GetPixelAddress(x, y) = static_cast<uint16_t>(y << 8 | x);
    int dx = 0, dy = 0;
    CDibDC view(&parent, 3, 2, 33, 7, &dx, &dy);
    CDibDC out(70, 15, 0, 0, false);
    fxtest::OnEachPath([&](int lanes) {
        for (int pass = 0; pass < 2; ++pass) {
            view.ScaleNearestInto(out);
            for (int i = 0; i < 15; ++i)
                for (int j = 0; j < 70; ++j)
                    ASSERT_EQ(*out.GetPixelAddress(j, i), (2 + i * 7 / 15) << 8 | (3 + j * 33 / 70))
                        << lanes << " lanes, pass " << pass << ", pixel " << j << ", " << i;
        }
    });
}

}  // namespace
