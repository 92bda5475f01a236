#pragma once
// CRemoteStatusWndTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/house/remotestatuswnd.h"

struct CRemoteStatusWndTestPeer {
    static const std::vector<CRemoteStatusWnd::RemoteInfo>& Remotes(const CRemoteStatusWnd& x) { return x.m_remotes; }
    static const std::vector<std::string>& Lines(const CRemoteStatusWnd& x) { return x.m_lines; }
    static const std::string& ShownText(const CRemoteStatusWnd& x) { return x.m_shownText; }
    static bool IsScrolling(const CRemoteStatusWnd& x) { return x.m_scrolling; }
};
