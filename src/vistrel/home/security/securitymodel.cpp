/*
 * Keeps one partition's status current. While it is subscribed, a change notice from the gateway
 * makes it ask for the status, and a whole answer replaces the lines, the zone states and the
 * status word before the listener is told. The listener pointer doubles as the subscribed flag, so
 * a second Subscribe or Unsubscribe does nothing. The mode lookups combine the record's fixed mode
 * list with the last status word.
 */
#include "vistrel/home/security/securitymodel.h"

#include <utility>

#include "core/messages/securitymessages.h"
#include "core/zvquery.h"
#include "widgets/window/zvwindow.h"

CSecurityPartition::CSecurityPartition(CZVServer& server, CSecurityRecord record)
    : CSocketSink(server), m_record(std::move(record)) {}

CSecurityPartition::~CSecurityPartition() { Unsubscribe(); }

void CSecurityPartition::Subscribe(CZVWindow* listener) {
    CZVServer* server = GetServer();
    if (m_listener || !listener || !server) return;
    m_listener = listener;
    server->RegisterSink(this);
    SendSubscription();
}

// Also runs after a reconnect, so it leaves the registration of the sink to Subscribe.
void CSecurityPartition::SendSubscription() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG subscribe(0, ZVM_SECURITY_SUBSCRIBE);
    subscribe.WriteInt(GetId());
    subscribe.WriteInt(m_record.partitionId);
    server->Send(&subscribe);
    RequestStatus();
}

int CSecurityPartition::Unsubscribe() {
    if (!m_listener) return 0;
    // Cleared before the server is looked up, so the partition counts as unsubscribed even when
    // there is no server to tell.
    m_listener = nullptr;
    if (CZVServer* server = GetServer()) {
        CZVMSG unsubscribe(0, ZVM_SECURITY_UNSUBSCRIBE);
        unsubscribe.WriteInt(GetId());
        server->Send(&unsubscribe);
        server->UnregisterSink(this);
    }
    return 1;
}

void CSecurityPartition::RequestStatus() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_SECURITY_GETSTATUSQ);
    ask.WriteInt(m_record.partitionId);
    server->Send(&ask);
}

void CSecurityPartition::OnConnect(bool connected) {
    if (connected && m_listener) SendSubscription();
}

void CSecurityPartition::OnMessage(CZVMSG* message) {
    if (!message) return;
    // The notice only triggers a query; the new status comes back through this method as
    // ZVM_SECURITY_GETSTATUSA.
    if (message->GetId() == ZVM_SECURITY_STATUSCHANGED) {
        RequestStatus();
        return;
    }
    if (message->GetId() != ZVM_SECURITY_GETSTATUSA) return;
    message->ResetPosition();
    CSecurityStatus status;
    // An answer cut short changes nothing: faulted zones never read as secure.
    if (ReadSecurityStatus(*message, &status)) Apply(std::move(status));
}

void CSecurityPartition::Apply(CSecurityStatus status) {
    m_lines = std::move(status.lines);
    // A zone the answer does not list falls back to 0, so an old fault cannot linger.
    for (CSecurityZone& zone : m_record.zones) zone.state = 0;
    for (const CSecurityZoneState& pair : status.zones)
        for (CSecurityZone& zone : m_record.zones)
            if (zone.zoneId == pair.zoneId) zone.state = pair.state;
    m_statusWord = status.statusWord;
    // Told last, because the listener reads the lines, zones and status word back from here.
    if (m_listener) m_listener->OnCommand(kSecurityStatusChanged);
}

int CSecurityPartition::GetShownModeCount() const {
    int count = 0;
    for (const CSecurityMode& mode : m_record.modes) count += mode.shown ? 1 : 0;
    return count;
}

const CSecurityMode* CSecurityPartition::GetShownMode(int index) const {
    if (index < 0) return nullptr;
    // The index counts down over shown modes only: with shown flags 1, 0, 1, index 1 gives the
    // third mode.
    for (const CSecurityMode& mode : m_record.modes)
        if (mode.shown && index-- == 0) return &mode;
    return nullptr;
}

const CSecurityMode* CSecurityPartition::FindMode(int value) const {
    for (const CSecurityMode& mode : m_record.modes)
        if (mode.value == value) return &mode;
    return nullptr;
}

int CSecurityPartition::GetCurrentModeIndex() const {
    // A status word of 0x00020001 names mode value 2; if the shown modes have the values 0 and 2,
    // the result is 1.
    const int32_t value = SecurityModeValue(m_statusWord);
    int index = 0;
    for (const CSecurityMode& mode : m_record.modes) {
        if (!mode.shown) continue;
        if (mode.value == value) return index;
        ++index;
    }
    return -1;
}

CZVString CSecurityPartition::GetCurrentModeName() const {
    const CSecurityMode* mode = FindMode(SecurityModeValue(m_statusWord));
    return CZVString(mode ? mode->name.c_str() : "Unknown");
}

CZVString CSecurityPartition::GetStatusLine(int index) const {
    if (index < 0 || index >= GetStatusLineCount()) return CZVString("");
    return CZVString(m_lines[static_cast<size_t>(index)].c_str());
}

std::vector<const CSecurityZone*> CSecurityPartition::GetZonesByState(int32_t mask) const {
    std::vector<const CSecurityZone*> zones;
    // One matching bit is enough. The pointers lead into the record, so they must not outlive the
    // partition.
    for (const CSecurityZone& zone : m_record.zones)
        if (zone.state & mask) zones.push_back(&zone);
    return zones;
}
