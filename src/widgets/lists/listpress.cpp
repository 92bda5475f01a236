/*
 * Times a press from Begin: one still down and undecided after more than kLongPressMs becomes a
 * drag selection, so an immediate second call returns false.
 */
#include "widgets/lists/listpress.h"

#include "platform/clock.h"

void CListPress::Begin(int y, bool scrolling, uint32_t now) {
    m_down = 1;
    m_lastY = y;
    m_state = scrolling ? kScrolling : kUndecided;
    m_pressTick = now;
}

bool CListPress::TakeLongPress() {
    if (!m_down || m_state != kUndecided || platform::TicksSince(m_pressTick) <= kLongPressMs) return false;
    m_state = kDragSelect;
    return true;
}
