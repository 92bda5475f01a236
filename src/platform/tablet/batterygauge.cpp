/*
 * Caches the power source's charge reading; m_read forces the first one, whatever the tick counter
 * shows.
 */
#include "platform/tablet/batterygauge.h"

#include "platform/clock.h"

namespace platform {

int BatteryGauge::GetPercent() {
    if (!m_read || TicksSince(m_tick) >= kCacheTime) {
        m_percent = GetPowerSource().ReadBatteryPercent();
        m_tick = GetTickCount();
        m_read = true;
    }
    return m_percent;
}

}  // namespace platform
