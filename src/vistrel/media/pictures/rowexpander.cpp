/*
 * Turns elapsed clock time into a band height: SetOpen records start height, tick and duration,
 * and Step recomputes the height from those, so late or uneven calls lose no distance.
 */
#include "vistrel/media/pictures/rowexpander.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"

CRowExpander::CRowExpander(int row) : m_row(row), m_startTick(platform::GetTickCount()) {}

void CRowExpander::SetOpen(bool open) {
    const int target = open ? kFullHeight : 0;
    if (target == m_target) return;
    m_target = target;
    m_startHeight = m_height;
    m_startTick = platform::GetTickCount();
    // From height 10 to 40 this gives 30 * 200 / 40 = 150 ms; the minimum of 1 keeps Step's
    // divisor above zero.
    m_durationMs = std::max<uint32_t>(1, static_cast<uint32_t>(std::abs(m_height - target)) * kFullMs / kFullHeight);
}

int CRowExpander::Step() {
    if (m_height == m_target) return 0;
    const uint32_t elapsed = std::min(platform::TicksSince(m_startTick), m_durationMs);
    const int way = std::abs(m_target - m_startHeight) * static_cast<int>(elapsed) / static_cast<int>(m_durationMs);
    const int height = std::clamp(m_target > m_startHeight ? m_startHeight + way : m_startHeight - way, 0, kFullHeight);
    if (height == m_height) return 0;
    m_height = height;
    return 1;
}
