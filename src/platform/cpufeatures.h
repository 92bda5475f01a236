#pragma once
// The processor's vector features, asked at run time: one build runs on every x86-64 processor and
// takes its wider loops only where the processor has them.

namespace platform {

// SSSE3 (its byte shuffle), which nearly every x86-64 processor has.
bool HasSsse3();

// AVX2, with POPCNT (every AVX2 processor has it; the 16-pixel loops count bits with it).
bool HasAvx2();

// AVX-512 with byte and word lanes and their 128- and 256-bit forms, besides AVX2.
bool HasAvx512BwVl();

}  // namespace platform
