#pragma once
// A payload of the gateway's framing, read value by value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "samplegateway/common/wire.h"

namespace samplegateway {

// Reads a payload; every read fails without moving once the payload is too short.
class PayloadReader {
public:
    explicit PayloadReader(const Bytes& payload) : m_data(payload) {}
    bool Int(int32_t* value);
    bool String(std::string* text);
    bool Raw(void* out, size_t size);
    size_t Left() const { return m_data.size() - m_position; }

private:
    const Bytes& m_data;
    size_t m_position = 0;
};

}  // namespace samplegateway
