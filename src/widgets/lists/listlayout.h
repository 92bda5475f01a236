#pragma once
// CListLayout: where the rows of a touch list lie. A row is the list's row height tall and the
// selected row its selected-row height, or every row that tall while the heights are uniform;
// the rows stack from content y 0 below the header, and the scroll position moves them up in the
// window. A row not made yet takes the plain row height, so that the rows' places are known
// without making them. From that it tells each row's rectangle in the window, which rows are in
// view, which row lies under a point, where the row buttons sit in a row, and how far to scroll
// to bring a row into view.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "widgets/lists/listitem.h"
#include "widgets/lists/listrows.h"
#include "widgets/lists/rowbuttonset.h"

class CZVWindow;

class CListLayout {
public:
    // The height of a row whose top edge lies at content y `top`.
    using RowHeightOf = std::function<int(int top, CListItem* row)>;

    // The window whose size, bevel and font frame the rows, its rows, and the row buttons that
    // serve every row; all three outlive the layout. Rows start `rowHeight` tall, selected or not.
    CListLayout(CZVWindow& window, const CListRows& rows, const CRowButtonSet& buttons, int rowHeight);

    // ---- heights
    // Also places the text's baseline in the row, by the window's font size now.
    void SetRowHeight(int h);
    void SetSelectedRowHeight(int h);
    // On: every row is the selected-row height.
    void SetUniformRowHeight(bool on);
    int GetRowHeight() const { return m_rowHeight; }
    int GetSelectedRowHeight() const { return m_selectedRowHeight; }
    bool HasUniformRowHeight() const { return m_uniformRowHeight; }
    // The baseline's offset from the row's top.
    int GetTextOffset() const { return m_textOffset; }
    // A row's height where the list makes no other choice.
    int PlainHeight(bool selected) const { return selected ? m_selectedRowHeight : m_rowHeight; }
    // Gives each made row its content edges, stacked from 0; the total height.
    int Stack(const RowHeightOf& heightOf) const;
    // The content edges (top, bottom) of the row at the index: a made row's own, else those of a
    // plain row after the made row before it.
    std::pair<int, int> SpanAt(int index) const;

    // ---- the view
    int GetHeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int h) { m_headerHeight = h; }
    int GetScrollPos() const { return m_scrollPos; }
    void SetScrollPos(int pos) { m_scrollPos = pos; }
    // y of the first row's top edge in the window.
    int RowsTop() const;
    // The height the rows are shown in.
    int VisiblePart() const;
    // x of the rows' right edge inside the bevel.
    int RowsRight() const;
    // The rows' rectangle in the window, edges included; empty for no row.
    CZVRect RowRect(const CListItem* row) const;
    // Outside the rows: a line of the rows' width at the window's top.
    CZVRect RowRectAt(int index) const;
    // The index of the first row whose bottom edge lies below the top bevel; 0 when none does.
    int FirstVisible() const;
    // The index of the last row whose top edge lies above the bottom bevel; 0 when none does.
    int LastVisible() const;
    // The first and last rows that the view shows whole.
    std::pair<int, int> WhollyVisible() const;
    // How many plain rows a page turn moves by, besides the selected one.
    int RowsPerPage() const;
    // The index of the row under a point of the window; -1 outside the window and between rows.
    int IndexAt(int x, int y) const;
    // The first row in view that may be selected and whose middle, less two pixels at its top and
    // bottom, holds the point: the index of the row that a drag selection moves to. -1 near an
    // edge between two rows.
    int DragBandIndex(int x, int y, const std::function<bool(int index)>& selectable) const;
    // The scroll position that brings the rectangle (window y) wholly into view; none when it is.
    std::optional<int> ScrollToShow(CZVRect r) const;

    // ---- the row buttons' cells
    // The rectangle that the row buttons of the row between top and bottom (window y) are placed
    // in: the row's width less the width it keeps free at its right end.
    CZVRect ButtonsArea(int top, int bottom, int reservedWidth) const;
    // The buttons that the row's mask shows, placed in the area.
    std::vector<CRowButtonSet::Placed> ButtonCells(CZVRect area, const CListItem& row) const;
    // The left edge of the buttons that the row shows in the area; the rows' right edge when it
    // shows none.
    int ButtonsLeft(CZVRect area, const CListItem& row) const;

private:
    // Whether a row with these content edges lies at or past a place; false for every row before
    // the first that does.
    using PastPlace = std::function<bool(int top, int bottom)>;

    // The first index whose row is past the place; Count() when none is.
    int FirstPast(const PastPlace& past) const;
    // The first index in [from, to) of rows not made yet, the first of them at content y `top`,
    // whose row is past the place; `to` when none is.
    int FirstPastAmongPlain(int from, int to, int top, const PastPlace& past) const;

    CZVWindow& m_window;
    const CListRows& m_rows;
    const CRowButtonSet& m_buttons;
    int m_headerHeight = 0;
    int m_rowHeight;
    int m_selectedRowHeight;
    bool m_uniformRowHeight = false;
    int m_textOffset = 0;
    int m_scrollPos = 0;
};
