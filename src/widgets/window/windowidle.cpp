// The idle walk of CZVWindow: a step of the window's highlight fade, then each child's timer and
// idle step in turn, over a tree that any of them may change.
#include <memory>

#include "platform/clock.h"
#include "platform/wake.h"
#include "widgets/window/repaintinplace.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

namespace {

// Whether an overlay is open over the window, which is not on it.
bool UnderOverlay(CZVWindow& window) {
    CWindowHost* host = window.GetHost();
    CZVWindow* overlay = host ? host->GetOverlayWindow() : nullptr;
    return overlay && !overlay->IsDescendant(&window);
}

}  // namespace

IdleResult CZVWindow::OnIdle(bool busy) {
    if (m_highlightCountdown >= 0) {
        if (IsInputBlockedInTree()) {
            // An overlay opened over the window (its own command's pop-up, say): the fade ends at
            // once, shown as the tree paints the window with the overlay's panel over it, so that
            // no later step of the glow paints over the panel. Under a modal window it waits.
            return IdleResultFor((UnderOverlay(*this) && StopHighlight()) || busy);
        }
        if (!m_shown) {
            // A hidden window ends its fade here; its subtree's timers and
            // idle steps go on.
            ReleaseHighlight();
            m_highlightCountdown = -1;
        } else if (platform::TicksSince(m_highlightTick) > 0 || m_highlightCountdown == 100) {
            if (m_highlightCountdown > 0) {
                CZVDC dc(this);
                HighlightStep(&dc);
            } else {
                // The fade ends on the window as a repaint draws it now, with nothing of the glow
                // left, whatever changed on it while the glow ran over the pixels kept at its start.
                ReleaseHighlight();
                RepaintInPlace(*this);
            }
            m_highlightCountdown -= 4;
            m_highlightTick = platform::GetTickCount();
            busy = true;
        } else {
            platform::WakeAt(m_highlightTick + 1);
        }
    }
    // A timer's command or an idle step may change the tree at will: the walk holds the children
    // as they were when it started, and steps none that has left them by its turn.
    const std::shared_ptr<const CWindowPresence> self = m_presence;
    for (const CChildHandle& held : HoldChildren()) {
        if (!StillListed(held)) continue;
        CZVWindow* child = held.window;
        if (child->m_timerInterval &&
            platform::TicksSince(child->m_timerLastTick) > static_cast<uint32_t>(child->m_timerInterval)) {
            child->m_timerLastTick = platform::GetTickCount();
            child->OnTimer();
            if (!self->alive) return IdleResult::kWindowGone;
            if (!StillListed(held)) {
                busy = true;
                continue;
            }
        }
        if (child->m_timerInterval && child->TimerNeedsWake())
            platform::WakeAt(child->m_timerLastTick + static_cast<uint32_t>(child->m_timerInterval) + 1);
        const IdleResult r = child->OnIdle(busy);
        if (!self->alive) return IdleResult::kWindowGone;
        // A child gone in its step ends the walk.
        if (r == IdleResult::kWindowGone) return IdleResult::kWorked;
        if (r == IdleResult::kWorked) busy = true;
    }
    return IdleResultFor(busy);
}
