#pragma once
// CVideoWnd: one video source of the gateway in a window. It asks the
// gateway to stream the source, draws the JPEG tiles, JPEG pictures or
// MPEG-2 stream that arrive into a 16-bit back buffer and copies that to the
// screen, paced to the idle tick; it sends camera moves, pan, zoom and
// quality requests, turns the camera's audio on and off through the gateway
// audio player, and shows its child windows as brightness masks over the
// moving picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "av/audioface.h"
#include "av/framescaler.h"
#include "core/zvserver.h"
#include "core/zvtime.h"
#include "gfx/dibdc.h"
#include "gfx/enclosingdc.h"
#include "vistrel/media/video/cameramoves.h"
#include "vistrel/media/video/playbackevent.h"
#include "vistrel/media/video/playbackeventsink.h"
#include "vistrel/media/video/videodecoder.h"
#include "vistrel/media/video/videolistener.h"
#include "vistrel/media/video/videomasks.h"
#include "vistrel/media/video/videopacer.h"
#include "vistrel/media/video/videoscreen.h"
#include "vistrel/media/video/videostream.h"
#include "vistrel/media/video/zoomdrag.h"
#include "vistrel/media/videoregistry/livevideowindow.h"
#include "widgets/window/gateway.h"
#include "widgets/window/zvwindow.h"

class CVideoWnd : public CZVWindow, public CSocketSink, public CLiveVideoWindow {
public:
    static constexpr int kStartFlags = CVideoStream::kStartFlags;
    static constexpr int kThrottleMs = CVideoPacer::kThrottleMs;
    static constexpr int kSkipStep = CVideoPacer::kSkipStep;
    static constexpr int kMinDragExtent = CZoomDrag::kMinExtent;
    static constexpr COLORREF kConnectingColor = 0x320000;
    static constexpr COLORREF kStatusColor = 0x640000;
    static constexpr COLORREF kStatusTextColor = 0x32FF32;
    static constexpr COLORREF kMaskNeutralColor = 0x808080;

    CVideoWnd(CZVWindow* parent, CZVRect rect, int pictureWidth, int pictureHeight, CVideoListener* listener,
              int margin, int source, int quality, bool showConnecting);
    ~CVideoWnd() override;

    // ---- the stream
    int Start(int source, int quality);
    void Stop();
    int Pause() override;
    int Restart() override;
    int SetQuality(int index);
    void SetQualityLevel(int level);
    void StartAudio() override;
    // Final: the destructor ends the window's audio through it.
    void StopAudio() final;
    int CameraLeft();
    int CameraRight();
    int CameraUp();
    int CameraDown();
    // The recorder's stream of the source becomes this window's source;
    // its id, or -1 when the gateway did not answer.
    int OpenDvrStream(CPlaybackEventSink* page, int dvrSource);
    void ClearPicture();
    void ScrollBy(int delta);
    void SetTapEnabled(bool on) { m_tapEnabled = on; }
    void SetCapabilities(int caps) { m_stream.SetCapabilities(caps); }
    // Decoding counts as behind for kThrottleMs from now.
    void StampThrottle() override { m_pacer.StampThrottle(); }

    // ---- the picture pipeline: each draws into the back buffer and shows on the screen what it
    // drew when the screen lets it (CVideoScreen)
    void DrawTile(CZVMSG* message, CVideoScreen& screen);
    void DrawJpegFrame(CZVMSG* message, bool rotated, CVideoScreen& screen);
    void FeedMpeg(CZVMSG* message, CVideoScreen& screen);
    int DecodeStep(CVideoScreen& screen, bool behind);
    void DrawFrame(CVideoScreen& screen, const uint16_t* pixels, int width, int height, int stride);
    // Copies the part of the back buffer to the screen, the dragged zoom rectangle lit over it.
    void Present(CZVDC* dc, int sx, int sy, int w, int h);

    // ---- CZVWindow
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    IdleResult OnIdle(bool busy) override;
    void OnKeyDown(int key, int flags) override;
    void OnShow(bool show) override;
    void OnSuspend() override;
    void OnResume() override;
    // A child's paint draws its mask over the moving picture; what a context of the child's own
    // draws is shown by no copy of its own: the child is marked, and the paint step shows it.
    std::unique_ptr<CEnclosingDC> GetEnclosingDC(CZVWindow* w) override;
    std::optional<CZVRect> GetOpaqueRect() override { return CZVRect(0, 0, m_width, m_height); }

    // ---- CSocketSink
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    int GetSource() const override { return m_stream.GetSource(); }
    int GetCapabilities() const { return m_stream.GetCapabilities(); }
    bool IsStopPending() const { return m_stream.IsStopPending(); }
    const CVideoStreamBuffer& GetStreamBuffer() const { return m_decoder.GetStreamBuffer(); }
    // The drag rectangle mapped onto a w x h picture.
    CZVRect GetSelectionRect(int w, int h) const;

private:
    class COverlayDC;

    // A context of the child's own has drawn: marks the child for the paint step.
    void MarkChildDrawnOwn(CZVWindow& child);
    // The messages that are not the stream's: camera answers, the audio, playback events.
    void OnOwnMessage(CZVMSG* message);
    void OpenAudio(CZVMSG* message, bool optional);
    void ShowStatusText(CZVMSG* message);
    void DrawConnecting();
    // Whether a window point lies in the picture area.
    bool InPicture(int x, int y) const;
    void Highlight(uint16_t* pixels, int w, int h, int stride) const;
    // The picture changed in the area (in its own pixels): the children's masks are laid on it
    // again, once they exist.
    void LayMasksAgain(const CZVRect& area);
    CZVRect PictureRect() const { return CZVRect(0, 0, m_back->GetWidth(), m_back->GetHeight()); }
    // Where a window's top-left corner falls in the picture buffer, which is
    // shown inside the margin and moved by the pan position.
    ZVPoint ToBack(CZVWindow* window);

    // The gateway of the parent's tree, which the window still tells as it goes, off the tree.
    const CGatewayFace& m_gateway;
    // The player of the parent's tree that the camera's sound plays on (null: none).
    IAudioPlayer* m_audio;
    int m_panRange;
    int m_panPosition = 0;
    int m_margin;
    CVideoStream m_stream;
    int m_requestedQuality;
    std::unique_ptr<CDibDC> m_back;
    CVideoMasks m_masks;
    bool m_paintingChildren = false;
    bool m_audioOn = false;
    int m_qualityLevel = -1;
    int m_pictureWidth;
    int m_pictureHeight;
    bool m_tapEnabled = true;
    CVideoListener* m_listener;
    CCameraMoves m_cameraMoves{m_gateway, m_listener};
    CZoomDrag m_zoomDrag;
    bool m_pressed = false;
    CPlaybackEventSink* m_dvrPage = nullptr;

    CVideoDecoder m_decoder;
    CFrameScaler m_scaler;
    CVideoPacer m_pacer;
    int m_cachedSourceWidth = 0;
};
