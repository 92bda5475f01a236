#pragma once
// IIdleHost: what the idle screen and its slide show need of the main window they cover.
#include <cstdint>

#include "vistrel/shell/menuowner.h"
#include "vistrel/shell/shellcontrol.h"

class CDibDC;
class CZVWindow;

// The idle screen reselects the page behind the menu, so it asks what the menu's owner is asked
// (IMenuOwner): its root (GetRoot) is the window the idle screen covers, the whole screen: the
// native window, the size, and the parent of the slide show's bars. The menu, the next command
// and a whole repaint are the pages' too (IShellControl).
class IIdleHost : public IMenuOwner, public virtual IShellControl {
public:
    // While suspended, the tree takes no input and paints nothing: the idle screen is up.
    virtual void SetSuspended(bool suspended) = 0;
    // Marks the style for reloading and empties the caches, so that the next idle pass rebuilds
    // the pages.
    virtual void FlushCaches() = 0;
    // The sink id that the idle screen's and the slides' messages carry.
    virtual uint16_t GetId() const = 0;
    // The screen surface that the idle screen and the slides draw into, and what shows it.
    virtual CDibDC* GetScreen() = 0;
    virtual void Present() = 0;
    // Blacks the native window out.
    virtual void BlankDisplay() = 0;
    // Not full screen: no idle screen and no display-off of its own.
    virtual bool IsWindowed() const = 0;
    // A message without fields, with the window's sink id.
    virtual void SendNotice(uint16_t id) = 0;
    virtual CZVWindow* GetCurrentPage() const = 0;
    // The count of new messages, which the slides show as an envelope.
    virtual int GetNewMessageCount() const = 0;
    // Removes a pending touch press from the native window's input queue and answers true.
    virtual bool TakePendingPress() = 0;
    // The client status report, sent while a slide's transition plays.
    virtual void SendStatus() = 0;
    virtual bool IsHomePageShown() const = 0;
    // The web page hides the menu (IsMenuHidden); reselecting the current page shows it again.
    virtual void ReselectCurrentPage(bool quiet) = 0;
    virtual uint64_t GetAvailableMemory() = 0;
    // Destroys the hidden kept pages.
    virtual void FreePageCache() = 0;
    virtual bool IsMenuReloadPending() const = 0;
    // Over the screen as the tree paints it, until the connection comes back.
    virtual void ShowConnectingScreen() = 0;
    virtual bool HasConnectingScreen() const = 0;

protected:
    ~IIdleHost() = default;
};
