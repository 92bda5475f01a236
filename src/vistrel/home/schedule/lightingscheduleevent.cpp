/*
 * Sends a lighting event's time to the gateway, or nothing without a server, and builds its tab
 * caption.
 */
#include "vistrel/home/schedule/lightingscheduleevent.h"

#include "core/messages/schedulemessages.h"
#include "core/zvserver.h"

void CLightingScheduleEvent::Commit() {
    if (!m_server) return;
    CZVMSG message(0, ZVM_SCHEDULE_SETLIGHTINGEVENT);
    // Schedule and event identify the entry; the time follows.
    for (int32_t value : {m_schedule, m_event, m_timeType, m_timeValue}) message.WriteInt(value);
    m_server->Send(&message);
}

std::string CLightingScheduleEvent::GetTabText() const { return m_name + "\n" + GetTypeName() + " " + GetTimeText(); }
