#pragma once
// CCoverArtList: the entries of one level of a gateway browse tree. A row
// carries the entry's flags: which of the row buttons (Go, Play, Add,
// Search) it offers, and whether it is a cover row that shows the entry's
// picture, asked for only when the row is first drawn. A row with no flags
// is plain text, wrapped over as many rows as it needs.
#include <array>

#include "vistrel/media/music/coverartitem.h"
#include "widgets/lists/textlist.h"

class CCoverArtBrowser;

class CCoverArtList : public CTextList {
public:
    static constexpr int kButtonWidth = 48;
    static constexpr int kCoverRowHeight = 48;
    enum : int { kPlainRow = 0, kPlayableRow = 1, kActionRow = 2, kSelectedRow = 3 };

    // The list tells its parent `command` when a row is chosen.
    CCoverArtList(CZVWindow* parent, CZVRect rect, int command, CCoverArtBrowser& browser);

    int GetItemHeight(int top, CListItem* row) override;
    bool IsSelectable(CListItem* row) override;
    int GetReservedWidth(CListItem* row) override;
    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override;
    IdleResult OnIdle(bool busy) override;
    void OnKeyUp(int key, int flags) override;

    static int RowKind(int flags);

private:
    CCoverArtItem* GetCoverItem(int index) { return static_cast<CCoverArtItem*>(GetItemAt(index)); }
    int ShownButtons(const CCoverArtItem* row) const;

    CCoverArtBrowser& m_browser;
    std::array<COLORREF, 4> m_rowColours{};
};
