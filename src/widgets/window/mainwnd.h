#pragma once
// What the toolkit needs of the tablet's main window: the root of the window
// tree and the one owner of the native window. The shell's main window
// derives from this class and supplies the overlay, the page cache and the
// menu; the flags, the focus window, the cursor and the routing of window
// events into the tree are kept here.
#include <memory>
#include <optional>
#include <vector>

#include "gfx/cutonpurpose.h"
#include "platform/tablet/tabletwindow.h"
#include "widgets/window/gateway.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/painthost.h"
#include "widgets/window/repaintqueue.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/stylescreen.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowroot.h"
#include "widgets/window/zvwindow.h"

class CDibDC;

// Display-settings flags the toolkit reads.
enum : int {
    kDisplayBlend = 0x1,
    kDisplayAlternateFont = 0x8,
    kDisplayNoDither = 0x20,
    kDisplaySlowTransition = 0x100,
    kDisplayNoBlend = 0x400,
};

// The root offers both faces of the host itself.
class CMainWndBase : public CZVWindow, public CWindowRoot, public CPaintHost, public CInputHost, public CStyleScreen {
public:
    // The root window over `native` (which may be null in tests); it becomes the program's main
    // window, the screen the style serves, until it is destroyed. The windows in its tree talk to
    // the gateway through `server` (null: none), which outlives it.
    CMainWndBase(CZVRect rect, platform::TabletWindow* native, CZVServer* server);
    ~CMainWndBase() override;

    // ---- supplied by the shell, beside what it supplies of CWindowHost (the overlay): the tree
    // painted without the overlay
    virtual void PaintWithoutOverlay(CDibDC* surface) = 0;
    // A picture of the whole window as a repaint of the tree without the overlay draws it.
    std::unique_ptr<CDibDC> PaintBeneathOverlay();
    // Closes a panel that slid the screen up from the bottom: the screen from `top` (and from
    // `leftInset` across) slides down by `height` in `ms`, the rows top .. top + height of the tree
    // as it paints now coming in behind it, and ends as the tree paints, never as a picture taken
    // when the panel opened.
    void SlideTreeBackDown(int top, int height, int leftInset, unsigned ms) override;
    // Gives back what a window that has gone drew (`before`, its painted reach) where the window
    // shown in its place does not paint, so that nothing of the one before stays on the screen: the
    // root marks those parts, and the paint step shows them as a whole repaint does, an open
    // overlay in front.
    void RepaintLeftBehind(const CZVRect& before, CZVWindow& shown) override;
    // Marks the style for reloading and empties the caches, so that the next
    // idle pass rebuilds the pages.
    void FlushCaches() override = 0;
    CZVWindow* GetMainMenu() override { return nullptr; }

    // 1 while the screen saver or display-off state lasts, for a window
    // outside the tree, while an overlay is open and the window lies outside
    // it, and while the modal flag is set.
    bool IsInputBlocked(CZVWindow* window) override;
    // The same but for an open overlay: a window beneath it paints.
    bool IsPaintBlocked(CZVWindow* window) override;
    int GetViewShift() override { return m_viewShift; }
    // While the tree stands moved, what the screen's edge cuts of its texts is cut on purpose.
    void SetViewShift(int dy) override;
    int GetLayoutType() override { return LayoutTypeOf(m_width, m_height); }

    void SetSuspended(bool suspended) { m_suspended = suspended; }
    bool GetModal() const override { return m_modal; }
    void SetModal(bool modal) override { m_modal = modal; }
    void SetOffscreenPaint(bool on) override { m_offscreenPaint = on; }
    void SetDisplayFlags(int flags) { m_displayFlags = flags; }
    bool IsBlendedDrawing() const override;
    bool AreLabelsSmooth() const override { return m_smoothLabels; }
    void SetLabelsSmooth() override { m_smoothLabels = true; }
    int UseAlternateFont() const { return (m_displayFlags & kDisplayAlternateFont) != 0; }
    bool IsDitherEnabled() const { return (m_displayFlags & kDisplayNoDither) == 0; }
    // How long a whole page takes to slide in: 200 ms, or 400 ms when the
    // slow transitions are chosen.
    unsigned GetPageSlideDuration() const { return (m_displayFlags & kDisplaySlowTransition) ? 400 : 200; }

    CZVWindow* GetFocusWindow() const override { return m_focus; }
    void SetFocusWindow(CZVWindow* window) override { m_focus = window; }
    // Gives the focus to the window (an edit field that takes the keys while
    // it edits), keeping the window that had it for RestoreFocus.
    void TakeFocus(CZVWindow* window) override {
        m_previousFocus = m_focus;
        m_focus = window;
        m_focusTaker = window;
    }
    // Gives the focus back to the window kept by TakeFocus; none when that
    // window has gone since.
    void RestoreFocus() override {
        m_focus = m_previousFocus;
        m_previousFocus = nullptr;
        m_focusTaker = nullptr;
    }
    // Shows a cursor, keeping the one shown before for PopCursor. Once the
    // hidden cursor has been shown (a full-screen tablet's), it stays hidden
    // whatever is pushed or popped later.
    void PushCursor(const CZVWindow& owner, platform::CursorShape cursor) override;
    void PopCursor() override;

    // Whether a press (a finger, or the left button) is held on the window: a window thrown
    // away meanwhile loses what the press began.
    bool IsPressHeld() const override { return m_pressHeld; }
    void SetPressHeld(bool held) { m_pressHeld = held; }

    // Routes one event of the native window: mouse to the tree's root, keys
    // to the focus window. 1 when a window took it.
    int DispatchEvent(const platform::WindowEvent& event) override;

    // A window is being destroyed: nothing may keep pointing at it.
    void ForgetWindow(CZVWindow* window) override;
    void QueueRepaint(CZVWindow& window) override { m_repaints.Add(window); }
    // The paint step that ends each pass of the main loop: shows every window marked for repaint
    // since the last step that may paint now, once, in tree order. Returns the root rectangles it
    // showed.
    std::vector<CZVRect> PaintMarked() { return m_repaints.PaintStep(); }
    void PaintMarkedAndPresent() override;
    bool MayPresentOwnFrames(CZVWindow& window) override;
    bool BeginOwnFrames(CZVWindow& window) override;
    CZVWindow& GetRootWindow() override { return *this; }
    CPaintHost& GetPaintHost() override { return *this; }
    CInputHost& GetInputHost() override { return *this; }
    CGatewayFace& GetGateway() override { return m_gateway; }

    // Deletes the window, which no parent holds from now on, at the start of
    // the next idle pass, so that code still running on it (the handler of
    // its own button, a message it handles) finishes first.
    void DeleteLater(std::unique_ptr<CZVWindow> window) override;
    // Deletes the windows given to DeleteLater; true when there were any.
    bool DeleteDyingWindows();

protected:
    // The root of its tree hosts the windows in it.
    CWindowHost* AsHost() override { return this; }
    CWindowRoot* AsRoot() override { return this; }
    // A window of the tree is being destroyed: the shell lets go of it.
    virtual void OnWindowDying(CZVWindow*) {}

private:
    bool IsBlendingSuppressed() const;
    // The window is one given to DeleteLater, or stands on one.
    bool IsDying(CZVWindow& window) const;
    // Sets the native window's cursor: the current one, or none once hidden.
    void ShowCursor();

    CGatewayFace m_gateway;
    std::vector<std::unique_ptr<CZVWindow>> m_dying;
    CRepaintQueue m_repaints;
    bool m_suspended = false;
    bool m_modal = false;
    bool m_offscreenPaint = false;
    bool m_pressHeld = false;
    bool m_smoothLabels = false;
    int m_displayFlags = 0;
    int m_viewShift = 0;
    std::optional<CCutOnPurpose> m_movedPastTheEdge;
    CZVWindow* m_focus = nullptr;
    CZVWindow* m_previousFocus = nullptr;
    // The window that took the focus, which gives it back as it goes.
    CZVWindow* m_focusTaker = nullptr;
    platform::CursorShape m_cursor = platform::CursorShape::Arrow;
    platform::CursorShape m_savedCursor = platform::CursorShape::Arrow;
    bool m_cursorPushed = false;
    // The window whose cursor shows, which takes it with it as it goes.
    const CZVWindow* m_cursorOwner = nullptr;
    bool m_cursorHidden = false;
};
