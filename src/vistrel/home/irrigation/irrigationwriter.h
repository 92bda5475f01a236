#pragma once
// What the irrigation page sends to the gateway: its blocking queries and
// the writes of its changed zones and watering-day rules.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/irrigation/irrigationreaders.h"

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
// The writes of the zones whose run times changed.
std::vector<CIrrigationWrite> DirtyZoneWrites(CIrrigationZones& zones);

// Writes the page's changed zones and rules, shared by all of them. A pass
// waits for at most one answer: the first write's. Once that is answered
// the rest go out without waiting; after one that went unanswered no pass
// waits again while the gateway is silent nor for kSilentWait, and what a
// tick has changed waits for it.
class CIrrigationWriter {
public:
    static constexpr uint32_t kSilentWait = 60000;  // ms

    explicit CIrrigationWriter(CZVServer* server) : m_server(server) {}

    CZVServer* GetServer() const { return m_server; }
    // A tick's pass (leaving 0) keeps its writes dirty while the gateway is
    // silent; the last pass before the items go (leaving 1) sends them all.
    // 1 when the first write was answered.
    int Write(std::vector<CIrrigationWrite> writes, bool leaving);
    bool IsWaitingOut() const;

private:
    CZVServer* m_server;
    uint32_t m_unansweredAt = 0;
    bool m_unanswered = false;
};
