/*
 * Scales a row of 16-bit pixels by nearest neighbour, using a table that the constructor builds
 * once for a pair of widths. The table holds a source column for each target column, plus byte
 * shuffles for the leading runs of eight. Pick writes those runs through vector registers, then
 * finishes column by column from where they stopped. Both rows must be as wide as the constructor
 * was told, since Pick does not check them.
 */
#include "gfx/nearestrow.h"

#include <algorithm>

#include "gfx/pixelrow.h"
#include "platform/cpufeatures.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace nearestrow {

ColumnPicks::ColumnPicks(int from, int to) : m_columns(static_cast<size_t>(std::max(to, 0))) {
    // The division rounds down: from 10 pixels to 20, column 5 takes source 50 / 20 = 2. The
    // 64-bit product keeps wide rows from overflowing.
    for (int j = 0; j < to; ++j)
        m_columns[static_cast<size_t>(j)] = std::min(static_cast<int>(int64_t{j} * from / to), from - 1);
    // A group's load reads eight pixels from its first source, all inside the row.
    for (int begin = 0; begin + kGroupColumns <= to; begin += kGroupColumns) {
        Group group{m_columns[static_cast<size_t>(begin)], {}};
        // Sources never step back, so no later group would fit either. From 10 pixels to 20, the
        // second group starts at source 4 and would read up to 11, so columns 8 to 19 go singly.
        if (group.first + kGroupColumns > from) break;
        // Stopping instead of skipping keeps group g at columns 8g to 8g + 7, which the vector
        // stores rely on.
        if (m_columns[static_cast<size_t>(begin + kGroupColumns - 1)] - group.first >= kGroupColumns) break;
        for (int k = 0; k < kGroupColumns; ++k) {
            const int column = begin + k;
            const int offset = m_columns[static_cast<size_t>(column)] - group.first;
            // A pixel is two bytes, so offset 3 selects bytes 6 and 7.
            group.shuffle[2 * k] = static_cast<uint8_t>(2 * offset);
            group.shuffle[2 * k + 1] = static_cast<uint8_t>(2 * offset + 1);
        }
        m_groups.push_back(group);
    }
}

void ColumnPicks::Pick(const uint16_t* from, uint16_t* to) const {
    int grouped = 0;
    if (pixelrow::ChosenLanes() >= 16)
        grouped = PickByGroupPair(from, to);
    else if (platform::HasSsse3())
        grouped = PickByGroup(from, to, 0);
    PickByColumn(from, to, grouped, static_cast<int>(m_columns.size()));
}

void ColumnPicks::PickByColumn(const uint16_t* from, uint16_t* to, int begin, int end) const {
    for (int j = begin; j < end; ++j) to[j] = from[m_columns[static_cast<size_t>(j)]];
}

#if defined(__x86_64__)
[[gnu::target("ssse3")]] int ColumnPicks::PickByGroup(const uint16_t* from, uint16_t* to, size_t first) const {
    for (size_t g = first; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + group.first));
        const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group.shuffle.data()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + g * kGroupColumns), _mm_shuffle_epi8(pixels, shuffle));
    }
    // Counted from column 0, whatever first is, so PickByGroupPair can return it unchanged.
    return static_cast<int>(m_groups.size()) * kGroupColumns;
}

// A group in each 16-byte half of a register, as the byte shuffle works within the halves.
[[gnu::target("avx2")]] int ColumnPicks::PickByGroupPair(const uint16_t* from, uint16_t* to) const {
    const size_t count = m_groups.size();
    size_t g = 0;
    for (; g + 2 <= count; g += 2) {
        const Group& low = m_groups[g];
        const Group& high = m_groups[g + 1];
        const __m256i pixels = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(from + high.first),
                                                   reinterpret_cast<const __m128i*>(from + low.first));
        const __m256i shuffle = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(high.shuffle.data()),
                                                    reinterpret_cast<const __m128i*>(low.shuffle.data()));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + g * kGroupColumns), _mm256_shuffle_epi8(pixels, shuffle));
    }
    return PickByGroup(from, to, g);
}
#else
int ColumnPicks::PickByGroup(const uint16_t*, uint16_t*, size_t) const { return 0; }
int ColumnPicks::PickByGroupPair(const uint16_t*, uint16_t*) const { return 0; }
#endif

}  // namespace nearestrow
