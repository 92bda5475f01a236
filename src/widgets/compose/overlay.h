#pragma once
// COverlay: the pictures that make a transient panel appear over the main
// window: the panel grows out of a line at an anchor in 250 ms, a soft
// shadow marks the anchor, and the screen on both sides of the panel darkens
// in 8 idle steps. The panel is an ordinary window that the main window
// puts first in its child list while the overlay lasts.
#include <cstdint>
#include <memory>

#include "gfx/dibdc.h"
#include "widgets/window/zvwindow.h"

class CMainWndBase;

class COverlay {
public:
    static constexpr int kMorphTime = 250;  // ms
    static constexpr int kDimTime = 250;    // ms
    static constexpr int kDimFrames = 8;

    // The overlay owns the window and lets it go when it closes.
    COverlay(CMainWndBase* main, std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY,
             bool slide);
    // The window stays with whoever made it.
    COverlay(CMainWndBase* main, CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide);
    virtual ~COverlay();
    COverlay(const COverlay&) = delete;
    COverlay& operator=(const COverlay&) = delete;

    void Render();
    // One darkening step of the pass: worked when it painted, or when the pass was busy already
    // (the step then waits for a quiet pass).
    IdleResult Step(bool busy);
    void Paint(CZVDC* dc);
    // Takes the panel off the screen with its animation, while its window still stands in the tree
    // in front: a sliding panel shrinks back into its anchor, showing on it first what the tree
    // marked (a button on it released), and every panel gives back what it covered, as the tree
    // draws it without the panel.
    void Leave();
    // Lets go of the panel, leaving the screen as it is: an owned window is deleted in the next
    // idle pass.
    void Close();
    // The part of the main window that the overlay drew over (root coordinates).
    CZVRect GetCoveredRect() const;
    // The window is going on its own: the overlay no longer shows it.
    void ForgetWindow();

    CZVWindow* GetWindow() const { return m_ownedWindow ? m_ownedWindow.get() : m_borrowedWindow; }
    // Whether the panel grows out of its anchor as it opens and shrinks back into it as it closes.
    bool IsSliding() const { return IsHorizontal() || IsVertical(); }

private:
    friend struct COverlayTestPeer;

    // Places the panel (and the window, when there is one) around the anchor.
    COverlay(CMainWndBase* main, CZVRect panel, int anchorX, int anchorY, bool slide, CZVWindow* window);
    void FreePictures();
    void GetStripRect(CZVRect* out, int index);
    // Keeps the picture of side `index`, undarkened or dim; a side holds one of each.
    void SetSideImage(int index, bool dim, std::unique_ptr<CDibDC> surface);
    void DrawAnchorShadow(CZVDC* dc, CZVRect strip, int side);
    // The side strip `index` beside the panel's extent `extent`, as GetStripRect gives it for the
    // whole panel.
    CZVRect StripBeside(const CZVRect& extent, int index) const;
    // The panel's extent as it grows out of its anchor line: the line itself, none wide, at
    // progress 0, the panel at 1000.
    CZVRect ExtentAt(int progress) const;
    // What changes on the screen on side `index` when the extent moves from `before` to `now`:
    // the band the edge crossed, with the shadow beside the edge, across the window.
    CZVRect ChangedBand(const CZVRect& before, const CZVRect& now, int index) const;
    // Draws the anchor's shadow along the panel's edge of the side strip `index` (at `strip` in
    // the context's coordinates).
    void DrawEdgeShadow(CZVDC* dc, CZVRect strip, int index);
    // The side strip `index` (at `strip`, not empty) as the tree draws it without the overlay,
    // shaded along the panel's edge.
    std::unique_ptr<CDibDC> MakeUnderImage(CZVRect strip, int index);
    // The panel (its `picture`, as it lies) grows out of its anchor line, or shrinks back into it,
    // over kMorphTime, each frame shown at once: over the page where it lies, as the background
    // holds it, with the anchor's shadow beside the panel's edges.
    void Morph(CDibDC* picture, bool opening);
    // Draws the frame of the panel's extent `extent` within `area` of the screen and shows it.
    void ShowFrame(CZVDC* dc, CDibDC* picture, const CZVRect& extent, const CZVRect& area);
    // Draws a side strip as the darkening shows it at the current frame.
    void PaintSide(CZVDC* dc, int index);
    bool IsHorizontal() const { return m_start.w == 1; }
    bool IsVertical() const { return m_start.h == 1; }

    CMainWndBase* m_main;
    // The panel is in one of the two: owned, it goes when the overlay closes;
    // borrowed, it stays with whoever made it.
    std::unique_ptr<CZVWindow> m_ownedWindow;
    CZVWindow* m_borrowedWindow = nullptr;
    CZVRect m_panel;
    CZVRect m_start;
    std::unique_ptr<CDibDC> m_background;
    std::unique_ptr<CDibDC> m_under[2];
    std::unique_ptr<CDibDC> m_dim[2];
    uint32_t m_startTick;
    int m_frame = -1;
    int m_shadow;
    int m_anchorX;
    int m_anchorY;
};
