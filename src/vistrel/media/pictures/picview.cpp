/*
 * Fetches JPEG pictures from the gateway for one page control and draws them inside its bevel or
 * over the whole screen. RequestPicture sends the message that fits the control's kind; the answer
 * comes back through OnMessage to TakePicture, where m_fullScreenRequested decides whether it
 * becomes the control's own picture or a held screen-sized one. While a picture is held, the
 * control is the overlay window and has the key focus, and EndHold gives both back. The socket has
 * one message tracker shared by all these controls, so g_trackingView records which of them set
 * it. OnTimer renews camera snapshots, and OnIdle renews the other changing kinds and limits the
 * hold.
 */
#include "vistrel/media/pictures/picview.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/skinservices.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "vistrel/media/video/fullscreenview.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/gauges/pictureloadbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/window/gateway.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kNotAvailableFont = 20;
constexpr int kProgressMargin = 5;
constexpr int kProgressHeight = 25;

// Adds the lowest bit: 97 becomes 98, while 98 stays as it is.
int RoundUpToEven(int value) { return value + (value & 1); }

// The picture control that made itself the socket's message tracker, so
// that a control lets go only of its own tracking.
CPicView* g_trackingView = nullptr;

// Whether the window is still in the tree under root; the window itself is
// never read, so it may be gone.
bool InTree(CZVWindow* root, const CZVWindow* window) {
    if (root == window) return true;
    for (CZVWindow* child : root->GetChildren())
        if (InTree(child, window)) return true;
    return false;
}

// A surface of that size, or null when it is beyond the picture limits.
std::unique_ptr<CDibDC> MakeSurface(int width, int height) {
    // The limits are tested before anything is allocated, so a size read from a picture's header
    // cannot ask for an oversized surface.
    if (!WithinPictureLimits(width, height)) return nullptr;
    auto surface = std::make_unique<CDibDC>(width, height, 0, 0, false);
    // A surface without pixel memory counts as a failure here, so callers test one null and may
    // then write to the bits.
    if (!surface->GetBits()) return nullptr;
    return surface;
}

}  // namespace

// The first picture is requested during construction, so a control starts out without one and
// paints just its background until an answer has been decoded.
CPicView::CPicView(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text, int kind, int id,
                   int bevelType)
    : CZVWindow(parent, rect, kClassPage),
      CSocketSink(server),
      m_lastRequest(platform::GetTickCount()),
      m_kind(kind),
      m_id(id),
      m_name(text) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetBevelType(bevelType);
    // The control registers before it sends its first request, so that it is already a sink when
    // the answer arrives.
    server.RegisterSink(this);
    // A camera is polled by its timer. The other kinds ask once here and later from OnIdle or when
    // the gateway announces a new picture.
    if (m_kind == kCamera) {
        SendSnapshotRequest();
        SetTimer(kSnapshotInterval);
    } else {
        RequestAtOwnSize();
    }
    // The answer to this subscription brings the web link that a touch on the frame opens; until
    // then m_link is empty.
    if (m_kind == kPhotoFrame) {
        CZVMSG subscribe(GetId(), ZVM_PICTURES_SUBSCRIBEFRAMEQ);
        subscribe.WriteInt(m_id);
        server.Send(&subscribe);
    }
}

// Nothing is redrawn here because the control itself is going. The tracker and the sink
// registration must be given up, or the socket and the server would keep pointers to a destroyed
// control.
CPicView::~CPicView() {
    CloseCameraView(false);
    EndHold(false);
    ReleaseTracker();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CPicView::Inset() const { return CSetServer::GetBevelInset(GetBevelType()); }

// Needs m_picture to be set. With a control 101 wide and an inset of 2, the inner width is 97 and
// the request is for 98; a picture 98 wide then shows 97 of its columns. The inner max keeps a
// control narrower than its bevels from giving a negative width.
int CPicView::ShownWidth() const {
    return std::min(m_picture->GetRequestedWidth(), std::max(m_width - 2 * Inset(), 0));
}

int CPicView::ShownHeight() const { return std::min(m_picture->GetHeight(), std::max(m_height - 2 * Inset(), 0)); }

int CPicView::GetRequestWidth() const { return RoundUpToEven(m_width - 2 * Inset()); }

int CPicView::GetRequestHeight() const { return m_height - 2 * Inset(); }

// Without a server nothing is sent and m_lastRequest keeps its old value, so an overdue refresh is
// tried again at the next idle call. With one, the refresh interval starts anew, also when the
// request is for a full-screen picture.
void CPicView::RequestPicture(int width, int height) {
    CZVServer* server = GetServer();
    if (!server) return;
    m_lastRequest = platform::GetTickCount();
    // The integers go out in the order they are listed, and a named picture's name follows them.
    auto send = [&](uint16_t id, std::initializer_list<int32_t> values) {
        CZVMSG message(GetId(), id);
        for (int32_t value : values) message.WriteInt(value);
        if (id == ZVM_PICTURES_GETPICTUREQ) message.WriteString(m_name.GetAnsi());
        server->Send(&message);
    };
    // Album and photo frame requests also carry the control's window id in the message body, ahead
    // of the picture's id and size.
    const int32_t sink = GetId();
    if (m_kind == kNamedPicture)
        send(ZVM_PICTURES_GETPICTUREQ, {width, height});
    else if (m_kind == kCamera)
        send(ZVM_VIDEO_GETSNAPSHOTQ, {m_id, width, height});
    else if (IsAlbum())
        send(ZVM_PICTURES_GETALBUMPICTUREQ, {sink, m_id, width, height});
    else if (m_kind == kWeather)
        send(ZVM_WEATHER_GETIMAGEQ, {width, height});
    else if (m_kind == kPhotoFrame)
        send(ZVM_PICTURES_GETFRAMEPICTUREQ, {sink, m_id, width, height});
    else
        ReportAssert("picview", 667, AssertReach::kGateway);
}

void CPicView::SendSnapshotRequest() { RequestPicture(m_width - 2 * Inset(), m_height - 2 * Inset()); }

// The bar lies along the bottom of the shown picture, not of the control. For a picture 200 by 200
// that fills a control without a bevel, y is 175 and the result is (5, 175, 190, 20). With no
// picture yet there is nothing to measure, and a 10 by 10 box is returned.
CZVRect CPicView::GetProgressRect() {
    if (!m_picture) return CZVRect(0, 0, 10, 10);
    const int inset = Inset();
    const int pictureWidth = ShownWidth();
    const int pictureHeight = ShownHeight();
    const int y = std::min(m_height - kProgressHeight, pictureHeight - kProgressHeight);
    return CZVRect(inset + kProgressMargin, y, pictureWidth - inset - 2 * kProgressMargin,
                   pictureHeight - y - kProgressMargin);
}

// A control less than 120 pixels wide or high reports no opaque area. ShowNotAvailable takes its
// surface size from here, so such controls and the weather image never show the notice.
std::optional<CZVRect> CPicView::GetOpaqueRect() {
    if (m_kind == kWeather || m_width - 20 < 100 || m_height - 20 < 100) return std::nullopt;
    return CZVRect(1, 1, m_width - 22, m_height - 22);
}

// ---- answers

void CPicView::OnMessage(CZVMSG* message) {
    switch (message->GetId()) {
    // The push carries no picture for this control to show; it only prompts a new request.
    case ZVM_PICTURES_NEXTPICTURE:
        if (IsAlbum() || m_kind == kPhotoFrame) RequestAtOwnSize();
        return;
    case ZVM_PICTURES_PICTURE:
    case ZVM_VIDEO_GETSNAPSHOTA:
    case ZVM_VIDEO_IMAGE:
    case ZVM_WEATHER_GETIMAGEA: TakePicture(message); return;
    case ZVM_PICTURES_SUBSCRIBEFRAMEA: {
        message->ResetPosition();
        std::string link;
        if (message->ReadString(link)) m_link = link;
        return;
    }
    // A picture shown earlier stays when no new one comes; the notice appears only where there is
    // nothing else to show.
    case ZVM_PICTURES_PICTUREEND:
        DropProgress();
        if (!m_picture) ShowNotAvailable();
        return;
    default: return;
    }
}

// The JPEG is whatever remains after the leading integers: two in an album or named picture's
// message, one in a weather image, none in a camera's. A message that is too short, is no JPEG or
// exceeds the picture limits is dropped, and the picture shown before stays.
void CPicView::TakePicture(CZVMSG* message) {
    DropProgress();
    message->ResetPosition();
    int32_t skipped = 0;
    if (message->GetId() == ZVM_PICTURES_PICTURE && !CMsgReader(*message).Int(skipped).Int(skipped)) return;
    if (message->GetId() == ZVM_WEATHER_GETIMAGEA && !CMsgReader(*message).Int(skipped)) return;
    const uint8_t* jpeg = message->GetUnread();
    // A negative remainder would turn into a huge size_t, so it is raised to 0 first.
    const auto size = static_cast<size_t>(std::max(message->GetRemaining(), 0));
    int width = 0;
    int height = 0;
    if (!jpeg || !ReadJpegSize(jpeg, size, &width, &height) || !WithinPictureLimits(width, height)) return;
    if (m_fullScreenRequested)
        ShowFullScreen(jpeg, size, width, height);
    else
        ShowPicture(jpeg, size, width, height);
}

void CPicView::ShowPicture(const uint8_t* jpeg, size_t size, int width, int height) {
    // Decoded into a surface of its own: an answer that does not decode
    // leaves the picture shown before.
    std::unique_ptr<CDibDC> surface = MakeSurface(width, height);
    if (!surface || !DecodeJpeg(jpeg, size, surface->GetBits(), surface->GetWidth(), surface->GetHeight(), 1)) return;
    // One side out of range is enough to scale both to the requested size, so proportions are not
    // kept. For a control 200 wide, a picture 220 wide is left alone and one 221 wide is scaled.
    if (std::abs(width - m_width) > kScaleSlack || std::abs(height - m_height) > kScaleSlack) {
        std::unique_ptr<CDibDC> scaled(surface->ScaleNearest(GetRequestWidth(), GetRequestHeight()));
        if (!scaled) return;
        surface = std::move(scaled);
    }
    m_picture = std::move(surface);
    Redraw();
}

// The tracker and the request flag are given up before anything can fail, so after any early
// return the next touch can ask again.
void CPicView::ShowFullScreen(const uint8_t* jpeg, size_t size, int width, int height) {
    ReleaseTracker();
    m_fullScreenRequested = false;
    IPageHost* host = PageHostOf(this);
    CWindowHost* windowHost = host ? GetHost() : nullptr;
    if (!windowHost) return;
    const int screenWidth = host->GetRoot().GetWidth();
    const int screenHeight = host->GetRoot().GetHeight();
    std::unique_ptr<CDibDC> surface = MakeSurface(screenWidth, screenHeight);
    if (!surface) return;
    // A picture smaller than the screen leaves borders, which must not show uninitialised pixels.
    surface->FillRect(0, 0, 0, screenWidth, screenHeight, false);
    int decoded = 0;
    // The offsets centre the picture: 600 pixels on a screen 800 wide start at 400 - 300 = 100. A
    // picture larger than the screen starts at 0. Progress() makes the bar if the download did
    // not, and it is dropped again whether or not decoding succeeds.
    decoded = DecodeJpegWithProgress(jpeg, size, surface->GetBits(), surface->GetWidth(), surface->GetHeight(),
                                     std::max(0, screenWidth / 2 - width / 2),
                                     std::max(0, screenHeight / 2 - height / 2), 1, &Progress());
    DropProgress();
    if (!decoded) return;
    // An earlier hold ends first and returns the focus; otherwise this control would be recorded
    // below as the window to give the focus back to.
    EndHold(false);
    m_held = std::move(surface);
    m_holdStart = platform::GetTickCount();
    windowHost->SetOverlayWindow(this);
    // The next key comes here and ends the hold.
    CInputHost& input = windowHost->GetInputHost();
    m_focusBeforeHold = input.GetFocusWindow();
    input.SetFocusWindow(this);
    host->MarkWholeScreen();
}

// The notice is stored as the control's picture, so it is painted like one and the next picture
// that decodes replaces it.
void CPicView::ShowNotAvailable() {
    const std::optional<CZVRect> opaque = GetOpaqueRect();
    if (!opaque) return;
    std::unique_ptr<CDibDC> surface = MakeSurface(opaque->w, opaque->h);
    if (!surface) return;
    surface->FillRect(0, 0, 0, opaque->w, opaque->h, false);
    surface->SetFont(kNotAvailableFont, 0, 1);
    surface->SetColor(kWhite);
    surface->DrawText(kNotAvailable, CZVRect(0, 0, opaque->w, opaque->h), kTextCentred);
    m_picture = std::move(surface);
    Redraw();
}

void CPicView::OnTraffic(uint16_t id, uint16_t, int32_t received, int32_t length) {
    if (id != ZVM_PICTURES_PICTURE || !IsShown() || length <= 0) return;
    CPictureLoadButton& progress = Progress();
    progress.SetBackColor(0);
    progress.SetCornerRadius(0);
    progress.SetText("Loading...", false);
    // The product is formed in 64 bits: 50,000,000 of 80,000,000 bytes gives 5,000,000,000 before
    // the division, too much for 32 bits, and then 62 percent. The check on length above also
    // rules out a division by zero.
    progress.SetLevel(
        static_cast<int>(static_cast<uint64_t>(static_cast<uint32_t>(received)) * 100 / static_cast<uint32_t>(length)),
        false);
    progress.Redraw();
}

// The window tree owns the bar and m_progress only points to it. While it exists the control has a
// child, so touches go to the base class instead of counting as a touch on the picture.
CPictureLoadButton& CPicView::Progress() {
    if (!m_progress) m_progress = &AddChild<CPictureLoadButton>(GetProgressRect());
    return *m_progress;
}

void CPicView::DropProgress() {
    if (!m_progress) return;
    // The pointer is cleared before the child is destroyed, so nothing that runs meanwhile can
    // reach the old bar through it.
    DestroyChild(std::exchange(m_progress, nullptr));
    Redraw();
}

// Takes the tracking over from whichever control had it; that control's ReleaseTracker then finds
// another name in g_trackingView and leaves the socket alone.
void CPicView::TrackTraffic() {
    CZVServer* server = GetServer();
    CZVSocket* socket = server ? server->GetSocket() : nullptr;
    if (!socket) return;
    socket->SetTracker(this);
    g_trackingView = this;
}

void CPicView::ReleaseTracker() {
    // Another control's tracking is left alone.
    if (g_trackingView != this) return;
    g_trackingView = nullptr;
    CZVServer* server = GetServer();
    if (CZVSocket* socket = server ? server->GetSocket() : nullptr) socket->SetTracker(nullptr);
}

// ---- drawing

void CPicView::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    if (m_held) {
        // The held picture is as large as the screen, so it is drawn from the screen's corner and
        // not from the control's place on the page.
        dc->SetOrigin(0, 0);
        dc->BitBltAll(m_held.get(), 0, 0);
        return;
    }
    if (!m_picture) return;
    const int inset = Inset();
    const int pictureWidth = ShownWidth();
    const int pictureHeight = ShownHeight();
    // The bevel is fitted to the shown picture, not to the control: 100 columns with an inset of 2
    // give right = 103, a box 104 pixels wide.
    if (GetBevelType()) {
        const bool raised = !CSetServer::IsSunkenBevel(GetBevelType());
        const int right = pictureWidth + 2 * inset - 1;
        const int bottom = pictureHeight + 2 * inset - 1;
        if (CSetServer::CurrentSkinsOn() && IsOnBaseSurface()) {
            CDibDC box(right + 1, bottom + 1, 0, 0, true);
            box.FillBevelBoxStd(GetBackColor(), GetBackColor(), raised, 0, 0, right, bottom, inset);
            Skins().DrawWithSkin(dc, &box, ToRootX(0), ToRootY(0), 0, 0, right + 1, bottom + 1, 0);
        } else {
            dc->FillBevelBoxStd(GetBackColor(), GetBackColor(), raised, 0, 0, right, bottom, inset);
        }
    }
    dc->BitBlt(inset, inset, m_picture.get(), 0, 0, pictureWidth, pictureHeight);
}

// ---- time

void CPicView::OnTimer() {
    // Covered, a camera asks the gateway for no snapshots.
    if (m_kind != kCamera || !IsShown() || IsInputBlockedInTree()) return;
    // A modal window also pauses the snapshots. The timer is not stopped, so a later tick resumes
    // them.
    if (CInputHost* input = InputHostOf(this); input && input->GetModal()) return;
    SendSnapshotRequest();
}

IdleResult CPicView::OnIdle(bool busy) {
    // Sending resets m_lastRequest, which keeps this to one request per interval however often
    // idle runs.
    if (Refreshes() && platform::TicksSince(m_lastRequest) > kRefreshInterval) RequestAtOwnSize();
    if (m_held && platform::TicksSince(m_holdStart) >= kHoldLimit) EndHold(true);
    return CZVWindow::OnIdle(busy);
}

// m_held doubles as the sign that a hold is on, so calling this without one does nothing.
void CPicView::EndHold(bool redraw) {
    if (!m_held) return;
    m_held.reset();
    CWindowHost* host = PageHostOf(this) ? GetHost() : nullptr;
    if (!host) return;
    CZVWindow& screen = host->GetRootWindow();
    CInputHost& input = host->GetInputHost();
    // The focus is returned only if this control still has it. The earlier window may have been
    // destroyed during the hold, so its address is looked up in the tree before use; if it is not
    // there, no window gets the focus.
    if (input.GetFocusWindow() == this)
        input.SetFocusWindow(m_focusBeforeHold && InTree(&screen, m_focusBeforeHold) ? m_focusBeforeHold : nullptr);
    m_focusBeforeHold = nullptr;
    if (host->GetOverlayWindow() == this) host->SetOverlayWindow(nullptr);
    if (redraw) screen.Redraw();
}

// ---- input

// Any key or character ends the hold and goes no further.
void CPicView::OnKeyDown(int, int) { EndHold(true); }
void CPicView::OnKeyUp(int, int) { EndHold(true); }
void CPicView::OnChar(int, int) { EndHold(true); }

int CPicView::OnLButtonDown(int x, int y, int keys) {
    // The touch that ends a hold leaves m_pressed unset, so its release does not count as a new
    // touch and fetch the picture again.
    if (m_held) {
        EndHold(true);
        return 1;
    }
    if (!m_children.IsEmpty()) return CZVWindow::OnLButtonDown(x, y, keys);
    if (!HitTest(x, y)) return 0;
    m_pressed = true;
    return 1;
}

int CPicView::OnLButtonUp(int x, int y, int keys) {
    if (!m_children.IsEmpty()) return CZVWindow::OnLButtonUp(x, y, keys);
    // Both the press and the release must fall on the control; a finger that slides off before
    // lifting does nothing.
    const bool counts = m_pressed && HitTest(x, y);
    m_pressed = false;
    if (!counts) return 0;
    Touched();
    return 1;
}

void CPicView::Touched() {
    if (ShowsFullScreen()) {
        // A touch is ignored while a full-screen picture is still awaited, and before the control
        // has any picture of its own.
        if (m_fullScreenRequested || !m_picture) return;
        IPageHost* host = PageHostOf(this);
        if (!host) return;
        RequestPicture(host->GetRoot().GetWidth(), host->GetRoot().GetHeight());
        TrackTraffic();
        m_fullScreenRequested = true;
    } else if (m_kind == kPhotoFrame) {
        if (IPageHost* host = PageHostOf(this); host && !m_link.empty()) host->JumpToWebUrl(m_link, true);
    } else if (m_kind == kCamera) {
        OpenCameraView();
    }
}

CVideoWnd* CPicView::GetVideoWindow() const { return m_cameraView ? m_cameraView->GetVideo() : nullptr; }

void CPicView::OpenCameraView() {
    CWindowHost* host = PageHostOf(this) ? GetHost() : nullptr;
    if (m_cameraView || !host || !host->GetGateway().GetServer()) return;
    CZVWindow& main = host->GetRootWindow();
    // Any touch closes the live view.
    m_cameraView = std::make_unique<CFullScreenView>(&main, FullScreenPicture(main.GetWidth(), main.GetHeight()), m_id,
                                                     -1, [this] { CloseCameraView(true); });
    m_cameraView->Open();
}

// The live view's touch callback, OnShow and the destructor all come here, so finding no open view
// is a normal case.
void CPicView::CloseCameraView(bool redraw) {
    if (!m_cameraView) return;
    CloseFullScreenView(std::move(m_cameraView));
    CWindowHost* host = PageHostOf(this) ? GetHost() : nullptr;
    if (host && redraw) host->GetRootWindow().Redraw();
}

// The live view belongs to the main window, not to this control, so hiding the control would not
// take it off the screen.
void CPicView::OnShow(bool show) {
    if (!show) CloseCameraView(true);
}

// ---- the factory

std::unique_ptr<CZVWindow> MakePicView(CPageControlArgs& args) {
    // The constructor takes the server by reference, so without one no control is made.
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    return std::make_unique<CPicView>(args.parent, args.rect, *server, args.desc.GetText(), args.desc.GetType(),
                                      args.desc.GetId(), args.bevelType);
}

void RegisterPicViewControls() {
    static constexpr CControlMakerRow kControls[] = {
        {CPicView::kNamedPicture, MakePicView, kSkipCommon}, {CPicView::kCamera, MakePicView, kSkipCommon},
        {CPicView::kFirstAlbum, MakePicView, kSkipCommon},   {CPicView::kWeather, MakePicView, kSkipCommon},
        {CPicView::kPhotoFrame, MakePicView, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
