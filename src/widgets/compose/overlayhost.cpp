#include "widgets/compose/overlayhost.h"

#include <memory>
#include <utility>

#include "widgets/compose/overlay.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/windowslide.h"

std::unique_ptr<COverlay> COverlayHost::Detach() {
    std::unique_ptr<COverlay> overlay = std::move(m_overlay);
    if (overlay && overlay->GetWindow()) m_main.RemoveChild(overlay->GetWindow());
    if (!m_beneath.empty()) {
        m_overlay = std::move(m_beneath.back());
        m_beneath.pop_back();
    }
    return overlay;
}

void COverlayHost::Drop() {
    // An owned window goes with its overlay rather than being lost.
    while (std::unique_ptr<COverlay> overlay = Detach()) overlay->Close();
}

void COverlayHost::Forget(CZVWindow* window) {
    std::erase_if(m_beneath, [&](const std::unique_ptr<COverlay>& overlay) {
        if (overlay->GetWindow() != window) return false;
        m_main.RemoveChild(window);
        overlay->ForgetWindow();
        return true;
    });
    if (m_overlay && m_overlay->GetWindow() == window) Detach()->ForgetWindow();
}

void COverlayHost::Set(CZVWindow* window) {
    if (!window) {
        if (std::unique_ptr<COverlay> overlay = Detach()) overlay->Close();
        return;
    }
    if (m_overlay) m_beneath.push_back(std::move(m_overlay));
    const CZVRect rect(window->ToRootX(0), window->ToRootY(0), window->GetWidth(), window->GetHeight());
    m_overlay = std::make_unique<COverlay>(&m_main, *window, rect, 0, 0, 0);
    m_main.AddChildFirst(window);
}

void COverlayHost::Show(std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY, bool slide) {
    Drop();
    if (!window) return;
    Open(std::make_unique<COverlay>(&m_main, std::move(window), panel, anchorX, anchorY, slide));
}

void COverlayHost::Show(CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide) {
    Drop();
    Open(std::make_unique<COverlay>(&m_main, window, panel, anchorX, anchorY, slide));
}

void COverlayHost::Open(std::unique_ptr<COverlay> overlay) {
    // A sliding panel grows over the screen as the paint step leaves it: what the tree marked (the
    // released face of the button that opened it) shows first, before the panel is in the tree.
    if (overlay->IsSliding()) ShowMarkedBeforeFrames(m_main);
    m_overlay = std::move(overlay);
    m_main.AddChildFirst(m_overlay->GetWindow());
    m_overlay->Render();
}

int COverlayHost::Close() {
    if (!m_overlay) return 0;
    // The panel leaves the screen while it still stands in front: what it shows as it shrinks, and
    // the page it gives back, are drawn with it in the tree, before the one beneath is in front.
    m_overlay->Leave();
    std::unique_ptr<COverlay> overlay = Detach();
    overlay->Close();
    overlay.reset();
    m_main.SendCommandToTree(kCommandOverlayClosedId);
    return 1;
}

void COverlayHost::PaintWithout(CDibDC* surface) {
    CZVWindow* window = GetWindow();
    if (window) m_main.RemoveChild(window);
    m_main.Paint(surface, CZVWindow::Backdrop::kFill);
    if (window) m_main.AddChildFirst(window);
}
