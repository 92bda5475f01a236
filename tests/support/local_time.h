#pragma once
// Local times the tests share: a fixed one for stored and sent time records, and a builder for
// the virtual clock's local time.
#include <cstdint>

#include "core/zvtime.h"
#include "platform/clock.h"

namespace testsupport {

// Sunday 10 March 2024, 13:45:30.250; the record counts Sunday as 0.
inline CZVTime SundayAfternoon() {
    CZVTime time;
    time.Set(2024, 3, 0, 10, 13, 45, 30, 250);
    return time;
}

// The date and the time of day; the day of the week stays 0, as the clock's callers ignore it.
inline platform::LocalTime LocalTimeAt(int year, int month, int day, int hour, int minute, int second = 0,
                                       int milliseconds = 0) {
    platform::LocalTime time;
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint16_t>(month);
    time.day = static_cast<uint16_t>(day);
    time.hour = static_cast<uint16_t>(hour);
    time.minute = static_cast<uint16_t>(minute);
    time.second = static_cast<uint16_t>(second);
    time.milliseconds = static_cast<uint16_t>(milliseconds);
    return time;
}

}  // namespace testsupport
