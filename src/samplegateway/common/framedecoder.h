#pragma once
// The frames of a byte stream in the gateway's framing.
#include <cstddef>
#include <cstdint>

#include "samplegateway/common/wire.h"

namespace samplegateway {

// Splits a received byte stream into frames.
class FrameDecoder {
public:
    explicit FrameDecoder(int32_t max_payload = 1000000) : m_maxPayload(max_payload) {}
    void Feed(const uint8_t* data, size_t size) { m_pending.insert(m_pending.end(), data, data + size); }
    // The next complete frame; false when none is complete yet or the stream is broken.
    bool Next(Frame* frame);
    // A header announced a negative or oversized length.
    bool Broken() const { return m_broken; }
    Bytes& Pending() { return m_pending; }

private:
    int32_t m_maxPayload;
    Bytes m_pending;
    bool m_broken = false;
};

}  // namespace samplegateway
