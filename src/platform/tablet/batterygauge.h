#pragma once
// The battery's charge, read again at most once a minute.
#include <cstdint>

#include "platform/tablet/power.h"

namespace platform {

class BatteryGauge {
public:
    static constexpr uint32_t kCacheTime = 60000;  // ms

    int GetPercent();

private:
    bool m_read = false;
    uint32_t m_tick = 0;
    int m_percent = PowerSource::kFullBattery;
};

}  // namespace platform
