#pragma once
// The vectors of the pixel loops (the drawing engine's row loops, the glyph blend) and their loads,
// stores and tests, for loops of 8, 16 or 32 pixels a step. Every helper is always inlined into the
// loop that uses it, built for that loop's processor features, so its vector arguments never cross
// a call whatever the registers.
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#pragma GCC diagnostic ignored "-Wpsabi"

namespace pixelrow {

// The high halves of the lanes' 32-bit signed products, (a x b) >> 16 rounded down, in the
// vector extensions' terms: clang turns them into one instruction, GCC into a dozen.
template <class Wide, class V>
[[gnu::always_inline]] inline V ProductHighHalves(V a, V b) {
    return __builtin_convertvector((__builtin_convertvector(a, Wide) * __builtin_convertvector(b, Wide)) >> 16, V);
}

// The vectors of kLanes pixels (also as their bytes), the widening of bytes to 16-bit lanes and the
// high halves of products, each in the form the compiler turns into the fewest instructions. GCC
// checks a processor builtin (declared by <immintrin.h>) against the features of the loop it is
// compiled into, so its builtins serve the wider loops; clang checks them in the helper itself.
template <int kLanes>
struct Vectors;
template <>
struct Vectors<8> {
    using U16 = uint16_t __attribute__((vector_size(16)));
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using I16 = int16_t __attribute__((vector_size(16)));
    using U8 = uint8_t __attribute__((vector_size(8)));
    // The bytes unpacked with zeros: one instruction, where GCC converts in two halves.
    [[gnu::always_inline]] static void Widen(U8 bytes, U16& lanes) {
#if defined(__x86_64__)
        long long word;
        std::memcpy(&word, &bytes, sizeof word);
        lanes = (U16)_mm_unpacklo_epi8(_mm_cvtsi64_si128(word), _mm_setzero_si128());
#else
        lanes = __builtin_convertvector(bytes, U16);
#endif
    }
    [[gnu::always_inline]] static I16 MulHigh(I16 a, I16 b) {
#if defined(__x86_64__)
        return (I16)_mm_mulhi_epi16((__m128i)a, (__m128i)b);
#else
        return ProductHighHalves<int32_t __attribute__((vector_size(32)))>(a, b);
#endif
    }
};
template <>
struct Vectors<16> {
    using U16 = uint16_t __attribute__((vector_size(32)));
    using Bytes = uint8_t __attribute__((vector_size(32)));
    using I16 = int16_t __attribute__((vector_size(32)));
    using U8 = uint8_t __attribute__((vector_size(16)));
    [[gnu::always_inline]] static void Widen(U8 bytes, U16& lanes) {
        lanes = (U16)__builtin_shufflevector(bytes, U8{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16, 8, 16,
                                             9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16);
    }
    [[gnu::always_inline]] static I16 MulHigh(I16 a, I16 b) {
#if defined(__x86_64__) && !defined(__clang__)
        return __builtin_ia32_pmulhw256(a, b);
#else
        return ProductHighHalves<int32_t __attribute__((vector_size(64)))>(a, b);
#endif
    }
};
template <>
struct Vectors<32> {
    using U16 = uint16_t __attribute__((vector_size(64)));
    using Bytes = uint8_t __attribute__((vector_size(64)));
    using I16 = int16_t __attribute__((vector_size(64)));
    using U8 = uint8_t __attribute__((vector_size(32)));
    [[gnu::always_inline]] static void Widen(U8 bytes, U16& lanes) { lanes = __builtin_convertvector(bytes, U16); }
    [[gnu::always_inline]] static I16 MulHigh(I16 a, I16 b) {
#if defined(__x86_64__) && !defined(__clang__)
        return __builtin_ia32_pmulhw512_mask(a, b, I16{}, ~0u);
#else
        return ProductHighHalves<int32_t __attribute__((vector_size(128)))>(a, b);
#endif
    }
};

// The loads, stores and tests of kLanes pixels a step that every pixel loop shares.
template <int kLanes>
struct RowLanes {
    using U16 = typename Vectors<kLanes>::U16;
    using I16 = typename Vectors<kLanes>::I16;
    using U8 = typename Vectors<kLanes>::U8;
    using Bytes = typename Vectors<kLanes>::Bytes;

    [[gnu::always_inline]] static U16 Load(const uint16_t* p) {
        U16 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(uint16_t* p, U16 v) { std::memcpy(p, &v, sizeof v); }
    // The step's bytes as they are, one a lane.
    [[gnu::always_inline]] static U8 LoadNarrow(const uint8_t* p) {
        U8 bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        return bytes;
    }
    // Bytes widened to their 16-bit lanes.
    [[gnu::always_inline]] static U16 Widen(U8 bytes) {
        U16 lanes;
        Vectors<kLanes>::Widen(bytes, lanes);
        return lanes;
    }
    // The step's bytes, each widened to its 16-bit lane.
    [[gnu::always_inline]] static U16 LoadBytes(const uint8_t* p) { return Widen(LoadNarrow(p)); }
    // The high halves of the lanes' signed products: (a x b) >> 16, rounded down.
    [[gnu::always_inline]] static I16 MulHigh(I16 a, I16 b) { return Vectors<kLanes>::MulHigh(a, b); }
    // Whether any lane of a mask is set.
    template <class V>
    [[gnu::always_inline]] static bool Any(V mask) {
        uint64_t words[sizeof mask / 8], any = 0;
        std::memcpy(words, &mask, sizeof mask);
        for (uint64_t word : words) any |= word;
        return any != 0;
    }
    // One comparison of the step's bytes: eight as one word, more in a vector register.
    [[gnu::always_inline]] static bool AllBytesAre(const uint8_t* p, uint8_t value) {
        if constexpr (kLanes == 8) {
            uint64_t bytes;
            std::memcpy(&bytes, p, sizeof bytes);
            return bytes == value * uint64_t{0x0101010101010101};
        }
        return !Any(LoadNarrow(p) != value);
    }
    // Whether the bytes of two steps (a whole register of them) are all one value.
    [[gnu::always_inline]] static bool AllTwoStepsBytesAre(const uint8_t* p, uint8_t value) {
        Bytes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        return !Any(bytes != value);
    }
    // Whether every byte of the step is zero, tested as the words they fill.
    [[gnu::always_inline]] static bool AllBytesZero(const uint8_t* p) { return !Any(LoadNarrow(p)); }
};

}  // namespace pixelrow
