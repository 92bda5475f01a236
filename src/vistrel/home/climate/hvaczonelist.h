#pragma once
// CHvacZoneList: the gateway's shared schedules, kept current by its pushes.
#include <functional>

#include "core/zvserver.h"
#include "vistrel/home/climate/hvaczone.h"

// The gateway's shared schedules, kept current by its pushes. It subscribes
// when it is made and owns its items.
class CHvacZoneList : public CSocketSink {
public:
    explicit CHvacZoneList(CZVServer& server);
    ~CHvacZoneList() override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    int GetCount() const { return static_cast<int>(m_zones.size()); }
    // Null outside the list.
    CHvacZone* GetAt(int index) const;
    // The item of the shared schedule id; null when none has it.
    CHvacZone* FindById(int scheduleId) const;
    // Called after every answer has replaced the items.
    void SetChangeCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    CHvacZones m_zones;
    std::function<void()> m_changed;
};
