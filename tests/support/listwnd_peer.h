#pragma once
// CListWndTestPeer: what the tests reach of a touch list that only the list and the lists built on
// it use: its row buttons, which it draws itself rather than as windows, where its rows lie, how
// many rows it made, how fast a flick still moves them, how far its fade has come, and the
// double-tap command a list built on it sets.
#include <optional>

#include "widgets/lists/listwnd.h"

struct CListWndTestPeer {
    static int RowButtonCount(const CListWnd& list) { return list.GetRowButtonCount(); }
    static CListRowButton* RowButton(const CListWnd& list, int i) { return list.GetRowButton(i); }
    static CListRowButton* HeldButton(const CListWnd& list) { return list.GetHeldButton(); }
    // The bounds of every row button in row 0.
    static CZVRect RowButtonsRect(CListWnd& list) {
        CZVRect out;
        list.GetRowButtonsRect(&out);
        return out;
    }
    static void DeleteAllRowButtons(CListWnd& list) { list.DeleteAllRowButtons(); }
    // Where the selected row shows the row button of the command, in the list's coordinates; none
    // without a selected row or such a button shown on it.
    static std::optional<CZVRect> SelectedRowButtonCell(CListWnd& list, int command) {
        if (!list.m_selected) return std::nullopt;
        for (const auto& placed : list.m_layout.ButtonCells(list.SelectedRowRect(), *list.m_selected))
            if (placed.button->GetCommandId() == command) return placed.rect;
        return std::nullopt;
    }
    static int FirstVisibleItem(CListWnd& list) { return list.GetFirstVisibleItem(); }
    static int LastVisibleItem(CListWnd& list) { return list.GetLastVisibleItem(); }
    static int HeaderHeight(const CListWnd& list) { return list.GetHeaderHeight(); }
    static int SelectedRowHeight(const CListWnd& list) { return list.GetSelectedRowHeight(); }
    static int FlickVelocity(const CListWnd& list) { return list.GetFlickVelocity(); }
    // How far the skinned look has faded towards the plain one (CListFade's level).
    static int FadeLevel(const CListWnd& list) { return list.GetFadeLevel(); }
    // The rows the list has made objects for, of those it holds.
    static int MadeRowCount(const CListWnd& list) { return list.m_items.MadeCount(); }
    static CZVScrollBar* ScrollBar(const CListWnd& list) { return list.GetListScrollBar(); }
    // Stacks the rows; the total height.
    static int LayoutItems(CListWnd& list) { return list.LayoutItems(); }
    static void UpdateScrollBar(CListWnd& list, CZVDC* dc, bool redraw) { list.UpdateScrollBar(dc, redraw); }
    static void SetDoubleClickId(CListWnd& list, int id) { list.SetDoubleClickId(id); }
};
