#pragma once
// What the irrigation page keeps while it is open: the programs, whose start
// time the schedule-event editor changes and stores on the gateway, and the
// monthly seasonal percentages that scale every zone's base run time.
#include <cstdint>
#include <memory>
#include <string>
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

// The seasonal percentages, asked for at construction and kept per month.
class CSeasonalAdjust : public CSocketSink {
public:
    static constexpr uint32_t kLoadTimeout = 5000;
    static constexpr uint32_t kLoadPause = 25;

    explicit CSeasonalAdjust(CZVServer& server);
    ~CSeasonalAdjust() override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(int) override {}

    // Polls until the percentages are in, for at most five seconds; the loaded flag.
    int WaitLoaded();
    bool IsLoaded() const { return m_loaded; }
    // Month 1..12; 0 for any other.
    int GetPercent(int month) const;
    // Stores the percentage on the gateway and, only once it took it, here; 1 then.
    int SetPercent(int month, int percent);

private:
    static bool IsMonth(int month) { return month >= 1 && month <= 12; }

    CSeasonalPercents m_percents{};
    bool m_loaded = false;
};

// A blocking query of the values without the answer cache; 1 when answered.
int IrrigationQuery(CZVServer& server, uint16_t id, std::initializer_list<int32_t> values);

// A changed zone or watering-day rule on its way to the gateway: the request
// that stores it and its dirty flag, cleared once it is written.
struct CIrrigationWrite {
    std::unique_ptr<CZVMSG> request;
    int32_t* dirty;
};

// ZVM_IRRIGATION_SETGROUPZONESQ with the zone's pairs.
CIrrigationWrite ZoneWrite(CIrrigationZone& zone);
// ZVM_IRRIGATION_SETWATERDAYSQ with the group's rule.
CIrrigationWrite RuleWrite(CPlantGroup& group);

// Writes the page's changed zones and rules, shared by all of them. A pass
// waits for at most one answer: the first write's. Once that is answered
// the rest go out without waiting; after one that went unanswered no pass
// waits again for kSilentWait, and what a tick has changed waits for it.
class CIrrigationWriter {
public:
    static constexpr uint32_t kSilentWait = 60000;  // ms

    explicit CIrrigationWriter(CZVServer* server) : m_server(server) {}

    CZVServer* GetServer() const { return m_server; }
    // A tick's pass (leaving 0) keeps its writes dirty while the gateway is
    // silent; the last pass before the items go (leaving 1) sends them all.
    // 1 when the first write was answered.
    int Write(std::vector<CIrrigationWrite> writes, int leaving);
    int IsWaitingOut() const;

private:
    CZVServer* m_server;
    uint32_t m_unansweredAt = 0;
    bool m_unanswered = false;
};
