#pragma once
// Reading a run of values where the first one missing stops the rest, and
// counted lists whose count cannot outrun the message.
#include <cstdint>
#include <string>

#include "core/zvmsg.h"

class CMsgReader {
public:
    explicit CMsgReader(CZVMSG& message) : m_message(message) {}

    CMsgReader& Int(int32_t& value) {
        if (m_ok) m_ok = m_message.ReadInt(value) != 0;
        return *this;
    }
    CMsgReader& UInt(uint32_t& value) {
        int32_t read = 0;
        if (Int(read)) value = static_cast<uint32_t>(read);
        return *this;
    }
    CMsgReader& Short(uint16_t& value) {
        if (m_ok) m_ok = m_message.ReadShort(value) != 0;
        return *this;
    }
    CMsgReader& Byte(uint8_t& value) {
        if (m_ok) m_ok = m_message.ReadByte(value) != 0;
        return *this;
    }
    CMsgReader& String(std::string& text) {
        if (m_ok) m_ok = m_message.ReadString(text) != 0;
        return *this;
    }
    CMsgReader& Color(uint32_t& colorref) {
        if (m_ok) m_ok = m_message.ReadColor(colorref) != 0;
        return *this;
    }

    explicit operator bool() const { return m_ok; }

private:
    CMsgReader(const CMsgReader&) = delete;
    CZVMSG& m_message;
    bool m_ok = true;
};

// Reads count records through readOne(index), each at least minBytes long on
// the wire. Stops at the first record that fails; a count that is negative
// or more than what is left of the payload could hold is never looped on.
// 1 when all were read.
template <typename ReadOne>
int ReadRecords(CZVMSG& message, int32_t count, int32_t minBytes, ReadOne&& readOne) {
    if (count < 0) return 0;
    const int32_t fits = message.GetRemaining() / minBytes;
    for (int32_t i = 0; i < count; ++i) {
        if (i >= fits || !readOne(i)) return 0;
    }
    return 1;
}

// A count sent ahead of records, bounded by what the rest of the message can hold.
struct CBoundCount {
    int32_t count = 0;  // the records to read: never negative, never more than the message holds
    // The message is too short for the count sent: the caller keeps the records that fit and
    // still reports the message as short.
    bool cut = false;
};

// The count sent ahead of records of at least minBytes each, bounded by the rest of the message.
inline CBoundCount BoundCount(int32_t sent, const CZVMSG& message, int64_t minBytes) {
    const int64_t remaining = message.GetRemaining() < 0 ? 0 : message.GetRemaining();
    const int64_t fits = remaining / (minBytes < 1 ? 1 : minBytes);
    if (sent < 0) return {};
    return sent > fits ? CBoundCount{static_cast<int32_t>(fits), true} : CBoundCount{sent, false};
}
