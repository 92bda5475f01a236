#pragma once
// IShellControl: what both the pages (IPageHost) and the idle screen (IIdleHost) ask of the main
// window beyond its root: the menu column, the command of the next idle pass and a whole repaint.
// Both faces derive from it virtually, so that the main window answers each of these once.
#include "vistrel/shell/shellroot.h"

class CMainMenu;

class IShellControl : public virtual IShellRoot {
public:
    // The menu column; null while there is none.
    virtual CMainMenu* GetMenu() const = 0;
    // The menu is checked against the gateway's when the idle screen ends.
    virtual void SetMenuReloadPending(bool on) = 0;
    // The command runs in the next idle pass.
    virtual void SetPendingCommand(int id) = 0;
    // Marks the whole screen, the tree and the overlay in front, for the paint step that ends the
    // pass of the main loop, which shows it once the tree may paint.
    virtual void MarkWholeScreen() = 0;

protected:
    ~IShellControl() = default;
};
