/*
 * Keeps a scheduled time within range and words it for display.
 */
#include "vistrel/home/schedule/scheduleevent.h"

#include <algorithm>
#include <cstdlib>

#include "core/dayminutes.h"
#include "core/formatted.h"
#include "core/zvtime.h"

void CScheduleEvent::Clamp() {
    // The remainder can be negative, so a day is added and the remainder taken again: -15 becomes
    // 1425.
    if (m_timeType == kClock)
        m_timeValue = ((m_timeValue % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    else
        m_timeValue = std::clamp(m_timeValue, -kMaxOffset, kMaxOffset);
}

std::string CScheduleEvent::GetTypeName() const {
    return m_timeType >= kSunrise && m_timeType <= kClock ? kTypeNames[m_timeType] : "ERROR";
}

std::string CScheduleEvent::GetTimeText() const {
    if (m_timeType == kClock) return FormatHourMinute(m_timeValue);
    if (m_timeValue == 0) return "";
    // Widened first so that even the lowest 32-bit value has an absolute value. An offset of -75
    // reads "(-) 1:15".
    const int64_t offset = std::llabs(static_cast<int64_t>(m_timeValue));
    return Formatted(m_timeValue > 0 ? "(+) %d:%02d" : "(-) %d:%02d", static_cast<int>(offset / 60),
                     static_cast<int>(offset % 60));
}
