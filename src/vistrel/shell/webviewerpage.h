#pragma once
// What the main window asks of its web page, which the pages above the shell build: to show the
// web viewer on an address.
#include <string>

class CWebViewerPage {
public:
    // Shows the viewer on the URL (the favourites' start page when empty); the no-navigation flag
    // is that of the jump that opens it.
    virtual void OpenWebViewer(const std::string& url, bool noNavigation) = 0;

protected:
    ~CWebViewerPage() = default;
};
