/*
 * Plays back what a client says, streams a tone for a station listened to and announces calls to
 * the tablets. Requests reach IntercomService, which reads them and notes in one Intercom what is
 * wanted; the streams and notices go out in Step, which the pacer calls with its time. The talk,
 * the echo and the listener exist once for the whole gateway, so the latest client to ask replaces
 * the one before. A registry by gateway lets RingIntercom find the right Intercom from outside the
 * request path.
 */
#include "samplegateway/media/intercom.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <utility>

#include "core/messages/mediamessages.h"
#include "platform/wave.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/tablets.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {
namespace {

constexpr int kSampleRate = 11025;
constexpr int kToneHz = 440;
constexpr int kToneAmplitude = 6000;
constexpr size_t kEchoChunk = 1102;  // mu-law bytes, kEchoChunkMs of them

struct Station {
    int32_t id;
    const char* name;
};
// The unavailable station is listed like the others; Command is where it is told apart.
constexpr Station kStations[] = {{5, "Kitchen"}, {kUnavailableStation, "Garage"}, {7, "Front Door"}};

Bytes AudioStart(int32_t station) {
    platform::WaveFormat format;
    format.formatTag = platform::WaveFormat::kPcm;
    format.channels = 1;
    format.samplesPerSec = kSampleRate;
    // Bytes a second must agree with the fields around it: 11025 samples of 2 bytes on one channel
    // make 22050, and blockAlign is that same 2.
    format.avgBytesPerSec = 2 * kSampleRate;
    format.blockAlign = 2;
    format.bitsPerSample = 16;
    uint8_t bytes[platform::WaveFormat::kWireSize];
    format.ToBytes(bytes);
    return PayloadWriter().Int(station).Raw(bytes, sizeof bytes);
}

// The public methods lock m_mutex themselves and the private ones expect it to be held. Frames are
// pushed with it held, so the gateway must not call back in on the same thread.
class Intercom {
public:
    Intercom(Gateway& gateway, std::shared_ptr<const Tablets> tablets)
        : m_gateway(gateway), m_tablets(std::move(tablets)) {}

    void StartTalk(int32_t station) {
        std::lock_guard lock(m_mutex);
        // Drops what is left of a talk that was never stopped, or it would be heard at the start
        // of this one's echo.
        m_talk.clear();
        m_talkStation = station;
    }
    void AddTalk(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t count = 0;
        // The count comes from the client and is checked before memory is taken for it. The test
        // for negative numbers goes first, as the cast would turn -1 into a huge size.
        if (!in.Int(&count) || count < 0 || static_cast<size_t>(count) > in.Left()) return;
        Bytes codes(static_cast<size_t>(count));
        in.Raw(codes.data(), codes.size());
        std::lock_guard lock(m_mutex);
        m_talk.insert(m_talk.end(), codes.begin(), codes.end());
    }
    // What was said goes back to the talking client's connection.
    void StopTalk(ConnectionId connection) {
        std::lock_guard lock(m_mutex);
        // A new echo replaces one still playing, and its empty startMs keeps it silent until
        // StartEcho.
        m_echo = Echo{.to = {connection, kEverySink}, .codes = std::move(m_talk)};
        // A vector that was moved from may hold anything, so it is emptied explicitly for the next
        // talk.
        m_talk.clear();
        m_echoDue = true;
    }
    // The pacer's next step starts or stops the station's audio, on the listening client's
    // connection.
    void Listen(ConnectionId connection, int32_t station, bool on) {
        std::lock_guard lock(m_mutex);
        // Just the wish is noted here; Step compares it with what is running. Switching it off
        // clears the wish whichever client or station it was for.
        if (on)
            m_listenAsked = Listening{{connection, kEverySink}, station};
        else
            m_listenAsked.reset();
    }
    void Ring() {
        std::lock_guard lock(m_mutex);
        m_ringDue = true;
    }

    // An echo's or a station's audio wants every step; the echo's start and the call's end their
    // times.
    Pacer::Due Step(uint32_t now) {
        std::lock_guard lock(m_mutex);
        // The delay runs from the first step after the talk stopped, as StopTalk doesn't know the
        // pacer's time.
        if (m_echoDue && !m_echoAt) m_echoAt = now + kEchoDelayMs;
        if (m_echoAt && now >= *m_echoAt) StartEcho();
        // Comes after StartEcho, so the first chunk leaves in the same step as the start message.
        if (m_echo.startMs) PlayEcho(now);
        // Stopping the old stream before starting the new one covers all changes: on, off, and
        // another station or client. Asking again for what is running sends nothing.
        if (m_listenAsked != m_listening) {
            if (m_listening) Send(m_listening->to, ZVM_INTERCOM_AUDIOSTOP, {});
            m_listening = m_listenAsked;
            if (m_listening) Send(m_listening->to, ZVM_INTERCOM_AUDIOSTART, AudioStart(m_listening->station));
        }
        // The unsigned difference stays right when the milliseconds wrap. At most one chunk goes
        // out in a step, so a late step doesn't catch up here, unlike in the echo.
        if (m_listening && now - m_toneAt >= kToneStepMs) {
            m_toneAt = now;
            Send(m_listening->to, ZVM_AUDIO_STREAMPCM, ToneChunk());
        }
        if (m_ringDue) {
            m_ringDue = false;
            // Ringing again during a call moves its end: both rings are announced, but one end
            // follows, counted from the later ring.
            m_callEndsAt = now + kCallLengthMs;
            m_gateway.PushFrames(m_tablets->Notice(ZVM_INTERCOM_INCOMINGCALL, PayloadWriter().Int(kIntercomCaller)));
        }
        if (m_callEndsAt && now >= *m_callEndsAt) {
            m_callEndsAt.reset();
            m_gateway.PushFrames(m_tablets->Notice(ZVM_INTERCOM_ENDCALL, PayloadWriter().Int(kIntercomCaller)));
        }
        // Asks for every step while something streams. Otherwise the nearer of the echo's start
        // and the call's end decides, and with neither set nothing is due.
        if (m_echo.startMs || m_listening) return now;
        return EarlierDue(m_echoAt, m_callEndsAt, now);
    }

    // The client's connection is gone: nothing more is played to it.
    void Closed(ConnectionId connection) {
        std::lock_guard lock(m_mutex);
        // Emptying the echo also clears its start time, so PlayEcho isn't called again. If the
        // echo was still waiting, StartEcho later finds no codes and sends nothing.
        if (m_echo.to.connection == connection) m_echo = {};
        if (m_listenAsked && m_listenAsked->to.connection == connection) m_listenAsked.reset();
        // Wish and running stream are both cleared. If the running one were left, Step would see a
        // difference and send a stop to the closed connection.
        if (m_listening && m_listening->to.connection == connection) m_listening.reset();
    }

private:
    // What was said, played back as a live stream: its start, a chunk each tenth of a second
    // (every chunk whose time has come, however late the step), and its stop once the last
    // chunk's time has passed.
    struct Echo {
        ClientSink to;
        Bytes codes;
        std::optional<uint32_t> startMs;
        size_t sent = 0;  // chunks
    };
    struct Listening {
        ClientSink to;
        int32_t station = 0;
        // Step relies on this comparison to notice a change, so a field added here takes part in
        // it too.
        bool operator==(const Listening&) const = default;
    };

    void Send(const ClientSink& to, uint16_t id, Bytes payload) {
        m_gateway.PushFrames({ToSink(to, id, std::move(payload))});
    }
    void StartEcho() {
        // The planned time is used and not the step's own, so a late step doesn't shift the
        // chunks. It is copied because the reset below clears it.
        const uint32_t due = *m_echoAt;
        m_echoDue = false;
        m_echoAt.reset();
        // A talk without sound sends neither a start nor a stop.
        if (m_echo.codes.empty()) return;
        m_echo.startMs = due;
        Send(m_echo.to, ZVM_INTERCOM_AUDIOSTART, AudioStart(m_talkStation));
    }
    void PlayEcho(uint32_t now) {
        // Rounded up so that the rest gets a chunk of its own: 3000 bytes go out as 1102, 1102 and
        // 796.
        const size_t chunks = (m_echo.codes.size() + kEchoChunk - 1) / kEchoChunk;
        // Chunk n is due n * kEchoChunkMs after the start. Counting from the start and not from
        // the last chunk keeps delays from adding up.
        while (static_cast<int32_t>(now - (*m_echo.startMs + static_cast<uint32_t>(m_echo.sent) * kEchoChunkMs)) >= 0) {
            // Reached one chunk's time after the last one was sent, so that one can play out
            // before the stop. The return is needed, as clearing the echo empties the start time
            // the loop reads.
            if (m_echo.sent == chunks) {
                Send(m_echo.to, ZVM_INTERCOM_AUDIOSTOP, {});
                m_echo = {};
                return;
            }
            const size_t at = m_echo.sent * kEchoChunk;
            const size_t size = std::min(kEchoChunk, m_echo.codes.size() - at);
            Send(m_echo.to, ZVM_AUDIO_STREAMULAW,
                 PayloadWriter().Int(static_cast<int32_t>(size)).Raw(m_echo.codes.data() + at, size));
            ++m_echo.sent;
        }
    }
    Bytes ToneChunk() {
        constexpr int kSamples = kSampleRate * static_cast<int>(kToneStepMs) / 1000;
        PayloadWriter out;
        // The length is in bytes, two for each sample.
        out.Int(2 * kSamples);
        // The phase runs on from chunk to chunk, so the wave joins without a jump at the seams.
        for (int i = 0; i < kSamples; ++i, ++m_tonePhase) {
            const double angle = 2 * std::numbers::pi * kToneHz * static_cast<double>(m_tonePhase) / kSampleRate;
            const auto sample = static_cast<int16_t>(kToneAmplitude * std::sin(angle));
            // The cast keeps the bits of negative samples: -6000 is written as 59536.
            out.Short(static_cast<uint16_t>(sample));
        }
        return out;
    }

    Gateway& m_gateway;
    const std::shared_ptr<const Tablets> m_tablets;  // who a call rings
    std::mutex m_mutex;
    Bytes m_talk;
    Echo m_echo;
    int32_t m_talkStation = 0;
    // Set when an echo waits for its time, which the next step puts into m_echoAt. StartEcho
    // clears both, or the echo would be scheduled again.
    bool m_echoDue = false;
    std::optional<uint32_t> m_echoAt;
    std::optional<Listening> m_listenAsked;
    std::optional<Listening> m_listening;
    uint32_t m_toneAt = 0;
    uint64_t m_tonePhase = 0;
    bool m_ringDue = false;
    std::optional<uint32_t> m_callEndsAt;
};

// The intercoms of the running gateways, for the cue that rings one.
std::mutex g_registryMutex;
// The weak pointers don't keep an intercom alive. An entry whose intercom is gone stays in the map
// and counts as none in RingIntercom.
std::map<const Gateway*, std::weak_ptr<Intercom>> g_intercoms;

// The intercom's requests: its stations, talking to one and listening to one.
class IntercomService {
public:
    explicit IntercomService(std::shared_ptr<Intercom> intercom) : m_intercom(std::move(intercom)) {}

    std::vector<Frame> Stations(const Frame& request) {
        PayloadWriter out;
        out.Int(static_cast<int32_t>(std::size(kStations)));
        for (const Station& station : kStations) out.Int(station.id).String(station.name);
        return {{request.sender, ZVM_INTERCOM_GETSTATIONA, out}};
    }
    std::vector<Frame> Command(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t station = 0;
        if (!in.Int(&station)) return {};
        // Answers 1 for any station but the unavailable one, including ids missing from the list.
        return {{request.sender, ZVM_INTERCOM_TALKSTATE, PayloadWriter().Int(station != kUnavailableStation)}};
    }
    std::vector<Frame> StartTalk(const Frame& request) {
        PayloadReader in(request.payload);
        uint8_t format[20];
        int32_t type = 0, station = 0;
        // The format and the type are read just to get to the station behind them. A request cut
        // short starts nothing and leaves the earlier talk as it was.
        if (in.Raw(format, sizeof format) && in.Int(&type) && in.Int(&station)) m_intercom->StartTalk(station);
        return {};
    }
    std::vector<Frame> TalkData(const Frame& request) {
        m_intercom->AddTalk(request);
        return {};
    }
    std::vector<Frame> StopTalk(const Frame& request) {
        m_intercom->StopTalk(request.connection);
        return {};
    }
    std::vector<Frame> StartListening(const Frame& request) { return Listen(request, true); }
    std::vector<Frame> StopListening(const Frame& request) { return Listen(request, false); }

private:
    std::vector<Frame> Listen(const Frame& request, bool on) {
        PayloadReader in(request.payload);
        int32_t type = 0, station = 0;
        // The audio goes to the connection the request came on, and a request without both numbers
        // changes nothing.
        if (in.Int(&type) && in.Int(&station)) m_intercom->Listen(request.connection, station, on);
        return {};
    }

    const std::shared_ptr<Intercom> m_intercom;
};

}  // namespace

void ServeIntercom(Gateway& gateway, Pacer& pacer) {
    auto intercom = std::make_shared<Intercom>(gateway, Tablets::Follow(gateway));
    {
        std::lock_guard lock(g_registryMutex);
        g_intercoms[&gateway] = intercom;
    }
    // The ids for an incoming call and its end work both ways: from a client they start and stop
    // listening, while Step sends them to the tablets as notices.
    const Served<IntercomService> table[] = {
        {ZVM_INTERCOM_GETSTATIONQ, &IntercomService::Stations},
        {ZVM_INTERCOM_COMMAND, &IntercomService::Command},
        {ZVM_INTERCOM_STARTTALK, &IntercomService::StartTalk},
        {ZVM_INTERCOM_AUDIODATA, &IntercomService::TalkData},
        {ZVM_INTERCOM_STOPTALK, &IntercomService::StopTalk},
        {ZVM_INTERCOM_INCOMINGCALL, &IntercomService::StartListening},
        {ZVM_INTERCOM_ENDCALL, &IntercomService::StopListening},
    };
    ServeTable(gateway, std::make_shared<IntercomService>(intercom), table);
    ForgetClosed(gateway, intercom);
    // The weak pointer keeps the pacer from holding the intercom alive. Once it is gone the
    // function returns an empty due time; until then the lock keeps it alive for the length of the
    // step.
    pacer.Add("the intercom", [weak = std::weak_ptr<Intercom>(intercom)](uint32_t now) {
        const std::shared_ptr<Intercom> held = weak.lock();
        return held ? held->Step(now) : Pacer::Due();
    });
}

bool RingIntercom(Gateway& gateway) {
    // Held while Ring takes the intercom's own mutex. Code that needs both must lock them in this
    // order, or two threads could wait for each other.
    std::lock_guard lock(g_registryMutex);
    const auto found = g_intercoms.find(&gateway);
    const std::shared_ptr<Intercom> intercom = found != g_intercoms.end() ? found->second.lock() : nullptr;
    if (!intercom) return false;
    intercom->Ring();
    // True means that the ring was noted; the tablets hear of it at the pacer's next step.
    return true;
}

}  // namespace samplegateway
