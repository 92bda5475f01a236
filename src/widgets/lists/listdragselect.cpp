/*
 * Turns a held press into a selection that follows the finger. Arm notes the time, StartIfHeld
 * polls it and changes the state of the shared press, and MoveTo lets the layout find the row and
 * the list select it. MoveTo does not test IsActive itself.
 */
#include "widgets/lists/listdragselect.h"

#include "av/soundclip.h"
#include "platform/clock.h"
#include "widgets/lists/listlayout.h"
#include "widgets/style/setserver.h"

namespace {

constexpr uint32_t kFlashMs = 50;
constexpr const char* kDragSound = "click1.wav";

}  // namespace

CListDragSelect::CListDragSelect(List& list, const CListLayout& layout, CListPress& press)
    : m_list(list), m_layout(layout), m_press(press) {}

void CListDragSelect::StartIfHeld() {
    if (!m_press.IsDown() || m_press.GetState() != CListPress::kUndecided ||
        platform::TicksSince(m_pressTick) <= kLongPressMs)
        return;
    m_press.SetState(CListPress::kDragSelect);
    PlayClick();
    m_list.FlashSelectedRow(kFlashMs);
}

void CListDragSelect::MoveTo(int x, int y) {
    const int index = m_layout.DragBandIndex(x, y, [this](int candidate) { return m_list.CanDragSelect(candidate); });
    // Moves within the selected row stop here, so they repeat neither click nor command.
    if (index < 0 || index == m_list.DragSelection()) return;
    m_list.DragSelect(index);
    PlayClick();
    // Stays last: once the handler has deleted the list, m_list dangles.
    m_list.SendDragCommand();
}

void CListDragSelect::PlayClick() {
    if (CSetServer* style = CSetServer::Get())
        if (CSoundClip* clip = style->GetSound(kDragSound)) clip->Play(ClipVolume::kClick);
}
