/*
 * Sorts each native pointer event by its message and hands it to the overlay or the root window.
 * Route reports a press first, and only then may the idle state or a shut input swallow the event.
 * Press notes in m_pressTakenByOverlay whether the overlay took it, and Release reads that note
 * and clears it.
 */
#include "vistrel/shell/pointerrouter.h"

#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "widgets/window/zvwindow.h"

// The interval counts from construction, so a press in the first five seconds is not reported.
CPointerRouter::CPointerRouter(Targets& targets) : m_targets(targets), m_lastActivityReport(platform::GetTickCount()) {}

void CPointerRouter::Route(const platform::WindowEvent& event) {
    if (event.message == platform::kWmLButtonDown) ReportPress();
    if (m_targets.TakenByIdle(event) || m_targets.IsInputShut()) return;
    switch (event.message) {
    case platform::kWmMouseMove: m_targets.GetRoot().OnMouseMove(event.x, event.y, event.keys); break;
    case platform::kWmLButtonDown: Press(event); break;
    default: Release(event); break;
    }
}

// In every idle state: a press on the idle screen is activity too.
void CPointerRouter::ReportPress() {
    // A press exactly 5000 ms after the last report is still held back; one at 5001 ms is
    // reported.
    if (platform::TicksSince(m_lastActivityReport) <= kActivityReportInterval) return;
    m_targets.ReportActivity();
    m_lastActivityReport = platform::GetTickCount();
}

void CPointerRouter::Press(const platform::WindowEvent& event) {
    m_targets.NoteButton(true);
    m_pressTakenByOverlay = false;
    if (CZVWindow* overlay = m_targets.GetOverlayWindow();
        overlay && overlay->OnLButtonDown(event.x, event.y, event.keys)) {
        m_pressTakenByOverlay = true;
        return;
    }
    CZVWindow& root = m_targets.GetRoot();
    if (root.HitTest(event.x, event.y)) root.OnLButtonDown(event.x, event.y, event.keys);
}

CZVWindow* CPointerRouter::WindowAt(int x, int y) {
    if (m_targets.IsInputShut()) return nullptr;
    if (CZVWindow* overlay = m_targets.GetOverlayWindow())
        if (CZVWindow* found = overlay->InputWindowAt(x, y)) return found;
    CZVWindow& root = m_targets.GetRoot();
    return root.HitTest(x, y) ? root.InputWindowAt(x, y) : nullptr;
}

void CPointerRouter::Release(const platform::WindowEvent& event) {
    m_targets.NoteButton(false);
    CZVWindow* overlay = m_targets.GetOverlayWindow();
    // The overlay is fetched anew: when it has closed since its press, the release goes to the
    // root.
    if (overlay && m_pressTakenByOverlay)
        overlay->OnLButtonUp(event.x, event.y, event.keys);
    else
        m_targets.GetRoot().OnLButtonUp(event.x, event.y, event.keys);
    m_pressTakenByOverlay = false;
}
