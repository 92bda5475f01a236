/*
 * Holds each column's text beside its shortened copy and rebuilds the copies only on demand.
 * Setting a text marks the row; FitColumnTexts, given the device context and the widths, later
 * refits the columns and clears the mark. Until then GetFittedText returns the former fit.
 */
#include "widgets/lists/columnlistitem.h"

#include <algorithm>

#include "gfx/zvdc.h"
#include "widgets/lists/ellipsisfit.h"

// m_fitted takes its size from m_texts, so m_texts must stay declared before it.
CColumnListItem::CColumnListItem(int index, int columns)
    : CListItem(index), m_texts(static_cast<size_t>(std::max(columns, 0))), m_fitted(m_texts.size()) {}

void CColumnListItem::SetText(int column, const CZVString& text) {
    if (!HasColumn(column)) return;
    m_texts[static_cast<size_t>(column)] = text;
    m_needsFitting = true;
}

CZVString CColumnListItem::GetText(int column) const {
    return HasColumn(column) ? m_texts[static_cast<size_t>(column)] : CZVString("");
}

CZVString CColumnListItem::GetFittedText(int column) const {
    return HasColumn(column) ? m_fitted[static_cast<size_t>(column)] : CZVString("");
}

int FitColumnTexts(CColumnListItem* row, CZVDC* dc, int columns, const int* widths, bool force) {
    // New widths alone do not mark a row, so a caller that changed them has to pass force.
    if (!row->m_needsFitting && !force) return force;
    CTextMeasure& measure = dc->Measure();
    const int ellipsis = measure.GetTextSize(kEllipsis).cx;
    columns = std::min(columns, static_cast<int>(row->m_texts.size()));
    for (int i = 0; i < columns; ++i)
        row->m_fitted[static_cast<size_t>(i)] =
            widths[i] < 0 ? CZVString("")
                          : FitTextWithEllipsis(row->m_texts[static_cast<size_t>(i)], measure,
                                                widths[i] - CColumnListItem::kFitMargin, ellipsis);
    row->m_needsFitting = false;
    return columns;
}
