/*
 * Runs one video window: requests go out through m_stream and m_gateway, and OnMessage lets
 * m_stream sort each arrival before it draws, opens audio or tells the listener. Pictures go into
 * the back buffer m_back, and painting copies that to the screen inside the margin, shifted by the
 * pan position. Child windows are painted into a separate mask that m_masks lays over the picture,
 * so code that rewrites the back buffer here lays the masks again afterwards. Start and Stop
 * bracket the stream as the window is shown, hidden, suspended, resumed or reconnected.
 */
#include "vistrel/media/video/videownd.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "gfx/enclosingdc.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "widgets/window/audioof.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kConnectingFontSize = 14;
constexpr int kStatusFontSize = 22;
// The camera's sound when the gateway names no format.
constexpr platform::WaveFormat kDefaultCameraFormat = {platform::WaveFormat::kPcm, 1, 8000, 16000, 2, 16, 0};
const char* const kConnectingText = "Connecting to Video Source...";

// Rounds an odd width up: 175 becomes 176, while 176 stays.
int EvenWidth(int width) { return width + (width & 1); }

}  // namespace

// The pan range is the picture plus both margins less the window's width. A picture 640 wide with
// margin 4 in a window 400 wide gives 248, so the pan position runs from 0 to 247; a picture that
// fits gives 0 or less and does not pan. The sender given to m_stream captures this window and
// uses m_gateway, which is declared, and so initialised, before it.
CVideoWnd::CVideoWnd(CZVWindow* parent, CZVRect rect, int pictureWidth, int pictureHeight, CVideoListener* listener,
                     int margin, int source, int quality, bool showConnecting)
    : CZVWindow(parent, rect, kClassVideo),
      CSocketSink(*GatewayOf(parent).GetServer()),
      m_gateway(GatewayOf(parent)),
      m_audio(AudioOf(parent)),
      m_panRange(pictureWidth + 2 * margin - rect.w),
      m_margin(margin),
      m_stream(
          [this](uint16_t id, std::initializer_list<int32_t> values) { return m_gateway.Send(id, values, GetId()); },
          GetId(), source),
      m_requestedQuality(quality),
      m_pictureWidth(EvenWidth(pictureWidth)),
      m_pictureHeight(pictureHeight),
      m_listener(listener) {
    // The buffer is at least 1 x 1, even for a picture size of 0.
    m_back = std::make_unique<CDibDC>(std::max(1, m_pictureWidth), std::max(1, pictureHeight), 0, 0, false);
    m_back->FillRect(kConnectingColor, 0, 0, m_back->GetWidth(), m_back->GetHeight(), false);
    if (showConnecting) DrawConnecting();
    if (GetServer()) GetServer()->RegisterSink(this);
    RegisterVideoWindow(this);
}

CVideoWnd::~CVideoWnd() {
    // The stop requests go out before the window is taken off the server's sinks.
    Stop();
    if (GetServer()) GetServer()->UnregisterSink(this);
    StopAudio();
    UnregisterVideoWindow(this);
}

// ---- the stream

int CVideoWnd::Start(int source, int quality) {
    // The decoder starts afresh before the new stream is asked for. The stream is requested in the
    // back buffer's size, whose width is already even, so it can be one pixel wider than the
    // constructor was told.
    m_decoder.ResetStream();
    return m_stream.Start(source, quality, m_back->GetWidth(), m_back->GetHeight());
}

void CVideoWnd::Stop() {
    StopAudio();
    m_stream.Stop();
}

// The source stays in m_stream after a stop, which is what lets Restart ask for it again.
int CVideoWnd::Pause() {
    Stop();
    return 1;
}

int CVideoWnd::Restart() {
    // Uses the level last recorded by SetQualityLevel, not the quality the window was built with.
    // Until one is recorded it is -1, and CVideoStream::Start then sends no quality request.
    Start(m_stream.GetSource(), m_qualityLevel);
    return 1;
}

int CVideoWnd::SetQuality(int index) { return m_stream.SetQuality(index); }

// Records a level and tells the listener and the video registry; unlike SetQuality it sends the
// gateway no request. A repeated level is not announced again.
void CVideoWnd::SetQualityLevel(int level) {
    if (level == m_qualityLevel) return;
    m_qualityLevel = level;
    if (m_listener) m_listener->OnQualityLevel(level);
    NotifyVideoQuality(m_stream.GetSource(), level);
}

void CVideoWnd::StartAudio() {
    // m_audioOn keeps repeated calls from sending a second request. It is set whether or not the
    // request could be sent, and without a player the stream id goes out as 0.
    if (m_audioOn) return;
    m_gateway.Send(ZVM_VIDEO_STARTAUDIOQ, {m_stream.GetSource(), m_audio ? m_audio->GetStreamId() : 0}, GetId());
    m_audioOn = true;
}

void CVideoWnd::StopAudio() {
    if (!m_audioOn) return;
    if (m_audio) m_audio->StopOutput();
    m_gateway.Send(ZVM_VIDEO_STOPAUDIO, {m_stream.GetSource(), m_audio ? m_audio->GetStreamId() : 0}, GetId());
    m_audioOn = false;
}

// The four moves go through m_cameraMoves, which hears of the gateway's answers from OnOwnMessage.
int CVideoWnd::CameraLeft() { return m_cameraMoves.Send(CCameraMoves::kLeft, m_stream.GetSource(), GetId()); }
int CVideoWnd::CameraRight() { return m_cameraMoves.Send(CCameraMoves::kRight, m_stream.GetSource(), GetId()); }
int CVideoWnd::CameraUp() { return m_cameraMoves.Send(CCameraMoves::kUp, m_stream.GetSource(), GetId()); }
int CVideoWnd::CameraDown() { return m_cameraMoves.Send(CCameraMoves::kDown, m_stream.GetSource(), GetId()); }

int CVideoWnd::OpenDvrStream(CPlaybackEventSink* page, int dvrSource) {
    // The page is stored before the query, so it stays the receiver of playback events even when
    // the result is -1. The source changes only on success, and the stream is not started here.
    m_dvrPage = page;
    if (!GetServer()) return -1;
    CZVQuery query(*GetServer());
    CZVMSG* answer = nullptr;
    int32_t stream = 0;
    if (!query.QueryAnswer2(&answer, ZVM_DVR_OPENSTREAMQ, GetId(), dvrSource) || !answer->ReadInt(stream)) return -1;
    m_stream.SetSource(stream);
    return stream;
}

void CVideoWnd::ClearPicture() {
    m_back->FillRect(kBlack, 0, 0, m_back->GetWidth(), m_back->GetHeight(), false);
    LayMasksAgain(PictureRect());
}

void CVideoWnd::DrawConnecting() {
    m_back->FillRect(kConnectingColor, 0, 0, m_back->GetWidth(), m_back->GetHeight(), false);
    m_back->SetFont(kConnectingFontSize, 0, 0);
    m_back->SetColor(kWhite);
    // Centred by the window's size rather than the buffer's, so the text is in view when the
    // picture is wider than the window and not panned.
    m_back->DrawText(kConnectingText, CZVRect(0, 0, m_width, m_height), kTextCentred);
    LayMasksAgain(PictureRect());
}

// ---- messages

void CVideoWnd::OnMessage(CZVMSG* message) {
    // The stream's bookkeeping (answers, acknowledgements) and the pictures into the back buffer
    // go on while another window covers this one; only their showing waits for the screen.
    CVideoScreen screen(*this);
    // Take comes first because it also does the acknowledging; by the time a picture is drawn
    // below, its acknowledgement has been handed to the sender.
    const CVideoStream::Arrival arrival = m_stream.Take(message);
    switch (arrival) {
    case CVideoStream::Arrival::kOther: OnOwnMessage(message); break;
    case CVideoStream::Arrival::kAnswer: break;
    case CVideoStream::Arrival::kSourceInfo:
        if (m_listener) m_listener->OnSourceInfo(m_stream.GetSourceInfo()[0], m_stream.GetSourceInfo()[1]);
        break;
    case CVideoStream::Arrival::kCaps: {
        const std::array<int32_t, 4>& caps = m_stream.GetCaps();
        NotifyVideoCaps(m_stream.GetSource(), caps[0], caps[1], caps[2], caps[3]);
        break;
    }
    case CVideoStream::Arrival::kTile: DrawTile(message, screen); break;
    case CVideoStream::Arrival::kMpeg:
    case CVideoStream::Arrival::kMpegTurned:
        FeedMpeg(message, screen);
        m_decoder.SetTurned(arrival == CVideoStream::Arrival::kMpegTurned);
        break;
    case CVideoStream::Arrival::kJpeg:
    case CVideoStream::Arrival::kJpegFlipped:
        DrawJpegFrame(message, arrival == CVideoStream::Arrival::kJpegFlipped, screen);
        break;
    case CVideoStream::Arrival::kStatusText: ShowStatusText(message); break;
    }
}

void CVideoWnd::OnOwnMessage(CZVMSG* message) {
    switch (message->GetId()) {
    case ZVM_VIDEO_CAMERALEFTA: m_cameraMoves.Answer(CCameraMoves::kLeft); break;
    case ZVM_VIDEO_CAMERARIGHTA: m_cameraMoves.Answer(CCameraMoves::kRight); break;
    case ZVM_VIDEO_CAMERAUPA: m_cameraMoves.Answer(CCameraMoves::kUp); break;
    case ZVM_VIDEO_CAMERADOWNA: m_cameraMoves.Answer(CCameraMoves::kDown); break;
    case ZVM_VIDEO_AUDIOFORMAT: OpenAudio(message, false); break;
    case ZVM_VIDEO_STARTAUDIOA: OpenAudio(message, true); break;
    case ZVM_VIDEO_EVENT: {
        CPlaybackEvent event;
        if (m_dvrPage && ReadPlaybackEvent(*message, &event)) m_dvrPage->OnPlaybackEvent(event);
        break;
    }
    default: break;
    }
}

// Opens the player with the format in the message. The answer to StartAudio may lack one
// (optional) and then gets the default camera format; a format message without its bytes is
// ignored.
void CVideoWnd::OpenAudio(CZVMSG* message, bool optional) {
    if (!m_audio) return;
    uint8_t bytes[platform::WaveFormat::kWireSize];
    platform::WaveFormat format;
    if (message->ReadBytes(bytes, sizeof bytes)) {
        format = platform::WaveFormat::FromBytes(bytes);
    } else {
        if (!optional) return;
        format = kDefaultCameraFormat;
    }
    // Passing the player's own volume back keeps the present loudness when the camera's sound
    // starts.
    m_audio->Play(&format, m_audio->GetVolume());
}

void CVideoWnd::ShowStatusText(CZVMSG* message) {
    std::string text;
    message->ReadString(text);
    const int w = m_back->GetWidth();
    m_back->FillRect(kStatusColor, 0, 0, w, m_back->GetHeight(), false);
    m_back->SetFont(kStatusFontSize, 0, 0);
    m_back->SetColor(kStatusTextColor);
    m_back->DrawText(CZVString(text.c_str()), CZVRect(5, 5, w - 10, 21), kTextLeftCentred);
    LayMasksAgain(PictureRect());
    // The text is no frame of the stream: the window's paint shows it from the picture.
    Redraw();
}

void CVideoWnd::OnConnect(bool connected) {
    // Covered, the window starts no stream.
    if (!connected || IsTreeCovered()) return;
    // Resets what the listener shows of the old connection until the source's answer brings new
    // values.
    if (m_listener) m_listener->OnSourceInfo(0, 0);
    Start(m_stream.GetSource(), m_requestedQuality);
    if (m_audioOn) {
        // StartAudio returns at once while m_audioOn is set, so the flag is cleared to make it ask
        // the new connection for sound.
        m_audioOn = false;
        StartAudio();
    }
}

// ---- input

bool CVideoWnd::InPicture(int x, int y) const {
    // Both edges count as inside: with margin 4 and width 408, x may be 4 to 404.
    return x >= m_margin && x <= m_width - m_margin && y >= m_margin && y <= m_height - m_margin;
}

int CVideoWnd::OnLButtonDown(int x, int y, int keys) {
    const int wx = x - ToRootX(0);
    const int wy = y - ToRootY(0);
    if (!m_tapEnabled || !InPicture(wx, wy)) return CZVWindow::OnLButtonDown(x, y, keys);
    if (CZVWindow::OnLButtonDown(x, y, keys)) return 1;
    // Set before the capability check, so that without zoom rectangles the release still acts as a
    // plain tap in OnLButtonUp.
    m_pressed = true;
    if (!(GetCapabilities() & kCapZoomRect)) return 0;
    m_zoomDrag.Begin(wx - m_margin, wy - m_margin);
    return 1;
}

int CVideoWnd::OnMouseMove(int x, int y, int keys) {
    if (!m_zoomDrag.IsActive()) return 0;
    const int wx = x - ToRootX(0);
    const int wy = y - ToRootY(0);
    if (!InPicture(wx, wy)) return CZVWindow::OnMouseMove(x, y, keys);
    m_zoomDrag.Move(wx - m_margin, wy - m_margin);
    // The paint shows the picture with the dragged rectangle lit.
    Redraw();
    return 1;
}

int CVideoWnd::OnLButtonUp(int x, int y, int keys) {
    // The drag is ended before any return below, so a release outside the picture does not leave
    // it active.
    const bool wasDragging = m_zoomDrag.End();
    // The lit rectangle goes with the finger.
    if (wasDragging) Redraw();
    const int wx = x - ToRootX(0);
    const int wy = y - ToRootY(0);
    if (!InPicture(wx, wy)) return CZVWindow::OnLButtonUp(x, y, keys);
    if (CZVWindow::OnLButtonUp(x, y, keys)) return 1;
    if (!m_pressed) return 0;
    m_pressed = false;
    // Offsets from the centre of the picture area.
    const int areaWidth = m_width - 2 * m_margin;
    const int areaHeight = m_height - 2 * m_margin;
    // A tap right of or below the centre is positive. With width 408 and margin 4 the area is 400
    // wide, and a tap at 304 gives 304 - 4 - 200 = 100.
    int tx = wx - m_margin - areaWidth / 2;
    int ty = wy - m_margin - areaHeight / 2;
    int u = 0;
    int v = 0;
    if (wasDragging) {
        // After a drag the rectangle's own position replaces the point of release. Twice its half
        // width as a percentage of the window gives u: a half width of 51 in a window 408 wide is
        // 51 * 200 / 408 = 25.
        tx = m_zoomDrag.GetX() - areaWidth / 2;
        ty = m_zoomDrag.GetY() - areaHeight / 2;
        u = m_zoomDrag.GetHalfWidth() * 200 / m_width;
        v = m_zoomDrag.GetHalfHeight() * 200 / m_height;
    }
    const int lastPan = m_panRange - 1;
    // The window first pans over the picture it already has, and the gateway is asked for the
    // remainder. With tx 100, pan position 0 and last position 60, it scrolls by 60 and leaves 40,
    // which goes out as 40 * 100 / 400 = 10. The vertical offset has no pan and goes out whole.
    if (tx > 0 && m_panPosition < lastPan) {
        const int s = std::min(tx, lastPan - m_panPosition);
        ScrollBy(s);
        tx -= s;
    } else if (tx < 0 && m_panPosition > 0) {
        // Both values are negative, so max picks the shorter way: tx -80 at position 30 scrolls by
        // -30 and leaves -50.
        const int s = std::max(tx, -m_panPosition);
        ScrollBy(s);
        tx -= s;
    }
    // Without a source the local pan above still took place, but no zoom is sent. The size checks
    // also keep the divisions below from dividing by zero.
    if (m_stream.GetSource() == -1 || areaWidth <= 0 || areaHeight <= 0) return 0;
    m_gateway.Send(ZVM_VIDEO_ZOOM, {m_stream.GetSource(), tx * 100 / areaWidth, ty * 100 / areaHeight, u, v}, GetId());
    return 1;
}

void CVideoWnd::ScrollBy(int delta) {
    // Clamps on its own because callers may pass any delta; the inner max keeps the upper bound at
    // 0 when the picture does not pan.
    m_panPosition = std::clamp(m_panPosition + delta, 0, std::max(0, m_panRange - 1));
    Redraw();
}

void CVideoWnd::OnKeyDown(int key, int flags) {
    (void)flags;
    int moved = 0;
    switch (key) {
    case platform::VK_LEFT:
        moved = 1;
        CameraLeft();
        break;
    case platform::VK_UP:
        moved = 1;
        CameraUp();
        break;
    case platform::VK_RIGHT:
        moved = 1;
        CameraRight();
        break;
    case platform::VK_DOWN:
        moved = 1;
        CameraDown();
        break;
    case 'A': m_gateway.Send(ZVM_VIDEO_KEYA, {}, GetId()); break;
    case 'B': m_gateway.Send(ZVM_VIDEO_KEYB, {}, GetId()); break;
    case 'T': m_gateway.Send(ZVM_VIDEO_KEYT, {m_stream.GetSource()}, GetId()); break;
    case 'U': m_gateway.Send(ZVM_VIDEO_KEYU, {m_stream.GetSource()}, GetId()); break;
    default: break;
    }
    // Follows the move request of an arrow key at once, without waiting for the camera's answer;
    // the letter keys send no such message.
    if (moved) m_gateway.Send(ZVM_VIDEO_CAMERAARROWDONE, {m_stream.GetSource()}, GetId());
}

// ---- lifecycle

void CVideoWnd::OnShow(bool show) {
    if (!show) {
        Stop();
        return;
    }
    // Covers the last picture of the earlier stream until the new one brings its own.
    DrawConnecting();
    Start(m_stream.GetSource(), m_requestedQuality);
}

void CVideoWnd::OnSuspend() {
    Stop();
    CZVWindow::OnSuspend();
}

void CVideoWnd::OnResume() {
    // Starts with the quality the window was built with, as OnShow and OnConnect do, but leaves
    // the back buffer as it was.
    Start(m_stream.GetSource(), m_requestedQuality);
    CZVWindow::OnResume();
}

// ---- overlays

void CVideoWnd::LayMasksAgain(const CZVRect& area) {
    if (m_masks.Exist()) m_masks.Reapply(*m_back, area);
}

// With children, the window paints its tree into an offscreen mask instead of the screen. The
// children get the neutral grey as their face colour, and the mask is then laid over the back
// buffer and the result shown. Without children the ordinary paint reaches OnPaint, which shows
// the buffer directly.
void CVideoWnd::Paint(CZVDC* dc, Backdrop backdrop) {
    if (m_children.IsEmpty()) {
        CZVWindow::Paint(dc, backdrop);
        return;
    }
    BroadcastFaceColor(kMaskNeutralColor);
    SetOwnTexture(0);
    const int w = m_back->GetWidth();
    const int h = m_back->GetHeight();
    const ZVPoint origin = ToBack(this);
    // The origin lines the mask up with the buffer pixel for pixel. With margin 4 and pan position
    // 30, ToBack gives 26, so the mask starts 26 to the left of the window, and the first visible
    // picture pixel, 4 inside the window, falls on column 30.
    CDibDC mask(w, h, ToRootX(0) - origin.x, ToRootY(0) - origin.y, false);
    mask.FillRect(kBlack, 0, 0, w, h, false);
    // While this is set, OnPaint returns at once, so the window's own bevel and picture stay out
    // of the mask, and MarkChildDrawnOwn asks for no further redraw.
    m_paintingChildren = true;
    CZVWindow::Paint(&mask, Backdrop::kKeep);
    m_masks.Ensure(*m_back);
    m_masks.SetWhole(*m_back, mask);
    // Without a context the masks are still brought up to date; only the showing is left out.
    if (dc) {
        dc->SetOrigin(ToRootX(0), ToRootY(0));
        dc->DrawBevel(CZVRect(0, 0, m_width, m_height), m_margin, GetBackColor(), false);
        Present(dc, 0, 0, w, h);
    }
    m_paintingChildren = false;
}

void CVideoWnd::OnPaint(CZVDC* dc) {
    if (m_paintingChildren) return;
    dc->DrawBevel(CZVRect(0, 0, m_width, m_height), m_margin, GetBackColor(), false);
    Present(dc, 0, 0, m_back->GetWidth(), m_back->GetHeight());
}

// The picture a child's own context draws into, which nothing shows: the child is shown as the
// window's paint lays it over the moving picture.
class CVideoWnd::COverlayDC : public CEnclosingDC {
public:
    COverlayDC(CVideoWnd& video, CZVWindow* child)
        : m_video(video),
          m_child(child),
          m_picture(child->GetWidth(), child->GetHeight(), child->ToRootX(0), child->ToRootY(0), 0) {}
    // The child is marked as the context goes, when its drawing is finished, and not as it is
    // handed out.
    ~COverlayDC() override { m_video.MarkChildDrawnOwn(*m_child); }
    COverlayDC(const COverlayDC&) = delete;
    COverlayDC& operator=(const COverlayDC&) = delete;

    CZVDC& Context() override { return m_picture; }

private:
    CVideoWnd& m_video;
    CZVWindow* m_child;
    CDibDC m_picture;
};

std::unique_ptr<CEnclosingDC> CVideoWnd::GetEnclosingDC(CZVWindow* w) {
    if (w == this) return nullptr;
    return std::make_unique<COverlayDC>(*this, w);
}

void CVideoWnd::MarkChildDrawnOwn(CZVWindow& child) {
    // The paint under way lays every child's mask over the picture and shows it.
    if (m_paintingChildren) return;
    // The paint step shows the child where the window's paint lays its mask, through what stands
    // over it, as a whole repaint draws it there.
    child.Redraw();
}

// Takes the offset between the two windows, removes the margin and adds the pan: a child 50 to the
// right, with margin 4 and pan position 30, starts at buffer column 50 - 4 + 30 = 76. For the
// window itself the result is the pan less the margin, which can be negative.
ZVPoint CVideoWnd::ToBack(CZVWindow* window) {
    return ZVPoint{window->ToRootX(0) - ToRootX(0) - m_margin + m_panPosition,
                   window->ToRootY(0) - ToRootY(0) - m_margin};
}
