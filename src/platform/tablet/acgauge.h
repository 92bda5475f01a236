#pragma once
// Whether the machine runs on mains power, read again at most every two
// seconds and never while the caller's button is down (a reading can take a
// while, and a drag must not stutter).
#include <cstdint>

namespace platform {

class AcGauge {
public:
    static constexpr uint32_t kCacheTime = 2000;  // ms

    bool IsOnAc(bool buttonDown);

private:
    bool m_read = false;
    uint32_t m_tick = 0;
    bool m_onAc = true;
};

}  // namespace platform
