#include "vistrel/shell/shellscreen.h"

#include <utility>
#include <vector>

#include "gfx/zvdc.h"
#include "vistrel/shell/idlescreen.h"
#include "widgets/compose/overlay.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/window/mainwnd.h"

CShellScreen::CShellScreen(CMainWndBase& root, COverlayHost& overlay, CIdleScreen& idle)
    : m_root(root),
      m_overlay(overlay),
      m_idle(idle),
      m_surface(std::make_unique<CDibDC>(root.GetWidth(), root.GetHeight(), 0, 0, true)) {}

bool CShellScreen::IsDisplayOff() const { return m_idle.GetState() == kIdleDisplayOff; }

void CShellScreen::NoteDrawn(const CZVRect& area, CPaintWindow* drawer) {
    m_presenter.NoteDrawn({area.x, area.y, area.w, area.h}, m_surface->GetRequestedWidth(), m_surface->GetHeight());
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

void CShellScreen::Present() {
    m_overlayDrawnOver = false;
    if (platform::TabletWindow* native = m_root.GetHwnd(); native && !IsDisplayOff())
        m_presenter.PresentAll(*native, m_surface->GetBits(), m_surface->GetRequestedWidth(), m_surface->GetHeight(),
                               m_surface->GetWidth());
}

void CShellScreen::PresentChanges() {
    PaintOverlayOverDrawn();
    if (platform::TabletWindow* native = m_root.GetHwnd(); native && !IsDisplayOff())
        m_presenter.PresentChanges(*native, m_surface->GetBits(), m_surface->GetRequestedWidth(),
                                   m_surface->GetHeight(), m_surface->GetWidth());
}

// A window that presents its drawing at once (a video frame, an animation's step) gets the
// overlay in front where it drew beneath it, as every present does.
void CShellScreen::PresentNow(std::span<const CZVRect> areas) {
    for (const CZVRect& area : areas) NoteDrawn(area, nullptr);
    PresentChanges();
}

void CShellScreen::PaintOverlayOverDrawn() {
    COverlay* overlay = m_overlay.Get();
    if (!std::exchange(m_overlayDrawnOver, false) || !overlay || m_connecting.Exists()) return;
    m_root.SetOffscreenPaint(true);
    CZVDC dc(&m_root);
    overlay->Paint(&dc);
    m_root.SetOffscreenPaint(false);
    NoteDrawn(overlay->GetCoveredRect(), nullptr);
}

std::vector<CZVRect> CShellScreen::PaintMarkedTree() {
    // The root paints through its own context, which NoteDrawn takes for the overlay's.
    const bool rootOwed = m_root.IsRepaintOwed();
    std::vector<CZVRect> shown = m_root.PaintMarked();
    if (rootOwed && !m_root.IsRepaintOwed()) m_overlayDrawnOver = true;
    PaintOverlayOverDrawn();
    return shown;
}

void CShellScreen::PaintAll() {
    m_idle.NoteActivity();
    if (m_connecting.Exists()) {
        m_connecting.Draw(*m_surface, IsDisplayOff());
    } else {
        m_root.SetOffscreenPaint(true);
        m_root.Paint(m_surface.get(), CZVWindow::Backdrop::kFill);
        m_root.SetOffscreenPaint(false);
        // The whole tree lies beneath the open overlay.
        m_overlayDrawnOver = true;
        PaintOverlayOverDrawn();
    }
    Present();
}

void CShellScreen::MarkWhole() {
    m_idle.NoteActivity();
    m_root.Redraw();
    // Under a modal view the tree waits, and the overlay in front shows again by itself.
    if (CZVWindow* overlay = m_root.GetOverlayWindow()) overlay->Redraw();
}

void CShellScreen::PaintAndPresent() {
    // The connecting screen stands in for the whole tree: a whole repaint shows it again.
    if (m_connecting.Exists() && m_root.IsRepaintOwed()) {
        m_root.DropRepaintMark();
        m_connecting.Draw(*m_surface, IsDisplayOff());
        NoteDrawn(CZVRect(0, 0, m_root.GetWidth(), m_root.GetHeight()), nullptr);
    }
    PaintMarkedTree();
    PresentChanges();
}

void CShellScreen::ShowConnecting() {
    if (m_connecting.Exists()) return;
    // It dims the screen as the tree now paints it, what is marked shown first.
    PaintMarkedTree();
    m_connecting.Make(*m_surface, IsDisplayOff());
    m_connecting.Draw(*m_surface, IsDisplayOff());
    Present();
}

void CShellScreen::Blank() {
    platform::TabletWindow* native = m_root.GetHwnd();
    if (!native) return;
    // Nothing is shown until the display comes on.
    const int width = m_root.GetWidth();
    const int height = m_root.GetHeight();
    CDibDC black(width, height, 0, 0, true);
    black.FillRect(0, 0, 0, width, height, false);
    native->Present(black.GetBits(), black.GetRequestedWidth(), black.GetHeight(), black.GetWidth());
}

void CShellScreen::ShowNotice(const std::string& text) {
    const int width = m_root.GetWidth();
    const int height = m_root.GetHeight();
    CZVDC dc(&m_root);
    dc.FillRect(0, 0, 0, width, height, false);
    dc.SetFont(32, 0, 1);
    dc.SetColor(0xFFFFFF);
    dc.DrawText(CZVString(text.c_str()), CZVRect(0, 0, width, height), kTextCentred);
    Present();
}

void CShellScreen::RepaintLeftBehind(const CZVRect& before, CZVWindow& shown) {
    m_root.RepaintLeftBehind(before, shown);
}

void CShellScreen::SlideTreeBackDown(int top, int height, int leftInset, unsigned ms) {
    m_root.SlideTreeBackDown(top, height, leftInset, ms);
}

void CShellScreen::SetOffscreenPaint(bool on) { m_root.SetOffscreenPaint(on); }

void CShellScreen::PaintMarkedAndPresent() {
    const std::vector<CZVRect> shown = PaintMarkedTree();
    if (!shown.empty()) PresentNow(shown);
}

bool CShellScreen::MayPresentOwnFrames(CZVWindow& window) { return m_root.MayPresentOwnFrames(window); }

// The root's gate, which runs the paint step through the root's paint face, this one.
bool CShellScreen::BeginOwnFrames(CZVWindow& window) { return m_root.BeginOwnFrames(window); }
