/*
 * Stores a circuit's new run time, then passes it on; an unchanged value returns early and sends
 * nothing.
 */
#include "core/poolcircuit.h"

void CPoolCircuit::SetRunTime(int controllerIndex, int minutes) {
    if (minutes == m_record.runTime) return;
    m_record.runTime = static_cast<uint16_t>(minutes);
    if (controllerIndex == -1 || !m_sender) return;
    m_sender->SendRunTime(controllerIndex, m_record.circuitId, minutes);
}
