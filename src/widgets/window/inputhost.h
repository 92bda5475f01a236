#pragma once
// CInputHost: what a window asks of the host of its tree about input: the window the keys go to,
// the modal view, the press held on the screen, the routing of an event and the cursor shown. The
// host of the window's tree offers it (CWindowHost); a window reaches it through its tree
// (InputHostOf).
#include "platform/tablet/tabletwindow.h"

class CZVWindow;

class CInputHost {
public:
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

protected:
    ~CInputHost() = default;
};

// The input face of the host of the window's tree; null for a window outside a host's tree (or
// null).
CInputHost* InputHostOf(CZVWindow* window);
