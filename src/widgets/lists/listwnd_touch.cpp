// CListWnd's answer to the finger: a press selects, a drag scrolls, a
// release while moving flicks; the idle step carries the flick, the long
// press and the command a press left pending.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/lists/listwnd.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvedit.h"

namespace {

constexpr int kScrollThreshold = 10;
constexpr int kStepThreshold = 2;

}  // namespace

// ---- touch

int CListWnd::PressSelectedRow(int x, int y) {
    if (!m_selected || !m_selected->m_showsRowButtons) return 0;
    CZVRect r;
    GetItemRectAt(&r, m_selected->m_index);
    if (m_selected->IsCustom() && r.y < y && y < r.y + r.h - 1 && m_selected->OnLButtonDown(r, m_rowFontSize, x)) {
        Redraw(r);
        return 1;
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
    if (hideSelection && !m_selected && m_items.IndexOf(selected) >= 0) m_selected = selected;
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
    if (ScrollToItem(hit->m_index, true)) {
        RequestLayout();
        m_selected = hit;
        RedrawRange(0, m_height);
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
    LayOutRowsForBar();
    GetItemRect(&newRect, hit);
    top = std::min(top, newRect.y);
    bottom = std::max(bottom, newRect.y + newRect.h - 1);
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
    bar->SetPosition(old + step, true);
    if (bar->GetPosition() != old && !m_fade.IsFadingIn() && m_fade.IsSkinned()) OnScrollFade(true);
    OnScroll(bar->GetPosition());
    m_press.SetLastY(p.y);
    return 1;
}

int CListWnd::OnLButtonUp(int x, int y, int keys) {
    ZVPoint p;
    ToLocal(&p, x, y);
    if (m_press.IsDown() && m_press.GetState() == CListPress::kScrolling) {
        if (m_flick.Release(p.y, GetScrollPos()) == 0) OnScrollFade(false);
    }
    m_press.Lift();
    if (m_edit.GetBox()) return CZVWindow::OnLButtonUp(x, y, keys);
    EndHeldButton();
    if (m_selected && m_selected->IsCustom()) {
        const CZVRect r = SelectedRowRect();
        // A row answers "none" for a press it cancelled: nothing goes out.
        const int id = m_selected->OnLButtonUp(r, m_rowFontSize, p.x);
        if (id) Redraw(r);
        if (id && id != kNoCommand && m_parent) {
            std::shared_ptr<bool> alive = m_alive;
            m_parent->OnCommand(id);
            if (!*alive) return 1;
        }
    }
    return ReleaseRowButtons(p.x, p.y);
}

// ---- idle: long press, flick, the pending command and the fade

IdleResult CListWnd::OnIdle(bool busy) {
    std::shared_ptr<bool> alive = m_alive;
    const IdleResult result = IdleStep(busy);
    // The step may have deleted the list (its command's answer): nothing of it is touched then. A
    // bar taken away or made in the step (rows removed or added in answer, a layout) is the parent's
    // idle walk's to step or skip.
    if (!*alive) return IdleResult::kWindowGone;
    return result;
}

IdleResult CListWnd::IdleStep(bool busy) {
    // The fade's step only marks: the paint step shows it where nothing covers the list, and holds
    // it while a modal view does, so a covered list's fade ends on the look it reached.
    if (CSetServer::CurrentSkinsOn() && m_fade.Step() && m_flick.Velocity() == 0) RedrawRange(0, m_height);
    m_dragSelect.StartIfHeld();
    if (m_edit.TakeCommit()) {
        std::shared_ptr<bool> alive = m_alive;
        EndEdit();
        if (!*alive) return IdleResult::kWindowGone;
        Redraw();
        return IdleResult::kWorked;
    }
    if (m_flick.Velocity() != 0 && !m_press.IsDown()) return IdleResultFor(StepFlick());
    if (m_commandPending && !m_press.IsDown()) {
        m_commandPending = false;
        // The page may delete the list in answer: nothing of it is touched after.
        if (!SendCommandNow(false)) return IdleResult::kWindowGone;
    }
    return CZVWindow::OnIdle(busy);
}

void CListWnd::StopFlick() {
    m_flick.Stop();
    OnScrollFade(false);
}

bool CListWnd::StepFlick() {
    if (IsInputBlockedInTree()) {
        StopFlick();
        return false;
    }
    const CListFlick::Step step = m_flick.Advance();
    if (step.ended) OnScrollFade(false);
    int p = step.position;
    if (p == GetScrollPos()) return true;
    if (std::abs(p - GetScrollPos()) >= m_height) ReportAssert("listwnd", 583, AssertReach::kGateway);
    CZVScrollBar* bar = GetListScrollBar();
    if (!bar) {
        StopFlick();
        return false;
    }
    const int limit = GetBevel() + RowsTop() + bar->GetTotal() - m_height;
    if (p < 0 || p > limit) {
        p = p < 0 ? 0 : limit;
        StopFlick();
    }
    OnScroll(p);
    bar->SetPosition(p, true);
    return true;
}

void CListWnd::OnScrollFade(bool fadeIn) { m_fade.Start(fadeIn); }
