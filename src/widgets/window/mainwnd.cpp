#include "widgets/window/mainwnd.h"

#include <memory>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/shaderect.h"
#include "gfx/shellservices.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowslide.h"
#include "widgets/window/windowstyle.h"

CMainWndBase::CMainWndBase(CZVRect rect, platform::TabletWindow* native, CZVServer* server)
    : CZVWindow(nullptr, rect, kClassMainWindow), m_gateway(server) {
    m_hwnd = native;
    m_nativeRoot = true;
    if (CWindowStyle* style = CWindowStyle::Get()) {
        if (style->GetScreen()) ReportAssert("mainwnd", 36, AssertReach::kGateway);
        style->AttachScreen(*this, GetWidth(), GetHeight());
    }
}

CMainWndBase::~CMainWndBase() {
    DeleteDyingWindows();
    if (CWindowStyle* style = CWindowStyle::Get()) style->DetachScreen(*this);
}

void CMainWndBase::DeleteLater(std::unique_ptr<CZVWindow> window) {
    if (!window) return;
    if (CZVWindow* parent = window->GetParent()) parent->RemoveChild(window.get());
    // Out of the tree, it hangs on the root alone, which outlives it: its parent may go first, and
    // it still reaches the root to be forgotten as it goes.
    window->SetParent(this);
    m_dying.push_back(std::move(window));
}

bool CMainWndBase::IsDying(CZVWindow& window) const {
    for (const std::unique_ptr<CZVWindow>& dying : m_dying)
        if (dying->IsDescendant(&window)) return true;
    return false;
}

bool CMainWndBase::DeleteDyingWindows() {
    if (m_dying.empty()) return false;
    // Whatever their destructors give to DeleteLater waits for the next pass.
    std::vector<std::unique_ptr<CZVWindow>> dying;
    dying.swap(m_dying);
    for (std::unique_ptr<CZVWindow>& window : dying) window.reset();
    return true;
}

std::unique_ptr<CDibDC> CMainWndBase::PaintBeneathOverlay() {
    auto picture = std::make_unique<CDibDC>(m_width, m_height, 0, 0, true);
    const bool offscreen = m_offscreenPaint;
    m_offscreenPaint = true;
    // The picture stays beneath the overlay while it is open, past the end of any touch's glow.
    const CPaintWithoutHighlights plain;
    PaintWithoutOverlay(picture.get());
    m_offscreenPaint = offscreen;
    return picture;
}

void CMainWndBase::RepaintLeftBehind(const CZVRect& before, CZVWindow& shown) {
    for (const CZVRect& left : ::SubtractRects(before, {shown.GetPaintedReach()})) Redraw(left);
}

void CMainWndBase::PaintMarkedAndPresent() {
    const std::vector<CZVRect> shown = PaintMarked();
    if (!shown.empty()) Shell().PresentNow(shown);
}

bool CMainWndBase::MayPresentOwnFrames(CZVWindow& window) {
    return window.IsShownInRootTree() && !IsInputBlocked(&window);
}

bool CMainWndBase::BeginOwnFrames(CZVWindow& window) {
    if (!MayPresentOwnFrames(window)) {
        window.Redraw();
        return false;
    }
    // The paint face that presents what the step shows may be the shell's own.
    GetPaintHost().PaintMarkedAndPresent();
    return true;
}

void CMainWndBase::SlideTreeBackDown(int top, int height, int leftInset, unsigned ms) {
    if (height <= 0) return;
    const std::unique_ptr<CDibDC> tree = PaintBeneathOverlay();
    CDibDC incoming(m_width, height, 0, 0, true);
    incoming.BitBlt(0, 0, tree.get(), 0, top, m_width, height);
    const bool offscreen = m_offscreenPaint;
    m_offscreenPaint = true;
    // The tree stands where the slide ends already: what it marked shows with it at the end, never
    // painted over the screen that still shows it moved up.
    const bool slid =
        CWindowSlide(*this, CWindowSlide::Marked::kLeave)
            .Vertical(height, ms, &incoming, leftInset, 0, top, 0, nullptr, 0, Easing::kSpeedUpThenSlowDown);
    m_offscreenPaint = offscreen;
    // Where the screen may not show frames of its own (a modal view over it), the slide left it
    // marked: the paint step shows the tree, never this frame over what stands in front.
    if (!slid) return;
    CZVDC dc(this);
    dc.BitBlt(0, 0, tree.get(), 0, 0, m_width, m_height);
    dc.PresentNow(CZVRect(0, 0, m_width, m_height));
}

void CMainWndBase::SetViewShift(int dy) {
    m_viewShift = dy;
    if (dy == 0)
        m_movedPastTheEdge.reset();
    else if (!m_movedPastTheEdge)
        m_movedPastTheEdge.emplace(CCutText::Purpose::kPartlyScrolledIntoView);
}

bool CMainWndBase::IsInputBlocked(CZVWindow* window) {
    CZVWindow* overlay = GetOverlayWindow();
    if (overlay && !(window && overlay->IsDescendant(window))) return true;
    return IsPaintBlocked(window);
}

bool CMainWndBase::IsPaintBlocked(CZVWindow* window) {
    if (m_suspended) return true;
    // A window outside the tree, or one waiting for its deletion, is no longer on the screen: it
    // takes no input and paints nothing. One made to draw for a parent that holds it apart from
    // its children still reaches this window through its parent.
    if (window && (!IsDescendant(window) || IsDying(*window))) return true;
    // The overlay is in front of a modal view.
    CZVWindow* overlay = GetOverlayWindow();
    if (overlay && window && overlay->IsDescendant(window)) return false;
    return m_modal;
}

bool CMainWndBase::IsBlendingSuppressed() const {
    if (m_offscreenPaint) return false;
    return (m_displayFlags & kDisplayNoBlend) != 0;
}

bool CMainWndBase::IsBlendedDrawing() const { return (m_displayFlags & kDisplayBlend) && !IsBlendingSuppressed(); }

void CMainWndBase::PushCursor(const CZVWindow& owner, platform::CursorShape cursor) {
    m_cursorOwner = &owner;
    if (!m_cursorPushed) {
        m_savedCursor = m_cursor;
        m_cursorPushed = true;
    }
    m_cursor = cursor;
    ShowCursor();
}

void CMainWndBase::PopCursor() {
    if (!m_cursorPushed) return;
    m_cursorPushed = false;
    m_cursorOwner = nullptr;
    m_cursor = m_savedCursor;
    ShowCursor();
}

void CMainWndBase::ShowCursor() {
    if (m_cursor == platform::CursorShape::Hidden) m_cursorHidden = true;
    if (m_hwnd) m_hwnd->SetCursor(m_cursorHidden ? platform::CursorShape::Hidden : m_cursor);
}

int CMainWndBase::DispatchEvent(const platform::WindowEvent& event) {
    switch (event.message) {
    case platform::kWmMouseMove: return OnMouseMove(event.x, event.y, event.keys);
    case platform::kWmLButtonDown: SetPressHeld(true); return OnLButtonDown(event.x, event.y, event.keys);
    case platform::kWmLButtonUp: SetPressHeld(false); return OnLButtonUp(event.x, event.y, event.keys);
    default: break;
    }
    CZVWindow* focus = m_focus;
    if (!focus) return 0;
    const int flags = static_cast<int>(event.flags);
    switch (event.message) {
    case platform::kWmChar: focus->OnChar(event.code, flags); return 1;
    case platform::kWmKeyDown: focus->OnKeyDown(event.code, flags); return 1;
    case platform::kWmKeyUp: focus->OnKeyUp(event.code, flags); return 1;
    default: return 0;
    }
}

void CMainWndBase::ForgetWindow(CZVWindow* window) {
    // A window torn down with its page cannot reach this root through its tree any more: what it
    // took of the root is given back here.
    if (m_cursorPushed && m_cursorOwner == window) PopCursor();
    if (m_previousFocus == window) m_previousFocus = nullptr;
    if (m_focus == window) {
        if (m_focusTaker == window)
            RestoreFocus();
        else
            m_focus = nullptr;
    }
    if (m_focusTaker == window) m_focusTaker = nullptr;
    m_repaints.Forget(window);
    OnWindowDying(window);
}
