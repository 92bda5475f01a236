#pragma once
// CWindowHost: what the windows on the tablet's pages ask of the window that hosts their tree, the
// main window, which implements it. A window reaches it through its own tree (CZVWindow::GetHost),
// never through a global: a window outside a host's tree has none and leaves the host alone. What a
// window asks about painting and about input are faces of their own (CPaintHost, CInputHost), which
// the host gives out: a window asks for the face it needs (PaintHostOf, InputHostOf).
#include <memory>

#include "gfx/zvrect.h"

class CGatewayFace;
class CInputHost;
class CPaintHost;
class CZVWindow;
class IAudioPlayer;

class CWindowHost {
public:
    // ---- the faces: getting drawing onto the screen, and input
    virtual CPaintHost& GetPaintHost() = 0;
    virtual CInputHost& GetInputHost() = 0;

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
