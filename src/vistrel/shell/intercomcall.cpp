/*
 * Answers a call by making its window, after destroying the old one so that two never exist
 * together.
 */
#include "vistrel/shell/intercomcall.h"

#include "vistrel/shell/pagemakers.h"

void CIntercomCall::Answer(CZVWindow* parent, CZVMSG* message) {
    int32_t station = 0;
    const IntercomCallMaker make = FindIntercomCallMaker();
    if (!make || !message->ReadInt(station)) return;
    End();
    m_window = make(parent, station);
}
