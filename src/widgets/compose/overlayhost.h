#pragma once
// COverlayHost: the main window's one overlay (COverlay) and what the main
// window's overlay operations do with it.
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/zvrect.h"
#include "widgets/compose/overlay.h"
#include "widgets/window/zvwindow.h"

class CMainWndBase;

// The command the whole window tree gets when the overlay has closed.
inline constexpr int kCommandOverlayClosedId = 10000;

// The main window's one overlay: what its overlay operations do.
class COverlayHost {
public:
    explicit COverlayHost(CMainWndBase& main) : m_main(main) {}
    ~COverlayHost() { Drop(); }
    COverlayHost(const COverlayHost&) = delete;
    COverlayHost& operator=(const COverlayHost&) = delete;

    CZVWindow* GetWindow() const { return m_overlay ? m_overlay->GetWindow() : nullptr; }
    COverlay* Get() const { return m_overlay.get(); }
    // Replaces the overlay by one over the window as it stands (null: none).
    void Set(CZVWindow* window);
    // Replaces the overlay by one that shows the window growing out of the
    // anchor (slide) or at once; the first form owns the window (null: none).
    void Show(std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY, bool slide);
    void Show(CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide);
    // Closes with the animation and tells the whole tree (10000); 0 when none was open.
    int Close();
    IdleResult Step(bool busy) { return m_overlay ? m_overlay->Step(busy) : IdleResult::kNothing; }
    void Paint(CZVDC* dc) {
        if (m_overlay) m_overlay->Paint(dc);
    }
    // Paints the tree into the surface with the overlay's window taken out.
    void PaintWithout(CDibDC* surface);
    // Lets go of the overlay without animation (its owned window is deleted).
    void Drop();
    // A dying window that the overlay shows ends the overlay.
    void Forget(CZVWindow* window);

private:
    // Takes the overlay out first, so that whatever its closing deletes may
    // ask for the overlay again and find none.
    std::unique_ptr<COverlay> Detach();
    // Puts the overlay's window first among the main window's children and draws it.
    void Open(std::unique_ptr<COverlay> overlay);

    CMainWndBase& m_main;
    std::unique_ptr<COverlay> m_overlay;
};
