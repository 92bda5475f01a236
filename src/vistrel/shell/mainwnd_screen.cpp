// The main window's screen: presenting the screen surface, the overlay kept in
// front of what windows beneath it draw, the native window's events and keys, the
// display's power and the identify notice.
#include <string>
#include <utility>

#include "core/messages/shellmessages.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/compose/overlay.h"

namespace {

constexpr int kCtrlQ = 17;

}  // namespace

void CMainWnd::Present() {
    m_overlayDrawnOver = false;
    if (m_hwnd && GetIdleState() != kIdleDisplayOff)
        m_presenter.PresentAll(*m_hwnd, m_screen->GetBits(), m_screen->GetRequestedWidth(), m_screen->GetHeight(),
                               m_screen->GetWidth());
}

void CMainWnd::PresentChanges() {
    PaintOverlayOverDrawn();
    if (m_hwnd && GetIdleState() != kIdleDisplayOff)
        m_presenter.PresentChanges(*m_hwnd, m_screen->GetBits(), m_screen->GetRequestedWidth(), m_screen->GetHeight(),
                                   m_screen->GetWidth());
}

void CMainWnd::NoteDrawnBeneathOverlay(const CZVRect& area, CPaintWindow* drawer) {
    COverlay* overlay = m_overlay.Get();
    CZVWindow* overlayWindow = overlay ? overlay->GetWindow() : nullptr;
    // The overlay's own windows, and the main window's context (the whole screen, or the
    // overlay drawing through it), draw nothing beneath it.
    auto* window = dynamic_cast<CZVWindow*>(drawer);
    if (!overlayWindow || !window || window->IsDescendant(overlayWindow) || overlayWindow->IsDescendant(window)) return;
    CZVRect common;
    overlay->GetCoveredRect().Intersect(&common, area);
    if (common.w > 0 && common.h > 0) m_overlayDrawnOver = true;
}

void CMainWnd::PaintOverlayOverDrawn() {
    COverlay* overlay = m_overlay.Get();
    if (!std::exchange(m_overlayDrawnOver, false) || !overlay || m_connecting.Exists()) return;
    SetOffscreenPaint(true);
    CZVDC dc(this);
    overlay->Paint(&dc);
    SetOffscreenPaint(false);
    m_services.NoteScreenDrawn(overlay->GetCoveredRect(), nullptr);
}

void CMainWnd::PaintAll() {
    m_idle.NoteActivity();
    if (m_connecting.Exists()) {
        m_connecting.Draw(*m_screen, GetIdleState() == kIdleDisplayOff);
    } else {
        SetOffscreenPaint(true);
        Paint(m_screen.get(), Backdrop::kFill);
        m_overlay.Paint(m_screen.get());
        SetOffscreenPaint(false);
    }
    Present();
}

void CMainWnd::MarkWholeScreen() {
    m_idle.NoteActivity();
    MarkForRepaint();
    // Under a modal view the tree waits, and the overlay in front shows again by itself.
    if (CZVWindow* overlay = GetOverlayWindow()) overlay->MarkForRepaint();
}

void CMainWnd::PaintAndPresent() {
    // The connecting screen stands in for the whole tree: a whole repaint shows it again.
    if (m_connecting.Exists() && IsRepaintOwed()) {
        DropRepaintMark();
        m_connecting.Draw(*m_screen, GetIdleState() == kIdleDisplayOff);
        m_services.NoteScreenDrawn(CZVRect(0, 0, m_width, m_height), nullptr);
    }
    PaintMarked();
    PresentChanges();
}

void CMainWnd::ShowConnectingScreen() {
    if (m_connecting.Exists()) return;
    // It dims the screen as the tree now paints it, what is marked shown first.
    PaintMarked();
    m_connecting.Make(*m_screen, GetIdleState() == kIdleDisplayOff);
    m_connecting.Draw(*m_screen, GetIdleState() == kIdleDisplayOff);
    Present();
}

void CMainWnd::OnWindowEvent(const platform::WindowEvent& event) {
    switch (event.message) {
    case platform::kWmClose: m_destroyRequested = true; return;
    case platform::kWmPaint:
        if (m_idle.IgnoresRepaint()) return;
        PaintAll();
        return;
    case platform::kWmMouseMove:
    case platform::kWmLButtonDown:
    case platform::kWmLButtonUp: m_pointer.Route(event); return;
    default: HandleKey(event); return;
    }
}

bool CMainWnd::PointerTargets::TakenByIdle(const platform::WindowEvent& event) {
    if (m_owner.GetIdleState() == kIdleActive) return false;
    m_owner.m_idle.OnMouse(event);
    return true;
}

void CMainWnd::PointerTargets::NoteButton(bool down) {
    if (down) m_owner.m_idle.NoteActivity();
    m_owner.m_idle.SetButtonDown(down);
    m_owner.SetPressHeld(down);
}

void CMainWnd::PointerTargets::ReportActivity() { m_owner.Send(ZVM_UI_USERACTIVITY); }

void CMainWnd::HandleKey(const platform::WindowEvent& event) {
    if (event.message == platform::kWmChar && event.code == kCtrlQ) {
        m_exitRequested = true;
        return;
    }
    if (m_idle.OnKey(event)) return;
    if (m_connecting.Exists() || GetIdleState() == kIdleScreen) return;
    if (event.message == platform::kWmKeyUp) m_idle.NoteActivity();
    DispatchEvent(event);
}

void CMainWnd::SetDisplayPower(bool on) {
    if (on) {
        EndIdleScreen();
        return;
    }
    if (GetIdleState() == kIdleDisplayOff) return;
    m_idle.SetDisplayPower(false);
    if (CZVWindow* page = m_stage.GetShown()) page->OnSuspend();
}

void CMainWnd::BlankDisplay() {
    if (m_hwnd) {
        // Blank the window; nothing is shown until the display comes on.
        CDibDC black(m_width, m_height, 0, 0, true);
        black.FillRect(0, 0, 0, m_width, m_height, false);
        m_hwnd->Present(black.GetBits(), black.GetRequestedWidth(), black.GetHeight(), black.GetWidth());
    }
}

void CMainWnd::EndIdleScreen() {
    if (GetIdleState() == kIdleActive) {
        m_idle.NoteActivity();
        return;
    }
    m_idle.Exit();
}

// The toolkit draws with the settings' flags.
void CMainWnd::ApplySettings() { SetDisplayFlags(m_settings.GetFlags()); }

void CMainWnd::Identify(const std::string& text) {
    EndIdleScreen();
    CZVDC dc(this);
    dc.FillRect(0, 0, 0, m_width, m_height, false);
    dc.SetFont(32, 0, 1);
    dc.SetColor(0xFFFFFF);
    dc.DrawText(CZVString(text.c_str()), CZVRect(0, 0, m_width, m_height), kTextCentred);
    Present();
    platform::Sleep(kIdentifyHold);
    MarkWholeScreen();
}
