#pragma once
// CListWnd: the scrolling touch list of the tablet's pages. Rows are drawn
// by the list itself (subclasses draw their content), a press selects, a
// drag scrolls with the finger, a release while moving flicks, a long press
// turns into a drag selection, and a scroll bar appears beside the list when
// the rows are taller than the view. With skins on, the list fades between
// its skinned resting look and a plain look that scrolls fast. The selected
// row may carry row buttons at its right end, and a row can be edited in
// place with a text field laid over it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/lists/doubletap.h"
#include "widgets/lists/inplaceedit.h"
#include "widgets/lists/listdragselect.h"
#include "widgets/lists/listfade.h"
#include "widgets/lists/listflick.h"
#include "widgets/lists/listitem.h"
#include "widgets/lists/listlayout.h"
#include "widgets/lists/listpress.h"
#include "widgets/lists/listrowbutton.h"
#include "widgets/lists/listrows.h"
#include "widgets/lists/rowbuttonset.h"
#include "widgets/lists/rowshades.h"
#include "widgets/window/zvwindow.h"

class CDibDC;
class CZVEdit;
class CZVScrollBar;

class CListWnd : public CZVWindow, private CListDragSelect::List {
public:
    // The in-place edit's field sends it when its text was confirmed.
    static constexpr int kEditCommitCommand = CInPlaceEdit::kCommitCommand;
    // The most rows a list holds for a count the gateway announces: more than a list of a home
    // holds, so that a broken or hostile count keeps the rows' content height well within an int.
    // The rows themselves are made only as they are shown or filled (AnnounceRows).
    static constexpr int kMaxAnnouncedRows = 100000;

    CListWnd(CZVWindow* parent, CZVRect rect, int styleClass, int commandId);
    ~CListWnd() override;

    // ---- window operations
    void Paint(CZVDC* dc, Backdrop backdrop) override;
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    void OnScrollFade(bool fadeIn) override;
    // Moves the rows to the position and marks them for repaint.
    void OnScroll(int position) override;
    IdleResult OnIdle(bool busy) override;
    void OnKeyUp(int key, int flags) override;
    void OnShow(bool show) override;
    // 600 marks the in-place edit for ending in the next idle step; every
    // other id goes up to the parent.
    int OnCommand(int id) override;
    // Repeats the held row button's command.
    void OnTimer() override;
    std::optional<CZVRect> GetOpaqueRect() override;

    // ---- added by the list
    virtual int GetCount() { return m_items.Count(); }
    // A selection by program: no command.
    virtual void Select(CListItem* row, bool redraw);
    virtual int GetSelectedIndex() { return m_selected ? m_selected->m_index : -1; }
    virtual void* GetSelectedData() { return m_selected ? m_selected->m_data : nullptr; }
    virtual void RemoveItem(CListItem* row);
    // Deletes every row. A list already painted is marked for repaint; `redraw` marks one that was not.
    virtual void RemoveAll(bool redraw);
    virtual void GetItemRect(CZVRect* out, CListItem* row);
    virtual void GetItemRectAt(CZVRect* out, int index);
    virtual void RemoveItemAt(int index);
    // A row button with a gateway icon. Stacked (RowButtonLayout), the rightmost column holds
    // `rows` of them, the first at the bottom.
    virtual CListRowButton* AddRowButton(const CZVString& iconName, int iconLayout, const CZVString& caption,
                                         int commandId, bool autoRepeat, RowButtonLayout placement, int rows);
    // A row button with a built-in icon (iconKind above 0); iconColour null:
    // the face's colour brightened.
    virtual CListRowButton* AddRowButtonIcon(int iconKind, int layout, const CZVString& caption, int commandId,
                                             bool autoRepeat, const COLORREF* iconColour, RowButtonLayout placement,
                                             int rows);

    // ---- non-virtual
    void SetRowHeight(int h) { m_layout.SetRowHeight(h); }
    void SetRowFontSize(int size) { m_rowFontSize = size; }
    void SetSelectedRowHeight(int h) { m_layout.SetSelectedRowHeight(h); }
    void SetUniformRowHeight(bool on) { m_layout.SetUniformRowHeight(on); }
    // The text an empty list shows; an empty list already painted is marked for repaint when it changes.
    void SetEmptyText(const CZVString& text, int fontSize);
    void SwapItems(int a, int b);
    void SetScrollPos(int pos) { m_layout.SetScrollPos(pos); }
    int GetScrollPos() const { return m_layout.GetScrollPos(); }
    // Scrolls so that the row is wholly in view; the new position, 0 when
    // nothing moved.
    int ScrollToItem(int index, bool redraw);
    void SelectIndex(int index, bool redraw) { Select(GetItemAt(index), redraw); }
    // The row at the index, made now when the list announced it and had not made it yet.
    CListItem* GetItemAt(int index);
    void* GetItemData(int index);
    // A press is in progress or a row button is held.
    bool IsDragging() const { return m_press.IsDown() || m_rowButtons.GetHeld(); }
    // Marks the band top..bottom (window y) for repaint while the list is shown: the rows alone,
    // where Redraw() marks the bar beside the list with it.
    void RedrawRange(int top, int bottom);

    int GetRowHeight() const { return m_layout.GetRowHeight(); }
    void SetHeaderHeight(int h) { m_layout.SetHeaderHeight(h); }
    void SetShadedSelection(bool on) { m_shadedSelection = on; }
    CListItem* GetSelected() const { return m_selected; }

    // ---- in-place edit
    // Lays a text field with the text over the selected row and gives it the
    // keyboard; 0 without a selection. When the edit ends, the parent gets
    // commandId and reads the text with GetEditText.
    int BeginEdit(const CZVString& text, int commandId);
    CZVString GetEditText() const { return m_edit.GetText(); }

protected:
    // ---- for the lists built on it: layout, row buttons and the drawing steps
    virtual void UpdateScrollBar(CZVDC* dc, bool redraw);
    virtual int GetFirstVisibleItem();
    virtual int GetLastVisibleItem();
    // Stacks the rows from content y 0; the total height.
    virtual int LayoutItems();
    int GetSelectedRowHeight() const { return m_layout.GetSelectedRowHeight(); }
    int GetHeaderHeight() const { return m_layout.GetHeaderHeight(); }
    int GetFlickVelocity() const { return m_flick.Velocity(); }
    CZVScrollBar* GetListScrollBar() const;
    void DeleteAllRowButtons();
    // The bounds of every row button in row 0, whatever the rows' masks.
    void GetRowButtonsRect(CZVRect* out);
    int GetRowButtonCount() const { return m_rowButtons.GetCount(); }
    CListRowButton* GetRowButton(int i) const { return m_rowButtons.Get(i); }
    CListRowButton* GetHeldButton() const { return m_rowButtons.GetHeld(); }
    virtual bool IsSelectable(CListItem*) { return true; }
    // Width kept free at the row's right end.
    virtual int GetReservedWidth(CListItem*) { return 0; }
    virtual int GetItemHeight(int top, CListItem* row);
    virtual void DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel);
    virtual void DrawHeader(CZVDC*) {}
    virtual void DrawRows(CZVDC* dc);
    // The row's content; top and bottom are window y.
    virtual void DrawRow(CZVDC*, CListItem*, int /*top*/, int /*bottom*/) {}
    virtual void DrawItems(CZVDC* dc, int first, int last);
    virtual void DrawItem(CListItem* row, CZVDC* dc, int top, int bottom, bool showPressed);
    // The left edge of the row buttons that the row between top and bottom shows; the rows' right
    // edge when it shows none.
    int RowButtonsLeft(CListItem* row, int top, int bottom);
    virtual void RequestLayout() { m_layoutPending = true; }
    bool IsSelected(CListItem* row) const { return row && row == m_selected; }
    // A glass-shaded row background of the list's inner width; null when it
    // cannot be made.
    CDibDC* GetRowShade(COLORREF colour, int level, int height);
    void SelectTextFont(CZVDC* dc);
    bool HasUniformRowHeight() const { return m_layout.HasUniformRowHeight(); }
    int GetTextOffset() const { return m_layout.GetTextOffset(); }
    void SetDoubleClickId(int id) { m_doubleClickId = id; }
    bool HasShadedSelection() const { return m_shadedSelection; }
    int GetFadeLevel() const { return m_fade.Level(); }
    // Adds a row at the end (its index is its position) and asks for a layout.
    CListItem* AppendItem(std::unique_ptr<CListItem> row);
    // The list holds `count` rows from now on (bounded by AnnouncedRowCount), in place of those it
    // held; each is made by MakeRow only when it is drawn or asked for.
    void AnnounceRows(int count);
    // How many rows AnnounceRows keeps for a count: none for a negative one, at most
    // kMaxAnnouncedRows.
    static int AnnouncedRowCount(int count) { return std::clamp(count, 0, kMaxAnnouncedRows); }
    // The announced row at the index; lists that announce rows make them here.
    virtual std::unique_ptr<CListItem> MakeRow(int /*index*/) { return nullptr; }
    // y of the first row's top edge in the window.
    int RowsTop() const { return m_layout.RowsTop(); }
    int VisiblePart() const { return m_layout.VisiblePart(); }

    int m_rowButtonInset = 0;
    int m_rowButtonWidth = 60;
    int m_rowFontSize;
    bool m_fadeCacheEnabled = true;

private:
    friend struct CListWndTestPeer;

    // OnIdle's work: the long press, the edit's end, the flick, the pending command and the fade.
    IdleResult IdleStep(bool busy);
    // Ends the edit with the field's text; 0 when none was open.
    int EndEdit();
    CListItem* ItemFromPoint(int x, int y);
    // Asks for a repaint once the input is free when no redraw follows a list already painted.
    void RepaintLaterIfShown(bool redraw);
    // DrawRow; the texts of a row that the clip shows only in part (scrolled partly into view, or
    // partly in the band a scroll paints) are told cut by the list's edge, on purpose.
    void DrawRowInClip(CZVDC* dc, CListItem* row, int top, int bottom);

    using PlacedButton = CRowButtonSet::Placed;

    // ---- what the drag selection asks of the list
    bool CanDragSelect(int index) override { return IsSelectable(GetItemAt(index)); }
    int DragSelection() override { return m_selected ? m_selected->m_index : -1; }
    void DragSelect(int index) override { Select(GetItemAt(index), 1); }
    void SendDragCommand() override { OnCommand(m_commandId); }
    void FlashSelectedRow(uint32_t ms) override;

    // LayoutItems, and the bar beside the list, where there is one, shows the new total.
    void LayOutRowsForBar();
    // The selected row's own press (a custom row's, then its row
    // buttons'); 1 when it took it.
    int PressSelectedRow(int x, int y);
    // The selected row's rectangle, less the width it keeps free.
    CZVRect SelectedRowRect();
    // The area of the rows, inside the bevel and below the header: row buttons draw clipped to it.
    CZVRect RowsArea();
    // The rectangle the row buttons of the row between top and bottom are placed in.
    CZVRect RowButtonsArea(CListItem* row, int top, int bottom);
    CListRowButton* AppendRowButton(int commandId, bool autoRepeat, const CRowButtonLook& look,
                                    RowButtonLayout placement, int rows);
    int PressRowButton(int x, int y);
    // 1 when a button was released over itself (its command went out).
    int ReleaseRowButtons(int x, int y);
    void EndHeldButton();
    // Closes the in-place edit without sending anything.
    void DropEditBox();
    // Selects a row that a press hit and repaints what changed.
    void SelectPressed(CListItem* hit);
    // Sends the list's command now; false when the list is gone.
    bool SendCommandNow(bool hideSelection);
    // Stops the flick and lets the list fade back to rest.
    void StopFlick();
    // One step of the flick; false when it stopped without moving the list.
    bool StepFlick();

    int m_commandId;
    bool m_commandPending = false;
    CListRows m_items;
    CRowShades m_shades;
    bool m_layoutPending = true;
    bool m_requestLayout = true;
    CListItem* m_selected = nullptr;
    CListPress m_press;
    CListFlick m_flick;
    int m_emptyFontSize = 10;
    CZVString m_emptyText;
    bool m_shadedSelection = true;
    int m_doubleClickId = kNoCommand;
    CDoubleTap m_doubleTap;
    CListFade m_fade;
    CRowButtonSet m_rowButtons;
    CListLayout m_layout;
    CListDragSelect m_dragSelect;
    CInPlaceEdit m_edit;
    // Cleared when the list goes; a callback that may delete the list
    // holds a copy and looks at it afterwards.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
