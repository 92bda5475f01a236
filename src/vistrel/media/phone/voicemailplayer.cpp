/*
 * Asks the gateway to send a message or the separator to the audio player's stream, starts the
 * player with the announced format, and works out progress from the bytes played.
 */
#include "vistrel/media/phone/voicemailplayer.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "vistrel/media/phone/phoneaudio.h"

namespace {

constexpr double kDrained = 0.01;  // s of output still pending

}  // namespace

bool CVoiceMailPlayer::PlayMessage(CZVServer* server, int32_t messageId, int startPercent) {
    // Cleared first, so after a failed request PlayedPercent gives 0.
    m_startPercent = 0;
    m_length = 0;
    if (!server || !m_audio) return false;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_PHONE_PLAYVOICEMAILQ);
    request.WriteInt(m_audio->GetStreamId());
    request.WriteInt(messageId);
    request.WriteInt(startPercent);
    PhoneStream stream;
    if (!AskStream(query, request, &stream) || stream.length <= 0 || !stream.IsPcm()) return false;
    m_startPercent = startPercent;
    m_length = stream.length;
    m_audio->Play(&stream.format, m_audio->GetVolume());
    return true;
}

bool CVoiceMailPlayer::PlaySeparator(CZVServer* server) {
    if (!server || !m_audio) return false;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_PHONE_PLAYQ);
    request.WriteInt(m_audio->GetStreamId());
    PhoneStream stream;
    if (!AskStream(query, request, &stream)) return false;
    m_startPercent = 0;
    m_length = stream.length;
    m_audio->Play(&stream.format, m_audio->GetVolume());
    return true;
}

int CVoiceMailPlayer::PlayedPercent() const {
    if (m_length <= 0 || !m_audio) return 0;
    // Bytes played count from the start position: 20000 of 80000 after a start at 50 gives 25 + 50
    // = 75. The product is 64-bit because bytes times 100 can exceed 32 bits.
    const int64_t played = int64_t{m_audio->GetBytesPlayed()} * 100 / m_length;
    return static_cast<int>(std::min<int64_t>(played + m_startPercent, 100));
}

bool CVoiceMailPlayer::Drained(const IAudioPlayer* audio) {
    // A missing player counts as drained, so nobody waits for it.
    return !audio || (!audio->IsPlaying() && audio->GetPendingPlaySeconds() < kDrained);
}
