/*
 * Caches the power source's mains reading; before the first one, a held button gets the initial
 * true.
 */
#include "platform/tablet/acgauge.h"

#include "platform/clock.h"
#include "platform/tablet/power.h"

namespace platform {

bool AcGauge::IsOnAc(bool buttonDown) {
    if (buttonDown || (m_read && TicksSince(m_tick) < kCacheTime)) return m_onAc;
    m_onAc = GetPowerSource().IsOnAc();
    m_tick = GetTickCount();
    m_read = true;
    return m_onAc;
}

}  // namespace platform
