#include "widgets/lists/listdragselect.h"

#include "av/soundclip.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "widgets/lists/listlayout.h"
#include "widgets/lists/listwnd.h"
#include "widgets/style/setserver.h"

namespace {

constexpr uint32_t kFlashMs = 50;
constexpr const char* kDragSound = "click1.wav";

}  // namespace

CListDragSelect::CListDragSelect(CListWnd& list, const CListLayout& layout, CListPress& press)
    : m_list(list), m_layout(layout), m_press(press) {}

void CListDragSelect::StartIfHeld() {
    if (!m_press.IsDown() || m_press.GetState() != CListPress::kUndecided ||
        platform::TicksSince(m_pressTick) <= kLongPressMs)
        return;
    m_press.SetState(CListPress::kDragSelect);
    PlayClick();
    FlashSelection();
}

void CListDragSelect::MoveTo(int x, int y) {
    CListItem* row =
        m_layout.RowInDragBand(x, y, [this](CListItem* candidate) { return m_list.IsSelectable(candidate); });
    if (!row || row == m_list.GetSelected()) return;
    m_list.Select(row, 1);
    PlayClick();
    m_list.OnCommand(m_list.GetCommandId());
}

void CListDragSelect::FlashSelection() {
    CListItem* selected = m_list.GetSelected();
    if (!selected || !m_list.IsShown()) return;
    CZVRect r;
    m_list.GetItemRect(&r, selected);
    const int h = m_list.GetItemHeight(r.y, selected);
    const int bevel = m_list.GetBevel();
    CSetServer* style = CSetServer::Get();
    CZVDC dc(&m_list);
    dc.PushClipBounds(bevel, bevel, m_list.GetWidth() - bevel - 1, m_list.GetHeight() - bevel - 1);
    dc.FillRect(style ? style->GetSelectionColor() : kDefaultSelectionColor, r.x, r.y, r.w, r.h - 1, 0);
    platform::Sleep(kFlashMs);
    m_list.DrawRowBackground(&dc, r.y, r.y + h - 2, m_list.GetFadeLevel());
    m_list.SelectTextFont(&dc);
    m_list.DrawRowInClip(&dc, selected, r.y, r.y + h);
    dc.PopClip();
}

void CListDragSelect::PlayClick() {
    if (CSetServer* style = CSetServer::Get())
        if (CSoundClip* clip = style->GetSound(kDragSound)) clip->Play(0);
}
