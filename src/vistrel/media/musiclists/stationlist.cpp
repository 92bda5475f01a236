/*
 * Browses stations and paints the progress of a station's preview as a bar over its row.
 * ShowListenProgress keeps the bar in m_bar and has the rows concerned redrawn; DrawRow then
 * paints the bar along with its row. SetListenRow has to name the row first, or progress is
 * ignored.
 */
#include "vistrel/media/musiclists/stationlist.h"

#include <utility>

#include "widgets/gauges/levelbar.h"

CStationList::CStationList(CZVWindow* parent, const MusicListArgs& args, bool favourites)
    : CMusicBrowseList(parent, args), m_favourites(favourites) {
    AddButton("Listen", kStationListenCommand);
    SetFlashOnRowButtons(0);
}

void CStationList::BrowseStations(int genre) {
    // A bar is tied to a row number, so it must not outlive the rows it was shown over.
    m_listenRow = -1;
    m_bar.reset();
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
    // Taking the old bar out first lets both rows be compared: a move from row 2 to row 4 redraws
    // both, while level 0 leaves m_bar empty and redraws the old row without its bar.
    const std::optional<ListenBar> before = std::exchange(m_bar, std::nullopt);
    if (level > 0) m_bar = ListenBar{m_listenRow, level, text, fill};
    if (before && (!m_bar || before->row != m_bar->row)) RedrawRowAt(before->row);
    if (m_bar) RedrawRowAt(m_bar->row);
}

void CStationList::RedrawRowAt(int row) {
    if (row < 0 || row >= GetCount() || !IsShown()) return;
    CZVRect rect;
    GetItemRectAt(&rect, row);
    RedrawRange(rect.y, rect.y + rect.h);
}

void CStationList::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    CMusicBrowseList::DrawRow(dc, row, top, bottom);
    if (m_bar && row->m_index == m_bar->row) DrawListenBar(dc, *m_bar, top, bottom);
}

void CStationList::DrawListenBar(CZVDC* dc, const ListenBar& bar, int top, int bottom) {
    CZVRect rect;
    GetItemRectAt(&rect, bar.row);
    // A bar of the row's size over the row, drawn with it whenever the row is drawn.
    CZVLevelBar level(this, CZVRect(rect.x, top, rect.w, bottom - top), 0, false);
    level.SetText(bar.text.c_str(), false);
    level.SetFillColor(bar.fill);
    level.SetLevel(bar.level, false);
    // The bar paints from the origin, which is moved to the row's corner and back again for
    // whatever is drawn next.
    dc->OffsetOrigin(rect.x, top);
    level.OnPaint(dc);
    dc->OffsetOrigin(-rect.x, -top);
}
