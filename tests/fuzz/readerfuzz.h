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
#include <map>
#include <memory>
#include <utility>

#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "fuzz/check.h"

namespace fuzzing {

// Longer inputs teach a reader nothing that shorter ones do not.
inline constexpr size_t kMaxReaderInput = 100000;

// The most rows a target lets an answer announce. A list holds up to CListWnd::kMaxAnnouncedRows
// rows (the lists' unit tests hold that bound) and makes a row only when it is drawn or filled,
// so a long list costs no more than a short one; the 27 letter buckets of an answer, each this
// many rows at most, stay below that bound together, so that a target knows the rows to expect.
inline constexpr int32_t kMaxFuzzedRows = 3000;

// Folds the little-endian 32-bit count at that offset of the message's payload into
// [-kMaxFuzzedRows, kMaxFuzzedRows], its sign kept, where the payload holds it; the count
// folded, or 0 where the payload is shorter.
inline int32_t FoldCount(CZVMSG& message, size_t offset) {
    if (message.GetLength() < 0 || offset + sizeof(int32_t) > static_cast<size_t>(message.GetLength())) return 0;
    uint8_t* at = message.GetData() + offset;
    const int32_t announced =
        static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                             static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
    const int32_t folded = announced % (kMaxFuzzedRows + 1);
    for (size_t i = 0; i < sizeof(int32_t); ++i) at[i] = static_cast<uint8_t>(static_cast<uint32_t>(folded) >> (8 * i));
    return folded;
}

// One window for each key for the whole run, made from the arguments the first time the key is
// asked for, as the tablet keeps its pages: building a page costs many times what reading an
// answer does. Each answer rebuilds what it reads.
template <class Window, class... Args>
Window& Kept(int key, Args&&... args) {
    static std::map<int, std::unique_ptr<Window>> windows;
    std::unique_ptr<Window>& window = windows[key];
    if (!window) window = std::make_unique<Window>(std::forward<Args>(args)...);
    return *window;
}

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
