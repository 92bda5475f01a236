#pragma once
// A program of the irrigation page, whose start time the schedule-event
// editor changes and stores on the gateway.
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/irrigation/irrigationreaders.h"
#include "vistrel/home/schedule/scheduleevent.h"

class CIrrigationProgram : public CScheduleEvent {
public:
    CIrrigationProgram(const CIrrigationProgramRecord& record, int32_t index, CZVServer* server)
        : CScheduleEvent(record.name, record.timeType, record.timeValue),
          m_id(record.id),
          m_index(index),
          m_server(server) {}

    // ZVM_IRRIGATION_SETSTARTTIMEQ, waited for past an emptied answer cache.
    void Commit() override;

    int32_t m_id;
    int32_t m_index;  // position in the program list

private:
    CZVServer* m_server;
};

using CIrrigationPrograms = std::vector<std::unique_ptr<CIrrigationProgram>>;
