/*
 * Moves an address between gateway messages, which carry it as ints, shorts or bytes, and the four
 * stored octets. The readers gather all values in locals first, so a failed read leaves the record
 * as it was. The writers stop at the first value that fails.
 */
#include "core/addressrecord.h"

#include "core/formatted.h"
#include "core/msgreader.h"

void CAddressRecord::Clear() { *this = CAddressRecord(); }

int CAddressRecord::ReadInts(CZVMSG& message, bool withPort) {
    int32_t values[5] = {0, 0, 0, 0, 0};
    CMsgReader in(message);
    in.Int(values[0]).Int(values[1]).Int(values[2]).Int(values[3]);
    if (withPort) in.Int(values[4]);
    if (!in) return 0;
    // Only the low eight bits of each int are kept: 300 becomes 44.
    for (size_t i = 0; i < m_octets.size(); ++i) m_octets[i] = static_cast<uint8_t>(values[i]);
    if (withPort) m_port = static_cast<uint16_t>(values[4]);
    return 1;
}

int CAddressRecord::WriteInts(CZVMSG& message, bool withPort) const {
    bool ok = true;
    for (uint8_t octet : m_octets) ok = ok && message.WriteInt(octet);
    if (ok && withPort) ok = message.WriteInt(m_port);
    return ok ? 1 : 0;
}

// This layout has no port, so a successful read also sets the port to 0, whereas ReadInts without
// a port keeps the old one.
int CAddressRecord::ReadBytes(CZVMSG& message) {
    uint8_t bytes[4];
    if (!CMsgReader(message).Byte(bytes[0]).Byte(bytes[1]).Byte(bytes[2]).Byte(bytes[3])) return 0;
    *this = CAddressRecord{bytes[0], bytes[1], bytes[2], bytes[3], 0};
    return 1;
}

int CAddressRecord::ReadShorts(CZVMSG& message) {
    uint16_t values[4];
    if (!CMsgReader(message).Short(values[0]).Short(values[1]).Short(values[2]).Short(values[3])) return 0;
    *this = CAddressRecord{static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]),
                           static_cast<uint8_t>(values[2]), static_cast<uint8_t>(values[3]), 0};
    return 1;
}

int CAddressRecord::WriteBytes(CZVMSG& message) const {
    bool ok = true;
    for (uint8_t octet : m_octets) ok = ok && message.WriteByte(octet);
    return ok ? 1 : 0;
}

std::string CAddressRecord::ToText() const {
    return Formatted("%d.%d.%d.%d", m_octets[0], m_octets[1], m_octets[2], m_octets[3]);
}
