#pragma once
// IPageHost: what the tablet's pages need of the window that shows them, which the main window
// offers. A page is handed its host when it is made (PageMaker); a window on a page finds it
// through the tree it stands in (PageHostOf).
#include <string>

#include "vistrel/shell/shellcontrol.h"

class CHouseModeList;
class CTabletSettings;
class CZVServer;
class CZVWindow;

// The window the pages stand in (GetRoot) is the whole screen: their parent, and the parent of the
// full-screen views that cover the menu. What else they ask of it goes through their own tree
// (CZVWindow::GetHost). The menu, the next command and a whole repaint are the
// idle screen's too (IShellControl).
class IPageHost : public virtual IShellControl {
public:
    virtual const CTabletSettings& GetTabletSettings() const = 0;
    virtual const CHouseModeList& GetHouseModes() const = 0;
    // Opens the web page on the address; noNavigation: the page offers no navigation of its own.
    virtual void JumpToWebUrl(const std::string& url, bool noNavigation) = 0;
    // Whether the web page that the next jump opens offers no navigation of its own.
    virtual bool GetWebJumpNoNavigation() const = 0;
    // From the next idle pass: the current command's page slides back over the web page.
    virtual void LeaveWebPage() = 0;
    // Shows the first page again (after the font page chose a face).
    virtual void StartPages() = 0;
    // Paints what was marked for repaint and shows what changed, as the end of a pass of the main
    // loop does: for a page that works through a whole pass (an update, a connection being made).
    virtual void PaintAndPresent() = 0;
    // Leaves the screen saver or the dark display, as a touch would.
    virtual void EndIdleScreen() = 0;
    virtual bool IsOnAcPower() = 0;
    virtual int GetBatteryPercent() = 0;
    // The program ends after this pass.
    virtual void RequestExit() = 0;

protected:
    ~IPageHost() = default;
};

// The host of the tree the window stands in: its root, when that is one (the main window is every
// page's parent); null for a window outside a host's tree.
IPageHost* PageHostOf(CZVWindow* window);
// The gateway connection of the window's host; null outside a host's tree.
CZVServer* PageServerOf(CZVWindow* window);
