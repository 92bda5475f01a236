#pragma once
// The list of zones and their run times that the manual watering page and a
// program's run-time page share: its header and row heights, its font, and
// the "More Time" and "Less Time" buttons beside the selected row. The
// caller names the columns.
#include "widgets/window/zvwindow.h"

class CColumnListWnd;

// Makes the list as the page's child; the page owns it.
CColumnListWnd* AddZoneTimeList(CZVWindow* page, CZVRect area, int columns, int listId, int moreId, int lessId);
