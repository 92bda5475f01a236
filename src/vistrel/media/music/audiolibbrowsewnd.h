#pragma once
// CAudioLibBrowseWnd: a browse tree that a music source offers besides its
// own library (a media server, an online catalogue). Each gateway answer is
// one level: a row of header buttons, the path from the root to the level,
// and the level's entries, which can be opened, played, added to the queue
// or searched. Opening a level slides the emptied list in, which says
// "Loading ..." until the level's answer comes.
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/media/music/audiolibsearchbox.h"
#include "vistrel/media/music/coverartbrowser.h"
#include "vistrel/media/music/coverartlist.h"
#include "widgets/window/zvwindow.h"

class CZV3DButton;

class CAudioLibBrowseWnd : public CZVWindow,
                           public CSocketSink,
                           public CCoverArtBrowser,
                           public CAudioLibSearchBox::Owner {
public:
    enum : int {
        kGoCommand = 1000,
        kPlayCommand = 1001,
        kAddCommand = 1002,
        kSearchCommand = 1003,
        kFirstHeaderCommand = 1010,
        kLastHeaderCommand = 1100,
        kUpCommand = 1103,
        kListCommand = 1104,
    };
    static constexpr int kHeaderHeight = 40;
    static constexpr int kHeaderGap = 5;
    static constexpr unsigned kSlideMs = 250;

    CAudioLibBrowseWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int sourceId);
    ~CAudioLibBrowseWnd() override;

    int OnCommand(int id) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    int GetSourceId() const override { return m_sourceId; }
    int GetCurrentNode() const override { return m_node; }
    void PlaySelected(bool add) override { OnCommand(add ? kAddCommand : kPlayCommand); }
    void SearchGo() override;
    void SearchBoxGone(const CAudioLibSearchBox& box) override;
    CCoverArtList* GetList() const { return m_list; }
    int GetHeaderCount() const { return static_cast<int>(m_headerIds.size()); }

private:
    void SendBrowse(int node, int entry, int action, const std::string& text);
    // The selected row's entry id and search text; 0 and "" with none.
    void SelectedEntry(int* entry, std::string* text);
    void Open(int entry, const std::string& text, bool slideFromRight);
    void ReadHeader(CZVMSG* message, int count);
    void ReadEntries(CZVMSG* message, int count);
    void ClearHeader();
    void ShowLoading(bool fromRight);
    void OpenSearch();

    int m_sourceId;
    int m_node = 0;
    CCoverArtList* m_list = nullptr;
    CZVWindow* m_header = nullptr;
    std::vector<int> m_headerIds;
    std::vector<CZV3DButton*> m_headerButtons;
    CAudioLibSearchBox* m_searchBox = nullptr;
};
