#include "vistrel/media/musiclists/stationlist.h"

#include "widgets/gauges/levelbar.h"

CStationList::CStationList(CZVWindow* parent, const MusicListArgs& args, bool favourites)
    : CMusicBrowseList(parent, args), m_favourites(favourites) {
    AddButton("Listen", kStationListenCommand);
    SetFlashOnRowButtons(0);
}

void CStationList::BrowseStations(int genre) {
    m_listenRow = -1;
    Browse(0, m_favourites ? kBrowseFavouriteStations : kBrowseStations, genre, 0, false);
}

void CStationList::Reload() {
    CAudioLibListBase::Reload();
    BrowseAgain();
}

void CStationList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    if (!TakeRowCount(message)) return;
    MarkAnswered();
    RepaintIfShown();
}

void CStationList::ShowListenProgress(int level, const std::string& text, COLORREF fill) {
    if (m_listenRow < 0) return;
    if (level <= 0) {
        if (m_barShown) {
            Redraw(1);
            m_barShown = false;
        }
        return;
    }
    if (m_barShown && m_lastBarRow != m_listenRow) Redraw(1);
    if (m_listenRow >= GetCount() || !IsShown()) return;
    CZVRect row;
    GetItemRectAt(&row, m_listenRow);
    const int bevel = GetBevel();
    if (row.y + row.h <= bevel || row.y >= m_height - bevel) return;
    // A bar of the row's size, drawn once over the row and let go.
    CZVLevelBar bar(this, row, 0, 0);
    bar.SetText(text.c_str(), nullptr, 0);
    bar.SetFillColor(fill);
    bar.SetLevel(level, 0);
    CZVDC dc(this);
    dc.PushClipBounds(bevel, bevel, m_width - bevel, m_height - bevel);
    dc.OffsetOrigin(row.x, row.y);
    bar.OnPaint(&dc);
    dc.PopClip();
    m_barShown = true;
    m_lastBarRow = m_listenRow;
}
