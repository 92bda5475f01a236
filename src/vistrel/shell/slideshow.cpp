#include "vistrel/shell/slideshow.h"

#include <algorithm>
#include <array>

#include "core/formatted.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "gfx/jpegdecode.h"
#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "vistrel/shell/idlehost.h"
#include "vistrel/shell/tabletsettings.h"
#include "vistrel/shell/zoomtransition.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/gauges/pictureloadbutton.h"
#include "widgets/pictures/thumbbuttonfactory.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowslide.h"
#include "widgets/window/zvwindow.h"

namespace {

// The main window as the zoom between slides sees it.
class SlideTransitionHost : public CZoomTransition::Host {
public:
    explicit SlideTransitionHost(IIdleHost& window) : m_window(window) {}
    bool TakePendingPress() override { return m_window.TakePendingPress(); }
    void SendStatus() override { m_window.SendStatus(); }
    uint64_t GetAvailableMemory() override { return m_window.GetAvailableMemory(); }

private:
    IIdleHost& m_window;
};

constexpr int kCaptionFont = 18;
constexpr int kMessagesIconRoom = 55;
constexpr int kButtonGap = 5;
// The date's distance from the window's left and bottom edges, and the stacked row's from the left.
constexpr int kEdge = 5;
// Where the three start right of the date, past its width.
constexpr int kRowAfterDate = 9;
// The smallest size at which a button's caption still reads on a wall tablet.
constexpr int kSmallestReadableFont = 12;
constexpr COLORREF kDateFace = 0x202020;
// The envelope the date shows while new messages wait.
constexpr const char* kMessagesIcon = "I_MESSAGESNEW";

// "Monday, March 2, 2026  3:07 PM".
std::string DateCaption(const CZVTime& now) {
    return Formatted("%s, %s %d, %d  %d:%02d %s", now.GetDayName().c_str(), now.GetMonthName().c_str(), now.GetDay(),
                     now.GetYear(), now.GetHour12(), now.GetMinute(), now.GetHour() < 12 ? "AM" : "PM");
}

// Twice the face's channels, each at most 255: a light caption on the face
// tinted with it.
constexpr COLORREF Doubled(COLORREF face) {
    COLORREF result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned channel = std::min(255u, ((face >> shift) & 0xFF) * 2);
        result |= channel << shift;
    }
    return result;
}

// The three buttons beside or above the date, from the left.
struct SlideButton {
    int id;
    COLORREF face;
    COLORREF caption;
    const char* text;
};
constexpr SlideButton kSlideButtons[] = {
    // Twice the blue face is the face's own blue, which cannot be read on it:
    // the caption is the nearest blue that reads there.
    {kSlidePrevious, 0xFF0000, 0xFF7070, "Prev"},
    {kSlideNext, 0x00FF00, Doubled(0x00FF00), "Next"},
    {kSlidePause, 0x00C8C8, Doubled(0x00C8C8), "Pause"},
};

}  // namespace

bool ReadSlideSize(CZVMSG* message, int maxWidth, int maxHeight, int* width, int* height) {
    message->ResetPosition();
    int32_t w = 0, h = 0;
    if (!message->ReadInt(w) || !message->ReadInt(h) || w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) return false;
    *width = w;
    *height = h;
    return true;
}

CSlideShow::CSlideShow(IIdleHost& owner, const CTabletSettings& settings)
    : m_owner(owner),
      m_settings(settings),
      m_requestTick(platform::GetTickCount()),
      m_lastSlide(m_requestTick),
      m_lastTouch(m_requestTick) {}

CSlideShow::~CSlideShow() = default;

void CSlideShow::Start() {
    const uint32_t now = platform::GetTickCount();
    m_waiting = false;
    m_requestTick = now;
    m_lastTouch = now - kStartDelay;
    m_paused = false;
    m_leave = false;
}

bool CSlideShow::Request(int direction) {
    CZVServer* server = m_owner.GetServer();
    if (!server || !server->IsConnected()) return false;
    CZVMSG slide(m_owner.GetId(), ZVM_PICTURES_GETSLIDEQ);
    slide.WriteInt(m_owner.GetId());
    slide.WriteInt(m_owner.GetRoot().GetWidth());
    slide.WriteInt(m_owner.GetRoot().GetHeight());
    slide.WriteInt(direction);
    CZVMSG count(m_owner.GetId(), ZVM_MESSAGES_GETNEWCOUNTQ);
    // The envelope that new messages show is asked for (once) before the slide, so that it is in
    // before the slide after the count that shows it: a slide's buttons are drawn once.
    if (CIconCache* icons = CIconCache::Instance()) icons->GetIcon(CZVString(kMessagesIcon));
    if (!server->Send(&slide) || !server->Send(&count)) return false;
    m_waiting = true;
    m_requestTick = platform::GetTickCount();
    return true;
}

bool CSlideShow::Step() {
    const uint32_t now = platform::GetTickCount();
    DrawArrivedIcon();
    RedrawDateOnTheMinute();
    if (m_waiting && platform::TicksSince(m_requestTick) > kArrivalLimit) return false;
    if (now - m_lastTouch <= kStartDelay || now - m_lastSlide <= m_settings.GetSlideInterval() || m_paused || m_waiting)
        return true;
    if (!Request(+1)) {
        m_owner.GetScreen()->FillRect(0, 0, 0, m_owner.GetRoot().GetWidth(), m_owner.GetRoot().GetHeight(), false);
        Present();
    }
    m_lastSlide = now;
    return true;
}

void CSlideShow::OnPictureArrived() {
    m_waiting = false;
    m_lastSlide = platform::GetTickCount();
}

void CSlideShow::Show(CZVMSG* message) {
    m_waiting = false;
    DeleteButtons();
    int width = 0, height = 0;
    const int W = m_owner.GetRoot().GetWidth(), H = m_owner.GetRoot().GetHeight();
    if (!ReadSlideSize(message, W, H, &width, &height)) return;
    const size_t size = static_cast<size_t>(message->GetRemaining());
    const uint8_t* jpeg = message->GetData() + (message->GetLength() - message->GetRemaining());

    CDibDC surface(W, H, 0, 0, false);
    CDibDC* screen = m_owner.GetScreen();
    if (!surface.GetBits()) {
        screen->FillRect(0, 0, 0, W, H, false);
        screen->SetFont(30, 0, 1);
        screen->SetColor(kWhite);
        screen->DrawText(CZVString("ERROR: Out of memory"), CZVRect(0, 0, W, H), kTextCentre | kTextVCentre);
        Present();
        return;
    }
    surface.FillRect(0, 0, 0, W, H, false);
    std::unique_ptr<CPictureLoadButton> progress;
    if (!m_shown)
        progress = std::make_unique<CPictureLoadButton>(&m_owner.GetRoot(), CZVRect(0, H - kBarHeight, W, kBarHeight));
    CProgressSink plain;
    // A touch during the decoding cancels it and ends the idle screen.
    struct TouchCancels : CProgressSink {
        IIdleHost* window = nullptr;
        CProgressSink* shown;
        bool touched = false;
        int OnProgress(int done, int total) override {
            if (window->TakePendingPress()) {
                touched = true;
                return 0;
            }
            return shown->OnProgress(done, total);
        }
    } sink;
    sink.window = &m_owner;
    sink.shown = progress ? static_cast<CProgressSink*>(progress.get()) : &plain;
    const int decoded = DecodeJpegWithProgress(jpeg, size, surface.GetBits(), surface.GetWidth(), H, W / 2 - width / 2,
                                               H / 2 - height / 2, 0, &sink);
    progress.reset();
    if (sink.touched) {
        m_leave = true;
        return;
    }
    if (!decoded) return;

    // Kept without its buttons for the date's next minute; a slide that cannot be kept keeps its first caption.
    m_slide = surface.Clone();
    if (!m_slide->GetBits()) m_slide.reset();
    DrawDateAndButtons(m_slide ? *m_slide : surface, surface);
    if (m_shown && m_settings.HasSlideTransition()) {
        ShowMarkedBeforeFrames(m_owner.GetRoot());
        CZVDC dc(&m_owner.GetRoot());
        SlideTransitionHost host(m_owner);
        if (!CZoomTransition(host).Play(dc, surface, 0, 0)) {
            DeleteButtons();
            m_leave = true;
            return;
        }
    }
    screen->BitBltAll(&surface, 0, 0);
    Present();
    m_shown = true;
}

void CSlideShow::DrawDateAndButtons(CDibDC& slide, CDibDC& target) {
    CZVTime now;  // the gateway's clock
    const CZVString caption(DateCaption(now).c_str());
    slide.SetFont(kCaptionFont, 0, 1);
    int dateWidth = slide.GetTextSize(caption).cx + 20;
    if (m_owner.GetNewMessageCount() > 0) dateWidth += kMessagesIconRoom;
    // Never past the window's right edge: the caption shrinks to the room there is.
    dateWidth = std::min(dateWidth, m_owner.GetRoot().GetWidth() - 2 * kEdge);
    MakeButtons(slide, dateWidth);
    m_date->SetText(caption, false);

    for (CZV3DButton* button : Buttons())
        if (button) PaintButton(target, button, button == m_pause.get() && m_paused);
    m_iconAwaited = m_date->GetIcon() && m_date->GetIcon()->IsRequestPending();
    m_dateDrawnTick = platform::GetTickCount();
    m_dateLasts = MsToNextMinute(now);
}

void CSlideShow::RedrawDateOnTheMinute() {
    if (!m_slide || !m_date || platform::TicksSince(m_dateDrawnTick) < m_dateLasts) return;
    // The slide again from as high as a button may stand: the date's new width may move the three
    // beside it, or put them on the row above it, or back.
    const int top = std::max(0, RowAboveDateTop());
    const int W = m_owner.GetRoot().GetWidth(), H = m_owner.GetRoot().GetHeight();
    CDibDC* screen = m_owner.GetScreen();
    screen->BitBlt(0, top, m_slide.get(), 0, top, W, H - top);
    DrawDateAndButtons(*m_slide, *screen);
    Present();
}

int CSlideShow::DateTop() const { return m_owner.GetRoot().GetHeight() - kEdge - kButtonHeight; }

int CSlideShow::RowAboveDateTop() const { return DateTop() - kButtonGap - kButtonHeight; }

void CSlideShow::MakeButtons(CDibDC& surface, int dateWidth) {
    const int W = m_owner.GetRoot().GetWidth();
    const int y = DateTop();
    m_date = MakeButton(surface, CZVRect(kEdge, y, dateWidth, kButtonHeight), kSlideNext, kDateFace, kWhite, "");
    // The envelope stands in the room left of the date kept for it (kMessagesIconRoom).
    if (m_owner.GetNewMessageCount() > 0) m_date->SetIconName(CZVString(kMessagesIcon), kIconLeftWide);
    if (!m_settings.HasSlideButtons()) return;
    // Beside the date while each of the three is wide enough for its caption to read; else on a
    // row of their own above the date, across the window.
    const int smallest = SmallestButtonWidth(surface);
    int left = dateWidth + kRowAfterDate, top = y;
    if ((W - left) / 3 - kButtonGap < smallest) {
        left = kEdge;
        top = RowAboveDateTop();
    }
    const int step = (W - left) / 3;
    // A window too small for the three even there has none.
    if (step - kButtonGap < smallest || top < 0) return;
    std::unique_ptr<CZV3DButton>* const buttons[] = {&m_previous, &m_next, &m_pause};
    for (int i = 0; i < 3; ++i) {
        const SlideButton& kind = kSlideButtons[i];
        const CZVRect rect(left + i * step, top, step - kButtonGap, kButtonHeight);
        *buttons[i] = MakeButton(surface, rect, kind.id, kind.face, kind.caption, kind.text);
    }
}

int CSlideShow::SmallestButtonWidth(CDibDC& surface) {
    surface.SetFont(kSmallestReadableFont, 0, 1);
    int widest = 0;
    for (const SlideButton& kind : kSlideButtons)
        widest = std::max(widest, surface.GetTextSize(CZVString(kind.text)).cx);
    // Half the button's height at each end, where its face rounds off.
    return widest + kButtonHeight;
}

std::unique_ptr<CZV3DButton> CSlideShow::MakeButton(CDibDC& slide, CZVRect rect, int id, COLORREF face,
                                                    COLORREF caption, const char* text) {
    // The button shows the slide beneath it, which is not on the screen yet.
    std::unique_ptr<CZV3DButton> button =
        MakeThumbButton(&m_owner.GetRoot(), rect, id, kClassSmallButton, &slide, rect.x, rect.y);
    button->SetFaceColor(face);
    button->SetTextColor(caption);
    button->SetFontSize(kCaptionFont);
    button->SetTouchMargins(10, 30, 10, 20);
    button->SetText(CZVString(text), 0);
    return button;
}

std::array<CZV3DButton*, 4> CSlideShow::Buttons() const {
    return {m_date.get(), m_previous.get(), m_next.get(), m_pause.get()};
}

void CSlideShow::DeleteButtons() {
    m_slide.reset();
    m_date.reset();
    m_previous.reset();
    m_next.reset();
    m_pause.reset();
}

void CSlideShow::PaintButton(CDibDC& dc, CZV3DButton* button, bool pressed) {
    dc.SetOrigin(button->GetX(), button->GetY());
    button->DrawFace(&dc, pressed);
    button->DrawIcon(&dc, button->GetFaceColor());
    button->DrawCaption(&dc, pressed);
    dc.SetOrigin(0, 0);
}

void CSlideShow::DrawButton(CZV3DButton* button, bool pressed) {
    if (!button) return;
    PaintButton(*m_owner.GetScreen(), button, pressed);
    Present();
}

void CSlideShow::DrawArrivedIcon() {
    if (!m_iconAwaited || !m_date || m_date->GetIcon()->IsRequestPending()) return;
    m_iconAwaited = false;
    DrawButton(m_date.get(), false);
}

int CSlideShow::ButtonsTop() {
    int top = m_owner.GetRoot().GetHeight();
    for (CZV3DButton* button : Buttons())
        if (button) top = std::min(top, button->GetY());
    return top;
}

void CSlideShow::DrawWorking(const char* text, int top) {
    const int W = m_owner.GetRoot().GetWidth(), H = m_owner.GetRoot().GetHeight();
    CPictureLoadButton bar(&m_owner.GetRoot(), CZVRect(0, top, W, H - top));
    bar.SetText(CZVString(text), 0);
    CDibDC* screen = m_owner.GetScreen();
    screen->SetOrigin(bar.GetX(), bar.GetY());
    bar.OnPaint(screen);
    screen->SetOrigin(0, 0);
    Present();
}

void CSlideShow::Present() { m_owner.Present(); }

void CSlideShow::DoCommand(int id) {
    if (id == kSlidePause) {
        m_paused = !m_paused;
        DrawButton(m_pause.get(), m_paused);
        return;
    }
    if (m_waiting) return;
    Request(id == kSlidePrevious ? -1 : +1);
    // The bar covers the buttons that go, so that none shows that no longer answers.
    const int top = std::min(m_owner.GetRoot().GetHeight() - kBarHeight, ButtonsTop());
    DeleteButtons();
    m_shown = false;
    DrawWorking("Working...", top);
}

CZV3DButton* CSlideShow::ButtonAt(int x, int y) {
    const std::array<CZV3DButton*, 4> buttons = Buttons();
    // A touch on a face is that button's, even where a neighbour's touch margin reaches over it.
    for (CZV3DButton* button : buttons)
        if (button && CZVRect(button->GetX(), button->GetY(), button->GetWidth(), button->GetHeight()).Contains(x, y))
            return button;
    for (CZV3DButton* button : buttons)
        if (button && button->HitTest(x, y)) return button;
    return nullptr;
}

bool CSlideShow::OnLButtonDown(int x, int y) {
    CZV3DButton* button = ButtonAt(x, y);
    if (!button) return false;
    m_lastTouch = platform::GetTickCount();
    DrawButton(button, true);
    return true;
}

bool CSlideShow::OnLButtonUp(int x, int y) {
    if (m_waiting) return true;
    CZV3DButton* button = ButtonAt(x, y);
    if (!button) return false;
    m_lastTouch = platform::GetTickCount();
    const int id = button->GetCommandId();
    if (button != m_pause.get()) DrawButton(button, false);
    DoCommand(id);
    return true;
}

void CSlideShow::OnKeyDown(int key) {
    if (key == platform::VK_LEFT) DrawButton(m_previous.get(), true);
    if (key == platform::VK_RIGHT) DrawButton(m_next.get(), true);
}

bool CSlideShow::OnKeyUp(int key) {
    if (key == platform::VK_RETURN) {
        DoCommand(kSlidePause);
        if (!m_pause) {
            CDibDC* screen = m_owner.GetScreen();
            screen->SetFont(12, 0, 1);
            screen->SetColor(0xC8FFC8);
            if (m_paused)
                screen->DrawText(CZVString("Paused"), CZVRect(0, 0, 50, 15), kTextLeft | kTextVCentre);
            else
                screen->DrawText(CZVString("Resuming..."), CZVRect(0, 15, 50, 15), kTextLeft | kTextVCentre);
            Present();
        }
        return true;
    }
    if (key != platform::VK_LEFT && key != platform::VK_RIGHT) return false;
    if (m_previous && m_next) {
        DrawButton(m_previous.get(), false);
        DrawButton(m_next.get(), false);
    }
    DoCommand(key == platform::VK_LEFT ? kSlidePrevious : kSlideNext);
    return true;
}

void CSlideShow::Stop() {
    DeleteButtons();
    CZVServer* server = m_owner.GetServer();
    if (m_waiting && server && !server->IsHoldingQueries()) WaitForSlide(*server);
    m_waiting = false;
}

void CSlideShow::WaitForSlide(CZVServer& server) {
    const int W = m_owner.GetRoot().GetWidth(), H = m_owner.GetRoot().GetHeight();
    CDibDC* screen = m_owner.GetScreen();
    screen->FillRect(0, 0, 0, W, H, false);
    screen->SetFont(24, 0, 1);
    screen->SetColor(kWhite);
    screen->DrawText(CZVString("Please Wait..."), CZVRect(0, 0, W, H), kTextCentre | kTextVCentre);
    Present();
    const uint32_t start = platform::GetTickCount();
    while (m_waiting && server.IsConnected() && platform::TicksSince(m_requestTick) < kExitWait &&
           platform::TicksSince(start) < CZVQuery::kDefaultTimeout)
        if (server.PollAll() != CZVServer::kPollWork) platform::Sleep(10);
    // Still on its way, a query's time-out or more after it was asked for.
    if (m_waiting) server.NoteQueryUnanswered();
}

bool CSlideShow::TakeLeaveRequest() {
    const bool leave = m_leave;
    m_leave = false;
    return leave;
}
