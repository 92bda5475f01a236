#pragma once
// COverlayHost: the main window's overlay (COverlay) and what the main
// window's overlay operations do with it.
#include <memory>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/zvrect.h"
#include "widgets/compose/overlay.h"
#include "widgets/window/zvwindow.h"

class CMainWndBase;

// The command the whole window tree gets when the overlay has closed.
inline constexpr int kCommandOverlayClosedId = 10000;

// The main window's overlay: what its overlay operations do. A window set in front while an overlay
// is open (a panel that a pop-up's control opens) stands in front of it; when that one goes, the one
// beneath is in front again, still on the screen as it was.
class COverlayHost {
public:
    explicit COverlayHost(CMainWndBase& main) : m_main(main) {}
    ~COverlayHost() { Drop(); }
    COverlayHost(const COverlayHost&) = delete;
    COverlayHost& operator=(const COverlayHost&) = delete;

    CZVWindow* GetWindow() const { return m_overlay ? m_overlay->GetWindow() : nullptr; }
    COverlay* Get() const { return m_overlay.get(); }
    // Puts an overlay over the window as it stands in front of the open one; null ends the one in
    // front, and the one beneath it, if any, is in front again.
    void Set(CZVWindow* window);
    // Replaces the overlay by one that shows the window growing out of the
    // anchor (slide) or at once; the first form owns the window (null: none).
    void Show(std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY, bool slide);
    void Show(CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide);
    // Closes the one in front with the animation, the one beneath it in front again, and tells the
    // whole tree (10000); 0 when none was open.
    int Close();
    IdleResult Step(bool busy) { return m_overlay ? m_overlay->Step(busy) : IdleResult::kNothing; }
    void Paint(CZVDC* dc) {
        if (m_overlay) m_overlay->Paint(dc);
    }
    // Paints the tree into the surface with the overlay's window taken out.
    void PaintWithout(CDibDC* surface);
    // Lets go of every overlay without animation (their owned windows are deleted).
    void Drop();
    // A dying window that an overlay shows ends that overlay.
    void Forget(CZVWindow* window);

private:
    // Takes the overlay in front out first, the one beneath it in front again, so that whatever
    // its closing deletes may ask for the overlay and find the one that stays.
    std::unique_ptr<COverlay> Detach();
    // Puts the overlay's window first among the main window's children and draws it.
    void Open(std::unique_ptr<COverlay> overlay);

    CMainWndBase& m_main;
    std::unique_ptr<COverlay> m_overlay;
    // The overlays that the one in front was set over, the nearest last.
    std::vector<std::unique_ptr<COverlay>> m_beneath;
};
