#include "vistrel/home/irrigation/zonetimelist.h"

#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/columnlist.h"

namespace {

constexpr int kHeaderHeight = 25;
constexpr int kRowHeight = 20;
constexpr int kSelectedRowHeight = 40;
constexpr int kListFont = 18;
constexpr int kMoreIcon = 19;
constexpr int kLessIcon = 20;

}  // namespace

CColumnListWnd* AddZoneTimeList(CZVWindow* page, CZVRect area, int columns, int listId, int moreId, int lessId) {
    auto* list = &page->AddChild<CColumnListWnd>(area, columns, listId);
    list->SetHeaderHeight(kHeaderHeight);
    list->SetFontSize(kListFont);
    list->SetRowHeight(kRowHeight);
    list->SetSelectedRowHeight(kSelectedRowHeight);
    list->AddRowButtonIcon(kMoreIcon, kIconLeftNarrow, "More Time", moreId, 0, nullptr, 0, 1);
    list->AddRowButtonIcon(kLessIcon, kIconLeftNarrow, "Less Time", lessId, 0, nullptr, 0, 1);
    return list;
}
