#pragma once
// CStationList: the radio stations of a genre, or the favourite ones; the
// preview of a station shows its progress over the station's row.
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
    void ShowListenProgress(int level, const std::string& text, COLORREF fill) override;

private:
    friend struct CStationListTestPeer;

    bool m_favourites;
    int m_listenRow = -1;
    int m_lastBarRow = -1;
    bool m_barShown = false;
};
