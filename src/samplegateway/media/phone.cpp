/*
 * Plays the part of a phone line with an answering machine: a list of calls, voice mail, a
 * greeting and one simulated incoming call. Request handlers change this state and return the
 * answer along with any notices. Sound is not sent by the handlers; they queue a feed, which the
 * pacer's steps send on until it runs out and a stream end follows. An upload comes as begin, data
 * and end, collected in one buffer that greetings and messages share. RingPhone finds the phone of
 * a gateway through a global map and starts a call, which ends once its last feed has.
 */
#include "samplegateway/media/phone.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/zvbytes.h"
#include "platform/wave.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/gatewayclock.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "samplegateway/media/audiostreams.h"
#include "samplegateway/media/media.h"
#include "samplegateway/media/messaging.h"

namespace samplegateway {

namespace {

constexpr int32_t kOldFlag = 0x2;
constexpr int32_t kDefaultRings = 4;
constexpr int kGreetingMs = 3000;
constexpr int kMessageMs = 2000;
constexpr int kBeepMs = 300;
constexpr int kCallAudioMs = 3000;
constexpr int32_t kCallEndReloads = 1;
constexpr int kBytesPerSample = 2;
// The phone line's audio: 16-bit mono at 8000 samples a second.
constexpr int kPhoneRate = 8000;

// Samples with their rate: the line's own, or the rate a recording came in.
struct Audio {
    // The rate travels with the samples, because an upload keeps the rate it was recorded in and
    // must be announced and played at that rate.
    std::vector<int16_t> samples;
    int rate = kPhoneRate;
};

// Serves for calls and voice mail alike; calls leave the audio empty. The entries are built with
// plain braces, so the order of the fields matters.
struct Entry {
    int32_t id;
    CZVTime time;
    int spanMinutes;
    std::string number;
    std::string caller;
    int32_t flags;
    Audio audio;
};

// The tone is made at the line's rate, which is also the default of Audio, so samples and rate
// agree.
Audio Tone(double hertz, int milliseconds) {
    Audio tone;
    AppendTone(tone.samples, {hertz, milliseconds}, kPhoneRate);
    return tone;
}

// The ids run from 1 without gaps, and Ring continues them from the size of the list.
std::vector<Entry> SampleCalls() {
    return {{1, SampleMonthTime(9, 8, 15), 2, "555-0101", "Ann Lee", 0, {}},
            {2, SampleMonthTime(9, 12, 40), 1, "555-0177", "Pool Service", 0, {}},
            {3, SampleMonthTime(10, 9, 5), 4, "555-0102", "Bob Marsh", 0, {}},
            {4, SampleMonthTime(10, 18, 30), 0, "555-0199", "", 0, {}},
            {5, SampleMonthTime(11, 7, 55), 3, "555-0101", "Ann Lee", 0, {}},
            {6, SampleMonthTime(11, 19, 20), 1, "555-0150", "School", 0, {}}};
}

std::vector<Entry> SampleVoiceMail() {
    // Oldest first: the tablet shows the last one at the top.
    std::vector<Entry> mail = {{101, SampleMonthTime(8, 10, 0), 1, "555-0177", "Pool Service", kOldFlag, {}},
                               {102, SampleMonthTime(9, 14, 30), 2, "555-0150", "School", kOldFlag, {}},
                               {103, SampleMonthTime(10, 11, 45), 1, "555-0101", "Ann Lee", 0, {}},
                               {104, SampleMonthTime(11, 9, 10), 3, "555-0102", "Bob Marsh", 0, {}},
                               {105, SampleMonthTime(11, 17, 5), 1, "555-0199", "", 0, {}}};
    // Each message gets its own pitch, 60 hertz above the one before: 440, 500, 560, 620 and 680,
    // so they can be told apart by ear.
    for (size_t i = 0; i < mail.size(); ++i) mail[i].audio = Tone(440.0 + 60.0 * static_cast<double>(i), kMessageMs);
    return mail;
}

void WriteEntry(PayloadWriter& out, const Entry& e) {
    out.Int(e.id);
    WriteTime(out, e.time);
    // The length is six 16-bit fields, with the minutes in the fourth and zeros in the others.
    for (int field : {0, 0, 0, e.spanMinutes, 0, 0}) out.Short(static_cast<uint16_t>(field));
    out.String(e.number).String(e.caller).Int(0).Int(e.flags);
}

// The count comes first, then the entries in list order, which the callers keep oldest first.
Bytes Entries(const std::vector<Entry>& entries) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(entries.size()));
    for (const Entry& e : entries) WriteEntry(out, e);
    return out;
}

// The format (padded to 20 bytes), then the length in bytes.
Bytes Announcement(size_t samples, int rate) {
    Bytes out = StreamFormat(rate);
    // The length counts bytes, not samples: 16,000 samples are announced as 32,000.
    const Bytes length = PayloadWriter().Int(static_cast<int32_t>(samples * kBytesPerSample));
    out.insert(out.end(), length.begin(), length.end());
    return out;
}

Bytes Ack() { return PayloadWriter().Int(1); }

// Reads pairs of bytes with the low byte first, whatever the machine's own order. A single byte
// left over is dropped: 5 bytes make 2 samples.
std::vector<int16_t> SamplesOf(const Bytes& bytes) {
    std::vector<int16_t> samples(bytes.size() / kBytesPerSample);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = LoadLE<int16_t>(bytes.data() + kBytesPerSample * i);
    return samples;
}

// The rate of an upload, from its begin message: mailbox, the format the tablet records in.
int UploadRate(const Frame& begin) {
    PayloadReader in(begin.payload);
    int32_t mailbox = 0;
    uint8_t format[platform::WaveFormat::kWireSize];
    // A begin message that is too short does not fail the upload; it is taken to be in the line's
    // own rate.
    if (!in.Int(&mailbox) || !in.Raw(format, sizeof format)) return kPhoneRate;
    const uint32_t rate = platform::WaveFormat::FromBytes(format).samplesPerSec;
    // A rate of 0, or one that does not fit an int, also falls back to 8000, so the rate kept is
    // always positive.
    return rate > 0 && rate <= INT32_MAX ? static_cast<int>(rate) : kPhoneRate;
}

// The bytes of an upload's data message: mailbox, length, bytes.
std::optional<Bytes> UploadData(const Frame& request) {
    PayloadReader in(request.payload);
    int32_t mailbox = 0, length = 0;
    // The length is compared with the payload's size before anything is allocated, so a huge
    // claimed length costs no memory. The test is coarse, as the payload includes the two
    // integers: with 10 data bytes in an 18-byte payload, a length of 12 passes here and is
    // refused by the read below.
    if (!in.Int(&mailbox) || !in.Int(&length) || length < 0 || static_cast<size_t>(length) > request.payload.size())
        return std::nullopt;
    Bytes bytes(static_cast<size_t>(length));
    if (!in.Raw(bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

// One mutex guards the state that changes; the helpers Stream, EndCall and FindMail expect it to
// be held. It is not recursive, so a handler that passes its request on to another one must not
// lock first.
class Phone {
public:
    Phone(Gateway& gateway, std::shared_ptr<const GatewayClock> clock, std::shared_ptr<const Subscriptions> subscribers)
        : m_gateway(gateway), m_clock(std::move(clock)), m_subscribers(std::move(subscribers)) {}
    // Its handler table names the request handlers, which nothing else calls.
    friend void samplegateway::ServePhone(Gateway& gateway, Pacer& pacer,
                                          const std::shared_ptr<const GatewayClock>& clock,
                                          const std::shared_ptr<const Subscriptions>& subscribers);

    // The call's audio wants every step.
    Pacer::Due Step(uint32_t now_ms) {
        std::lock_guard lock(m_mutex);
        // Send returns true while the feed has more to do. When it returns false, the listener is
        // told of the stream's end and the feed is removed, once per feed as the predicate runs
        // once for each.
        std::erase_if(m_feeds, [&](SampleFeed& feed) {
            if (feed.Send(m_gateway, now_ms)) return false;
            m_gateway.PushFrames({ToSink(feed.Sink(), ZVM_AUDIO_STREAMEND, {})});
            return true;
        });
        // The call lasts as long as its feeds. It also ends here if nobody subscribed and there
        // were no feeds to begin with.
        if (m_callOn && m_feeds.empty()) EndCall();
        // With feeds left the phone asks to be stepped again at once; without any it has no next
        // time.
        return m_feeds.empty() ? Pacer::Due() : Pacer::Due(now_ms);
    }

    // The call is told, and its audio played, to every connection that subscribed to the
    // answering machine's notices; the others hear nothing of it.
    void Ring() {
        std::lock_guard lock(m_mutex);
        m_callOn = true;
        // Calls are never removed from the list, so the size plus one is a free id: the first ring
        // after the six sample calls gets 7.
        const Entry caller = {
            static_cast<int32_t>(m_calls.size() + 1), SampleMonthTime(12, 10, 0), 1, "555-0123", "Dee Park", 0, {}};
        m_calls.push_back(caller);
        // The audio notice is a 0 followed by the stream format, built once and sent alike to each
        // connection.
        Bytes audio = PayloadWriter().Int(0);
        const Bytes format = StreamFormat(kPhoneRate);
        audio.insert(audio.end(), format.begin(), format.end());
        m_callTo.clear();
        // The line has one sound at a time, so a call cuts off a message or greeting that is
        // playing.
        m_feeds.clear();
        for (ConnectionId connection : m_subscribers->ConnectionsOf(kVoiceMailSource)) {
            const ClientSink to{connection, kEverySink};
            // The connections are remembered so that the end of the call is told to the same ones,
            // even if the subscriptions change meanwhile.
            m_callTo.push_back(to);
            // The notices go out before the feed is added, so a connection knows the caller and
            // the audio format before samples arrive.
            m_gateway.PushFrames(
                {ToSink(to, ZVM_PHONE_INCOMINGCALL, {}),
                 ToSink(to, ZVM_PHONE_CALLERID, PayloadWriter().String(caller.number).String(caller.caller)),
                 ToSink(to, ZVM_PHONE_CALLAUDIO, audio)});
            m_feeds.emplace_back(to, Tone(523, kCallAudioMs).samples, false, false, kPhoneRate);
        }
    }

    // The audio streams' stop also ends the answering machine's playback, unless a call is on.
    std::vector<Frame> StopStream(const Frame&) {
        std::lock_guard lock(m_mutex);
        // During a call the feeds carry its audio, and emptying them would make the next step end
        // the call.
        if (!m_callOn) m_feeds.clear();
        return {};
    }

private:
    static Frame Answer(const Frame& request, Bytes payload) {
        // An answer has the id of its request plus one and goes back to the sink that asked.
        return {request.sender, static_cast<uint16_t>(request.id + 1), std::move(payload)};
    }
    // Returns the integer at the index, counting from 0, by reading the payload anew up to it. A
    // payload that is too short gives -1, which is no id in the lists.
    static int32_t FirstInt(const Frame& request, int index = 0) {
        PayloadReader in(request.payload);
        int32_t value = 0;
        for (int i = 0; i <= index; ++i)
            if (!in.Int(&value)) return -1;
        return value;
    }

    // Plays the audio to the listener from the percent on; the answer
    // announces its format and whole length.
    std::vector<Frame> Stream(const Frame& request, int32_t listener, const Audio& audio, int32_t percent) {
        const std::vector<int16_t>& samples = audio.samples;
        // The percent is held to 0..100, so a missing one, read as -1, plays from the start. With
        // 16,000 samples, 25 percent starts at sample 4000.
        const size_t first = samples.size() * static_cast<size_t>(std::clamp(percent, 0, 100)) / 100;
        // Replaces what was playing, so the phone never plays two messages over each other.
        m_feeds.clear();
        // The feed gets its own copy of the remaining samples, so deleting the message or changing
        // the greeting does not disturb it.
        m_feeds.emplace_back(SinkOf(request, listener),
                             std::vector<int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end()),
                             false, false, audio.rate);
        // Announces the whole recording even when playback starts in the middle, so the listener
        // can show its position against the full length.
        return {Answer(request, Announcement(samples.size(), audio.rate))};
    }

    // The flag falls before the notices go out, and the list is emptied so that a later end cannot
    // reach these connections again.
    void EndCall() {
        m_callOn = false;
        for (const ClientSink& to : m_callTo)
            m_gateway.PushFrames({ToSink(to, ZVM_PHONE_CALLENDED, PayloadWriter().Int(kCallEndReloads))});
        m_callTo.clear();
    }

    std::vector<Frame> GetRings(const Frame& request) {
        std::lock_guard lock(m_mutex);
        return {Answer(request, PayloadWriter().Int(m_rings))};
    }
    std::vector<Frame> SetRings(const Frame& request) {
        std::lock_guard lock(m_mutex);
        m_rings = FirstInt(request);
        return {Answer(request, Ack())};
    }
    std::vector<Frame> GetScreening(const Frame& request) {
        std::lock_guard lock(m_mutex);
        return {Answer(request, PayloadWriter().Int(m_screening))};
    }
    std::vector<Frame> SetScreening(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Any value but 0 is stored as 1, so the reading handler answers with one of two values.
        m_screening = FirstInt(request) ? 1 : 0;
        return {Answer(request, Ack())};
    }
    std::vector<Frame> GetGreeting(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        // A leading 1 means the default greeting is in use, which the empty samples stand for;
        // then come the time and six zero fields in the place of a length.
        out.Int(m_greeting.samples.empty() ? 1 : 0);
        WriteTime(out, m_greetingTime);
        for (int i = 0; i < 6; ++i) out.Short(0);
        return {Answer(request, out)};
    }
    std::vector<Frame> PlayGreeting(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Without a recording, a tone of three seconds stands in for the default greeting.
        return Stream(request, FirstInt(request), m_greeting.samples.empty() ? Tone(392, kGreetingMs) : m_greeting, 0);
    }
    std::vector<Frame> UseDefaultGreeting(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Emptying the samples is what brings back the default; the notice then tells every sink
        // to look again.
        m_greeting = {};
        return {Answer(request, Ack()), {kEverySink, ZVM_PHONE_GREETINGCHANGED, {}}};
    }
    std::vector<Frame> BeginGreeting(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Clearing at the begin drops the rest of an upload that was never ended, which would
        // otherwise lead the new recording.
        m_upload.clear();
        m_uploadRate = UploadRate(request);
        return {Answer(request, Ack())};
    }
    // Does not lock, as TakeData does so itself.
    std::vector<Frame> GreetingData(const Frame& request) { return TakeData(request); }
    std::vector<Frame> EndGreeting(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Converts the collected bytes in one go, so a sample split between two data messages is
        // put together correctly. An upload without data leaves no samples and so selects the
        // default greeting.
        m_greeting = {SamplesOf(m_upload), m_uploadRate};
        m_greetingTime = m_clock->Now();
        return {Answer(request, Ack()), {kEverySink, ZVM_PHONE_GREETINGCHANGED, {}}};
    }

    std::vector<Frame> GetCalls(const Frame& request) {
        std::lock_guard lock(m_mutex);
        return {Answer(request, Entries(m_calls))};
    }
    std::vector<Frame> GetCallerNumber(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Ring appends the caller as it sets the flag, so during a call the last entry is the one
        // ringing. Otherwise the answer is an empty string.
        return {Answer(request, PayloadWriter().String(m_callOn ? m_calls.back().number : ""))};
    }
    std::vector<Frame> GetCallerName(const Frame& request) {
        std::lock_guard lock(m_mutex);
        return {Answer(request, PayloadWriter().String(m_callOn ? m_calls.back().caller : ""))};
    }

    std::vector<Frame> GetVoiceMail(const Frame& request) {
        std::lock_guard lock(m_mutex);
        return {Answer(request, Entries(m_mail))};
    }
    // The pointer leads into m_mail and holds only until the list grows or shrinks, so callers use
    // it under the same lock and do not keep it.
    Entry* FindMail(int32_t id) {
        const auto found = std::find_if(m_mail.begin(), m_mail.end(), [id](const Entry& e) { return e.id == id; });
        return found == m_mail.end() ? nullptr : &*found;
    }
    std::vector<Frame> PlayVoiceMail(const Frame& request) {
        std::lock_guard lock(m_mutex);
        const Entry* mail = FindMail(FirstInt(request, 1));
        // An unknown id is answered with a length of 0, so the tablet is not left waiting, and
        // whatever plays goes on.
        if (!mail) return {Answer(request, Announcement(0, kPhoneRate))};
        // The request holds the listener, the message id and the percent, in that order.
        return Stream(request, FirstInt(request), mail->audio, FirstInt(request, 2));
    }
    std::vector<Frame> PlaySeparator(const Frame& request) {
        std::lock_guard lock(m_mutex);
        return Stream(request, FirstInt(request), Tone(880, kBeepMs), 0);
    }
    std::vector<Frame> ListenLive(const Frame& request) {
        // Needs no lock, since the answer is the same at all times and reads no member.
        Bytes out = PayloadWriter().Int(0);  // nothing live
        const Bytes format = StreamFormat(kPhoneRate);
        out.insert(out.end(), format.begin(), format.end());
        return {Answer(request, out)};
    }
    std::vector<Frame> StopPlay(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Keeps to the same rule as StopStream, but this request expects an answer, so it is
        // acknowledged during a call too.
        if (!m_callOn) m_feeds.clear();
        return {Answer(request, Ack())};
    }
    std::vector<Frame> DeleteVoiceMail(const Frame& request) {
        std::lock_guard lock(m_mutex);
        const int32_t id = FirstInt(request);
        // An id that is not in the list removes nothing and is still acknowledged, so a repeated
        // delete does no harm.
        std::erase_if(m_mail, [id](const Entry& e) { return e.id == id; });
        return {Answer(request, Ack()), {kEverySink, ZVM_PHONE_STATECHANGED, {}}};
    }
    std::vector<Frame> MarkNew(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // Clears the one bit and leaves the other flags; an unknown id changes nothing.
        if (Entry* mail = FindMail(FirstInt(request))) mail->flags &= ~kOldFlag;
        return {Answer(request, Ack())};
    }
    // Messages use the greeting's buffer and rate, so one upload at a time can be under way; what
    // it becomes is decided by which end request follows.
    std::vector<Frame> BeginMessage(const Frame& request) { return BeginGreeting(request); }
    std::vector<Frame> MessageData(const Frame& request) { return TakeData(request); }
    std::vector<Frame> EndMessage(const Frame& request) {
        std::lock_guard lock(m_mutex);
        // The message is listed as one minute long with the tablet as its caller. Its id comes
        // from a counter that only rises, so the id of a deleted message is not given out again.
        Entry mail = {m_nextMail++, m_clock->Now(), 1, "", "Tablet", 0, {SamplesOf(m_upload), m_uploadRate}};
        // Appending keeps the newest message last, where the tablet expects it.
        m_mail.push_back(std::move(mail));
        return {Answer(request, Ack()),
                {kEverySink, ZVM_PHONE_VOICEMAILCHANGED, {}},
                {kEverySink, ZVM_PHONE_STATECHANGED, {}}};
    }
    std::vector<Frame> TakeData(const Frame& request) {
        std::lock_guard lock(m_mutex);
        const std::optional<Bytes> bytes = UploadData(request);
        // A malformed piece gets no acknowledgement and leaves the bytes collected so far as they
        // were.
        if (!bytes) return {};
        m_upload.insert(m_upload.end(), bytes->begin(), bytes->end());
        return {Answer(request, Ack())};
    }

    Gateway& m_gateway;
    const std::shared_ptr<const GatewayClock> m_clock;
    std::mutex m_mutex;
    int32_t m_rings = kDefaultRings;
    int32_t m_screening = 0;
    Audio m_greeting;  // no samples: the default greeting
    CZVTime m_greetingTime = SampleMonthTime(1, 9, 0);
    // Bytes of the upload under way. The end requests read it without emptying it; the next begin
    // does that.
    Bytes m_upload;
    int m_uploadRate = kPhoneRate;
    std::vector<Entry> m_calls = SampleCalls();
    std::vector<Entry> m_mail = SampleVoiceMail();
    // Starts above the sample messages' ids of 101 to 105, so recordings cannot clash with them.
    int32_t m_nextMail = 200;
    const std::shared_ptr<const Subscriptions> m_subscribers;
    bool m_callOn = false;
    std::vector<ClientSink> m_callTo;  // the connections told of the call on
    // What plays: a message or the greeting to its listener, or the call's audio to each
    // connection told of it.
    std::vector<SampleFeed> m_feeds;
};

std::mutex g_phonesMutex;
// Holds weak pointers, so being listed here does not keep a phone alive; the pacer's step does, by
// owning a share.
std::map<Gateway*, std::weak_ptr<Phone>> g_phones;

}  // namespace

void ServePhone(Gateway& gateway, Pacer& pacer, const std::shared_ptr<const GatewayClock>& clock,
                const std::shared_ptr<const Subscriptions>& subscribers) {
    auto phone = std::make_shared<Phone>(gateway, clock, subscribers);
    const Served<Phone> table[] = {
        {ZVM_PHONE_GETRINGSQ, &Phone::GetRings},
        {ZVM_PHONE_SETRINGSQ, &Phone::SetRings},
        {ZVM_PHONE_GETSCREENCALLSQ, &Phone::GetScreening},
        {ZVM_PHONE_SETSCREENCALLSQ, &Phone::SetScreening},
        {ZVM_PHONE_GETGREETINGQ, &Phone::GetGreeting},
        {ZVM_PHONE_PLAYGREETINGQ, &Phone::PlayGreeting},
        {ZVM_PHONE_USEDEFAULTGREETINGQ, &Phone::UseDefaultGreeting},
        {ZVM_PHONE_GREETINGBEGINQ, &Phone::BeginGreeting},
        {ZVM_PHONE_GREETINGDATAQ, &Phone::GreetingData},
        {ZVM_PHONE_GREETINGENDQ, &Phone::EndGreeting},
        {ZVM_PHONE_GETCALLERIDSQ, &Phone::GetCalls},
        {ZVM_PHONE_GETCALLERNUMBERQ, &Phone::GetCallerNumber},
        {ZVM_PHONE_GETCALLERNAMEQ, &Phone::GetCallerName},
        {ZVM_PHONE_GETVOICEMAILSQ, &Phone::GetVoiceMail},
        {ZVM_PHONE_PLAYVOICEMAILQ, &Phone::PlayVoiceMail},
        {ZVM_PHONE_PLAYQ, &Phone::PlaySeparator},
        {ZVM_PHONE_LISTENLIVEQ, &Phone::ListenLive},
        {ZVM_PHONE_STOPPLAYQ, &Phone::StopPlay},
        {ZVM_PHONE_DELETEVOICEMAILQ, &Phone::DeleteVoiceMail},
        {ZVM_PHONE_MARKNEWQ, &Phone::MarkNew},
        {ZVM_PHONE_RECORDBEGINQ, &Phone::BeginMessage},
        {ZVM_PHONE_RECORDDATAQ, &Phone::MessageData},
        {ZVM_PHONE_RECORDENDQ, &Phone::EndMessage},
        {ZVM_AUDIO_STOPSTREAM, &Phone::StopStream, true},
    };
    ServeTable(gateway, phone, table);
    pacer.Add("the phone's feeds", [phone](uint32_t now_ms) { return phone->Step(now_ms); });
    std::lock_guard lock(g_phonesMutex);
    // Serving the same gateway again replaces its entry, and RingPhone then rings the newer phone.
    g_phones[&gateway] = phone;
}

bool RingPhone(Gateway& gateway) {
    std::shared_ptr<Phone> phone;
    {
        std::lock_guard lock(g_phonesMutex);
        const auto found = g_phones.find(&gateway);
        // A phone that is already gone gives a null pointer here, which is treated like a gateway
        // that never had one. The shared pointer keeps a living one alive through the ring.
        if (found != g_phones.end()) phone = found->second.lock();
    }
    if (!phone) return false;
    // Called after the inner block has released the map's mutex, so the map is not locked while
    // the call's notices are pushed.
    phone->Ring();
    return true;
}

}  // namespace samplegateway
