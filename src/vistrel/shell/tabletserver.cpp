#include "vistrel/shell/tabletserver.h"

#include "vistrel/shell/mainwnd.h"

// Looks the connection up through the main window on each call, keeping no pointer of its own.
CZVServer* GetTabletServer() {
    CMainWnd* main = GetTabletMainWnd();
    return main ? main->GetServer() : nullptr;
}
