#include "vistrel/media/phone/voicemailplayer.h"

#include <algorithm>

#include "av/audioplayer.h"
#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "vistrel/media/phone/phoneaudio.h"

namespace {

constexpr double kDrained = 0.01;  // s of output still pending

}  // namespace

bool CVoiceMailPlayer::PlayMessage(CZVServer* server, int32_t messageId, int startPercent) {
    m_startPercent = 0;
    m_length = 0;
    if (!server || !g_audioplayer) return false;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_PHONE_PLAYVOICEMAILQ);
    request.WriteInt(g_audioplayer->GetId());
    request.WriteInt(messageId);
    request.WriteInt(startPercent);
    PhoneStream stream;
    if (!AskStream(query, request, &stream) || stream.length <= 0 || !stream.IsPcm()) return false;
    m_startPercent = startPercent;
    m_length = stream.length;
    g_audioplayer->Play(&stream.format, g_audioplayer->GetVolume());
    return true;
}

bool CVoiceMailPlayer::PlaySeparator(CZVServer* server) {
    if (!server || !g_audioplayer) return false;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_PHONE_PLAYQ);
    request.WriteInt(g_audioplayer->GetId());
    PhoneStream stream;
    if (!AskStream(query, request, &stream)) return false;
    m_startPercent = 0;
    m_length = stream.length;
    g_audioplayer->Play(&stream.format, g_audioplayer->GetVolume());
    return true;
}

int CVoiceMailPlayer::PlayedPercent() const {
    if (m_length <= 0 || !g_audioplayer) return 0;
    const int64_t played = int64_t{g_audioplayer->GetBytesPlayed()} * 100 / m_length;
    return static_cast<int>(std::min<int64_t>(played + m_startPercent, 100));
}

bool CVoiceMailPlayer::Drained() {
    return !g_audioplayer || (!g_audioplayer->IsPlaying() && g_audioplayer->GetPendingPlaySeconds() < kDrained);
}
