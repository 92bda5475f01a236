/*
 * Keeps a local copy of the twelve percentages. The constructor registers the sink before it sends
 * the request, and OnMessage fills the copy when the answer comes. SetPercent goes the other way,
 * with a blocking query.
 */
#include "vistrel/home/irrigation/seasonaladjust.h"

#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "platform/clock.h"
#include "vistrel/home/irrigation/irrigationwriter.h"

CSeasonalAdjust::CSeasonalAdjust(CZVServer& server) : CSocketSink(server) {
    server.RegisterSink(this);
    CZVMSG request(GetId(), ZVM_IRRIGATION_GETSEASONALQ);
    server.Send(&request);
}

CSeasonalAdjust::~CSeasonalAdjust() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CSeasonalAdjust::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_IRRIGATION_GETSEASONALA) return;
    message->ResetPosition();
    // A message that cannot be read leaves m_loaded as it was.
    if (ReadSeasonalPercents(*message, &m_percents)) m_loaded = true;
}

int CSeasonalAdjust::WaitLoaded() {
    CZVServer* server = GetServer();
    const uint32_t start = platform::GetTickCount();
    while (!m_loaded && server && platform::TicksSince(start) < kLoadTimeout) {
        server->PollAll();
        platform::Sleep(kLoadPause);
    }
    return m_loaded;
}

int CSeasonalAdjust::GetPercent(int month) const {
    return IsMonth(month) ? m_percents[static_cast<size_t>(month - 1)] : 0;
}

int CSeasonalAdjust::SetPercent(int month, int percent) {
    CZVServer* server = GetServer();
    if (!IsMonth(month) || !server) return 0;
    // The copy changes after the answer, so when none comes GetPercent still gives the old value
    // and the month's bar can fall back to it.
    if (!IrrigationQuery(*server, ZVM_IRRIGATION_SETSEASONALQ, {month, percent})) return 0;
    m_percents[static_cast<size_t>(month - 1)] = static_cast<uint8_t>(percent);
    return 1;
}
