#include "gfx/speed.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/report.h"

namespace {

int g_liveSpeeds = 0;

}  // namespace

const std::array<uint8_t, 100>& SineTable() {
    static const std::array<uint8_t, 100> table = [] {
        // The step is held in single precision, the rest in extended.
        const long double step = 0.0628318f;
        std::array<uint8_t, 100> sine{};
        for (int i = 0; i < 100; ++i) sine[i] = static_cast<uint8_t>((std::sin(i * step) + 1.0L) * 50.0L);
        return sine;
    }();
    return table;
}

int ISqrt(int n) {
    if (n < 0) return 0;
    if (n < static_cast<int>(kSqrtTable.size())) return kSqrtTable[n];
    // For an int, the next whole root above the exact square root is at least 1 / 92,682
    // away, far more than a rounding step of a double: the rounded root truncates to the
    // bitwise method's.
    return static_cast<int>(std::sqrt(static_cast<double>(n)));
}

void CDither565::Reset() {
    position = 0;
    red = green = blue = 0;
}

CSpeed::CSpeed() {
    if (g_liveSpeeds++ > 0) ReportAssert("speed", 40, AssertReach::kGateway);
    m_frequency = static_cast<int64_t>(platform::kCounterFrequency);
    SineTable();  // built here, at start-up, rather than in the first frame
}

CSpeed::~CSpeed() { --g_liveSpeeds; }

void CSpeed::ReadCounter() { m_counter = static_cast<int64_t>(platform::GetCounter()); }
