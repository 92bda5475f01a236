#pragma once
// CMainWndTestPeer: what the tests read of the main window that nothing else of the program
// asks it: its idle state, the pending command, the overlay, the update check, the menu load.
// The page benchmark reads it too.
#include <string>

#include "vistrel/shell/mainwnd.h"
#include "widgets/compose/overlay.h"

class CMainWndTestPeer {
public:
    // The player of the gateway's audio that the window owns and its pages play on.
    static CGatewayAudioPlayer& AudioPlayer(CMainWnd& window) { return window.m_audio; }
    static int HouseMode(const CMainWnd& window) { return window.m_houseMode.Get(); }
    // The command whose page shows (or waits behind the idle screen).
    static int CurrentCommand(const CMainWnd& window) { return window.m_currentCommand; }
    static CIdleScreen& IdleScreen(CMainWnd& window) { return window.m_idle; }
    static int IdleState(const CMainWnd& window) { return window.m_idle.GetState(); }
    // The window answering an intercom call, or null.
    static CZVWindow* IntercomCall(const CMainWnd& window) { return window.m_intercomCall.GetWindow(); }
    static COverlay* Overlay(const CMainWnd& window) { return window.m_overlay.Get(); }
    // The window a touch at the screen's point (x, y) comes to (CPointerRouter::WindowAt).
    static CZVWindow* WindowTouchedAt(CMainWnd& window, int x, int y) { return window.m_pointer.WindowAt(x, y); }
    static int PendingCommand(const CMainWnd& window) { return window.m_pendingCommand; }
    // The address the pending jump to the web viewer opens.
    static std::string WebJumpUrl(const CMainWnd& window) { return CWebJump(window.m_webJump).Take().url; }
    // What the native window's title would read.
    static const std::string& WindowTitle(const CMainWnd& window) { return window.m_windowTitle; }
    static int IsExitRequested(const CMainWnd& window) { return window.m_exitRequested; }
    static int IsMenuLoadFailed(const CMainWnd& window) { return window.m_menuLoader.IsFailed(); }
    // The style, menu and page are to be loaded again on an idle pass.
    static bool IsStyleReloadPending(const CMainWnd& window) { return window.m_styleReloadPending; }
    static int IsUpdatePending(const CMainWnd& window) { return window.m_update.IsPending(); }
    static int IsUpdateForced(const CMainWnd& window) { return window.m_update.IsForced(); }
    // Builds the menu from the answer, asking for it when null; 1 for the gateway's menu.
    static int LoadMainMenu(CMainWnd& window, CZVMSG* answer) { return window.LoadMainMenu(answer); }
    static void ReloadStyle(CMainWnd& window) { window.ReloadStyle(); }
};
