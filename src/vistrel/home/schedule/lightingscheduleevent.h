#pragma once
// An event of a lighting schedule, which stores itself on the gateway
// whenever it changes.
#include <cstdint>
#include <string>
#include <utility>

#include "vistrel/home/schedule/scheduleevent.h"

class CZVServer;

class CLightingScheduleEvent : public CScheduleEvent {
public:
    CLightingScheduleEvent(std::string name, int32_t timeType, int32_t timeValue, int32_t schedule, int32_t event,
                           CZVServer* server)
        : CScheduleEvent(std::move(name), timeType, timeValue),
          m_schedule(schedule),
          m_event(event),
          m_server(server) {}

    // Sends ZVM_SCHEDULE_SETLIGHTINGEVENT without waiting.
    void Commit() override;
    // The name over the type and time: "name\ntype time".
    std::string GetTabText() const;

    int32_t m_schedule;
    int32_t m_event;

private:
    CZVServer* m_server;
};
