#pragma once
// A span of time, signed, on the 64-bit 100-ns calendar scale of platform/clock.h, with the texts
// every program shows of it.
#include <cstdint>
#include <string>

class CZVTimeSpan {
public:
    // A span counts the 100-ns units of the calendar scale.
    static constexpr uint64_t kUnitsPerMs = 10'000;
    static constexpr uint64_t kUnitsPerSecond = 1000 * kUnitsPerMs;
    static constexpr uint64_t kUnitsPerMinute = 60 * kUnitsPerSecond;
    static constexpr uint64_t kUnitsPerHour = 60 * kUnitsPerMinute;
    static constexpr uint64_t kUnitsPerDay = 24 * kUnitsPerHour;
    static constexpr uint64_t kUnitsPerWeek = 7 * kUnitsPerDay;

    CZVTimeSpan() = default;
    CZVTimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms);
    CZVTimeSpan(const CZVTimeSpan&) = default;
    CZVTimeSpan& operator=(const CZVTimeSpan&) = default;
    virtual ~CZVTimeSpan() = default;

    // The magnitude becomes the sum of the parts; the sign is kept unless the
    // sum itself is negative.
    void Set(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms);
    bool IsNegative() const { return m_negative; }
    void SetNegative(bool negative) { m_negative = negative; }
    uint64_t GetValue() const { return m_value; }
    void SetValue(int64_t value);

    // Components of the magnitude; GetDays leaves out whole weeks (0-6).
    int GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;
    int GetMilliseconds() const;

    int64_t GetTotalDays() const;
    int64_t GetTotalHours() const;
    int64_t GetTotalMinutes() const;
    int64_t GetTotalSeconds() const;
    int64_t GetTotalMilliseconds() const;

    // None of the texts shows the sign.
    std::string FormatMinSec() const;      // total minutes:seconds
    std::string FormatHourMin() const;     // total hours:minutes
    std::string FormatHourMinSec() const;  // total hours:minutes:seconds

private:
    bool m_negative = false;
    uint64_t m_value = 0;
};
