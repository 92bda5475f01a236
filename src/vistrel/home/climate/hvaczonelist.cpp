/*
 * Registers for the gateway's answers before it subscribes, then swaps in the whole set of
 * schedules at each answer and runs the callback.
 */
#include "vistrel/home/climate/hvaczonelist.h"

#include "core/messages/climatemessages.h"

CHvacZoneList::CHvacZoneList(CZVServer& server) : CSocketSink(server) {
    server.RegisterSink(this);
    CZVMSG subscribe(GetId(), ZVM_HVAC_SUBSCRIBEZONESQ);
    subscribe.WriteInt(1);
    server.Send(&subscribe);
}

CHvacZoneList::~CHvacZoneList() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CHvacZoneList::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_SUBSCRIBEZONESA) return;
    message->ResetPosition();
    // The read empties the list first, so pointers from GetAt or FindById end here; look the
    // schedule up again by its id. The callback runs even after a read that failed halfway.
    ReadSharedSchedules(message, &m_zones);
    if (m_changed) m_changed();
}

CHvacZone* CHvacZoneList::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_zones[static_cast<size_t>(index)].get() : nullptr;
}

CHvacZone* CHvacZoneList::FindById(int scheduleId) const {
    for (const auto& zone : m_zones)
        if (zone->GetScheduleId() == scheduleId) return zone.get();
    return nullptr;
}
