#pragma once
// The rows of a nearest-neighbour scale: each pixel of a scaled row is the
// source pixel of its column, picked by a table made once per scale. Runs of
// columns whose sources lie close together go through vector registers: one
// load and one byte shuffle give eight pixels, two groups of them a step where
// the drawing runs on AVX2 or wider (pixelrow::ChooseLanes), else one where the
// processor has SSSE3's byte shuffle.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nearestrow {

class ColumnPicks {
public:
    // The picks of a row of `from` pixels scaled to `to` pixels (both above 0).
    ColumnPicks(int from, int to);

    // Writes the scaled row: each pixel of `to` is the source pixel of its column.
    void Pick(const uint16_t* from, uint16_t* to) const;

private:
    // Eight columns whose sources lie within eight pixels of the row: the first source and the
    // byte shuffle that spreads the eight pixels from there over the columns.
    struct Group {
        int first;
        std::array<uint8_t, 16> shuffle;
    };
    static constexpr int kGroupColumns = 8;

    void PickByColumn(const uint16_t* from, uint16_t* to, int begin, int end) const;
    // The groups from `first` on, one a step; returns the columns done.
    int PickByGroup(const uint16_t* from, uint16_t* to, std::size_t first) const;
    // The groups two a step, the last one alone; returns the columns done.
    int PickByGroupPair(const uint16_t* from, uint16_t* to) const;

    std::vector<int> m_columns;
    // The groups of the leading columns, as long as each is one; the rest go by column.
    std::vector<Group> m_groups;
};

}  // namespace nearestrow
