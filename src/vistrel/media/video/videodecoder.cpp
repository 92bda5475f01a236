/*
 * Turns streamed bytes into frames along two separate paths. MPEG-2 chunks gather in the stream
 * buffer and Decode takes at most one picture from them per call; JPEG pictures arrive whole and
 * the last good one is kept. Frames point into buffers that later calls reuse, so they must be
 * drawn before the next call.
 */
#include "vistrel/media/video/videodecoder.h"

#include "av/framescaler.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"

void CVideoDecoder::StartMpeg() {
    if (!m_mpeg) m_mpeg = std::make_unique<CMpegDecoder>();
}

void CVideoDecoder::Restart() {
    m_stream.Reset();
    if (m_mpeg) m_mpeg->Reset();
}

void CVideoDecoder::Append(const uint8_t* bytes, int size) {
    if (m_stream.GetFill() == 0) m_stream.Reset();
    m_stream.Append(bytes, size);
}

CVideoDecoder::Step CVideoDecoder::Decode(bool hidden, bool behind) {
    Step step;
    // Before StartMpeg, or with less than one feed buffered, the step reports no progress and no
    // frame.
    if (!m_mpeg || m_stream.GetFill() < CMpegDecoder::kFeedSize) return step;
    const int before = m_stream.GetFill();
    CMpegPicture picture;
    if (!m_mpeg->Decode(m_stream, hidden, behind, &picture)) {
        // Bytes can be used up without completing a picture; progressed tells that case from a
        // step that moved nothing.
        step.progressed = m_stream.GetFill() != before;
        return step;
    }
    step.progressed = true;
    if (!m_turned) {
        step.frame = picture;
        return step;
    }
    TurnHalf(picture.pixels, picture.width, picture.height, picture.stride, m_turnBuffer);
    // The turned copy is stored without padding, so its stride is its width.
    step.frame = CVideoFrame{m_turnBuffer.data(), picture.width, picture.height, picture.width};
    return step;
}

std::optional<CVideoFrame> CVideoDecoder::DecodeJpeg(const uint8_t* data, size_t size, bool rotated) {
    int w = 0;
    int h = 0;
    // The size is checked against the limits before any memory is taken for the pixels.
    if (!data || !ReadJpegSize(data, size, &w, &h) || !WithinPictureLimits(w, h)) return std::nullopt;
    // Decoded aside, so that a picture broken halfway never replaces the last whole one.
    m_decoding.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    if (!::DecodeJpeg(data, size, m_decoding.data(), w, h, rotated ? -1 : 1)) return std::nullopt;
    // Swapping leaves the former picture's memory in m_decoding, where the next decode can reuse
    // it.
    m_lastPicture.swap(m_decoding);
    m_lastWidth = w;
    m_lastHeight = h;
    return GetLastPicture();
}

std::optional<CVideoFrame> CVideoDecoder::GetLastPicture() const {
    if (m_lastPicture.empty()) return std::nullopt;
    return CVideoFrame{m_lastPicture.data(), m_lastWidth, m_lastHeight, m_lastWidth};
}
