/*
 * Stores a program's start time by a blocking query, first emptying the answer cache; without a
 * server nothing happens.
 */
#include "vistrel/home/irrigation/irrigationprogram.h"

#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "vistrel/home/irrigation/irrigationwriter.h"

void CIrrigationProgram::Commit() {
    if (!m_server) return;
    QACacheClear(*m_server);
    IrrigationQuery(*m_server, ZVM_IRRIGATION_SETSTARTTIMEQ, {m_id, m_timeType, m_timeValue});
}
