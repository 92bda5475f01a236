/*
 * Turns frames into their wire bytes: the header's sender, id and payload length, then the payload
 * as it stands, with no padding added. The values are put together by shifts, so the host's own
 * byte order does not matter.
 */
#include "samplegateway/common/wire.h"

#include <utility>

namespace samplegateway {

void PutLittleEndian(Bytes* out, uint32_t value, int bytes) {
    // The value 0x1234 in 2 bytes becomes 34 12; higher bytes that do not fit are dropped.
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetLittleEndian(const uint8_t* in, int bytes) {
    uint32_t value = 0;
    // The cast comes before the shift, since a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

ClientSink SinkOf(const Frame& request, int32_t sink) { return {request.connection, static_cast<uint16_t>(sink)}; }

Frame ToSink(const ClientSink& sink, uint16_t id, Bytes payload) {
    return {sink.id, id, std::move(payload), 0, sink.connection};
}

// Adding 3 and clearing the low two bits rounds up: 5 becomes 8, while 0 and 8 stay.
size_t Padded(size_t size) { return (size + 3) & ~size_t{3}; }

Bytes EncodeHeader(uint16_t sender, uint16_t id, int32_t length) {
    Bytes out;
    PutLittleEndian(&out, sender, 2);
    PutLittleEndian(&out, id, 2);
    PutLittleEndian(&out, static_cast<uint32_t>(length), 4);
    return out;
}

Bytes EncodeFrame(const Frame& frame) {
    Bytes out = EncodeHeader(frame.sender, frame.id, static_cast<int32_t>(frame.payload.size()));
    out.insert(out.end(), frame.payload.begin(), frame.payload.end());
    return out;
}

Bytes Join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes EncodeFrames(const std::vector<Frame>& frames) {
    Bytes out;
    for (const Frame& frame : frames) {
        const Bytes image = EncodeFrame(frame);
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

}  // namespace samplegateway
