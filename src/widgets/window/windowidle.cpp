// The idle walk of CZVWindow: a step of the window's highlight, then each child's timer and idle
// step in turn, over a tree that any of them may change.
#include <memory>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/wake.h"
#include "widgets/window/zvwindow.h"

IdleResult CZVWindow::OnIdle(bool busy) {
    if (m_highlight.IsRunning() && StepHighlight()) busy = true;
    // Most windows have no children: their walk holds nothing.
    if (m_children.IsEmpty()) return IdleResultFor(busy);
    // A timer's command or an idle step may change the tree at will: the walk holds the children
    // as they were when it started, and steps none that has left them by its turn.
    const std::shared_ptr<const CWindowPresence> self = m_presence;
    for (const CChildHandle& held : HoldChildren()) {
        if (!StillListed(held)) continue;
        CZVWindow* child = held.window;
        if (const uint32_t now = platform::GetTickCount(); child->m_timer.IsDue(now)) {
            child->m_timer.Ticked(now);
            child->OnTimer();
            if (!self->alive) return IdleResult::kWindowGone;
            if (!StillListed(held)) {
                busy = true;
                continue;
            }
        }
        if (child->m_timer.IsRunning() && child->TimerNeedsWake())
            platform::WakeAt(child->m_timer.NextDue(), typeid(*child).name());
        const IdleResult r = child->OnIdle(busy);
        if (!self->alive) return IdleResult::kWindowGone;
        // A child gone in its step ends the walk.
        if (r == IdleResult::kWindowGone) return IdleResult::kWorked;
        if (r == IdleResult::kWorked) busy = true;
    }
    return IdleResultFor(busy);
}

void CZVWindow::RestartTimer(int ms) { m_timer.Restart(static_cast<uint32_t>(ms), platform::GetTickCount()); }
