#pragma once
// CWindowHost: what the windows on the tablet's pages ask of the window that hosts their tree, the
// main window, which implements it. A window reaches it through its own tree (CZVWindow::GetHost),
// never through a global: a window outside a host's tree has none and leaves the host alone.
#include <memory>

#include "gfx/zvrect.h"
#include "platform/tablet/tabletwindow.h"

class CGatewayFace;
class CZVWindow;
class IAudioPlayer;

class CWindowHost {
public:
    // ---- the host as a window: the whole screen, the parent of the views shown over the rest
    // The root as the window it is.
    virtual CZVWindow& GetRootWindow() = 0;

    // ---- the overlay: one window shown over the rest of the tree
    // The open overlay's window, or null.
    virtual CZVWindow* GetOverlayWindow() = 0;
    // Makes the window, which stays with whoever made it, the overlay at once (null: none).
    virtual void SetOverlayWindow(CZVWindow* window) = 0;
    // Shows the window over the rest, in place of any overlay open: it grows out of the anchor
    // (slide) or shows at once. The overlay owns the window and deletes it when it closes.
    virtual void ShowOverlay(std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY,
                             bool slide) = 0;
    // The same for a window that stays with whoever made it.
    virtual void ShowOverlay(CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide) = 0;
    virtual void CloseOverlay() = 0;

    // ---- input: the window the keys go to, the modal view, the press held on the screen
    virtual CZVWindow* GetFocusWindow() const = 0;
    virtual void SetFocusWindow(CZVWindow* window) = 0;
    // Gives the focus to the window (an edit field that takes the keys while it edits), keeping the
    // window that had it for RestoreFocus. Should the window go while it has the focus, the focus
    // goes back as RestoreFocus gives it.
    virtual void TakeFocus(CZVWindow* window) = 0;
    // Gives the focus back to the window kept by TakeFocus; none when that window has gone since.
    virtual void RestoreFocus() = 0;
    // While set, only the overlay paints and takes input: a view covers the whole screen.
    virtual bool GetModal() const = 0;
    virtual void SetModal(bool modal) = 0;
    virtual bool IsPressHeld() const = 0;
    // Routes one event of the native window into the tree, as the main loop does (a view that
    // waits for a touch pumps the events itself): 1 when a window took it.
    virtual int DispatchEvent(const platform::WindowEvent& event) = 0;
    // Shows the owner's cursor over the screen, keeping the one shown before for PopCursor (an
    // edit field's text cursor, a column divider's while it is dragged). Should the owner go while
    // its cursor shows, the cursor goes with it.
    virtual void PushCursor(const CZVWindow& owner, platform::CursorShape cursor) = 0;
    virtual void PopCursor() = 0;

    // ---- the screen the tree fills: its layout, its main menu, how the toolkit draws on it
    // The layout type of the screen's size (ScreenLayout), which the gateway's layouts and the
    // toolkit's sizes follow.
    virtual int GetLayoutType() = 0;
    // The main menu's column, or null while there is none: the tabs of the menu look apart.
    virtual CZVWindow* GetMainMenu() = 0;
    // Whether windows draw blended onto what lies beneath them.
    virtual bool IsBlendedDrawing() const = 0;
    // Labels made while this is set draw with the smoothed font; the internet radio's now-playing
    // page sets it for good.
    virtual bool AreLabelsSmooth() const = 0;
    virtual void SetLabelsSmooth() = 0;
    // How far down (negative: up) the windows below the root show on the screen: a panel that slides
    // the screen up to make room leaves the tree there while it is open. Every root coordinate of a
    // window below the root counts it; the root's own stay where they are.
    virtual void SetViewShift(int dy) = 0;
    virtual int GetViewShift() = 0;

    // ---- giving the screen back what a closed or hidden window covered
    // Marks for the paint step what a window that has gone drew (`before`) where the window shown in
    // its place does not paint.
    virtual void RepaintLeftBehind(const CZVRect& before, CZVWindow& shown) = 0;
    // Closes a panel that slid the screen up from the bottom (CMainWndBase::SlideTreeBackDown).
    virtual void SlideTreeBackDown(int top, int height, int leftInset, unsigned ms) = 0;
    // Set while the tree paints into a picture made off the screen (a slide's): the buttons keep
    // drawing blended whatever the no-blend setting says.
    virtual void SetOffscreenPaint(bool on) = 0;
    // Runs the paint step now and presents what it showed. A blocking transition moves and presents
    // the screen's pixels itself, so it calls this before its first frame (ShowMarkedBeforeFrames):
    // what the tree marked since the last step (a button's released face) is on the screen first.
    virtual void PaintMarkedAndPresent() = 0;
    // Whether the window may show frames of its own now (a blocking slide, a blink, a frame it
    // presents while it holds the main thread), by the rule the paint step paints by: shown in the
    // root's tree, no modal view over it, under no overlay it is not on. Asks only.
    virtual bool MayPresentOwnFrames(CZVWindow& window) = 0;
    // The one gate of a window's frames of its own: whether it may show them now
    // (MayPresentOwnFrames). When it may, the paint step runs and what it showed is presented
    // first; when not, the window is marked, and the paint step shows its end state once it may
    // paint.
    virtual bool BeginOwnFrames(CZVWindow& window) = 0;

    // ---- the gateway: the one road of the windows in the tree to it (GatewayOf)
    virtual CGatewayFace& GetGateway() = 0;
    // The player of the gateway's audio that the tree's windows play and record on (AudioOf), or
    // null when the host plays no sound.
    virtual IAudioPlayer* GetAudio() = 0;

    // ---- lifetime
    // Deletes the window, which no parent holds from now on, at the start of the next idle pass,
    // so that code still running on it finishes first.
    virtual void DeleteLater(std::unique_ptr<CZVWindow> window) = 0;

protected:
    ~CWindowHost() = default;
};
