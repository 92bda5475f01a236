/*
 * Works out where rows lie from the edges stored in made rows and from the plain row height for
 * the others. Stack writes those edges, so it has to run again after heights or rows change,
 * before the other queries are asked. The view and point queries search in content coordinates
 * through FirstPast; RowsTop and the scroll position convert between content and window y.
 */
#include "widgets/lists/listlayout.h"

#include <algorithm>

#include "widgets/window/zvwindow.h"

namespace {

// The rectangle's own pixels: its right and bottom edges lie at x + w - 1 and y + h - 1.
bool Contains(const CZVRect& r, int x, int y) {
    return x >= r.x && x <= r.x + r.w - 1 && y >= r.y && y <= r.y + r.h - 1;
}

// A drag selection takes a row only this far inside its top and bottom edges, so that a finger
// on the line between two rows selects neither.
constexpr int kDragBandInset = 2;

}  // namespace

CListLayout::CListLayout(CZVWindow& window, const CListRows& rows, const CRowButtonSet& buttons, int rowHeight)
    : m_window(window), m_rows(rows), m_buttons(buttons), m_rowHeight(rowHeight), m_selectedRowHeight(rowHeight) {
    // Sets the height a second time for the sake of m_textOffset, which depends on the window's
    // font.
    SetRowHeight(rowHeight);
}

// ---- heights

void CListLayout::SetRowHeight(int h) {
    m_rowHeight = h;
    // Half the row plus half of 1.1 font sizes: a height of 40 and a font size of 20 give 20 + 22
    // / 2 = 31.
    m_textOffset = h / 2 + static_cast<int>(m_window.GetFontSize() * 1.1) / 2;
}

void CListLayout::SetSelectedRowHeight(int h) {
    m_selectedRowHeight = h;
    if (m_uniformRowHeight) SetRowHeight(h);
}

void CListLayout::SetUniformRowHeight(bool on) {
    m_uniformRowHeight = on;
    SetRowHeight(m_selectedRowHeight);
}

// Walks the made rows by index and counts the gaps between them as plain rows. With a plain height
// of 20 and, of five rows, only row 3 made and 50 tall, that row spans 60 to 110 and the total is
// 130.
int CListLayout::Stack(const RowHeightOf& heightOf) const {
    int total = 0;
    int next = 0;
    for (const auto& [index, row] : m_rows.MadeRows()) {
        total += (index - next) * m_rowHeight;
        // Called before the row's edges are written: the callback gets the new top as its
        // argument, while the row still holds its old edges.
        const int h = heightOf(total, row.get());
        row->m_top = total;
        total += h;
        row->m_bottom = total;
        next = index + 1;
    }
    return total + (m_rows.Count() - next) * m_rowHeight;
}

std::pair<int, int> CListLayout::SpanAt(int index) const {
    if (const CListItem* row = m_rows.MadeAt(index)) return {row->m_top, row->m_bottom};
    // If made row 3 ends at 110 and plain rows are 20 tall, row 5 starts at 110 + (5 - 3 - 1) * 20
    // = 130.
    const CListItem* before = m_rows.MadeBefore(index);
    const int top = before ? before->m_bottom + (index - before->m_index - 1) * m_rowHeight : index * m_rowHeight;
    return {top, top + m_rowHeight};
}

// Searches each gap of unmade rows before the made row that closes it, so the first hit has the
// lowest index. The condition must stay true once it has turned true, or the halving in the gaps
// goes astray.
int CListLayout::FirstPast(const PastPlace& past) const {
    int next = 0;
    int top = 0;
    for (const auto& [index, row] : m_rows.MadeRows()) {
        const int plain = FirstPastAmongPlain(next, index, top, past);
        // A result equal to index means that the gap holds no match, or that there is no gap.
        if (plain < index) return plain;
        if (past(row->m_top, row->m_bottom)) return index;
        next = index + 1;
        top = row->m_bottom;
    }
    return FirstPastAmongPlain(next, m_rows.Count(), top, past);
}

int CListLayout::FirstPastAmongPlain(int from, int to, int top, const PastPlace& past) const {
    // The rows' edges only grow with the index: halving finds the first one past the place.
    int low = from;
    int high = to;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int middleTop = top + (middle - from) * m_rowHeight;
        if (past(middleTop, middleTop + m_rowHeight))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// ---- the view

int CListLayout::RowsTop() const { return std::max(m_headerHeight, m_window.GetBevel()); }

int CListLayout::VisiblePart() const { return m_window.GetHeight() - 2 * m_window.GetBevel() - m_headerHeight; }

int CListLayout::RowsRight() const { return m_window.GetWidth() - m_window.GetBevel(); }

CZVRect CListLayout::RowRect(const CListItem* row) const {
    if (!row) return CZVRect();
    const int bevel = m_window.GetBevel();
    // The extra 1 takes in the bottom edge, so neighbours share a line: a row from 0 to 20 is 21
    // high, and its last pixel row is the first of the next.
    return CZVRect(bevel, row->m_top + RowsTop() - m_scrollPos, m_window.GetWidth() - 2 * bevel + 1,
                   row->m_bottom - row->m_top + 1);
}

CZVRect CListLayout::RowRectAt(int index) const {
    const int bevel = m_window.GetBevel();
    if (index < 0 || index >= m_rows.Count()) return CZVRect(bevel, 0, m_window.GetWidth() - 2 * bevel + 1, 1);
    const auto [top, bottom] = SpanAt(index);
    return CZVRect(bevel, top + RowsTop() - m_scrollPos, m_window.GetWidth() - 2 * bevel + 1, bottom - top + 1);
}

int CListLayout::FirstVisible() const {
    // A row's window bottom edge lies at its content bottom less this.
    const int shift = m_scrollPos - RowsTop();
    const int bevel = m_window.GetBevel();
    const int first = FirstPast([&](int, int bottom) { return bottom - shift > bevel; });
    return first < m_rows.Count() ? first : 0;
}

int CListLayout::LastVisible() const {
    const int shift = m_scrollPos - RowsTop();
    const int end = m_window.GetHeight() - m_window.GetBevel();
    // The row before the first one that starts at or below the end. An empty list would give -1,
    // which becomes 0.
    return std::max(FirstPast([&](int top, int) { return top - shift >= end; }) - 1, 0);
}

std::pair<int, int> CListLayout::WhollyVisible() const {
    const int bevel = m_window.GetBevel();
    int first = FirstVisible();
    // A row cut off at the edge is left out. When a single row overfills the view at both ends,
    // first ends up greater than last.
    if (RowRectAt(first).y < bevel) ++first;
    int last = LastVisible();
    const CZVRect r = RowRectAt(last);
    if (r.y + r.h - 1 > m_window.GetHeight() - bevel) --last;
    return {first, last};
}

int CListLayout::RowsPerPage() const {
    // The max prevents a division by zero. A window 300 high with bevel 2, a selected row of 56
    // and plain rows of 40 give 240 / 40 = 6.
    return (m_window.GetHeight() - 2 * m_window.GetBevel() - m_selectedRowHeight) / std::max(m_rowHeight, 1);
}

int CListLayout::IndexAt(int x, int y) const {
    if (x < 0 || x > m_window.GetWidth() || y < 0 || y > m_window.GetHeight()) return -1;
    // The first row whose rectangle, its bottom edge included, reaches down to the point.
    const int shift = m_scrollPos - RowsTop();
    // The shared line counts for the upper row, because the search stops at the first bottom edge
    // that reaches y.
    const int index = FirstPast([&](int, int bottom) { return bottom - shift >= y; });
    if (index >= m_rows.Count()) return -1;
    // The search looked at bottom edges only; this rejects points above the first row or in the
    // side bevels.
    return Contains(RowRectAt(index), x, y) ? index : -1;
}

int CListLayout::DragBandIndex(int x, int y, const std::function<bool(int index)>& selectable) const {
    // LastVisible gives 0 even for an empty list; the bound of -1 then keeps the loop from
    // running.
    const int last = std::min(LastVisible(), m_rows.Count() - 1);
    for (int i = FirstVisible(); i <= last; ++i) {
        if (!selectable(i)) continue;
        CZVRect r = RowRectAt(i);
        // A rectangle at y 100 and 21 high keeps y 102 to 118. One 2 to 4 high is left without
        // height and holds no point.
        if (r.h >= kDragBandInset) {
            r.y += kDragBandInset;
            r.h -= 2 * kDragBandInset;
        }
        if (Contains(r, x, y)) return i;
    }
    return -1;
}

std::optional<int> CListLayout::ScrollToShow(CZVRect r) const {
    const int top = RowsTop();
    const int height = m_window.GetHeight();
    // Aligns the rectangle's top with the first row's place: at position 100, y 10 with rows
    // starting at 30 gives 80.
    if (r.y < top) return m_scrollPos + r.y - top;
    // Brings the last pixel row to the bottom bevel: at position 100, y 290 and height 21 in a
    // window 300 high with bevel 2 give 112.
    if (r.y + r.h - 1 > height) return m_scrollPos + r.y - (height - m_window.GetBevel()) + r.h - 1;
    return std::nullopt;
}

// ---- the row buttons' cells

CZVRect CListLayout::ButtonsArea(int top, int bottom, int reservedWidth) const {
    const int bevel = m_window.GetBevel();
    return CZVRect(bevel, top, m_window.GetWidth() - 2 * bevel - reservedWidth + 1, bottom - top + 1);
}

std::vector<CRowButtonSet::Placed> CListLayout::ButtonCells(CZVRect area, const CListItem& row) const {
    return m_buttons.Place(area, row.m_buttonMask);
}

int CListLayout::ButtonsLeft(CZVRect area, const CListItem& row) const {
    int left = RowsRight();
    // Taking the minimum makes the result independent of the order in which the cells come.
    for (const CRowButtonSet::Placed& placed : ButtonCells(area, row)) left = std::min(left, placed.rect.x);
    return left;
}
