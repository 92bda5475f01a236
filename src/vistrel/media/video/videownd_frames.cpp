// The video window's picture pipeline: tiles, and the frames the decoder hands out of whole JPEG
// pictures and the MPEG-2 stream, into the back buffer, paced to the idle tick, and the copy of the
// back buffer to the screen, with the rectangle a finger drags to zoom into lit over it: the back
// buffer holds the video's picture alone.
#include <algorithm>
#include <cstddef>

#include "av/videotile.h"
#include "core/messages/mediamessages.h"
#include "platform/clock.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kWideSource = 320;
constexpr int kWidePicture = 640;

}  // namespace

void CVideoWnd::DrawTile(CZVMSG* message, CVideoScreen& screen) {
    if (IsStopPending() || !m_back) return;
    CVideoTile tile;
    if (!ReadVideoTile(message, &tile)) return;
    CZVRect rect;
    int scale = 0;
    const int bw = m_back->GetWidth();
    const int bh = m_back->GetHeight();
    if (!PlaceVideoTile(tile, m_pictureWidth, m_pictureHeight, bw, bh, &rect, &scale)) return;
    if (!DecodeVideoTile(tile, rect, scale, m_back->GetBits(), bw, bh)) return;
    LayMasksAgain(rect);
    if (CZVDC* dc = screen.Open()) Present(dc, rect.x, rect.y, rect.w, rect.h);
    SetQualityLevel(tile.quality);
}

void CVideoWnd::DrawJpegFrame(CZVMSG* message, bool rotated, CVideoScreen& screen) {
    const std::optional<CVideoFrame> frame =
        m_decoder.DecodeJpeg(message->GetUnread(), static_cast<size_t>(std::max(0, message->GetRemaining())), rotated);
    if (!frame) return;
    DrawFrame(screen, frame->pixels, frame->width, frame->height, frame->stride);
    SetQualityLevel(frame->width >= kWidePicture ? 2 : frame->width >= kWideSource ? 1 : 0);
}

void CVideoWnd::FeedMpeg(CZVMSG* message, CVideoScreen& screen) {
    m_decoder.StartMpeg();
    CMpegChunk chunk;
    const int accepted = ReadMpegChunk(message, &chunk);
    m_pacer.SetDropB(chunk.flags & CMpegChunk::kFlagDropB);
    SetQualityLevel(chunk.flags >> 8);
    if (!accepted) return;
    if (chunk.reset) m_decoder.Restart();
    if (!m_decoder.HasRoomFor(chunk.size)) {
        // Room is made by showing the pictures buffered before the chunk.
        while (m_decoder.HoldsMoreThanAFeed())
            if (!DecodeStep(screen, true)) break;
    }
    m_decoder.Append(chunk.bytes, chunk.size);
}

int CVideoWnd::DecodeStep(CVideoScreen& screen, bool behind) {
    const CVideoDecoder::Step step = m_decoder.Decode(!IsShown(), behind);
    if (!step.frame) return step.progressed ? 1 : 0;
    const CVideoFrame& frame = *step.frame;
    if ((m_cachedSourceWidth >= kWideSource) != (frame.width >= kWideSource))
        SetQualityLevel(frame.width < kWideSource ? 0 : 2);
    DrawFrame(screen, frame.pixels, frame.width, frame.height, frame.stride);
    return 1;
}

IdleResult CVideoWnd::OnIdle(bool busy) {
    if (m_decoder.GetFill() < CMpegDecoder::kFeedSize) return CZVWindow::OnIdle(busy);
    if (!m_pacer.TakeIdleTick(platform::GetCounter())) return IdleResult::kWorked;
    const bool behind = m_pacer.IsBehind(m_decoder.GetFill(), GatewayOf(this).IsVideoThrottled());
    const int before = m_decoder.GetFill();
    CVideoScreen screen(*this);
    DecodeStep(screen, behind);
    if (m_decoder.GetFill() != before) m_stream.ReportBufferLevel(m_decoder.GetFill());
    return IdleResult::kWorked;
}

CZVRect CVideoWnd::GetSelectionRect(int w, int h) const { return m_zoomDrag.GetSelectionRect(w, h, m_width, m_height); }

void CVideoWnd::Highlight(uint16_t* pixels, int w, int h, int stride) const {
    m_zoomDrag.Highlight(pixels, w, h, stride, m_width, m_height);
}

void CVideoWnd::DrawFrame(CVideoScreen& screen, const uint16_t* pixels, int sw, int sh, int stride) {
    if (!IsShown() || sw <= 0 || sh <= 0) return;
    m_cachedSourceWidth = sw;
    CZVDC* dc = screen.Open();
    // Only a picture that shows waits for its pace: a covered window keeps decoding at the idle
    // tick's pace, so that the stream stays whole and the newest picture is in the back buffer for
    // the paint step, which shows it once a pass where nothing covers it.
    if (dc) m_pacer.WaitToShow();
    const int bw = m_back->GetWidth();
    const int bh = m_back->GetHeight();
    m_scaler.Scale(pixels, sw, sh, stride, m_back->GetBits(), bw, bh, m_back->GetWidth());
    LayMasksAgain(PictureRect());
    if (!dc) return;
    Present(dc, 0, 0, bw, bh);
    // Shown when its pace is due, each picture of several drawn on end included.
    dc->PresentNow(CZVRect(m_margin, m_margin, m_width - 2 * m_margin, bh));
}

void CVideoWnd::Present(CZVDC* dc, int sx, int sy, int w, int h) {
    int dx = m_margin - m_panPosition + sx;
    const int dy = m_margin + sy;
    if (dx < m_margin) {
        const int cut = m_margin - dx;
        w -= cut;
        sx += cut;
        dx = m_margin;
    }
    const int area = m_width - 2 * m_margin;
    if (sx - m_panPosition + w > area) w = area + m_panPosition - sx;
    if (w <= 0 || !IsShown()) return;
    if (!m_zoomDrag.IsSelecting()) {
        dc->BitBlt(dx, dy, m_back.get(), sx, sy, w, h);
        return;
    }
    std::unique_ptr<CDibDC> clone(m_back->Clone());
    Highlight(clone->GetBits(), clone->GetWidth(), clone->GetHeight(), clone->GetWidth());
    dc->BitBlt(dx, dy, clone.get(), sx, sy, w, h);
}
