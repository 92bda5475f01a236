/*
 * Holds a span as a count of 100-ns units and a separate sign flag. Set and SetValue fill both
 * from parts or from a signed count; the getters and texts read only the count, so a span and its
 * negative give the same numbers. The texts pair a running total for the largest unit with
 * remainders for the smaller ones.
 */
#include "core/zvtimespan.h"

#include <limits>

#include "core/formatted.h"

// Set never clears the sign flag, so this relies on the flag starting out false.
CZVTimeSpan::CZVTimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms) {
    Set(days, hours, minutes, seconds, ms);
}

void CZVTimeSpan::Set(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms) {
    // Wide enough for any int64_t parts: the sum is taken in 128 bits and then
    // saturated, so that a huge part cannot wrap into a small span.
    __int128 sum = static_cast<__int128>(days) * kUnitsPerDay + static_cast<__int128>(hours) * kUnitsPerHour +
                   static_cast<__int128>(minutes) * kUnitsPerMinute + static_cast<__int128>(seconds) * kUnitsPerSecond +
                   static_cast<__int128>(ms) * kUnitsPerMs;
    // Parts may differ in sign: 1 hour and -90 minutes sum to -30 minutes, kept as the flag and
    // 18,000,000,000 units.
    if (sum < 0) {
        m_negative = true;
        sum = -sum;
    }
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    m_value = sum > static_cast<__int128>(kMax) ? kMax : static_cast<uint64_t>(sum);
}

// Unlike Set, this clears the flag for a value of zero or more.
void CZVTimeSpan::SetValue(int64_t value) {
    m_negative = value < 0;
    // Negated in unsigned arithmetic so that the most negative value works.
    m_value = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The remainder by the next larger unit drops what that unit already counts: 9 days 5 hours gives
// GetDays 2 and GetHours 5, while GetTotalDays gives 9.
int CZVTimeSpan::GetDays() const { return static_cast<int>(m_value % kUnitsPerWeek / kUnitsPerDay); }
int CZVTimeSpan::GetHours() const { return static_cast<int>(m_value % kUnitsPerDay / kUnitsPerHour); }
int CZVTimeSpan::GetMinutes() const { return static_cast<int>(m_value % kUnitsPerHour / kUnitsPerMinute); }
int CZVTimeSpan::GetSeconds() const { return static_cast<int>(m_value % kUnitsPerMinute / kUnitsPerSecond); }
int CZVTimeSpan::GetMilliseconds() const { return static_cast<int>(m_value % kUnitsPerSecond / kUnitsPerMs); }

int64_t CZVTimeSpan::GetTotalDays() const { return static_cast<int64_t>(m_value / kUnitsPerDay); }
int64_t CZVTimeSpan::GetTotalHours() const { return static_cast<int64_t>(m_value / kUnitsPerHour); }
int64_t CZVTimeSpan::GetTotalMinutes() const { return static_cast<int64_t>(m_value / kUnitsPerMinute); }
int64_t CZVTimeSpan::GetTotalSeconds() const { return static_cast<int64_t>(m_value / kUnitsPerSecond); }
int64_t CZVTimeSpan::GetTotalMilliseconds() const { return static_cast<int64_t>(m_value / kUnitsPerMs); }

std::string CZVTimeSpan::FormatMinSec() const {
    return Formatted("%lld:%02d", static_cast<long long>(GetTotalMinutes()), GetSeconds());
}

// Seconds are cut off, not rounded: 1:59:59 reads "1:59".
std::string CZVTimeSpan::FormatHourMin() const {
    return Formatted("%lld:%02d", static_cast<long long>(GetTotalHours()), GetMinutes());
}

std::string CZVTimeSpan::FormatHourMinSec() const {
    return Formatted("%lld:%02d:%02d", static_cast<long long>(GetTotalHours()), GetMinutes(), GetSeconds());
}
