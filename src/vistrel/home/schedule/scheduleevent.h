#pragma once
// The time of a scheduled event: sunrise or sunset with an offset, or a
// clock time. The lighting and irrigation schedules share it.
#include <cstdint>
#include <string>
#include <utility>

class CScheduleEvent {
public:
    enum : int32_t { kSunrise = 0, kSunset = 1, kClock = 2 };
    static constexpr int32_t kMaxOffset = 720;
    // The names of kSunrise, kSunset and kClock.
    static constexpr const char* kTypeNames[] = {"Sunrise", "Sunset", "Clock"};

    CScheduleEvent(std::string name, int32_t timeType, int32_t timeValue)
        : m_name(std::move(name)), m_timeType(timeType), m_timeValue(timeValue) {}
    virtual ~CScheduleEvent() = default;

    // Stores the event where it belongs; the base keeps it to itself.
    virtual void Commit() {}

    // A clock time wraps into the day; an offset keeps within -720..720.
    void Clamp();
    // "Sunrise", "Sunset", "Clock", or "ERROR" for another type.
    std::string GetTypeName() const;
    // The clock time, "(+) h:mm" or "(-) h:mm" of an offset, "" for none.
    std::string GetTimeText() const;

    std::string m_name;
    int32_t m_timeType;
    int32_t m_timeValue;  // minutes: after midnight, or from sunrise or sunset
};
