/*
 * Builds sound clips in memory as complete WAV files and answers clip requests with them. A
 * request's name is lower-cased, and the name alone then decides both the sound and the file
 * layout. The sound is first made as 16-bit samples, then encoded as PCM or mu-law, wrapped in
 * chunks and put behind the RIFF header. Nothing is cached or shared, so each request builds its
 * file anew.
 */
#include "samplegateway/media/media.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "av/mulaw.h"
#include "core/messages/mediamessages.h"
#include "platform/wave.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/text.h"

namespace samplegateway {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kAmplitude = 12000;

// A click: a few milliseconds of a falling high tone.
std::vector<int16_t> Click() {
    std::vector<int16_t> samples;
    // 11025 * 8 / 1000 gives 88 samples in whole numbers; the envelope starts at 12000 and is 6000
    // at sample 44.
    const int count = kClipRate * 8 / 1000;
    samples.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int envelope = kAmplitude * (count - i) / count;  // falls to nothing in whole steps
        samples.push_back(static_cast<int16_t>(envelope * std::sin(2 * kPi * 2500.0 * i / kClipRate)));
    }
    return samples;
}

// Expects the name already in lower case. The click ignores the rate and is made at kClipRate, so
// a click name must not be given a layout with another rate in LayoutOf.
std::vector<int16_t> Samples(const std::string& lower, int rate) {
    if (lower == "click1.wav" || lower == "click2.wav" || lower == "bleep10.wav") return Click();
    std::vector<int16_t> samples;
    if (lower == "connect.wav") {
        AppendTone(samples, {660, 120}, rate);
        AppendTone(samples, {880, 160}, rate);
    } else if (lower == "disconnect.wav") {
        AppendTone(samples, {880, 120}, rate);
        AppendTone(samples, {660, 160}, rate);
    } else {
        AppendTone(samples, {740, 150}, rate);
    }
    return samples;
}

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

// The array of five takes a four-letter literal with its terminator, which is not written; a tag
// of another length does not compile.
void PutTag(Bytes& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A chunk: its tag, its size, its body padded to an even length.
void PutChunk(Bytes& out, const char (&tag)[5], const Bytes& body) {
    PutTag(out, tag);
    // The size written is that of the body without the pad byte, as RIFF requires; a reader skips
    // the pad by itself.
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}

// The "fmt " chunk's body: the format record without its extra size, or with it for a coded format.
Bytes FormatBody(const platform::WaveFormat& format, bool withExtra) {
    uint8_t record[platform::WaveFormat::kWireSize];
    format.ToBytes(record);
    return Bytes(record, record + (withExtra ? sizeof record : sizeof record - 2));
}

// The clip's other chunks, as common encoders write them: a LIST chunk naming the software
// before the samples of "connect.wav", and "disconnect.wav" as 8 kHz mu-law with its "fact" chunk.
enum class ClipLayout { kCanonical, kListFirst, kMuLaw };

ClipLayout LayoutOf(const std::string& lower) {
    if (lower == "connect.wav") return ClipLayout::kListFirst;
    if (lower == "disconnect.wav") return ClipLayout::kMuLaw;
    return ClipLayout::kCanonical;
}

}  // namespace

void AppendTone(std::vector<int16_t>& samples, Tone tone, int rate) {
    // A 120 ms tone at 11025 samples a second is 1323 samples. A tone shorter than 160 samples
    // never reaches full amplitude, as its two fades meet.
    const int count = rate * tone.milliseconds / 1000;
    for (int i = 0; i < count; ++i) {
        // A short fade at both ends keeps the tone from clicking.
        const double fade = std::min({1.0, i / 80.0, (count - i) / 80.0});
        // The phase restarts at zero for each tone; the fades bring both sides of a join close to
        // silence, so tones can be appended one after another.
        samples.push_back(static_cast<int16_t>(kAmplitude * fade * std::sin(2 * kPi * tone.hertz * i / rate)));
    }
}

Bytes ClipFile(std::string_view name) {
    const std::string lower = LowerCase(name);
    const ClipLayout layout = LayoutOf(lower);
    const bool muLaw = layout == ClipLayout::kMuLaw;
    const int rate = muLaw ? kMuLawClipRate : kClipRate;
    const std::vector<int16_t> samples = Samples(lower, rate);
    const auto perSecond = static_cast<uint32_t>(rate);
    const uint16_t bytesPerSample = muLaw ? 1 : 2;
    // One channel, so the block size equals the bytes per sample: PCM gives 22050 bytes a second,
    // 2 bytes and 16 bits, mu-law 8000, 1 and 8.
    const platform::WaveFormat format = {muLaw ? platform::WaveFormat::kMuLaw : platform::WaveFormat::kPcm,
                                         1,
                                         perSecond,
                                         perSecond * bytesPerSample,
                                         bytesPerSample,
                                         static_cast<uint16_t>(8 * bytesPerSample),
                                         0};
    Bytes data;
    for (int16_t sample : samples) {
        if (muLaw)
            data.push_back(EncodeMuLaw(sample));
        else
            PutU16(data, static_cast<uint16_t>(sample));
    }
    Bytes chunks;
    // The format has to come before the data chunk, since a reader needs it to interpret the
    // samples.
    PutChunk(chunks, "fmt ", FormatBody(format, muLaw));
    if (layout == ClipLayout::kListFirst) {
        Bytes info;
        PutTag(info, "INFO");
        // The text with its closing zero is 15 bytes, so PutChunk adds a pad. That pad lies inside
        // the LIST body and counts in its size: 4 + 8 + 16 = 28.
        PutChunk(info, "ISFT", Bytes{'S', 'a', 'm', 'p', 'l', 'e', ' ', 'g', 'a', 't', 'e', 'w', 'a', 'y', 0});
        PutChunk(chunks, "LIST", info);
    }
    if (muLaw) {
        Bytes fact;
        // The fact chunk holds the number of samples, not bytes: 120 ms and 160 ms at 8000 a
        // second make 960 + 1280 = 2240.
        PutU32(fact, static_cast<uint32_t>(samples.size()));
        PutChunk(chunks, "fact", fact);
    }
    PutChunk(chunks, "data", data);
    Bytes file;
    PutTag(file, "RIFF");
    // The RIFF size leaves out its own tag and size field but counts the four bytes of "WAVE" and
    // all chunks with their pads, so the chunks must be complete before it is written.
    PutU32(file, static_cast<uint32_t>(4 + chunks.size()));
    PutTag(file, "WAVE");
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

namespace {

// The sound clips, each made in code by its name.
struct SoundsService {
    std::vector<Frame> Clip(const Frame& request) {
        PayloadReader reader(request.payload);
        std::string name;
        reader.String(&name);
        // Any name gets an answer, sent only to the client that asked; an empty one yields the
        // short 740 Hz tone.
        return std::vector<Frame>{{request.sender, ZVM_SOUND_GETCLIPA, ClipFile(name)}};
    }
};

}  // namespace

void ServeMedia(Gateway& gateway) {
    const Served<SoundsService> table[] = {
        {ZVM_SOUND_GETCLIPQ, &SoundsService::Clip},
    };
    ServeTable(gateway, std::make_shared<SoundsService>(), table);
}

}  // namespace samplegateway
