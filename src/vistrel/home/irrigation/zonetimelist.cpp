/*
 * Sets up a column list for zone run times in one place, with its heights, font and two row
 * buttons, so that its callers get the same look; the callers give the column count and the
 * command ids of the buttons.
 */
#include "vistrel/home/irrigation/zonetimelist.h"

#include "gfx/icon.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/columnlist.h"

namespace {

constexpr int kHeaderHeight = 25;
constexpr int kRowHeight = 20;
// Twice the height of a plain row.
constexpr int kSelectedRowHeight = 40;
constexpr int kListFont = 18;

}  // namespace

CColumnListWnd* AddZoneTimeList(CZVWindow* page, CZVRect area, int columns, int listId, int moreId, int lessId) {
    auto* list = &page->AddChild<CColumnListWnd>(area, columns, listId);
    list->SetHeaderHeight(kHeaderHeight);
    list->SetFontSize(kListFont);
    list->SetRowHeight(kRowHeight);
    list->SetSelectedRowHeight(kSelectedRowHeight);
    list->AddRowButtonIcon(kStockPlus, kIconLeftNarrow, "More Time", moreId, false, nullptr,
                           RowButtonLayout::kSideBySide, 1);
    list->AddRowButtonIcon(kStockMinus, kIconLeftNarrow, "Less Time", lessId, false, nullptr,
                           RowButtonLayout::kSideBySide, 1);
    return list;
}
