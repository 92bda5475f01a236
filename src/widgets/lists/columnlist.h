#pragma once
// CColumnListWnd: a table under a header of column titles. Columns share the
// list's width in proportion to their widths; texts too wide for their
// column are shortened with "...".
#include <cstddef>
#include <vector>

#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/lists/listwnd.h"

class CZVDC;

class CColumnListWnd : public CListWnd {
public:
    CColumnListWnd(CZVWindow* parent, CZVRect rect, int columns, int commandId);

    // Columns outside the list are ignored.
    void SetColumnTitle(int column, const CZVString& title);
    void SetColumnTextColor(int column, COLORREF colour);
    int SetColumnWidth(int column, int width);
    CColumnListItem* AddRow();
    CColumnListItem* InsertRowFirst();
    CColumnListItem* GetRow(int index) { return static_cast<CColumnListItem*>(GetItemAt(index)); }
    void RenumberRows();
    // Shares the list's width among the columns in proportion to their
    // widths, the last taking the rest; equal shares when they sum to 0.
    void LayoutColumns();
    // Each column as wide as its widest text or title; the last, where the rows show row buttons,
    // also as wide as a selected row's text needs to show whole beside the buttons, which stand
    // over the row's right end. Where the list (less the room of a scroll bar its rows will need) is
    // too narrow for every column's title, it leaves out columns, the highest rank first, until
    // the others' titles and texts fit; a column of rank 0 always shows.
    void AutoFitColumns();
    // The column's rank for AutoFitColumns: 0 (every column's at first) for one always shown.
    void SetColumnRank(int column, int rank);
    // Leaves out columns as AutoFitColumns does, by the titles and the rows the list has; the columns are laid out
    // again at the next paint.
    void LeaveOutColumnsBeyondTheWidth();
    bool IsColumnShown(int column) const { return HasColumn(column) && !m_left[static_cast<size_t>(column)]; }
    // The width the column needs to show its title and every row's text whole (0 left out).
    int GetColumnNeed(int column);
    // Whether the column, as wide as it is, shows the text whole (true outside the list and for a
    // column left out, which shows no text).
    bool HoldsWhole(int column, const CZVString& text);
    // The largest font size, up to the current one, at which every title
    // fits its header cell; the list takes it and returns it.
    int FitHeaderFont();
    // Marks the selected row for repaint, its texts fitted to their columns anew.
    void RedrawSelection();
    // The column whose right edge (the divider) a header press at window
    // (x, y) drags; -1 for none, also over column 0.
    int ColumnAt(int x, int y) const;

    int GetColumnCount() const { return static_cast<int>(m_widths.size()); }
    int GetColumnWidth(int column) const { return m_widths[static_cast<size_t>(column)]; }
    int GetColumnX(int column) const { return m_columnX[static_cast<size_t>(column)]; }

    void SetRect(CZVRect rect) override;
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    void OnPaint(CZVDC* dc) override;
    void DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel) override;
    void DrawHeader(CZVDC* dc) override;
    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override;
    void UpdateScrollBar(CZVDC* dc, bool redraw) override;
    void RemoveAll(bool redraw) override;
    void RequestLayout() override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;

private:
    bool HasColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
    // The x of the column's divider, its right edge.
    int DividerX(int column) const;
    // Marks the column's divider for repaint.
    void MarkColumnDivider(int column);
    // The divider being dragged, as an inverted line over the rows.
    void DrawDraggedDivider(CZVDC* dc);
    int WidthBefore(int column) const;
    // The width a cell needs for the text in the measure's font: the text and the cell's inset.
    int NeededWidth(CTextMeasure& measure, const CZVString& text) const;
    // The width the column needs for the row's text to end before the row buttons, while the
    // column reaches the row's right end; 0 for a row without buttons.
    int NeededBesideRowButtons(CTextMeasure& measure, CColumnListItem* row, int column);
    // The width the last column needs for the text to show whole before the list's right edge.
    int NeededInLastColumn(CTextMeasure& measure, const CZVString& text) const;
    int ColumnNeed(CTextMeasure& measure, int column);
    // The width the column needs for its title (0 left out).
    int TitleNeed(CTextMeasure& measure, int column) const;
    // The needs of every column, by ColumnNeed, or by TitleNeed without the rows.
    std::vector<int> ColumnNeeds(bool withRows);
    int LastShownColumn() const;
    // Widens, within the list's width, the columns that would cut their title or a row's text,
    // with the width the others spare (laid out from the page's widths, not the user's drag).
    void WidenCutColumns();
    // Where each column starts, from the widths; every row fitted again.
    void PlaceColumns();
    // The columns laid out and widened as the widths and rows changed since the last paint.
    void PlacePendingColumns();
    // How far right of its column's left edge a cell's text starts: past the divider's pixel, a
    // bevel and a pixel in.
    int TextInset() const { return GetBevel() + 2; }
    // Where a cell's text starts in the list (m_columnX is a pixel past the column's left edge).
    int TextLeft(int column) const { return m_columnX[static_cast<size_t>(column)] - 1 + TextInset(); }
    // Fits the row's texts to their columns, each ending left of x = right.
    void FitTextsBefore(CColumnListItem* row, CZVDC* dc, int right);

    std::vector<int> m_widths;
    std::vector<int> m_columnX;
    std::vector<CZVString> m_titles;
    std::vector<COLORREF> m_textColours;
    std::vector<int> m_ranks;
    std::vector<bool> m_left;  // left out by AutoFitColumns: 0 wide, nothing drawn
    COLORREF m_headerColour;
    COLORREF m_headerTextColour;
    // Widths changed: the columns are laid out again at the next paint.
    bool m_columnsPending = true;
    int m_draggedDivider = -1;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
    bool m_dividerDrag = false;
    bool m_cursorChanged = false;
    // The user dragged a divider: the widths stay as dragged until a page sets them again.
    bool m_widthsDragged = false;
    // Laid out again: the cut columns are widened at the next paint.
    bool m_widenPending = false;
};
