/*
 * Turns the window's wishes into gateway requests through the sender, and sorts what the gateway
 * returns into kinds the window can act on. The methods share m_source, where -1 means none, and
 * m_stopPending, by which Take drops late tiles. Take reads the stream's own answers itself and
 * leaves the picture bytes in the message for the window.
 */
#include "vistrel/media/video/videostream.h"

#include "core/messages/mediamessages.h"

int CVideoStream::Start(int source, int quality, int width, int height) {
    // SetQuality sends nothing while m_source is -1, so the source is stored first.
    m_source = source;
    if (quality >= 0) SetQuality(quality);
    m_send(ZVM_VIDEO_SELECTSOURCEQ, {source});
    m_stopPending = false;
    // The result covers the stream and capabilities requests; a failed quality or select request
    // does not change it.
    if (!m_send(ZVM_VIDEO_STARTSTREAMQ, {source, m_windowId, width, height, kStartFlags})) return 0;
    return m_send(ZVM_VIDEO_GETCAPSQ, {source}) ? 1 : 0;
}

void CVideoStream::Stop() {
    if (m_source == -1) return;
    // Holds until the stop is answered or Start is called again.
    m_stopPending = true;
    m_send(ZVM_VIDEO_STOPSTREAMQ, {m_source, m_windowId});
}

int CVideoStream::SetQuality(int index) {
    if (m_source == -1) return 0;
    m_send(ZVM_VIDEO_SETQUALITY, {m_source, index});
    return 1;
}

void CVideoStream::ReportBufferLevel(int fill) { m_send(ZVM_VIDEO_BUFFERLEVEL, {fill}); }

void CVideoStream::Acknowledge(const CZVMSG& message) { m_send(ZVM_VIDEO_FRAMEACK, {message.GetTotalSize()}); }

CVideoStream::Arrival CVideoStream::Take(CZVMSG* message) {
    switch (message->GetId()) {
    case ZVM_VIDEO_STARTSTREAMA: {
        int32_t caps = 0;
        message->ReadInt(caps);
        m_capabilities = caps;
        return Arrival::kAnswer;
    }
    case ZVM_VIDEO_SELECTSOURCEA:
        m_sourceInfo = {};
        // The && ends the reading at the first missing value, which leaves the rest at 0.
        message->ReadInt(m_sourceInfo[0]) && message->ReadInt(m_sourceInfo[1]);
        return Arrival::kSourceInfo;
    case ZVM_VIDEO_GETCAPSA:
        m_caps = {};
        for (int32_t& value : m_caps)
            if (!message->ReadInt(value)) break;
        return Arrival::kCaps;
    case ZVM_VIDEO_STOPSTREAMA: m_stopPending = false; return Arrival::kAnswer;
    case ZVM_VIDEO_STATUS: return Arrival::kAnswer;
    case ZVM_VIDEO_TILE:
        // The tiles still on their way after a stop are dropped unacknowledged.
        if (m_stopPending) return Arrival::kAnswer;
        Acknowledge(*message);
        return Arrival::kTile;
    case ZVM_VIDEO_MPEGDATA: return Arrival::kMpeg;
    case ZVM_VIDEO_MPEGDATAEX: return Arrival::kMpegTurned;
    case ZVM_VIDEO_FRAME: Acknowledge(*message); return Arrival::kJpeg;
    case ZVM_VIDEO_FRAMEFLIPPED: Acknowledge(*message); return Arrival::kJpegFlipped;
    case ZVM_VIDEO_STATUSTEXT: return Arrival::kStatusText;
    default: return Arrival::kOther;
    }
}
