#pragma once
// CStationList: the radio stations of a genre, or the favourite ones; the
// preview of a station shows its progress over the station's row.
#include <optional>
#include <string>

#include "vistrel/media/musiclists/listenprogresslistener.h"
#include "vistrel/media/musiclists/musicbrowselist.h"

class CStationList : public CMusicBrowseList, public CListenProgressListener {
public:
    CStationList(CZVWindow* parent, const MusicListArgs& args, bool favourites);

    void BrowseStations(int genre);
    // The row the listen progress is drawn over; -1 none.
    void SetListenRow(int row) { m_listenRow = row; }
    void Reload() override;
    void OnBrowseAnswer(CZVMSG* message) override;

    void OnListenText(const std::string&) override {}
    // A level above 0 shows the progress over the listen row, as part of the row's paint, until a
    // level of 0 ends it.
    void ShowListenProgress(int level, const std::string& text, COLORREF fill) override;

protected:
    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override;

private:
    friend struct CStationListTestPeer;

    // The progress shown over a row while a station's preview buffers.
    struct ListenBar {
        int row;
        int level;
        std::string text;
        COLORREF fill;
    };

    // Draws the row `row` of the list anew, if the list shows it.
    void RedrawRowAt(int row);
    void DrawListenBar(CZVDC* dc, const ListenBar& bar, int top, int bottom);

    bool m_favourites;
    int m_listenRow = -1;
    std::optional<ListenBar> m_bar;
};
