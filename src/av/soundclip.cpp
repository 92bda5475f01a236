/*
 * Fetches a named WAV file from the server, turns it into one PCM buffer and plays that on a
 * device shared by the clips. OnConnect sends the request, OnMessage accepts the reply that
 * carries this clip's id, and TakeFile finds the chunks and lets TakePcm or TakeG711 fill m_data,
 * m_dataLength and m_format. TakeFile first marks the clip unplayable and the two Take methods
 * lift that mark as their last step, so an early return leaves a silent clip.
 */
#include "av/soundclip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "av/mulaw.h"
#include "av/wavdevice.h"
#include "core/messages/mediamessages.h"
#include "gfx/shellservices.h"
#include "platform/serviceslot.h"

namespace {

// One slot serves the clips and is read afresh at each Play, so a device installed later also
// serves clips made earlier.
platform::ServiceSlot<CWavDevice> g_clipDevice;

// The chunks of a RIFF WAV file follow its 12-byte "RIFF" and "WAVE" header,
// each an 8-byte tag and size, then the body, padded to an even length.
constexpr int64_t kFirstChunk = 12;
constexpr int64_t kChunkHeader = 8;
// The format chunk's body: the format record without its extra size.
constexpr uint32_t kFormatBytes = 16;
constexpr uint16_t kG711Bits = 8;

// Little-endian: 10 01 00 00 in hex gives 272. The top byte is widened to unsigned first, since
// shifting 0x80 or more by 24 would not fit an int.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}

// The pointers lead into the caller's file, so they hold only during TakeFile, which copies what
// it keeps.
struct Chunks {
    const uint8_t* format = nullptr;
    const uint8_t* data = nullptr;
    uint32_t dataLength = 0;  // cut to the bytes present
};

// Walks the chunks up to "data"; true when a whole "fmt " body came before it.
bool FindChunks(const uint8_t* file, int32_t length, Chunks& found) {
    int64_t at = kFirstChunk;
    // A whole chunk header must fit, which keeps length - body below from going negative. The
    // 64-bit position cannot overflow on a huge 32-bit chunk size.
    while (at + kChunkHeader <= length) {
        const uint8_t* tag = file + at;
        const uint32_t size = ReadU32(tag + 4);
        const int64_t body = at + kChunkHeader;
        // A "data" body at 44 that claims 1000 bytes in a 100-byte file has 56 present.
        const auto present = static_cast<uint32_t>(std::min<int64_t>(size, length - body));
        if (std::memcmp(tag, "fmt ", 4) == 0 && present >= kFormatBytes) found.format = file + body;
        if (std::memcmp(tag, "data", 4) == 0) {
            found.data = file + body;
            found.dataLength = present;
            return found.format != nullptr;
        }
        // A body at 20 of 16 bytes puts the next chunk at 36; one of 17 bytes is padded, so the
        // next is at 38.
        at = body + size + (size & 1);
    }
    return false;
}

using Decoder = int16_t (*)(uint8_t);

// The decoder of a G.711 format, else null.
Decoder G711Decoder(const platform::WaveFormat& format) {
    if (format.bitsPerSample != kG711Bits || !format.IsPlayableShape()) return nullptr;
    if (format.formatTag == platform::WaveFormat::kMuLaw) return DecodeMuLaw;
    if (format.formatTag == platform::WaveFormat::kALaw) return DecodeALaw;
    return nullptr;
}

bool IsPlayablePcm(const platform::WaveFormat& format) {
    return format.formatTag == platform::WaveFormat::kPcm && format.IsPlayableShape();
}

}  // namespace

// Registers before asking, so the sink is in place when the answer comes. Without a connection
// nothing is sent yet, and a later OnConnect asks.
CSoundClip::CSoundClip(CZVServer& server, const CZVString& name) : CSocketSink(server), m_name(name) {
    server.RegisterSink(this);
    CSoundClip::OnConnect(true);  // no subclass is built yet
}

CSoundClip::~CSoundClip() {
    if (GetServer()) GetServer()->UnregisterSink(this);
}

void CSoundClip::SetDevice(CWavDevice* device) { g_clipDevice.Install(device); }
CWavDevice* CSoundClip::GetDevice() { return g_clipDevice.Installed(); }

void CSoundClip::OnConnect(bool connected) {
    // One request per connection: the constructor may already have asked.
    if (!connected) m_asked = false;
    if (!connected || m_asked || !GetServer() || !GetServer()->IsConnected()) return;
    CZVMSG request(GetId(), ZVM_SOUND_GETCLIPQ);
    request.WriteString(m_name.GetAnsi());
    // Set only when the send succeeded, so a failed request can be made again on a later call.
    m_asked = GetServer()->Send(&request) == 1;
}

void CSoundClip::OnMessage(CZVMSG* message) {
    if (message->GetSenderId() != GetId()) return;
    if (GetServer()) GetServer()->UnregisterSink(this);
    if (message->GetId() != ZVM_SOUND_GETCLIPA) return;
    TakeFile(message->GetData(), message->GetLength());
}

void CSoundClip::TakeFile(const uint8_t* file, int32_t length) {
    m_answered = true;
    m_unplayable = true;
    m_data.reset();
    m_dataLength = 0;
    Chunks chunks;
    if (!file || length < kMinFileSize || !FindChunks(file, length, chunks)) return;
    // Only 16 bytes are copied from the file; the rest of the record stays zero instead of reading
    // past a short format chunk.
    uint8_t record[platform::WaveFormat::kWireSize] = {};
    std::memcpy(record, chunks.format, kFormatBytes);
    const platform::WaveFormat format = platform::WaveFormat::FromBytes(record);
    if (const Decoder decoder = G711Decoder(format))
        TakeG711(format, chunks.data, chunks.dataLength, decoder);
    else if (IsPlayablePcm(format))
        TakePcm(format, chunks.data, chunks.dataLength);
}

void CSoundClip::TakePcm(const platform::WaveFormat& format, const uint8_t* data, uint32_t length) {
    const uint32_t frame = format.FrameBytes();
    // With 4-byte frames, 1003 bytes are cut to 1000.
    const uint32_t size = length - length % frame;
    if (size == 0) return;
    m_data.reset(new (std::nothrow) uint8_t[size]);
    if (!m_data) return;
    std::memcpy(m_data.get(), data, size);
    m_format = format;
    m_dataLength = static_cast<int32_t>(size);
    m_unplayable = false;
}

void CSoundClip::TakeG711(const platform::WaveFormat& format, const uint8_t* codes, uint32_t length,
                          int16_t (*decode)(uint8_t)) {
    const uint32_t count = length - length % format.channels;
    // The limit keeps the doubled byte count within int32_t.
    if (count == 0 || count > INT32_MAX / 2) return;
    m_data.reset(new (std::nothrow) uint8_t[2 * static_cast<size_t>(count)]);
    if (!m_data) return;
    // Each code becomes two bytes, low byte first whatever the host's order. Mu-law code 0x00
    // decodes to -32124, which is 0x8284 and is stored as 84 82.
    for (uint32_t i = 0; i < count; ++i) {
        const auto sample = static_cast<uint16_t>(decode(codes[i]));
        m_data[2 * i] = static_cast<uint8_t>(sample);
        m_data[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
    }
    const auto align = static_cast<uint16_t>(2 * format.channels);
    m_format = {.formatTag = platform::WaveFormat::kPcm,
                .channels = format.channels,
                .samplesPerSec = format.samplesPerSec,
                .avgBytesPerSec = format.samplesPerSec * align,
                .blockAlign = align,
                .bitsPerSample = 16};
    m_dataLength = static_cast<int32_t>(2 * count);
    m_unplayable = false;
}

int CSoundClip::Play(ClipVolume volume) {
    ++m_requests;
    CWavDevice* device = g_clipDevice.Installed();
    if (!IsPlayable() || !device) return 0;
    const int level = volume == ClipVolume::kAlert ? Shell().GetAlertVolume() : Shell().GetClickVolume();
    if (!device->Play(&m_format, level)) return 0;
    // The mark has to follow the device's Play, which clears an earlier end mark when it begins a
    // new stream.
    device->MarkEndOfStream();
    device->Write(m_data.get(), m_dataLength);
    return 1;
}
