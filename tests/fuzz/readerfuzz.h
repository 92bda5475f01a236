#pragma once
// What the fuzz targets of message readers share: the loop in which the whole
// input becomes the payload of a message of each reader's id, each reader
// reading its own copy from the start; and, for targets that read one message
// of several, an input whose first byte chooses the message.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/zvmsg.h"
#include "core/zvserver.h"

namespace fuzzing {

// Longer inputs teach a reader nothing that shorter ones do not.
inline constexpr size_t kMaxReaderInput = 100000;

struct ReaderCall {
    uint16_t id;
    std::function<void(CZVMSG&)> read;
};

// Gives the input to each reader in turn, as the payload of a message of its id.
inline int FeedReaders(const uint8_t* data, size_t size, std::initializer_list<ReaderCall> readers) {
    if (size > kMaxReaderInput) return 0;
    for (const ReaderCall& reader : readers) {
        CZVMSG message(0, reader.id, static_cast<int32_t>(size));
        if (size > 0 && message.GetData()) std::memcpy(message.GetData(), data, size);
        reader.read(message);
    }
    return 0;
}

// A message of the id whose payload is the input, read from its start.
inline std::unique_ptr<CZVMSG> MessageOf(uint16_t id, const uint8_t* data, size_t size) {
    auto message = std::make_unique<CZVMSG>(0, id);
    message->WriteBytes(data, static_cast<int32_t>(size));
    message->SetLength(static_cast<int32_t>(size));
    message->ResetPosition();
    return message;
}

// An input whose first byte chooses what the target reads and whose rest is the payload.
struct ChosenInput {
    uint8_t choice;
    const uint8_t* rest;
    size_t restSize;

    // A message of the id whose payload is the rest, read from its start.
    std::unique_ptr<CZVMSG> Message(uint16_t id) const { return MessageOf(id, rest, restSize); }
};

// Gives the input to the target with the tablet's connection manager, one for the whole run;
// an empty input and one longer than kMaxReaderInput are passed over.
inline int FeedChosen(const uint8_t* data, size_t size,
                      const std::function<void(const ChosenInput&, CZVServer&)>& feed) {
    if (size < 1 || size > kMaxReaderInput) return 0;
    static CZVServer server(ZVVariant::Tablet);
    feed(ChosenInput{data[0], data + 1, size - 1}, server);
    return 0;
}

}  // namespace fuzzing
