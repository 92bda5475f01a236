#include "widgets/lists/listwnd.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include "gfx/cutonpurpose.h"
#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvedit.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/windowslide.h"

CListWnd::CListWnd(CZVWindow* parent, CZVRect rect, int styleClass, int commandId)
    : CZVWindow(parent, rect, styleClass),
      m_rowFontSize(GetFontSize()),
      m_commandId(commandId),
      m_layout(*this, m_items, m_rowButtons, static_cast<int>(GetFontSize() * 1.2)),
      m_dragSelect(*this, m_layout, m_press) {}

CListWnd::~CListWnd() {
    *m_alive = false;
    m_selected = nullptr;
    m_items.Clear();
    // The scroll bar goes with the window base, which leaves it to the
    // parent's list while the parent itself is being torn down.
}

void CListWnd::FlashSelectedRow(uint32_t ms) {
    CListItem* selected = m_selected;
    // The flash presents its own frame: only where the list may show one.
    if (!selected || !BeginOwnFrames(*this)) return;
    CZVRect r;
    GetItemRect(&r, selected);
    const int bevel = GetBevel();
    CSetServer* style = CSetServer::Get();
    {
        // The flash holds the main thread.
        CZVDC dc(this);
        dc.PushClipBounds(bevel, bevel, GetWidth() - bevel - 1, GetHeight() - bevel - 1);
        dc.FillRect(style ? style->GetSelectionColor() : kDefaultSelectionColor, r.x, r.y, r.w, r.h - 1, false);
        dc.PresentNow(CZVRect(r.x, r.y, r.w, r.h - 1));
        dc.PopClip();
    }
    platform::Sleep(ms);
    RedrawRange(r.y, r.y + r.h);
}

CZVScrollBar* CListWnd::GetListScrollBar() const { return dynamic_cast<CZVScrollBar*>(GetScrollBar()); }

// ---- rows

CListItem* CListWnd::AppendItem(std::unique_ptr<CListItem> row) {
    CListItem* appended = m_items.Append(std::move(row));
    RequestLayout();
    return appended;
}

void CListWnd::AnnounceRows(int count) {
    m_selected = nullptr;
    DropEditBox();
    m_items.Announce(AnnouncedRowCount(count));
    RequestLayout();
}

CListItem* CListWnd::GetItemAt(int index) {
    if (index < 0 || index >= m_items.Count()) return nullptr;
    if (CListItem* made = m_items.MadeAt(index)) return made;
    std::unique_ptr<CListItem> row = MakeRow(index);
    if (!row) return nullptr;
    row->m_index = index;
    std::tie(row->m_top, row->m_bottom) = m_layout.SpanAt(index);
    return m_items.Keep(std::move(row));
}

void* CListWnd::GetItemData(int index) {
    CListItem* row = GetItemAt(index);
    return row ? row->m_data : nullptr;
}

void CListWnd::RemoveItem(CListItem* row) {
    const int index = m_items.IndexOf(row);
    if (index < 0) return;
    RemoveItemAt(index);
    // The whole mark takes in the bar beside the list: one that stays shows the shorter range.
    Redraw();
}

void CListWnd::RemoveItemAt(int index) {
    if (index < 0 || index >= m_items.Count()) return;
    if (GetSelectedIndex() == index) {
        m_selected = nullptr;
        DropEditBox();
    }
    m_items.Erase(index);
    // The rows and the bar fit what is left at once: a bar that is no longer needed goes now, never
    // in a later paint, whose walk of the tree may hold it.
    UpdateScrollBar(nullptr, false);
}

void CListWnd::RemoveAll(bool redraw) {
    m_selected = nullptr;
    DropEditBox();
    m_items.Clear();
    SetScrollPos(0);
    UpdateScrollBar(nullptr, redraw);
    // A list already on the screen is drawn again emptied whether or not the caller asked: it shows
    // its empty text until rows come, and the one paint step draws any the caller adds before it.
    if (redraw || IsPaintedOnce()) Redraw();
}

void CListWnd::SwapItems(int a, int b) {
    if (a == b) return;
    CListItem* first = GetItemAt(a);
    CListItem* second = GetItemAt(b);
    if (!first || !second) return;
    m_items.Swap(a, b);
    std::swap(first->m_top, second->m_top);
    std::swap(first->m_bottom, second->m_bottom);
    if (m_selected == first || m_selected == second) LayoutItems();
}

// ---- geometry

void CListWnd::SetEmptyText(const CZVString& text, int fontSize) {
    const bool changed = m_emptyText.Compare(text) != 0 || m_emptyFontSize != fontSize;
    m_emptyText = text;
    m_emptyFontSize = fontSize;
    // An empty list on the screen shows its new text.
    if (changed && m_items.Count() == 0 && IsPaintedOnce()) Redraw();
}

int CListWnd::GetItemHeight(int, CListItem* row) { return m_layout.PlainHeight(row == m_selected); }

int CListWnd::LayoutItems() {
    return m_layout.Stack([this](int top, CListItem* row) { return GetItemHeight(top, row); });
}

void CListWnd::LayOutRowsForBar() {
    const int total = LayoutItems();
    if (CZVScrollBar* bar = GetListScrollBar(); bar && total != bar->GetTotal()) {
        bar->SetRange(bar->GetPageLength(), total);
        bar->Redraw();
    }
}

void CListWnd::GetItemRect(CZVRect* out, CListItem* row) { *out = m_layout.RowRect(row); }

void CListWnd::GetItemRectAt(CZVRect* out, int index) { *out = m_layout.RowRectAt(index); }

int CListWnd::GetFirstVisibleItem() { return m_layout.FirstVisible(); }

int CListWnd::GetLastVisibleItem() { return m_layout.LastVisible(); }

CListItem* CListWnd::ItemFromPoint(int x, int y) { return GetItemAt(m_layout.IndexAt(x, y)); }

std::optional<CZVRect> CListWnd::GetOpaqueRect() { return CZVRect(1, 1, m_width - 2, m_height - 2); }

// ---- scroll bar

void CListWnd::UpdateScrollBar(CZVDC* dc, bool redraw) {
    const int total = LayoutItems();
    m_layoutPending = false;
    const bool hadBar = GetScrollBar() != nullptr;
    if (total > VisiblePart()) {
        // Without a redraw a new bar is painted with the list's next paint, which lays the rows out again.
        EnsureScrollBar(dc, false);
        if (CZVScrollBar* bar = GetListScrollBar()) {
            bar->SetRange(VisiblePart(), total);
            bar->SetStep(GetRowHeight());
            bar->SetPosition(GetScrollPos(), false);
            // Rows removed at the end leave the view within the rows.
            SetScrollPos(bar->GetPosition());
            if (redraw) PaintScrollBar(dc);
        }
        if (!hadBar) {
            SetScrollPos(0);
            RequestLayout();
            RepaintLaterIfShown(redraw);
        }
        return;
    }
    RemoveScrollBar();
    SetScrollPos(0);
    if (hadBar) RepaintLaterIfShown(redraw);
    if (hadBar && redraw && dc) {
        RequestLayout();
        dc->SetOriginFromWindow(this);
        OnPaint(dc);
    }
}

void CListWnd::RepaintLaterIfShown(bool redraw) {
    // A list already on the screen that gains or loses its bar without a redraw (its owner may not
    // draw now: the input is held) is drawn again once it may, its bar with it (the layout it
    // left pending); else the screen keeps the list at its old width.
    if (!redraw && IsPaintedOnce()) Redraw();
}

// ---- painting

void CListWnd::Paint(CZVDC* dc, Backdrop backdrop) {
    if (m_requestLayout) {
        RequestLayout();
        m_requestLayout = false;
    }
    if (m_layoutPending) {
        const bool hadBar = GetScrollBar() != nullptr;
        UpdateScrollBar(dc, true);
        m_layoutPending = false;
        // A bar that comes or goes while only a part of the list is painted (a row's band) changes
        // the width of every row: the whole list is marked, and the paint step shows it again.
        if (hadBar != (GetScrollBar() != nullptr) && !IsPaintedWholeIn(dc)) Redraw();
    }
    CZVWindow::Paint(dc, backdrop);
}

void CListWnd::RedrawRange(int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (bottom - top <= 0 || !IsShown()) return;
    Redraw(CZVRect(0, top, m_width, bottom - top));
}

void CListWnd::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    if (!IsShown()) ReportAssert("listwnd", 301, AssertReach::kGateway);
    const int level = m_fade.Level();
    if (CSetServer::CurrentSkinsOn() && m_fade.IsSkinned() && m_fadeCacheEnabled && m_width > 0 && m_height > 0) {
        CDibDC* image = m_fade.Background(m_width, m_height, ToRootX(0), ToRootY(0),
                                          [&](CDibDC* surface) { DrawRowBackground(surface, 0, m_height, level); });
        dc->BitBlt(0, 0, image, 0, 0, m_width, m_height);
    } else {
        DrawRowBackground(dc, 0, m_height, level);
    }
    m_fade.MarkDrawn();
    DrawHeader(dc);
    DrawRows(dc);
}

void CListWnd::DrawRowBackground(CZVDC* dc, int top, int bottom, int) {
    dc->FillRect(GetBackColor(), 0, top, m_width, bottom - top, false);
}

void CListWnd::SelectTextFont(CZVDC* dc) {
    if (m_items.Count() == 0) {
        dc->SetFont(m_emptyFontSize, 0, 1);
        dc->SetColor(GetTextColor());
        return;
    }
    dc->SetColor(GetTextColor());
    dc->SetFont(GetFontSize(), 0, 1);
}

void CListWnd::DrawRows(CZVDC* dc) {
    const int bevel = GetBevel();
    SelectTextFont(dc);
    if (m_items.Count() == 0) {
        if (!m_emptyText.IsEmpty())
            dc->DrawText(
                m_emptyText,
                CZVRect(bevel, GetHeaderHeight(), m_width - 2 * bevel + 1, m_height - bevel - GetHeaderHeight() + 1),
                kTextCentred);
        return;
    }
    dc->PushClipBounds(bevel, RowsTop(), m_width - bevel - 1, m_height - bevel - 1);
    int index = GetFirstVisibleItem();
    CZVRect r;
    GetItemRectAt(&r, index);
    for (int y = r.y; y < m_height + GetRowHeight() - bevel && index < GetCount(); ++index) {
        CListItem* row = GetItemAt(index);
        const int h = GetItemHeight(y, row);
        DrawRowInClip(dc, row, y, y + h);
        y += h;
    }
    dc->PopClip();
}

void CListWnd::DrawItems(CZVDC* dc, int first, int last) {
    SelectTextFont(dc);
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    const int bevel = GetBevel();
    const int top = RowsTop();
    CZVRect clip(bevel, top, m_width - 2 * bevel, m_height - bevel - top);
    if (std::optional<CZVRect> current = dc->GetClipRect()) {
        const int left = std::max(clip.x, current->x);
        const int upper = std::max(clip.y, current->y);
        const int right = std::min(clip.x + clip.w, current->x + current->w);
        const int lower = std::min(clip.y + clip.h, current->y + current->h);
        clip = CZVRect(left, upper, std::max(right - left, 0), std::max(lower - upper, 0));
    }
    dc->PushClip(&clip);
    dc->SetColor(GetTextColor());
    const int base = top - GetScrollPos();
    for (int i = first; i <= last; ++i) {
        CListItem* row = GetItemAt(i);
        DrawRowInClip(dc, row, base + row->m_top, base + row->m_bottom);
    }
    dc->PopClip();
}

void CListWnd::DrawRowInClip(CZVDC* dc, CListItem* row, int top, int bottom) {
    const std::optional<CZVRect> clip = dc->GetClipRect();
    std::optional<CCutOnPurpose> partly;
    if (clip && (top < clip->y || bottom > clip->y + clip->h))
        partly.emplace(CCutText::Purpose::kPartlyScrolledIntoView);
    DrawRow(dc, row, top, bottom);
}

CZVRect CListWnd::RowsArea() {
    const int bevel = GetBevel();
    const int top = std::max(GetHeaderHeight(), bevel);
    return CZVRect(bevel, top, GetWidth() - 2 * bevel, GetHeight() - bevel - top);
}

void CListWnd::DrawItem(CListItem* row, CZVDC* dc, int top, int bottom, bool showPressed) {
    if (!row) return;
    const int bevel = GetBevel();
    if (row->IsCustom()) {
        row->Draw(dc, m_rowFontSize, m_rowButtonInset, CZVRect(bevel, top, m_width - 2 * bevel + 1, bottom - top + 1));
        SelectTextFont(dc);
    }
    for (const PlacedButton& placed : m_layout.ButtonCells(RowButtonsArea(row, top, bottom), *row)) {
        if (placed.button->IsPressed() && showPressed)
            placed.button->DrawPressed(dc, placed.rect, RowsArea());
        else
            placed.button->DrawNormal(dc, placed.rect, RowsArea());
    }
}

CZVRect CListWnd::RowButtonsArea(CListItem* row, int top, int bottom) {
    return m_layout.ButtonsArea(top, bottom, GetReservedWidth(row));
}

int CListWnd::RowButtonsLeft(CListItem* row, int top, int bottom) {
    if (!row || !row->m_showsRowButtons) return m_layout.RowsRight();
    return m_layout.ButtonsLeft(RowButtonsArea(row, top, bottom), *row);
}

CDibDC* CListWnd::GetRowShade(COLORREF colour, int level, int height) {
    return m_shades.Get(colour, level, m_width - 2 * GetBevel(), height);
}

// ---- scrolling

void CListWnd::OnScroll(int position) {
    const int delta = position - GetScrollPos();
    SetScrollPos(position);
    if (delta == 0 || !IsShown()) return;
    // A skinned look fades towards the plain one as the list scrolls, the whole list with it.
    if (CSetServer::CurrentSkinsOn() && m_fade.DrawnIsSkinned()) {
        m_fade.Step();
        RedrawRange(0, m_height);
        return;
    }
    RedrawRange(RowsTop(), m_height);
}

int CListWnd::ScrollToItem(int index, bool redraw) {
    CZVRect r;
    GetItemRectAt(&r, index);
    if (!m_selected) r.h = GetSelectedRowHeight();
    const std::optional<int> wanted = m_layout.ScrollToShow(r);
    if (!wanted) return 0;
    CZVScrollBar* bar = GetListScrollBar();
    if (!bar) return 0;
    bar->SetPosition(*wanted, redraw);
    // The bar keeps the position within the rows; the list follows it.
    const int p = bar->GetPosition();
    if (redraw)
        OnScroll(p);
    else
        SetScrollPos(p);
    return p;
}

// ---- selection

void CListWnd::Select(CListItem* row, bool redraw) {
    if (row == m_selected) return;
    CZVRect old;
    GetItemRect(&old, m_selected);
    const bool hadOld = m_selected != nullptr;
    m_selected = row;
    LayOutRowsForBar();
    if (!redraw) return;
    int top = 0;
    int bottom = m_height;
    if (row) {
        CZVRect now;
        GetItemRect(&now, row);
        if (hadOld) {
            top = std::max(0, std::min(old.y, now.y));
            bottom = std::min(m_height, std::max(old.y + old.h - 1, now.y + now.h - 1));
        } else {
            top = now.y;
        }
    }
    const int bevel = GetBevel();
    top = std::clamp(top, bevel, std::max(bevel, m_height - bevel));
    bottom = std::clamp(bottom, bevel, std::max(bevel, m_height - bevel));
    RedrawRange(top, bottom);
}

// ---- keys

void CListWnd::OnKeyUp(int key, int) {
    if (key != platform::VK_PRIOR && key != platform::VK_NEXT) {
        const int count = m_rowButtons.GetCount();
        if (count > 0) OnCommand(m_rowButtons.Get(key == 'P' ? count - 1 : 0)->GetCommandId());
        return;
    }
    if (m_items.Count() == 0) return;
    const int page = m_layout.RowsPerPage();
    const auto [first, last] = m_layout.WhollyVisible();
    int s = GetSelectedIndex();
    if (key == platform::VK_PRIOR)
        s = s == first ? s - page : first;
    else
        s = s == last ? s + page : last;
    s = std::clamp(s, 0, GetCount() - 1);
    SelectIndex(s, true);
    if (s < first || s > last) ScrollToItem(s, true);
}

void CListWnd::OnShow(bool) { m_fade.DropBackgrounds(); }

// ---- in-place edit

int CListWnd::BeginEdit(const CZVString& text, int commandId) {
    if (CInputHost* input = InputHostOf(this)) input->SetFocusWindow(nullptr);
    m_edit.Prepare(text, commandId);
    DropEditBox();
    if (!m_selected) return 0;
    CZVRect r;
    GetItemRectAt(&r, m_selected->m_index);
    r.w -= GetBevel();
    m_edit.Open(this, r, GetFontSize());
    Redraw();
    return 1;
}

int CListWnd::EndEdit() {
    CZVEdit* box = m_edit.Close();
    if (!box) return 0;
    // The field stays a child while the parent handles the command, so that
    // it goes with the list should the parent delete the list.
    std::shared_ptr<bool> alive = m_alive;
    if (m_parent) m_parent->OnCommand(m_edit.GetCommandId());
    if (!*alive) return 1;
    DestroyChild(box);
    RedrawRange(0, m_height);
    return 1;
}

void CListWnd::DropEditBox() { m_edit.Drop(this); }

int CListWnd::OnCommand(int id) {
    if (id == kEditCommitCommand) {
        m_edit.MarkCommitted();
        return kEditCommitCommand;
    }
    return CZVWindow::OnCommand(id);
}
