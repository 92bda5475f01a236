#pragma once
// CShellScreen: the tablet's screen, the surface the main window's tree paints into, and what of it
// is presented on the native window: a present sends what was drawn since the last, the overlay open
// over the tree painted again first where windows beneath it drew over it. While the connecting
// screen shows, it stands in for the tree. It is the tree's paint face (CPaintHost): the rules of
// the paint step are the root's, and what the step shows the screen presents.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/zvrect.h"
#include "vistrel/shell/connectingscreen.h"
#include "vistrel/shell/framepresenter.h"
#include "widgets/window/painthost.h"

class CIdleScreen;
class CMainWndBase;
class COverlayHost;
class CPaintWindow;
class CZVWindow;

class CShellScreen : public CPaintHost {
public:
    // The screen of the root, as large as it, shown on the root's native window (none: nothing is
    // shown); the overlay host is the root's, and the idle screen says when the display is off.
    // Neither is asked before the root's tree stands.
    CShellScreen(CMainWndBase& root, COverlayHost& overlay, CIdleScreen& idle);

    CDibDC* GetSurface() { return m_surface.get(); }
    // Notes an area of the surface drawn since the last present, and whether the drawer, a window
    // beneath the open overlay, drew over what the overlay covers.
    void NoteDrawn(const CZVRect& area, CPaintWindow* drawer);
    // Shows the whole surface as it is (after direct redraws).
    void Present();
    // Shows the parts of the surface that changed since the last present, and nothing when none
    // did. What windows beneath an open overlay drew over it has the overlay painted over it again
    // first.
    void PresentChanges();
    // Notes the areas drawn and shows what changed at once (a window presenting its own frame).
    void PresentNow(std::span<const CZVRect> areas);

    // Paints the whole tree into the surface and shows it once, asking no gate: only where nothing
    // else can paint, the first frame at start-up and the window system's expose. Anything else
    // marks the whole screen (MarkWhole) for the paint step. As a whole paint, it counts as activity.
    void PaintAll();
    // Marks the whole screen, the tree and the overlay in front, for the paint step; it counts as
    // activity as a whole paint does.
    void MarkWhole();
    // The end of every pass of the main loop: the paint step shows the windows marked for repaint,
    // and what the pass drew is presented.
    void PaintAndPresent();

    bool HasConnecting() const { return m_connecting.Exists(); }
    // Over the screen as the tree paints it, until FreeConnecting.
    void ShowConnecting();
    void FreeConnecting() { m_connecting.Free(); }
    // Blacks the native window out, the surface kept.
    void Blank();
    // The text in large white letters on black, shown at once.
    void ShowNotice(const std::string& text);

    // ---- the paint face
    void RepaintLeftBehind(const CZVRect& before, CZVWindow& shown) override;
    void SlideTreeBackDown(int top, int height, int leftInset, unsigned ms) override;
    void SetOffscreenPaint(bool on) override;
    void PaintMarkedAndPresent() override;
    bool MayPresentOwnFrames(CZVWindow& window) override;
    bool BeginOwnFrames(CZVWindow& window) override;

private:
    bool IsDisplayOff() const;
    // Paints the open overlay again when windows beneath it drew over it since the last present.
    void PaintOverlayOverDrawn();
    // The paint step of the root's tree. A repaint of the root paints the tree beneath the open
    // overlay, its sides undimmed: the overlay is painted over it again.
    std::vector<CZVRect> PaintMarkedTree();

    CMainWndBase& m_root;
    COverlayHost& m_overlay;
    CIdleScreen& m_idle;
    std::unique_ptr<CDibDC> m_surface;
    CFramePresenter m_presenter;
    bool m_overlayDrawnOver = false;  // since the last present
    CConnectingScreen m_connecting;
};
