#pragma once
// The inner loops of fills, copies and blends over one row of RGB565 pixels,
// several pixels a step in vector registers where the compiler has them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "gfx/colour.h"
#include "gfx/speed.h"

namespace pixelrow {

using V16 = uint16_t __attribute__((vector_size(16)));
constexpr int kStep = 8;

inline V16 Load(const uint16_t* p) {
    V16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(uint16_t* p, V16 v) { std::memcpy(p, &v, sizeof v); }

inline void Fill(uint16_t* row, int count, uint16_t pixel) {
    if (count >= 64 && sizeof(wchar_t) == 4) {
        // Pairs of pixels through the C library's tuned 32-bit fill.
        if (reinterpret_cast<uintptr_t>(row) & 2) {
            *row++ = pixel;
            --count;
        }
        uint32_t pair = pixel | static_cast<uint32_t>(pixel) << 16;
        std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(pair), static_cast<size_t>(count / 2));
        if (count & 1) row[count - 1] = pixel;
        return;
    }
    if (count < kStep) {
        for (int i = 0; i < count; ++i) row[i] = pixel;
        return;
    }
    // Short rows (the strips between controls) a vector at a time; the last vector ends at the
    // row's end, over pixels that the one before may have set already.
    const V16 pixels = V16{} + pixel;
    for (int i = 0; i + kStep <= count; i += kStep) Store(row + i, pixels);
    Store(row + count - kStep, pixels);
}

// Copies `count` pixels as two words of Word each, one from the start and one up to the end,
// which meet or overlap for a count of one to two words' pixels.
template <class Word>
inline void CopyByEnds(uint16_t* dst, const uint16_t* src, int count) {
    constexpr int kPixels = sizeof(Word) / sizeof(uint16_t);
    Word first, last;
    std::memcpy(&first, src, sizeof first);
    std::memcpy(&last, src + count - kPixels, sizeof last);
    std::memcpy(dst, &first, sizeof first);
    std::memcpy(dst + count - kPixels, &last, sizeof last);
}

// The longest row that CopyShort copies.
constexpr int kLongestShortCopy = 2 * kStep - 1;

// Copies a row of 0 to kLongestShortCopy pixels into a row that it does not overlap, in two
// words without a library call: the narrow strips of a shade's edge, row after row.
inline void CopyShort(uint16_t* dst, const uint16_t* src, int count) {
    if (count >= kStep)
        CopyByEnds<V16>(dst, src, count);
    else if (count >= 4)
        CopyByEnds<uint64_t>(dst, src, count);
    else if (count >= 2)
        CopyByEnds<uint32_t>(dst, src, count);
    else if (count == 1)
        *dst = *src;
}

// Gives the row's pixels that are `from` the pixel `to`, a vector at a time.
inline void Replace(uint16_t* row, int count, uint16_t from, uint16_t to) {
    const V16 froms = V16{} + from, tos = V16{} + to;
    int i = 0;
    for (; i + kStep <= count; i += kStep) {
        const V16 pixels = Load(row + i);
        Store(row + i, pixels == froms ? tos : pixels);
    }
    for (; i < count; ++i)
        if (row[i] == from) row[i] = to;
}

// The first pixel of the row from `from` on that is not 0, or `end`; four
// pixels a word. Masks and hand surfaces are mostly clear.
inline int NextSetPixel(const uint16_t* row, int from, int end) {
    for (; from + 4 <= end; from += 4) {
        uint64_t four;
        std::memcpy(&four, row + from, sizeof four);
        if (four) break;
    }
    while (from < end && row[from] == 0) ++from;
    return from;
}

// The source's weights for an alpha byte: w5 out of 32 for red and blue, w6
// out of 64 for green. They reach the full scale at 255: opaque pixels are
// copied, transparent ones leave the destination, and a colour blended with
// itself stays. Written for scalars and vectors alike.
template <class T>
inline void SourceWeights(const T& alpha, T& w5, T& w6) {
    w5 = (alpha + 1) >> 3;
    w6 = (alpha + 1) >> 2;
}

// One channel of `bits` bits: the weighted mean, rounded down.
constexpr unsigned MixChannel(unsigned d, unsigned s, unsigned weight, int bits) {
    return (d * ((1u << bits) - weight) + s * weight) >> bits;
}

// Mixes a source pixel into the destination, w5 out of 32 for red and blue
// and w6 out of 64 for green; the reference of the row loops below.
inline uint16_t MixPixel(uint16_t d, uint16_t s, unsigned w5, unsigned w6) {
    unsigned r = MixChannel(d >> 11, s >> 11, w5, 5);
    unsigned g = MixChannel((d & kGreenField) >> 5, (s & kGreenField) >> 5, w6, 6);
    unsigned b = MixChannel(d & kBlueField, s & kBlueField, w5, 5);
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// Blends one source pixel over the destination by its alpha byte.
inline uint16_t BlendPixel(uint16_t d, uint16_t s, unsigned a) {
    unsigned w5, w6;
    SourceWeights(a, w5, w6);
    return MixPixel(d, s, w5, w6);
}

// A mix in eighths: level (1..8) eighths of the source.
inline uint16_t MixEighths(uint16_t d, uint16_t s, int level) {
    return MixPixel(d, s, static_cast<unsigned>(level) * 4, static_cast<unsigned>(level) * 8);
}

// Changes each 8-bit channel (the field's bits at the top) by delta, limited
// to floor..255; the row loop takes a floor of 0 or 8.
inline uint16_t BrightenPixel(uint16_t p, int delta, int floor) {
    auto lift = [delta, floor](int channel8) { return std::clamp(channel8 + delta, floor, 255); };
    const int r = lift((p >> 8) & 0xF8) >> 3;
    const int g = lift((p >> 3) & 0xFC) >> 2;
    const int b = lift((p & 0x1F) << 3) >> 3;
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// The row loops, each taking `lanes` pixels a step. All give exactly the
// results of the pixel functions above.
struct RowLoops {
    // Blends a row of source pixels over the destination, each by its alpha byte.
    void (*blend)(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count);
    // Copies the source pixels that are not the key; the rows must not overlap.
    void (*copyKeyed)(uint16_t* dst, const uint16_t* src, int count, uint16_t key);
    // Mixes a row of source pixels into the destination by level eighths (1..8).
    void (*mix)(uint16_t* dst, const uint16_t* src, int count, int level);
    // Brightens the pixels by their values (value - 100 each), those that are
    // the key, or with key 0 those that are not 0.
    void (*brighten)(uint16_t* pixels, const uint8_t* values, int count, int floor, uint16_t key);
    // Brightens the pixels that are not 0 all by one value (value - 100), as brighten does under
    // values all that one: a row of the gloss mostly has one value, which needs no telling.
    void (*brightenOne)(uint16_t* pixels, int count, uint8_t value, int floor);
    // Gives each pixel the blender table's pixel for the low four bits of
    // its level byte (toward black below 8, toward white above). Works through whole
    // steps up to the first step holding a byte with the top bit set (or too
    // short), and returns the pixels done.
    int (*level)(uint16_t* pixels, const uint8_t* levels, int count);
    // DitherPixel for the pixels of a row that are not 0, the row starting
    // at column x of row y; the dither's state runs on from pixel to pixel.
    void (*dither)(uint16_t* pixels, const uint8_t* values, int count, int x, int y, CDither565& dither);
};

// The row loops of `lanes` (8, 16 or 32) pixels a step, or null where the
// processor cannot run them. The set of 32 blends, copies keyed pixels,
// mixes, brightens and dithers 32 pixels a step and levels 16 a step,
// where that is faster.
const RowLoops* RowLoopsFor(int lanes);

// The row loops the drawing uses: the widest the processor has, or the
// widest within the lanes chosen by ChooseLanes.
const RowLoops& Widest();

// Makes the drawing use the widest row loops the processor has of at most
// `lanes` pixels a step (0: the widest of all), so that tests and benchmarks
// run each path the processor has; returns the lanes now used.
int ChooseLanes(int lanes);

// The lanes of the row loops the drawing uses (8, 16 or 32).
int ChosenLanes();

// Blends a row of source pixels over the destination, each by its alpha
// byte, in the widest vector registers the processor has.
inline void Blend(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
    Widest().blend(dst, src, alpha, count);
}

// Copies the source pixels that are not the key, in the widest vector
// registers the processor has; the rows must not overlap.
inline void CopyKeyed(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    Widest().copyKeyed(dst, src, count, key);
}

}  // namespace pixelrow
