#pragma once
// CStatusList: a column list whose rows each own a status record; a row
// whose record is flagged is drawn on a light red band, also under the
// selection's shade. A row's record lives exactly as long as its row.
#include <memory>

#include "widgets/lists/columnlist.h"
#include "widgets/lists/statusrow.h"

class CStatusList : public CColumnListWnd {
public:
    static constexpr COLORREF kFlaggedColour = 0xAFAFFF;

    using CColumnListWnd::CColumnListWnd;

    // A new row at the end that owns the record (which may be null).
    CStatusRow* AddStatusRow(std::unique_ptr<CStatusRecord> record);
    // The record of the row at the index; null outside the list or without one.
    CStatusRecord* GetRecordAt(int index);

    void DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) override;
    // Deletes the rows with their records; the columns keep their layout.
    void RemoveAll(bool redraw) override;
};
