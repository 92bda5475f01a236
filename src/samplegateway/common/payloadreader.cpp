/*
 * Reads little-endian integers and padded blocks from the front of a payload, testing the bytes
 * left before the shared position moves.
 */
#include "samplegateway/common/payloadreader.h"

#include <cstring>

namespace samplegateway {

bool PayloadReader::Int(int32_t* value) {
    if (Left() < 4) return false;
    *value = static_cast<int32_t>(GetLittleEndian(m_data.data() + m_position, 4));
    m_position += 4;
    return true;
}

bool PayloadReader::String(std::string* text) {
    size_t start = m_position;
    int32_t count = 0;
    // The sign is tested before the cast, as a negative count would turn into a huge size.
    if (!Int(&count) || count < 0 || Padded(static_cast<size_t>(count)) > Left()) {
        // Int has already passed the count, so the position returns to the string's start.
        m_position = start;
        return false;
    }
    text->assign(reinterpret_cast<const char*>(m_data.data() + m_position), static_cast<size_t>(count));
    m_position += Padded(static_cast<size_t>(count));
    return true;
}

bool PayloadReader::Raw(void* out, size_t size) {
    if (Padded(size) > Left()) return false;
    if (size > 0) std::memcpy(out, m_data.data() + m_position, size);  // out may be null for none
    m_position += Padded(size);
    return true;
}

}  // namespace samplegateway
