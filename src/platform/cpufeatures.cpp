/*
 * Asks the compiler's run-time processor check on x86-64 and answers false elsewhere; the AVX-512
 * test builds on HasAvx2, so it implies POPCNT too.
 */
#include "platform/cpufeatures.h"

namespace platform {

#if defined(__x86_64__)
bool HasSsse3() { return __builtin_cpu_supports("ssse3"); }

bool HasAvx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"); }

bool HasAvx512BwVl() { return HasAvx2() && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"); }
#else
bool HasSsse3() { return false; }

bool HasAvx2() { return false; }

bool HasAvx512BwVl() { return false; }
#endif

}  // namespace platform
