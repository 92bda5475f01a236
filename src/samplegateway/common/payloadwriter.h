#pragma once
// A payload of the gateway's framing, written value by value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class PayloadWriter {
public:
    PayloadWriter& Int(int32_t value);
    PayloadWriter& Short(uint16_t value);
    PayloadWriter& Byte(uint8_t value);
    PayloadWriter& String(std::string_view text);
    // A raw block: the bytes, then zeros up to a multiple of 4; the count is not sent.
    PayloadWriter& Raw(const void* data, size_t size);
    const Bytes& Data() const { return m_data; }
    operator Bytes() const { return m_data; }

private:
    void Pad();
    Bytes m_data;
};

}  // namespace samplegateway
