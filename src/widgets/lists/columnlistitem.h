#pragma once
// CColumnListItem: a row of a column list (CColumnListWnd): a text for each
// column, and each text as shortened to fit its column.
#include <vector>

#include "gfx/zvstring.h"
#include "widgets/lists/listitem.h"

class CZVDC;

class CColumnListItem : public CListItem {
public:
    // A text is fitted to its column less this.
    static constexpr int kFitMargin = 5;

    CColumnListItem(int index, int columns);

    // Columns outside the row are ignored.
    void SetText(int column, const CZVString& text);
    // "" for a column outside the row.
    CZVString GetText(int column) const;
    CZVString GetFittedText(int column) const;
    void MarkChanged() { m_needsFitting = true; }
    // Notes that the texts are to end left of x = right; true when they were fitted to another end.
    bool EndTextsAt(int right) {
        const bool changed = right != m_textsRight;
        m_textsRight = right;
        return changed;
    }

private:
    friend int FitColumnTexts(CColumnListItem* row, CZVDC* dc, int columns, const int* widths, bool force);
    bool HasColumn(int column) const { return column >= 0 && column < static_cast<int>(m_texts.size()); }

    std::vector<CZVString> m_texts;
    std::vector<CZVString> m_fitted;
    bool m_needsFitting = true;
    int m_textsRight = -1;
};

// Fits the row's texts to the widths when it changed or force is set; the
// column count then, else force. A column of negative width is left out: its
// fitted text is empty.
int FitColumnTexts(CColumnListItem* row, CZVDC* dc, int columns, const int* widths, bool force);
