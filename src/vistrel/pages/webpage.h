#pragma once
// The web page: a bar of buttons 50 pixels high across the whole main
// window (Main, the viewer's navigation, and a logo that turns while the
// viewer is busy) over a white area. The browsing is the web viewer's.
#include <string>

#include "vistrel/shell/pbase.h"
#include "vistrel/shell/webviewerpage.h"

class CWebLogoWnd;
class CZV3DButton;
class CZVLabel;

class CWebPage : public CPageBase, public CWebViewerPage {
public:
    static constexpr int kBarHeight = 50;
    enum : int {
        kMain = 1000,
        kBack = 1024,
        kNext = 1025,
        kStop = 1026,
        kRefresh = 1027,
        kHome = 1028,
        kEditFavorites = 1029,
    };

    CWebPage(CZVWindow* parent, CZVRect rect, bool noNavigation);

    void OnPaint(CZVDC* dc) override;
    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnResume() override;

    // Fetches the favourites the first time, then shows the viewer on the
    // URL (the favourites' start page when empty): a running viewer is
    // restarted when the no-navigation flag changed, else left as it is.
    void OpenWebViewer(const std::string& url, bool noNavigation) override;

private:
    void AddMainButton(CZVRect rect);
    CZV3DButton* AddWebButton(CZVRect rect, const CZVString& caption, const CZVString& iconName, int id);
    void StartViewer(const std::string& url);
    // The line in the white area: why no viewer shows, or nothing.
    void ShowViewerNotice(bool failed);
    // What a button of the bar does, as far as an external viewer lets it; nothing for another id.
    void AnswerBarButton(int id);

    bool m_watchingViewer = false;  // a viewer this page started may still fail
    CZV3DButton* m_main = nullptr;
    CWebLogoWnd* m_logo = nullptr;
    CZVLabel* m_notice = nullptr;
};
