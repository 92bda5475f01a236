/*
 * Times the announcements after a tablet's login and feeds one chime stream to the sink that
 * opened it. The gateway's callbacks only record logins, closings, openings and stops; the pacer's
 * Step does the timed sending, and one mutex guards the state they share. SampleFeed cuts the
 * samples into timed chunks and reports when they run out, upon which Step sends the end notice
 * and drops the feed.
 */
#include "samplegateway/media/audiostreams.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "av/mulaw.h"
#include "core/messages/mediamessages.h"
#include "platform/wave.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/tablets.h"
#include "samplegateway/media/media.h"

namespace samplegateway {
namespace {

// The announcements after each tablet's login and the one stream the clients play.
class AudioStreams {
public:
    explicit AudioStreams(Gateway& gateway) : m_gateway(gateway) {}

    // Only a tablet plays them.
    void LoggedIn(ConnectionId connection, const LoginRecord& login) {
        if (!IsTabletLogin(login)) return;
        std::lock_guard lock(m_mutex);
        // A new login on the same connection starts its announcements over. The login time stays
        // empty here, as this callback gets no clock; the next Step fills it in.
        m_announcements[connection] = {};
    }
    void Closed(ConnectionId connection) {
        std::lock_guard lock(m_mutex);
        m_announcements.erase(connection);
        // A feed whose player has gone is dropped without an end notice, so that Step does not go
        // on pushing to that connection.
        if (m_playing && m_playing->Sink().connection == connection) m_playing.reset();
    }

    // The announcements want their times, a stream every step.
    Pacer::Due Step(uint32_t now_ms) {
        // The mutex is held across PushFrames and is not recursive, so nothing called from there
        // may enter this class again on the same thread.
        std::lock_guard lock(m_mutex);
        for (auto& [connection, announcement] : m_announcements) {
            if (!announcement.loginMs) announcement.loginMs = now_ms;
            // With a login stamped at 1000 the requests fall due at 6000 and 11000. The unsigned
            // difference stays right when the millisecond counter wraps, and a late step sends at
            // most one request per connection.
            if (announcement.announced < 2 &&
                now_ms - *announcement.loginMs >= kAnnouncementDelayMs * (announcement.announced + 1)) {
                m_gateway.PushFrames({ToSink({connection, kEverySink}, ZVM_AUDIO_PLAYSOURCE,
                                             PayloadWriter().Int(kAnnouncedPcmSource + announcement.announced))});
                ++announcement.announced;
            }
        }
        // Finished entries go after the loop, since erasing inside it would invalidate its
        // iterator. The due times below then cover only requests still to be sent.
        std::erase_if(m_announcements, [](const auto& entry) { return entry.second.announced == 2; });
        if (m_playing && !m_playing->Send(m_gateway, now_ms)) {
            m_gateway.PushFrames({ToSink(m_playing->Sink(), ZVM_AUDIO_STREAMEND, {})});
            m_playing.reset();
        }
        if (m_playing) return now_ms;
        Pacer::Due due;
        for (const auto& [connection, announcement] : m_announcements)
            due = EarlierDue(due, *announcement.loginMs + kAnnouncementDelayMs * (announcement.announced + 1), now_ms);
        return due;
    }

    // {source, the player's sink} -> the format; the source starts playing at once.
    std::vector<Frame> Open(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t source = 0, sink = 0;
        reader.Int(&source) && reader.Int(&sink);
        std::lock_guard lock(m_mutex);
        // There is one feed for the whole gateway, so opening a stream replaces the one playing.
        // Any source other than 901 is sent as PCM.
        m_playing.emplace(SinkOf(request, sink), ChimeSamples(), source == kAnnouncedMuLawSource, false);
        return {{request.sender, ZVM_AUDIO_OPENSTREAMA, StreamFormat()}};
    }

    std::vector<Frame> Stop(const Frame&) {
        std::lock_guard lock(m_mutex);
        m_playing.reset();
        return {};
    }

private:
    // What a logged-in client has been asked to play, from the first step after its login.
    struct Announcement {
        std::optional<uint32_t> loginMs;
        int announced = 0;
    };

    Gateway& m_gateway;
    std::mutex m_mutex;
    std::map<ConnectionId, Announcement> m_announcements;  // of the open connections still to be asked
    std::optional<SampleFeed> m_playing;
};

}  // namespace

Bytes StreamFormat(int rate) {
    const auto perSecond = static_cast<uint32_t>(rate);
    // Mono 16-bit samples take two bytes, so 11025 samples a second make 22050 bytes a second in
    // blocks of 2.
    const platform::WaveFormat format = {platform::WaveFormat::kPcm, 1, perSecond, 2 * perSecond, 2, 16, 0};
    uint8_t bytes[platform::WaveFormat::kWireSize];
    format.ToBytes(bytes);
    return PayloadWriter().Raw(bytes, sizeof bytes);
}

// The tones round down to 5512, 5512 and 11025 samples, 22049 in all: 49 chunks of 441 and a last
// one of 440.
std::vector<int16_t> ChimeSamples() {
    std::vector<int16_t> samples;
    AppendTone(samples, {784, 500});
    AppendTone(samples, {659, 500});
    AppendTone(samples, {523, 1000});
    return samples;
}

// The rate must be at least 25, or the chunk size rounds down to zero and the feed never advances.
SampleFeed::SampleFeed(ClientSink sink, std::vector<int16_t> samples, bool mulaw, bool loop, int rate)
    : m_sink(sink),
      m_samples(std::move(samples)),
      m_mulaw(mulaw),
      m_loop(loop),
      m_chunkSamples(static_cast<size_t>(rate) * kChunkMs / 1000) {}

bool SampleFeed::Send(Gateway& gateway, uint32_t now_ms) {
    if (!m_nextMs) m_nextMs = now_ms;
    // The signed difference survives a wrap of the counter. A late step catches up: with a chunk
    // due at 1000 and the time at 1100, those of 1000, 1040 and 1080 go out and 1120 is next.
    while (static_cast<int32_t>(now_ms - *m_nextMs) >= 0) {
        if (m_sent >= m_samples.size()) {
            // An empty loop ends too; otherwise it would send empty chunks for ever.
            if (!m_loop || m_samples.empty()) return false;
            m_sent = 0;
        }
        const size_t count = std::min(m_chunkSamples, m_samples.size() - m_sent);
        gateway.PushFrames(
            {ToSink(m_sink, m_mulaw ? ZVM_AUDIO_STREAMULAW : ZVM_AUDIO_STREAMPCM, Chunk(m_sent, count))});
        m_sent += count;
        *m_nextMs += kChunkMs;
    }
    // Reports the end together with the last chunk, not one interval later.
    return m_loop || m_sent < m_samples.size();
}

Bytes SampleFeed::Chunk(size_t first, size_t count) const {
    Bytes bytes;
    for (size_t i = first; i < first + count; ++i) {
        if (m_mulaw) {
            bytes.push_back(EncodeMuLaw(m_samples[i]));
        } else {
            const auto sample = static_cast<uint16_t>(m_samples[i]);
            bytes.push_back(static_cast<uint8_t>(sample));
            bytes.push_back(static_cast<uint8_t>(sample >> 8));
        }
    }
    // The length in front counts bytes, not samples: 441 samples give 882 as PCM, 441 as mu-law.
    return PayloadWriter().Int(static_cast<int32_t>(bytes.size())).Raw(bytes.data(), bytes.size());
}

void ServeAudioStreams(Gateway& gateway, Pacer& pacer) {
    // The pacer's step, the login listener and the request table share this one object, and the
    // captured pointers keep it alive for as long as the callbacks exist.
    auto streams = std::make_shared<AudioStreams>(gateway);
    pacer.Add("the audio streams", [streams](uint32_t now_ms) { return streams->Step(now_ms); });
    gateway.Listen({.login = [streams](ConnectionId connection, const LoginRecord& login) {
        streams->LoggedIn(connection, login);
    }});
    ForgetClosed(gateway, streams);
    const Served<AudioStreams> table[] = {
        {ZVM_AUDIO_OPENSTREAMQ, &AudioStreams::Open},
        {ZVM_AUDIO_STOPSTREAM, &AudioStreams::Stop},
    };
    ServeTable(gateway, streams, table);
}

}  // namespace samplegateway
