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

CListLayout::CListLayout(CZVWindow& window, const Rows& rows, const CRowButtonSet& buttons, int rowHeight)
    : m_window(window), m_rows(rows), m_buttons(buttons), m_rowHeight(rowHeight), m_selectedRowHeight(rowHeight) {
    SetRowHeight(rowHeight);
}

// ---- heights

void CListLayout::SetRowHeight(int h) {
    m_rowHeight = h;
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

int CListLayout::Stack(const RowHeightOf& heightOf) const {
    int total = 0;
    for (const auto& row : m_rows) {
        const int h = heightOf(total, row.get());
        row->m_top = total;
        total += h;
        row->m_bottom = total;
    }
    return total;
}

// ---- the view

int CListLayout::RowsTop() const { return std::max(m_headerHeight, m_window.GetBevel()); }

int CListLayout::VisiblePart() const { return m_window.GetHeight() - 2 * m_window.GetBevel() - m_headerHeight; }

int CListLayout::RowsRight() const { return m_window.GetWidth() - m_window.GetBevel(); }

CZVRect CListLayout::RowRect(const CListItem* row) const {
    if (!row) return CZVRect();
    const int bevel = m_window.GetBevel();
    return CZVRect(bevel, row->m_top + RowsTop() - m_scrollPos, m_window.GetWidth() - 2 * bevel + 1,
                   row->m_bottom - row->m_top + 1);
}

CZVRect CListLayout::RowRectAt(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_rows.size())
        return RowRect(m_rows[static_cast<size_t>(index)].get());
    const int bevel = m_window.GetBevel();
    return CZVRect(bevel, 0, m_window.GetWidth() - 2 * bevel + 1, 1);
}

int CListLayout::FirstVisible() const {
    for (const auto& row : m_rows) {
        const CZVRect r = RowRect(row.get());
        if (r.y + r.h - 1 > m_window.GetBevel()) return row->m_index;
    }
    return 0;
}

int CListLayout::LastVisible() const {
    int last = 0;
    for (const auto& row : m_rows) {
        if (RowRect(row.get()).y >= m_window.GetHeight() - m_window.GetBevel()) break;
        last = row->m_index;
    }
    return last;
}

std::pair<int, int> CListLayout::WhollyVisible() const {
    const int bevel = m_window.GetBevel();
    int first = FirstVisible();
    if (RowRectAt(first).y < bevel) ++first;
    int last = LastVisible();
    const CZVRect r = RowRectAt(last);
    if (r.y + r.h - 1 > m_window.GetHeight() - bevel) --last;
    return {first, last};
}

int CListLayout::RowsPerPage() const {
    return (m_window.GetHeight() - 2 * m_window.GetBevel() - m_selectedRowHeight) / std::max(m_rowHeight, 1);
}

CListItem* CListLayout::RowAt(int x, int y) const {
    if (x < 0 || x > m_window.GetWidth() || y < 0 || y > m_window.GetHeight()) return nullptr;
    for (const auto& row : m_rows)
        if (Contains(RowRect(row.get()), x, y)) return row.get();
    return nullptr;
}

CListItem* CListLayout::RowInDragBand(int x, int y, const std::function<bool(CListItem*)>& selectable) const {
    const int last = std::min(LastVisible(), static_cast<int>(m_rows.size()) - 1);
    for (int i = FirstVisible(); i <= last; ++i) {
        CListItem* row = m_rows[static_cast<size_t>(i)].get();
        if (!selectable(row)) continue;
        CZVRect r = RowRect(row);
        if (r.h >= kDragBandInset) {
            r.y += kDragBandInset;
            r.h -= 2 * kDragBandInset;
        }
        if (Contains(r, x, y)) return row;
    }
    return nullptr;
}

std::optional<int> CListLayout::ScrollToShow(CZVRect r) const {
    const int top = RowsTop();
    const int height = m_window.GetHeight();
    if (r.y < top) return m_scrollPos + r.y - top;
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
    for (const CRowButtonSet::Placed& placed : ButtonCells(area, row)) left = std::min(left, placed.rect.x);
    return left;
}
