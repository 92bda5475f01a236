#include "widgets/lists/listwnd.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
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
#include "widgets/window/windowhost.h"

namespace {

constexpr int kScrollThreshold = 10;
constexpr int kStepThreshold = 2;
constexpr int kRepeatTimerMs = 100;

bool ContainsWithEdges(const CZVRect& r, int x, int y) {
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

}  // namespace

CListWnd::CListWnd(CZVWindow* parent, CZVRect rect, int styleClass, int commandId)
    : CZVWindow(parent, rect, styleClass),
      m_rowFontSize(GetFontSize()),
      m_commandId(commandId),
      m_layout(*this, m_items, m_rowButtons, static_cast<int>(GetFontSize() * 1.2)),
      m_dragSelect(*this, m_layout, m_press) {}

CListWnd::~CListWnd() {
    *m_alive = false;
    m_selected = nullptr;
    m_items.clear();
    // The scroll bar goes with the window base, which leaves it to the
    // parent's list while the parent itself is being torn down.
}

void CListWnd::FlashSelectedRow(uint32_t ms) {
    CListItem* selected = m_selected;
    if (!selected || !IsShown()) return;
    CZVRect r;
    GetItemRect(&r, selected);
    const int h = GetItemHeight(r.y, selected);
    const int bevel = GetBevel();
    CSetServer* style = CSetServer::Get();
    CZVDC dc(this);
    dc.PushClipBounds(bevel, bevel, GetWidth() - bevel - 1, GetHeight() - bevel - 1);
    dc.FillRect(style ? style->GetSelectionColor() : kDefaultSelectionColor, r.x, r.y, r.w, r.h - 1, 0);
    dc.PresentNow(CZVRect(r.x, r.y, r.w, r.h - 1));
    platform::Sleep(ms);
    DrawRowBackground(&dc, r.y, r.y + h - 2, GetFadeLevel());
    SelectTextFont(&dc);
    DrawRowInClip(&dc, selected, r.y, r.y + h);
    dc.PopClip();
}

CZVScrollBar* CListWnd::GetListScrollBar() const { return dynamic_cast<CZVScrollBar*>(GetScrollBar()); }

// ---- rows

CListItem* CListWnd::AppendItem(std::unique_ptr<CListItem> row) {
    row->m_index = GetCount();
    m_items.push_back(std::move(row));
    RequestLayout();
    return m_items.back().get();
}

int CListWnd::IndexOf(const CListItem* row) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == row) return static_cast<int>(i);
    return -1;
}

void CListWnd::Renumber() {
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->m_index = static_cast<int>(i);
}

CListItem* CListWnd::GetItemAt(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

void* CListWnd::GetItemData(int index) {
    CListItem* row = GetItemAt(index);
    return row ? row->m_data : nullptr;
}

void CListWnd::RemoveItem(CListItem* row) {
    const int index = IndexOf(row);
    if (index < 0) return;
    RemoveItemAt(index);
    CZVDC dc(this);
    Paint(&dc, 1);
    // A bar that stays shows the shorter range.
    PaintScrollBar(&dc);
}

void CListWnd::RemoveItemAt(int index) {
    if (index < 0 || index >= GetCount()) return;
    if (GetSelectedIndex() == index) {
        m_selected = nullptr;
        DropEditBox();
    }
    m_items.erase(m_items.begin() + index);
    Renumber();
    // The rows and the bar fit what is left at once: a bar that is no longer needed goes now, never
    // in a later paint, whose walk of the tree may hold it.
    UpdateScrollBar(nullptr, 0);
}

void CListWnd::RemoveAll(int redraw) {
    m_selected = nullptr;
    DropEditBox();
    m_items.clear();
    SetScrollPos(0);
    UpdateScrollBar(nullptr, redraw);
    if (redraw) Redraw(1);
}

void CListWnd::SwapItems(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) return;
    CListItem* first = m_items[static_cast<size_t>(a)].get();
    CListItem* second = m_items[static_cast<size_t>(b)].get();
    std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]);
    std::swap(first->m_index, second->m_index);
    std::swap(first->m_top, second->m_top);
    std::swap(first->m_bottom, second->m_bottom);
    if (m_selected == first || m_selected == second) LayoutItems();
}

// ---- geometry

void CListWnd::SetEmptyText(const CZVString& text, int fontSize) {
    m_emptyText = text;
    m_emptyFontSize = fontSize;
}

int CListWnd::GetItemHeight(int, CListItem* row) { return m_layout.PlainHeight(row == m_selected); }

int CListWnd::LayoutItems() {
    return m_layout.Stack([this](int top, CListItem* row) { return GetItemHeight(top, row); });
}

void CListWnd::GetItemRect(CZVRect* out, CListItem* row) { *out = m_layout.RowRect(row); }

void CListWnd::GetItemRectAt(CZVRect* out, int index) { *out = m_layout.RowRectAt(index); }

int CListWnd::GetFirstVisibleItem() { return m_layout.FirstVisible(); }

int CListWnd::GetLastVisibleItem() { return m_layout.LastVisible(); }

CListItem* CListWnd::ItemFromPoint(int x, int y) { return m_layout.RowAt(x, y); }

std::optional<CZVRect> CListWnd::GetOpaqueRect() { return CZVRect(1, 1, m_width - 2, m_height - 2); }

// ---- scroll bar

void CListWnd::UpdateScrollBar(CZVDC* dc, int redraw) {
    const int total = LayoutItems();
    m_layoutPending = false;
    const bool hadBar = GetScrollBar() != nullptr;
    if (total > VisiblePart()) {
        // Without a redraw a new bar is painted with the list's next paint, which lays the rows out again.
        EnsureScrollBar(dc, 0);
        if (CZVScrollBar* bar = GetListScrollBar()) {
            bar->SetRange(VisiblePart(), total);
            bar->SetStep(GetRowHeight());
            bar->SetPosition(GetScrollPos(), 0);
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

void CListWnd::RepaintLaterIfShown(int redraw) {
    // A list already on the screen that gains or loses its bar without a redraw (its owner may not
    // draw now: the input is held) is drawn again once it may, its bar with it (the layout it
    // left pending); else the screen keeps the list at its old width.
    if (!redraw && IsPaintedOnce()) MarkForRepaint();
}

// ---- painting

void CListWnd::Paint(CZVDC* dc, int withBackground) {
    if (m_requestLayout) {
        RequestLayout();
        m_requestLayout = false;
    }
    if (m_layoutPending) {
        UpdateScrollBar(dc, 1);
        m_layoutPending = false;
    }
    CZVWindow::Paint(dc, withBackground);
}

void CListWnd::RedrawBuffered() { RedrawRange(0, m_height); }

void CListWnd::RedrawRange(int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (bottom - top <= 0 || !IsShown() || OwedWhilePaintBlocked()) return;
    CZVDC dc(this);
    if (m_layoutPending) UpdateScrollBar(&dc, 1);
    if (m_width <= 0) return;
    const int x = ToRootX(0);
    const int y = ToRootY(0);
    CDibDC band(m_width, bottom - top, x, y + top, 1);
    band.SetOrigin(x, y);
    OnPaint(&band);
    dc.SetOrigin(x, y);
    dc.BitBlt(0, top, &band, 0, 0, m_width, bottom - top);
}

void CListWnd::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    if (!IsShown()) ReportAssert("listwnd", 301, 1);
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
    dc->FillRect(GetBackColor(), 0, top, m_width, bottom - top, 0);
}

void CListWnd::SelectTextFont(CZVDC* dc) {
    if (m_items.empty()) {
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
    if (m_items.empty()) {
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

void CListWnd::DrawItem(CListItem* row, CZVDC* dc, int top, int bottom, int showPressed) {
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

void CListWnd::OnScroll(CZVDC* dc, int position) {
    const int delta = position - GetScrollPos();
    SetScrollPos(position);
    if (delta == 0 || !IsShown()) return;
    if (CSetServer::CurrentSkinsOn() && m_fade.DrawnIsSkinned()) {
        m_fade.Step();
        RedrawBuffered();
        return;
    }
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    const int bevel = GetBevel();
    if (std::abs(delta) >= m_height - GetRowHeight() - bevel) {
        OnPaint(dc);
        return;
    }
    const int top = RowsTop();
    const int areaWidth = m_width - 2 * bevel;
    dc->ScrollArea(bevel, top, areaWidth, m_height - bevel - top, 0, -delta);
    const int rowHeight = std::max(GetRowHeight(), 1);
    int bandTop, bandHeight, first, last;
    if (delta > 0) {
        bandTop = m_height - bevel - delta;
        bandHeight = delta;
        last = GetLastVisibleItem();
        first = last - delta / rowHeight - 1;
    } else {
        bandTop = top;
        bandHeight = -delta + 1;
        first = GetFirstVisibleItem();
        last = first + -delta / rowHeight + 2;
    }
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    const int bandBottom = bandTop + bandHeight;
    auto drawBand = [&](CZVDC* surface) {
        DrawRowBackground(surface, bandTop, bandBottom, CListFade::kLevels);
        surface->PushClipBounds(bevel, bandTop, m_width - bevel, bandBottom);
        if (!DrawBand(surface, bandTop, bandBottom)) DrawItems(surface, first, last);
        surface->PopClip();
    };
    if (dc->IsPixelSurface()) {
        drawBand(dc);
        return;
    }
    if (areaWidth <= 0) return;
    const int x = ToRootX(0);
    const int y = ToRootY(0);
    CDibDC band(m_width, bandHeight, x + bevel, y + bandTop, 1);
    band.SetOrigin(x, y);
    drawBand(&band);
    dc->BitBlt(bevel, bandTop, &band, 0, 0, areaWidth, bandHeight);
}

int CListWnd::ScrollToItem(int index, int redraw) {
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
    if (redraw && IsShown() && !OwedWhilePaintBlocked()) {
        CZVDC dc(this);
        OnScroll(&dc, p);
    } else {
        SetScrollPos(p);
    }
    return p;
}

// ---- selection

void CListWnd::Select(CListItem* row, int redraw) {
    if (row == m_selected) return;
    CZVRect old;
    GetItemRect(&old, m_selected);
    const bool hadOld = m_selected != nullptr;
    m_selected = row;
    LayoutItems();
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
    if (m_items.empty()) return;
    const int page = m_layout.RowsPerPage();
    const auto [first, last] = m_layout.WhollyVisible();
    int s = GetSelectedIndex();
    if (key == platform::VK_PRIOR)
        s = s == first ? s - page : first;
    else
        s = s == last ? s + page : last;
    s = std::clamp(s, 0, GetCount() - 1);
    SelectIndex(s, 1);
    if (s < first || s > last) ScrollToItem(s, 1);
}

void CListWnd::OnShow(int) { m_fade.DropBackgrounds(); }

// ---- touch

int CListWnd::PressSelectedRow(int x, int y) {
    if (!m_selected || !m_selected->m_showsRowButtons) return 0;
    CZVRect r;
    GetItemRectAt(&r, m_selected->m_index);
    if (m_selected->IsCustom() && r.y < y && y < r.y + r.h - 1) {
        CZVDC dc(this);
        if (m_selected->OnLButtonDown(&dc, r, m_rowFontSize, x)) return 1;
    }
    return PressRowButton(x, y);
}

bool CListWnd::SendCommandNow(bool hideSelection) {
    std::shared_ptr<bool> alive = m_alive;
    CListItem* selected = m_selected;
    if (hideSelection) m_selected = nullptr;
    OnCommand(m_commandId);
    if (!*alive) return false;
    // The handler may have removed rows meanwhile: only a row that is
    // still there comes back as the selection.
    if (hideSelection && !m_selected && IndexOf(selected) >= 0) m_selected = selected;
    return true;
}

int CListWnd::OnLButtonDown(int x, int y, int keys) {
    if (!IsShown()) return 0;
    if (CZVEdit* box = m_edit.GetBox()) {
        if (box->HitTest(x, y)) return CZVWindow::OnLButtonDown(x, y, keys);
        std::shared_ptr<bool> alive = m_alive;
        EndEdit();
        // A press on the list only ends the edit; one elsewhere goes on to what it touched,
        // unless ending the edit took the list away.
        return !*alive || HitTest(x, y) ? 1 : 0;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    if (p.x < 0 || p.x > m_width || p.y < 0 || p.y > m_height) return 0;
    if (!IsEnabled()) return 1;
    if (PressSelectedRow(p.x, p.y)) return 1;

    const uint32_t now = platform::GetTickCount();
    // A press during a flick catches the list and goes on scrolling.
    m_press.Begin(p.y, m_flick.Velocity() != 0);
    m_dragSelect.Arm(now);
    m_flick.Press(p.y, now);

    CListItem* hit = ItemFromPoint(p.x, p.y);
    if (hit && !IsSelectable(hit)) hit = m_selected;
    if (hit == m_selected) {
        if (m_doubleTap.TapSelected(now) && m_doubleClickId != kNoCommand && m_parent)
            m_parent->OnCommand(m_doubleClickId);
        return 1;
    }
    m_doubleTap.Arm(now);
    if (!hit) return 0;
    SelectPressed(hit);

    if (keys & (platform::MK_SHIFT | platform::MK_CONTROL)) {
        if (!SendCommandNow(true)) return 1;
    } else {
        m_commandPending = true;
    }
    if (HasUniformRowHeight()) {
        // The new selection takes the same press, so that a custom row under
        // the finger reacts at once. Only the row's own press is repeated: a
        // second pass through the click logic would count as a double click.
        const CListPress::State state = m_press.GetState();
        PressSelectedRow(p.x, p.y);
        m_press.SetState(state);
        if (m_selected && m_selected->IsCustom()) m_press.Lift();
    }
    return 1;
}

void CListWnd::SelectPressed(CListItem* hit) {
    if (ScrollToItem(hit->m_index, 1)) {
        RequestLayout();
        m_selected = hit;
        RedrawBuffered();
        return;
    }
    CListItem* old = m_selected;
    CZVRect oldRect, newRect;
    GetItemRect(&oldRect, old);
    GetItemRect(&newRect, hit);
    int top = newRect.y;
    int bottom = m_height;
    if (old) {
        top = std::max(0, std::min(oldRect.y, newRect.y));
        bottom = std::min(m_height, std::max(oldRect.y + oldRect.h - 1, newRect.y + newRect.h - 1));
    }
    m_selected = hit;
    if (old && GetItemHeight(0, old) + 1 + GetItemHeight(0, hit) + 1 != oldRect.h + newRect.h) bottom = m_height;
    const int total = LayoutItems();
    GetItemRect(&newRect, hit);
    top = std::min(top, newRect.y);
    bottom = std::max(bottom, newRect.y + newRect.h - 1);
    if (CZVScrollBar* bar = GetListScrollBar(); bar && total != bar->GetTotal()) {
        bar->SetRange(bar->GetPageLength(), total);
        bar->RedrawBuffered();
    }
    RedrawRange(top, bottom);
}

int CListWnd::OnMouseMove(int x, int y, int keys) {
    if (m_edit.GetBox()) return CZVWindow::OnMouseMove(x, y, keys);
    if (!m_press.IsDown()) return 0;
    if (keys == 0) {
        m_press.Lift();
        return 0;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    if (m_dragSelect.IsActive()) {
        m_dragSelect.MoveTo(p.x, p.y);
        return 1;
    }
    CZVScrollBar* bar = GetListScrollBar();
    if (!bar) return 0;
    const int step = m_press.GetLastY() - p.y;
    m_flick.Move(p.y);
    if (std::abs(step) < kStepThreshold) return 0;
    if (m_press.GetState() == CListPress::kUndecided && std::abs(step) < kScrollThreshold) return 1;
    m_press.SetState(CListPress::kScrolling);
    const int old = bar->GetPosition();
    bar->SetPosition(old + step, 1);
    if (bar->GetPosition() != old && !m_fade.IsFadingIn() && m_fade.IsSkinned()) OnScrollFade(1);
    CZVDC dc(this);
    OnScroll(&dc, bar->GetPosition());
    m_press.SetLastY(p.y);
    return 1;
}

int CListWnd::OnLButtonUp(int x, int y, int keys) {
    ZVPoint p;
    ToLocal(&p, x, y);
    if (m_press.IsDown() && m_press.GetState() == CListPress::kScrolling) {
        if (m_flick.Release(p.y, GetScrollPos()) == 0) OnScrollFade(0);
    }
    m_press.Lift();
    if (m_edit.GetBox()) return CZVWindow::OnLButtonUp(x, y, keys);
    EndHeldButton();
    if (m_selected && m_selected->IsCustom()) {
        const CZVRect r = SelectedRowRect();
        CZVDC dc(this);
        // A row answers "none" for a press it cancelled: nothing goes out.
        const int id = m_selected->OnLButtonUp(&dc, r, m_rowFontSize, p.x);
        if (id && id != kNoCommand && m_parent) {
            std::shared_ptr<bool> alive = m_alive;
            m_parent->OnCommand(id);
            if (!*alive) return 1;
        }
    }
    return ReleaseRowButtons(p.x, p.y);
}

// ---- idle: long press, flick, the pending command and the fade

int CListWnd::OnIdle(int busy) {
    std::shared_ptr<bool> alive = m_alive;
    const int result = IdleStep(busy);
    // The step may have deleted the list (its command's answer): nothing of it is touched then. A
    // bar taken away or made in the step (rows removed or added in answer, a layout) is the parent's
    // idle walk's to step or skip.
    if (!*alive) return -1;
    return result;
}

int CListWnd::IdleStep(int busy) {
    if (CSetServer::CurrentSkinsOn() && m_fade.Step() && m_flick.Velocity() == 0) {
        if (IsInputBlockedInTree()) return 0;
        RedrawBuffered();
    }
    m_dragSelect.StartIfHeld();
    if (m_edit.TakeCommit()) {
        std::shared_ptr<bool> alive = m_alive;
        EndEdit();
        if (!*alive) return -1;
        Redraw(1);
        return 1;
    }
    if (m_flick.Velocity() != 0 && !m_press.IsDown()) return StepFlick();
    if (m_commandPending && !m_press.IsDown()) {
        m_commandPending = false;
        // The page may delete the list in answer: nothing of it is touched after.
        if (!SendCommandNow(false)) return -1;
    }
    return CZVWindow::OnIdle(busy);
}

void CListWnd::StopFlick() {
    m_flick.Stop();
    OnScrollFade(0);
}

int CListWnd::StepFlick() {
    if (IsInputBlockedInTree()) {
        StopFlick();
        return 0;
    }
    const CListFlick::Step step = m_flick.Advance();
    if (step.ended) OnScrollFade(0);
    int p = step.position;
    if (p == GetScrollPos()) return 1;
    if (std::abs(p - GetScrollPos()) >= m_height) ReportAssert("listwnd", 583, 1);
    CZVScrollBar* bar = GetListScrollBar();
    if (!bar) {
        StopFlick();
        return 0;
    }
    const int limit = GetBevel() + RowsTop() + bar->GetTotal() - m_height;
    if (p < 0 || p > limit) {
        p = p < 0 ? 0 : limit;
        StopFlick();
    }
    CZVDC dc(this);
    OnScroll(&dc, p);
    bar->SetPosition(p, 1);
    return 1;
}

void CListWnd::OnScrollFade(int fadeIn) { m_fade.Start(fadeIn); }

// ---- commands and the row buttons' repeat

int CListWnd::OnCommand(int id) {
    if (id == kEditCommitCommand) {
        m_edit.MarkCommitted();
        return kEditCommitCommand;
    }
    return CZVWindow::OnCommand(id);
}

void CListWnd::OnTimer() {
    if (!m_rowButtons.GetHeld()) {
        KillTimer();
        return;
    }
    if (m_rowButtons.IsRepeatDue() && m_parent) m_parent->OnCommand(m_rowButtons.GetHeld()->GetCommandId());
}

// ---- row buttons

CListRowButton* CListWnd::AddRowButton(const CZVString& iconName, int iconLayout, const CZVString& caption,
                                       int commandId, bool autoRepeat, int mode, int rows) {
    CRowButtonLook look;
    look.caption = caption;
    look.iconName = iconName;
    look.iconLayout = iconLayout;
    return AppendRowButton(commandId, autoRepeat, look, mode, rows);
}

CListRowButton* CListWnd::AddRowButtonIcon(int iconKind, int layout, const CZVString& caption, int commandId,
                                           bool autoRepeat, const COLORREF* iconColour, int mode, int rows) {
    CRowButtonLook look;
    look.caption = caption;
    look.iconKind = iconKind;
    look.iconLayout = layout;
    look.iconColour = iconColour;
    return AppendRowButton(commandId, autoRepeat, look, mode, rows);
}

CListRowButton* CListWnd::AppendRowButton(int commandId, bool autoRepeat, const CRowButtonLook& look, int mode,
                                          int rows) {
    const CZVRect rect = m_rowButtons.NextRect(mode, rows, m_rowButtonWidth, m_rowButtonInset, GetSelectedRowHeight());
    return m_rowButtons.Append(std::make_unique<CListRowButton>(this, rect, commandId, autoRepeat, look));
}

void CListWnd::DeleteAllRowButtons() { m_rowButtons.Clear(); }

void CListWnd::GetRowButtonsRect(CZVRect* out) {
    CZVRect row;
    GetItemRectAt(&row, 0);
    *out = m_rowButtons.GetBounds(row);
}

CZVRect CListWnd::SelectedRowRect() {
    CZVRect r;
    GetItemRectAt(&r, GetSelectedIndex());
    r.w -= GetReservedWidth(m_selected);
    return r;
}

int CListWnd::PressRowButton(int x, int y) {
    for (const PlacedButton& placed : m_layout.ButtonCells(SelectedRowRect(), *m_selected)) {
        if (!ContainsWithEdges(placed.rect, x, y)) continue;
        CListRowButton* button = placed.button;
        if (button->IsAutoRepeat()) {
            m_rowButtons.Hold(button);
            SetTimer(kRepeatTimerMs);
        }
        CZVDC dc(this);
        button->DrawPressed(&dc, placed.rect, RowsArea());
        button->SetPressed(1);
        return 1;
    }
    return 0;
}

int CListWnd::ReleaseRowButtons(int x, int y) {
    CListRowButton* clicked = nullptr;
    if (m_selected && m_selected->m_showsRowButtons) {
        for (const PlacedButton& placed : m_layout.ButtonCells(SelectedRowRect(), *m_selected)) {
            if (!placed.button->IsPressed()) continue;
            CZVDC dc(this);
            placed.button->DrawNormal(&dc, placed.rect, RowsArea());
            if (!clicked && ContainsWithEdges(placed.rect, x, y)) clicked = placed.button;
        }
    }
    // A press whose row went meanwhile must not leave its button down.
    m_rowButtons.ReleaseAll();
    if (!clicked) return 0;
    m_rowButtons.PlayClick();
    OnCommand(clicked->GetCommandId());
    return 1;
}

void CListWnd::EndHeldButton() {
    if (!m_rowButtons.GetHeld()) return;
    KillTimer();
    m_rowButtons.EndHold();
}

// ---- in-place edit

int CListWnd::BeginEdit(const CZVString& text, int commandId) {
    if (CWindowHost* host = GetHost()) host->SetFocusWindow(nullptr);
    m_edit.Prepare(text, commandId);
    DropEditBox();
    if (!m_selected) return 0;
    CZVRect r;
    GetItemRectAt(&r, m_selected->m_index);
    r.w -= GetBevel();
    m_edit.Open(this, r, GetFontSize());
    Redraw(1);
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
    RedrawBuffered();
    return 1;
}

void CListWnd::DropEditBox() { m_edit.Drop(this); }
