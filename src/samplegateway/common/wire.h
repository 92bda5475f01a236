#pragma once
// The gateway's framing, written for the sample gateway independently of the core's message
// class, so that the tests check the bytes on the wire against a second reading of the format:
// an 8-byte little-endian header (sender id, message id, payload length) and a payload of
// little-endian values, strings and raw blocks padded with zeros to 4 bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace samplegateway {

using Bytes = std::vector<uint8_t>;

// Sender id of a notification for every sink.
constexpr uint16_t kEverySink = 0x7FFF;
constexpr size_t kHeaderSize = 8;

// One of the gateway's connections, numbered from 1 in the order they were accepted; 0 names
// none.
using ConnectionId = uint32_t;

struct Frame {
    uint16_t sender = 0;
    uint16_t id = 0;
    Bytes payload;
    // Not on the wire: the client type of the connection's accepted login, which the gateway
    // gives every request it reads (0 before one), so that answers can suit the client.
    int32_t client_type = 0;
    // Not on the wire: the connection a request came on; of a frame sent, the connection it
    // goes to. 0 sends an answer to the requester's connection, and a notice for every sink
    // (kEverySink) to every connection.
    ConnectionId connection = 0;
};

// A sink of one connection, which notices are sent to: sink ids are the client's own, so two
// connections may use the same one.
struct ClientSink {
    ConnectionId connection = 0;
    uint16_t id = 0;
    auto operator<=>(const ClientSink&) const = default;
};

// The sink with that id on the request's connection.
ClientSink SinkOf(const Frame& request, int32_t sink);
// The requester's sink.
inline ClientSink SinkOf(const Frame& request) { return SinkOf(request, request.sender); }
// A frame for the sink, on its connection.
Frame ToSink(const ClientSink& sink, uint16_t id, Bytes payload);

// The wire image of a frame.
Bytes EncodeFrame(const Frame& frame);
// A bare header announcing any length, for frames that are cut short or malformed.
Bytes EncodeHeader(uint16_t sender, uint16_t id, int32_t length);
// Concatenates wire images: several frames in one write.
Bytes Join(const std::vector<Bytes>& parts);
// The wire images of the frames one after another.
Bytes EncodeFrames(const std::vector<Frame>& frames);

// The steps the payload writer, reader and frame decoder share: a value of `bytes` bytes put at
// the end of `out` or read from `in`, least significant byte first, and a size rounded up to 4.
void PutLittleEndian(Bytes* out, uint32_t value, int bytes);
uint32_t GetLittleEndian(const uint8_t* in, int bytes);
size_t Padded(size_t size);

}  // namespace samplegateway
