/*
 * Holds a named block of at most 1024 bytes and its used length. Append adds to the end of the
 * data, while Read replaces the whole record.
 */
#include "core/devicerecord.h"

#include <cstring>

#include "core/msgreader.h"

int CDeviceRecord::Append(const uint8_t* bytes, int n) {
    // Comparing with the room left avoids adding n to the length: with 1000 bytes held, 24 more
    // fit and 25 are refused.
    if (n < 0 || n > kDataSize - m_length) return 0;
    if (n > 0) std::memcpy(m_data.data() + m_length, bytes, static_cast<size_t>(n));
    m_length = static_cast<uint16_t>(m_length + n);
    return 1;
}

int CDeviceRecord::Read(CZVMSG& message) {
    int32_t readId = 0, readLength = 0;
    std::string readName;
    if (!CMsgReader(message).Int(readId).String(readName).Int(readLength)) return 0;
    const uint16_t size = static_cast<uint16_t>(readLength);
    if (size > kDataSize) return 0;
    // Starts zeroed, so the bytes past the new length are zeros and not remains of the old data.
    std::array<uint8_t, kDataSize> block{};
    if (size > 0 && !message.ReadBytes(block.data(), size)) return 0;
    m_id = readId;
    m_name = std::move(readName);
    m_data = block;
    m_length = size;
    return 1;
}

int CDeviceRecord::Write(CZVMSG& message) const {
    int ok = message.WriteInt(m_id) && message.WriteString(m_name) && message.WriteInt(m_length);
    if (ok && m_length > 0) ok = message.WriteBytes(m_data.data(), m_length);
    return ok ? 1 : 0;
}
