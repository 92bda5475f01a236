#include "widgets/lists/columnlist.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "widgets/lists/scrollbar.h"
#include "widgets/lists/textlist.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/inputhost.h"

namespace {

// The room kept between a text and the row buttons right of it.
constexpr int kRowButtonGap = 2;
constexpr int kLightSum = 400;
constexpr int kShadeBuildLevel = 10;
constexpr int kMinColumnWidth = 10;

COLORREF HeaderColour(COLORREF face) {
    const int sum = ColorRed(face) + ColorGreen(face) + ColorBlue(face);
    return ScaleColor(sum > kLightSum ? 0.8 : 1.25, face);
}

// The widths of columns that need `needs` in a list `total` wide. When all fit, each gets what it
// needs (LayoutColumns shares out the rest). Otherwise the columns that need less than an equal
// share get what they need, and what they leave goes to the others in equal shares, so that the
// width spare in short columns goes to the ones that would be cut.
std::vector<int> ShareColumnWidths(const std::vector<int>& needs, int total) {
    std::vector<int> widths = needs;
    if (std::accumulate(needs.begin(), needs.end(), 0) <= total) return widths;
    std::vector<size_t> open(needs.size());
    std::iota(open.begin(), open.end(), size_t{0});
    int left = total;
    for (bool settled = true; settled && !open.empty();) {
        settled = false;
        const int share = left / static_cast<int>(open.size());
        for (auto it = open.begin(); it != open.end();) {
            if (needs[*it] > share) {
                ++it;
                continue;
            }
            left -= needs[*it];
            it = open.erase(it);
            settled = true;
        }
    }
    for (size_t i = 0; i < open.size(); ++i) {
        const int share = left / static_cast<int>(open.size() - i);
        widths[open[i]] = share;
        left -= share;
    }
    return widths;
}

// Moves `amount` pixels to column `to`, a pixel at a time from the column that stands farthest
// above what it keeps; returns what could not be moved.
int MoveWidth(std::vector<int>& widths, const std::vector<int>& keep, size_t to, int amount) {
    for (; amount > 0; --amount) {
        size_t from = to;
        for (size_t j = 0; j < widths.size(); ++j)
            if (j != to && widths[j] - keep[j] > (from == to ? 0 : widths[from] - keep[from])) from = j;
        if (from == to) break;
        --widths[from];
        ++widths[to];
    }
    return amount;
}

// The widths of columns laid out `widths` wide that need `needs` to show whole, with the columns
// that would be cut made whole where the others can spare it: first from what whole columns have
// beyond their need, the smallest shortfall first; then a column that needs no more than an equal
// share gets up to its need from columns wider than that share that are cut anyway. What the
// columns hold together is unchanged; a column laid out 0 wide stays hidden.
std::vector<int> WidenCutColumns(std::vector<int> widths, const std::vector<int>& needs) {
    const size_t count = widths.size();
    std::vector<size_t> cut;
    // A column laid out 0 wide is hidden on purpose.
    for (size_t i = 0; i < count; ++i)
        if (widths[i] > 0 && widths[i] < needs[i]) cut.push_back(i);
    std::ranges::sort(cut, {}, [&](size_t i) { return needs[i] - widths[i]; });
    std::vector<int> spare(count);
    for (size_t i = 0; i < count; ++i) spare[i] = std::max(0, widths[i] - needs[i]);
    int spareLeft = std::accumulate(spare.begin(), spare.end(), 0);
    for (size_t i : cut) {
        const int shortfall = needs[i] - widths[i];
        if (shortfall > spareLeft) break;
        spareLeft -= shortfall;
        MoveWidth(widths, needs, i, shortfall);
    }
    const int equal = std::accumulate(widths.begin(), widths.end(), 0) / static_cast<int>(count);
    std::vector<int> keep(count);
    for (size_t i = 0; i < count; ++i) keep[i] = widths[i] >= needs[i] ? needs[i] : std::min(needs[i], equal);
    for (size_t i : cut)
        if (widths[i] < keep[i]) MoveWidth(widths, keep, i, keep[i] - widths[i]);
    return widths;
}

}  // namespace

CColumnListWnd::CColumnListWnd(CZVWindow* parent, CZVRect rect, int columns, int commandId)
    : CListWnd(parent, rect, kClassList, commandId),
      m_widths(static_cast<size_t>(std::max(columns, 0)), columns > 0 ? rect.w / columns : 0),
      m_columnX(m_widths.size(), 0),
      m_titles(m_widths.size(), CZVString("-")),
      m_textColours(m_widths.size(), GetTextColor()),
      m_ranks(m_widths.size(), 0),
      m_left(m_widths.size(), false),
      m_headerColour(HeaderColour(GetFaceColor())),
      m_headerTextColour(GetTextColor()) {
    if (CSetServer* style = CSetServer::Get()) SetBackColor(style->GetStyleColor(kClassList, 0));
    SetHeaderHeight(GetRowHeight() + 2 * GetBevel());
    CColumnListWnd::RequestLayout();  // no subclass is built yet
}

void CColumnListWnd::SetColumnTitle(int column, const CZVString& title) {
    if (HasColumn(column)) m_titles[static_cast<size_t>(column)] = title;
}

void CColumnListWnd::SetColumnTextColor(int column, COLORREF colour) {
    if (HasColumn(column)) m_textColours[static_cast<size_t>(column)] = colour;
}

void CColumnListWnd::SetColumnRank(int column, int rank) {
    if (HasColumn(column)) m_ranks[static_cast<size_t>(column)] = rank;
}

int CColumnListWnd::SetColumnWidth(int column, int width) {
    if (HasColumn(column)) {
        m_widths[static_cast<size_t>(column)] = width;
        m_columnsPending = true;
        m_widthsDragged = false;
    }
    return column;
}

CColumnListItem* CColumnListWnd::AddRow() {
    return static_cast<CColumnListItem*>(AppendItem(std::make_unique<CColumnListItem>(GetCount(), GetColumnCount())));
}

CColumnListItem* CColumnListWnd::InsertRowFirst() {
    CColumnListItem* row = AddRow();
    for (int i = GetCount() - 1; i > 0; --i) SwapItems(i, i - 1);
    RenumberRows();
    return row;
}

void CColumnListWnd::RenumberRows() {
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->m_index = i;
}

int CColumnListWnd::WidthBefore(int column) const {
    return std::accumulate(m_widths.begin(), m_widths.begin() + column, 0);
}

void CColumnListWnd::LayoutColumns() {
    const int count = GetColumnCount();
    if (count == 0) return;
    const int sum = WidthBefore(count);
    // The last column shown takes the rest; a column left out stays 0 wide.
    const int last = LastShownColumn();
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (i == last) continue;
        int& w = m_widths[static_cast<size_t>(i)];
        if (m_left[static_cast<size_t>(i)])
            w = 0;
        else
            w = sum > 0 ? static_cast<int>(std::lround(static_cast<double>(m_width) * w / sum)) : m_width / count;
        used += w;
    }
    m_widths[static_cast<size_t>(last)] = m_width - used;
}

int CColumnListWnd::LastShownColumn() const {
    for (int i = GetColumnCount() - 1; i > 0; --i)
        if (!m_left[static_cast<size_t>(i)]) return i;
    return 0;
}

void CColumnListWnd::PlaceColumns() {
    for (int i = 0; i < GetColumnCount(); ++i) m_columnX[static_cast<size_t>(i)] = 1 + WidthBefore(i);
    for (int i = 0; i < GetCount(); ++i) GetRow(i)->MarkChanged();
}

void CColumnListWnd::RequestLayout() {
    LayoutColumns();
    PlaceColumns();
    m_columnsPending = false;
    // Measured once at the next paint, not for every row added.
    m_widenPending = !m_widthsDragged;
    // Rows added or removed are laid out again at the next paint.
    CListWnd::RequestLayout();
}

void CColumnListWnd::PlacePendingColumns() {
    if (m_columnsPending) RequestLayout();
    if (!m_widenPending) return;
    m_widenPending = false;
    WidenCutColumns();
    PlaceColumns();
}

void CColumnListWnd::Paint(CZVDC* dc, Backdrop backdrop) {
    PlacePendingColumns();
    CListWnd::Paint(dc, backdrop);
}

void CColumnListWnd::OnPaint(CZVDC* dc) {
    // A redraw of the list alone (an answer's rows) draws the columns a whole paint would.
    PlacePendingColumns();
    CListWnd::OnPaint(dc);
    DrawDraggedDivider(dc);
}

int CColumnListWnd::NeededWidth(CTextMeasure& measure, const CZVString& text) const {
    // A cell's text starts past the bevel and is fitted to the column less CColumnListItem::kFitMargin; the title
    // starts two bevels in; a pixel more for the divider.
    const int inset = std::max(2 * GetBevel(), GetBevel() + 1 + CColumnListItem::kFitMargin) + 1;
    return measure.GetTextSize(text).cx + inset;
}

int CColumnListWnd::NeededBesideRowButtons(CTextMeasure& measure, CColumnListItem* row, int column) {
    if (!row->m_showsRowButtons || GetRowButtonCount() == 0) return 0;
    // From the column's left edge: the text's inset, the text, a pixel before the gap, the gap, and
    // what the buttons take from the row's right end.
    const int buttons = m_width - RowButtonsLeft(row, 0, GetSelectedRowHeight());
    return TextInset() + measure.GetTextSize(row->GetText(column)).cx + 1 + kRowButtonGap + buttons;
}

int CColumnListWnd::NeededInLastColumn(CTextMeasure& measure, const CZVString& text) const {
    // The last column ends at the list's right bevel, inside which its texts and its title end: a
    // title starts two bevels in, a cell's text is fitted to what lies before the bevel.
    return measure.GetTextSize(text).cx + CColumnListItem::kFitMargin + 3 * GetBevel();
}

int CColumnListWnd::TitleNeed(CTextMeasure& measure, int column) const {
    if (m_left[static_cast<size_t>(column)]) return 0;
    const CZVString& title = m_titles[static_cast<size_t>(column)];
    return column == LastShownColumn() ? std::max(NeededWidth(measure, title), NeededInLastColumn(measure, title))
                                       : NeededWidth(measure, title);
}

int CColumnListWnd::ColumnNeed(CTextMeasure& measure, int column) {
    if (m_left[static_cast<size_t>(column)]) return 0;
    const bool last = column == LastShownColumn();
    const auto need = [&](const CZVString& text) {
        return last ? std::max(NeededWidth(measure, text), NeededInLastColumn(measure, text))
                    : NeededWidth(measure, text);
    };
    int widest = TitleNeed(measure, column);
    for (int i = 0; i < GetCount(); ++i) {
        CColumnListItem* row = GetRow(i);
        widest = std::max(widest, need(row->GetText(column)));
        if (last) widest = std::max(widest, NeededBesideRowButtons(measure, row, column));
    }
    return widest;
}

int CColumnListWnd::GetColumnNeed(int column) {
    if (!HasColumn(column)) return 0;
    CTextMeasure measure;
    measure.SetFont(GetFontSize(), 0, 1);
    return ColumnNeed(measure, column);
}

bool CColumnListWnd::HoldsWhole(int column, const CZVString& text) {
    if (!IsColumnShown(column)) return true;
    CTextMeasure measure;
    measure.SetFont(GetFontSize(), 0, 1);
    return NeededWidth(measure, text) <= GetColumnWidth(column);
}

std::vector<int> CColumnListWnd::ColumnNeeds(bool withRows) {
    CTextMeasure measure;
    measure.SetFont(GetFontSize(), 0, 1);
    std::vector<int> needs;
    needs.reserve(static_cast<size_t>(GetColumnCount()));
    for (int c = 0; c < GetColumnCount(); ++c)
        needs.push_back(withRows ? ColumnNeed(measure, c) : TitleNeed(measure, c));
    return needs;
}

void CColumnListWnd::WidenCutColumns() {
    if (GetColumnCount() == 0) return;
    m_widths = ::WidenCutColumns(m_widths, ColumnNeeds(true));
}

void CColumnListWnd::LeaveOutColumnsBeyondTheWidth() {
    std::fill(m_left.begin(), m_left.end(), false);
    // A list whose rows will need a scroll bar it has not yet got keeps the bar's room.
    const bool barToCome = !GetScrollBar() && LayoutItems() > VisiblePart();
    const int room = m_width - (barToCome ? GetScrollBarWidth() : 0);
    // A list with room for every title keeps every column, a long text shortened to its column.
    const auto sum = [](const std::vector<int>& needs) { return std::accumulate(needs.begin(), needs.end(), 0); };
    if (sum(ColumnNeeds(false)) <= room) return;
    for (;;) {
        const std::vector<int> needs = ColumnNeeds(true);
        if (sum(needs) <= room) return;
        // The shown column of the highest rank, the rightmost of equal ranks.
        int out = -1;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int rank = m_ranks[static_cast<size_t>(c)];
            if (!m_left[static_cast<size_t>(c)] && rank > 0 && (out < 0 || rank >= m_ranks[static_cast<size_t>(out)]))
                out = c;
        }
        if (out < 0) return;
        m_left[static_cast<size_t>(out)] = true;
        m_columnsPending = true;
    }
}

void CColumnListWnd::AutoFitColumns() {
    LeaveOutColumnsBeyondTheWidth();
    const std::vector<int> widths = ShareColumnWidths(ColumnNeeds(true), m_width);
    for (int c = 0; c < GetColumnCount(); ++c) SetColumnWidth(c, widths[static_cast<size_t>(c)]);
    RequestLayout();
}

int CColumnListWnd::FitHeaderFont() {
    LayoutColumns();
    CCaptionFitter fitter(this);
    for (int c = 0; c < GetColumnCount(); ++c)
        fitter.AddCaption(m_titles[static_cast<size_t>(c)], CZVRect(0, 0, GetColumnWidth(c), GetHeaderHeight()));
    SetFontSize(fitter.FindFontSize(1, 1, GetFontSize()));
    return GetFontSize();
}

void CColumnListWnd::SetRect(CZVRect rect) {
    RemoveScrollBar();
    CListWnd::SetRect(rect);
    RequestLayout();
}

void CColumnListWnd::UpdateScrollBar(CZVDC* dc, bool redraw) {
    const bool hadBar = GetScrollBar() != nullptr;
    CListWnd::UpdateScrollBar(dc, redraw);
    // The bar takes its width from the columns.
    if (hadBar != (GetScrollBar() != nullptr)) RequestLayout();
}

void CColumnListWnd::RemoveAll(bool redraw) {
    CListWnd::RemoveAll(redraw);
    RequestLayout();
}

void CColumnListWnd::DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel) {
    DrawListBackground(this, dc, top, std::max(bottom, GetHeaderHeight()), fadeLevel, !dc->IsPixelSurface());
}

void CColumnListWnd::DrawHeader(CZVDC* dc) {
    const int bevel = GetBevel();
    const int header = GetHeaderHeight();
    // The titles end at the list's edge on any surface, the screen's whole paint among them.
    dc->PushClipBounds(bevel, bevel, m_width - bevel, m_height - 1);
    dc->SetFont(GetFontSize(), 0, 1);
    const int baseLine = GetFontSize() * 75 / 100 + header / 2;
    const bool skinned = CSetServer::CurrentSkinsOn() &&
                         FillSkinPiece(dc, m_headerColour, bevel, bevel, m_width - 2 * bevel, header - bevel);
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (m_left[static_cast<size_t>(i)]) continue;
        const int left = std::max(bevel, WidthBefore(i));
        const int right = std::min(WidthBefore(i + 1), m_width - bevel);
        if (!skinned)
            dc->FillBevelBox(m_headerColour, m_headerColour, true, left, bevel, right, header - 1, bevel, 0.5);
        dc->SetColor(m_headerTextColour);
        dc->TextOutString(m_titles[static_cast<size_t>(i)], left + 2 * bevel, baseLine);
    }
    dc->PopClip();
}

void CColumnListWnd::DrawRow(CZVDC* dc, CListItem* item, int top, int bottom) {
    auto* row = static_cast<CColumnListItem*>(item);
    const int bevel = GetBevel();
    const bool selected = IsSelected(row);
    FitTextsBefore(row, dc, selected ? RowButtonsLeft(row, top, bottom) : m_width - bevel);
    CSetServer* style = CSetServer::Get();
    const bool skinned = selected && CSetServer::CurrentSkinsOn() &&
                         FillSkinPiece(dc, style ? style->GetSelectionColor() : kHighlightColor, bevel, top,
                                       m_width - 2 * bevel, bottom - top);
    const bool highlightText = skinned && style && GetFadeLevel() == CListFade::kLevels;
    const int baseLine = GetTextOffset() / 2 + (top + bottom) / 2;
    for (int i = 0; i < GetColumnCount(); ++i) {
        dc->SetColor(highlightText ? style->GetSelectionTextColor() : m_textColours[static_cast<size_t>(i)]);
        dc->TextOutString(row->GetFittedText(i), TextLeft(i), baseLine);
    }
    if (!selected) return;
    if (!CSetServer::CurrentSkinsOn())
        ShadeListRow(this, dc, GetRowShade(ScaleColor(0.75, GetBackColor()), kShadeBuildLevel, GetSelectedRowHeight()),
                     top);
    if (row->m_showsRowButtons) DrawItem(row, dc, top, bottom, true);
}

void CColumnListWnd::FitTextsBefore(CColumnListItem* row, CZVDC* dc, int right) {
    const bool moved = row->EndTextsAt(right);
    // A text that would reach the selected row's buttons ends before them.
    std::vector<int> widths = m_widths;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const int room = right - kRowButtonGap - TextLeft(i) + CColumnListItem::kFitMargin;
        widths[static_cast<size_t>(i)] =
            m_left[static_cast<size_t>(i)] ? -1 : std::max(0, std::min(widths[static_cast<size_t>(i)], room));
    }
    FitColumnTexts(row, dc, GetColumnCount(), widths.data(), moved ? 1 : 0);
}

void CColumnListWnd::RedrawSelection() {
    CListItem* row = GetSelected();
    if (!row) return;
    static_cast<CColumnListItem*>(row)->MarkChanged();
    CZVRect r;
    GetItemRect(&r, row);
    RedrawRange(r.y, r.y + GetSelectedRowHeight());
}

// ---- dragging a divider

int CColumnListWnd::ColumnAt(int x, int y) const {
    if (y < 0 || y > GetHeaderHeight() || GetColumnCount() == 0) return -1;
    int c = m_widths[0];
    for (int i = 1; i < GetColumnCount(); ++i) {
        const int n = c + m_widths[static_cast<size_t>(i)];
        if (c < x && x < n) return i - 1;
        c = n;
    }
    return -1;
}

int CColumnListWnd::DividerX(int column) const {
    return m_columnX[static_cast<size_t>(column)] + m_widths[static_cast<size_t>(column)] - GetBevel();
}

void CColumnListWnd::MarkColumnDivider(int column) {
    if (HasColumn(column)) Redraw(CZVRect(DividerX(column), 0, 1, m_height));
}

void CColumnListWnd::DrawDraggedDivider(CZVDC* dc) {
    if (!m_dividerDrag || !HasColumn(m_draggedDivider)) return;
    const int x = DividerX(m_draggedDivider);
    dc->SetInvert(true);
    dc->Line(0, x, GetBevel(), x, m_height - 1);
    dc->SetInvert(false);
}

int CColumnListWnd::OnLButtonDown(int x, int y, int keys) {
    if (!IsShown()) return 0;
    ZVPoint p;
    ToLocal(&p, x, y);
    if (p.y > GetHeaderHeight()) return CListWnd::OnLButtonDown(x, y, keys) ? 1 : 0;
    if (!HitTest(x, y)) return 0;
    m_draggedDivider = ColumnAt(p.x, p.y);
    if (m_draggedDivider < 0) {
        CListWnd::OnLButtonDown(x, y, keys);
        return 1;
    }
    if (CInputHost* input = InputHostOf(this)) {
        input->PushCursor(*this, platform::CursorShape::SizeWE);
        m_cursorChanged = true;
    }
    m_dragStartX = p.x;
    m_dragStartWidth = m_widths[static_cast<size_t>(m_draggedDivider)];
    m_dividerDrag = true;
    MarkColumnDivider(m_draggedDivider);
    return 1;
}

int CColumnListWnd::OnMouseMove(int x, int y, int keys) {
    if (CListWnd::OnMouseMove(x, y, keys)) return 1;
    if (!HitTest(x, y) || !m_dividerDrag) return 0;
    ZVPoint p;
    ToLocal(&p, x, y);
    if (p.x <= 0 || p.x >= m_width) return 0;
    const int d = m_draggedDivider;
    const int w = std::min(std::max(p.x + m_dragStartWidth - m_dragStartX, kMinColumnWidth), m_width - WidthBefore(d));
    if (w == m_widths[static_cast<size_t>(d)]) return 1;
    m_widths[static_cast<size_t>(d)] = w;
    const int others = WidthBefore(GetColumnCount()) - m_widths.back();
    m_widths.back() = std::max(0, m_width - others);
    // The header and the rows draw with the new widths, the divider's line at its new place.
    Redraw();
    return 1;
}

int CColumnListWnd::OnLButtonUp(int x, int y, int keys) {
    CListWnd::OnLButtonUp(x, y, keys);
    if (m_cursorChanged) {
        if (CInputHost* input = InputHostOf(this)) input->PopCursor();
        m_cursorChanged = false;
    }
    if (!m_dividerDrag) return 0;
    // Columns beyond the list's width are narrowed from the right.
    for (int i = GetColumnCount() - 1; i >= 0; --i) {
        const int sum = WidthBefore(GetColumnCount());
        if (sum <= m_width) break;
        int& w = m_widths[static_cast<size_t>(i)];
        w = std::max(kMinColumnWidth, w + m_width - sum);
    }
    m_widthsDragged = true;
    RequestLayout();
    m_draggedDivider = -1;
    m_dividerDrag = false;
    Redraw();
    return 1;
}
