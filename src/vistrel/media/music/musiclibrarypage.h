#pragma once
// CMusicLibraryPage: the "Music Library" tab of a music source. A tabbed
// panel with one tab per way of browsing the library ("Artist", "Album",
// "Artist / Album", "Track", "Playlist", "Genre"), as far as the audio zones
// page allows them for the source, and the browse page of the selected tab.
// When the gateway says the library changed, the browse page is built anew
// and keeps the user's place, once the user is not at work on it.
#include "core/zvserver.h"
#include "widgets/tabs/trregion.h"

class CAudioSourcePage;
class CAudioZonesPage;
class CMusicBrowsePage;

class CMusicLibraryPage : public CTRRegion, public CSocketSink {
public:
    static constexpr int kFirstTab = 6000;
    static constexpr int kLastTab = 6005;

    // The source page and the zones page are the ones the parent lies in.
    CMusicLibraryPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CMusicLibraryPage() override;

    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    // Throws the browse page away and makes the one of the tab.
    void ShowBrowsePage(int tabId, bool redraw);

private:
    void AddTabs(const CAudioZonesPage* zones);
    // The tab's page, added to the children; null for an unknown tab.
    CMusicBrowsePage* AddBrowsePage(int tabId, CZVRect rect);
    // The tab's id, or -1 without tabs.
    int SelectedTabId();
    // Builds the browse page anew for the gateway's notice of a change, unless the user is at
    // work on it: a press held on it would lose what it began (the button it pressed), and its
    // pop-up would close. The change then waits for an idle pass when neither holds.
    void TakeLibraryChange();

    CMusicBrowsePage* m_browsePage = nullptr;
    int m_browseTabId = -1;
    bool m_libraryChanged = false;
    CAudioSourcePage* m_sourcePage;
};
