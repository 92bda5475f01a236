/*
 * Keeps a requested picture in m_picture, with m_waiting set, until its pixels are at hand, either
 * fetched by a paint or delivered to OnImageReady. Both routes go through FitTo and TakePicture,
 * which copy the pixels into m_surface and give the picture back to the cache, so later paints
 * need only the surface. Separately, a press and release timed by m_pressTick open the credits,
 * which run an event loop of their own until a touch, a close or a timeout.
 */
#include "widgets/pictures/dibwnd.h"

#include <memory>

#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "gfx/skinservices.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/buttons/iconbutton.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/pictures/cachedimage.h"
#include "widgets/style/setserver.h"
#include "widgets/window/gateway.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowslide.h"

namespace {

std::unique_ptr<CDibDC> NewSurface(int w, int h) {
    // An empty size gives no surface, so m_surface can be null and is tested before use.
    if (w <= 0 || h <= 0) return nullptr;
    return std::make_unique<CDibDC>(w, h, 0, 0, false);
}

}  // namespace

CDibWnd::CDibWnd(CZVWindow* parent, CZVRect rect, int styleClass)
    : CZVWindow(parent, rect, styleClass),
      m_surface(NewSurface(rect.w, rect.h)),
      m_pressTick(platform::GetTickCount()) {}

CDibWnd::~CDibWnd() { ReleaseCachedImage(m_picture); }

void CDibWnd::SetImageName(const CZVString& name) {
    // The old picture goes back first, because the assignment below overwrites this window's
    // pointer to it.
    ReleaseCachedImage(m_picture);
    m_picture = TakeCachedImage(name, GetBackColor(), 6, 8);
    // TakePicture cleared this for the previous picture; unless it is set again, the new one would
    // never be copied.
    m_waiting = true;
}

void CDibWnd::FillSurface(COLORREF colour) {
    if (m_surface) m_surface->FillRect(colour, 0, 0, m_surface->GetRequestedWidth(), m_surface->GetHeight(), false);
}

std::optional<CZVRect> CDibWnd::GetOpaqueRect() {
    // Claims only part of the window, and nothing for small ones: 200 by 150 gives w 160 and h
    // 120, so the result is (1, 1, 158, 118), while a width of 124 gives 99 and no rectangle.
    const int w = m_width * 80 / 100, h = m_height * 80 / 100;
    if (w > 99 && h > 99) return CZVRect(1, 1, w - 2, h - 2);
    return std::nullopt;
}

bool CDibWnd::FitTo(CDibDC* picture) {
    const int w = picture->GetRequestedWidth(), h = picture->GetHeight();
    if (!m_fitToPicture || (m_surface && m_surface->GetRequestedWidth() == w && m_surface->GetHeight() == h))
        return false;
    // NewSurface returns null for an empty picture, so the callers test m_surface again after
    // this.
    m_surface = NewSurface(w, h);
    SetRect(CZVRect(m_x, m_y, w, h));
    return true;
}

void CDibWnd::TakePicture(CDibDC* picture, int x, int y) {
    if (m_surface) {
        picture->DrawTransparentTo(m_surface.get(), x, y, picture->GetRequestedWidth(), picture->GetHeight(), 0);
        if (GetTexture()) Skins().DrawSkinImage(m_surface.get(), m_surface.get(), ToRootX(0), ToRootY(0), nullptr, 0);
    }
    // Must come before the release, which sets m_picture to null.
    m_picture->SetPurgeable(true);
    ReleaseCachedImage(m_picture);
    m_waiting = false;
}

void CDibWnd::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    if (!m_surface) return;
    const int b = CSetServer::GetBevelInset(GetBevelType());
    if (b > 0) dc->BevelBox(GetBackColor(), false, 0, 0, m_width - 1, m_height - 1, b);
    if (m_picture && m_waiting) {
        CDibDC* picture = m_picture->GetDib(this, -1, -1);
        // m_waiting stays set here, so a later paint or OnImageReady tries again.
        if (!picture) return;
        FitTo(picture);
        if (!m_surface) return;
        // Centres the picture's height and lowers it by the bevel inset: window height 100, b 2
        // and picture height 40 give 50 + 2 - 20 = 32.
        TakePicture(picture, b, m_height / 2 + b - picture->GetHeight() / 2);
    }
    if (m_transparent)
        dc->TransparentBlt(b, b, m_surface.get(), 0, 0, m_width - 2 * b, m_height - 2 * b, ToRgb565(m_keyColor));
    else
        dc->BitBlt(b, b, m_surface.get(), b, b, m_width - 2 * b, m_height - 2 * b);
}

int CDibWnd::OnImageReady(CDibDC* picture) {
    if (!CZVWindow::OnImageReady(picture)) return 0;
    if (!m_waiting) return 1;
    if (!picture || !m_picture) {
        ReportAssert("dibwnd", 265, AssertReach::kGateway);
        return 1;
    }
    // The picture is drawn transparently, so the parent's colour shows in a new surface wherever
    // the picture leaves pixels out.
    if (FitTo(picture) && m_parent) FillSurface(m_parent->GetFaceColor());
    if (!m_surface) return 1;
    TakePicture(picture, 0, m_height / 2 - picture->GetHeight() / 2);
    Redraw();
    return 0;
}

int CDibWnd::OnLButtonDown(int x, int y, int) {
    m_pressed = HitTest(x, y) != 0;
    if (m_pressed) m_pressTick = platform::GetTickCount();
    return m_pressed;
}

int CDibWnd::OnLButtonUp(int x, int y, int) {
    if (!HitTest(x, y)) return 0;
    CSetServer* style = CSetServer::Get();
    if ((style && style->IsThemed()) || !m_pressed) return 0;
    m_pressed = false;
    // Pressed at tick 10000, a release at 11999 does nothing and one at 12000 opens the credits.
    if (platform::TicksSince(m_pressTick) < kCreditsHold) return 0;
    return ShowCredits();
}

int CDibWnd::ShowCredits() {
    CZVServer* server = GatewayOf(this).GetServer();
    CWindowHost* host = GetHost();
    // The credits present their own frame over the screen: only where the window may show one.
    if (!server || !host || !BeginOwnFrames(*this)) return 0;
    CZVWindow& screen = host->GetRootWindow();
    CZVImage credits(*server, "credits.gif", 0, 0, CZVImage::kTinted, 0, 0);
    CDibDC* picture = credits.GetDib(nullptr, -1, -1);
    if (!picture) return 0;
    {
        CZVDC dc(&screen);
        dc.BitBlt(0, 0, picture, 0, 0, picture->GetRequestedWidth(), picture->GetHeight());
        dc.PresentNow(CZVRect(0, 0, picture->GetRequestedWidth(), picture->GetHeight()));
    }
    platform::TabletWindow* native = screen.GetHwnd();
    const uint32_t start = platform::GetTickCount();
    // Without a native window no touch could end the loop, so it is skipped and the screen is just
    // redrawn.
    bool done = !native;
    // This loop holds up the caller, so it has to fetch events itself; the limit of 600000 ms ends
    // it after ten minutes without a touch.
    while (!done && platform::TicksSince(start) < kCreditsShown) {
        platform::WindowEvent event;
        while (!done && native->PollEvent(&event)) {
            if (event.message == platform::kWmLButtonDown || event.message == platform::kWmClose)
                done = true;
            else
                host->GetInputHost().DispatchEvent(event);
        }
        if (!done) platform::Sleep(25);
    }
    screen.Redraw();
    return 1;
}
