/*
 * Runs the main window as repeated passes: RunPassWork does one pass's work and plans a rest, and
 * Rest waits it out unless input is already pending. Between its steps a pass asks whether the
 * window is to be destroyed; an empty optional then carries that through RunPass and ends Run.
 * NoteInput keeps the time of the last input and the finger's state, from which PlanRest decides
 * how long a quiet pass may sleep.
 */
#include "vistrel/shell/messageloop.h"

#include <algorithm>

#include "core/gatheredsends.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "platform/tablet/keys.h"
#include "platform/wake.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/singleinstance.h"

// Dating the last input kInputSettle back keeps a fresh loop from counting as one with the user at
// work.
CMessageLoop::CMessageLoop(CZVServer& server, platform::TabletWindow& native, CTabletHost& host,
                           CSingleInstance* instance)
    : m_server(server),
      m_native(native),
      m_host(host),
      m_lastInput(platform::GetTickCount() - kInputSettle),
      m_instance(instance) {}

void CMessageLoop::Run(CMainWnd& window) {
    while (RunPass(window)) {
    }
}

// The budget is checked only after a poll, so each call polls at least once and a slow handler can
// overrun it.
bool CMessageLoop::PumpServer() {
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        ++m_polls;
        if (m_server.PollAll() != CZVServer::kPollWork) return false;
        if (platform::TicksSince(start) >= kPollBudget) return true;
    }
}

void CMessageLoop::NoteInput(const platform::WindowEvent& event) {
    m_lastInput = platform::GetTickCount();
    if (event.message == platform::kWmLButtonDown) m_fingerDown = true;
    if (event.message == platform::kWmLButtonUp) m_fingerDown = false;
}

CMessageLoop::PlannedRest CMessageLoop::PlanRest() {
    // Must follow OnIdle, whose steps ask for the wakes.
    const std::optional<platform::DueWake> wake = platform::TakeWake();
    const bool atWork = m_fingerDown || platform::TicksSince(m_lastInput) < kInputSettle;
    PlannedRest longest{m_host.LongestQuietRest(), "host's check"};
    if (atWork) longest = {kRestTime, "user at work"};
    if (m_native.GetInputHandle() == platform::TabletWindow::kInputUnwatchable)
        longest = {kRestTime, "input unwatchable"};
    // A wake wins a tie: against a 10 ms limit, one due in 10 ms is returned with its own reason,
    // while one due in 25 ms gives way.
    if (wake && (!longest.ms || wake->delay <= *longest.ms)) return {wake->delay, wake->reason};
    return longest;
}

void CMessageLoop::Rest(const PlannedRest& rest) {
    if (m_native.HasPendingInput()) return;
    // The order must match kArrivals, which the returned index is looked up in.
    const int handles[] = {m_server.GetSocket()->GetHandle(), m_instance ? m_instance->GetDoorHandle() : -1,
                           std::max(m_native.GetInputHandle(), -1)};
    static constexpr const char* kArrivals[] = {"gateway data", "another copy's knock", "input"};
    const uint32_t start = platform::GetTickCount();
    const std::optional<size_t> arrived = platform::WaitForAnyReadable(handles, rest.ms);
    m_host.OnRest(platform::TicksSince(start));
    if (arrived)
        m_host.OnWoken(kArrivals[*arrived]);
    else
        m_host.OnWoken(rest.ms ? rest.reason : "signal");
}

bool CMessageLoop::RunPass(CMainWnd& window) {
    const std::optional<PlannedRest> rest = RunPassWork(window);
    if (!rest) return false;
    // An empty length means a rest without limit, not 0, so it is tested apart.
    if (!rest->ms || *rest->ms > 0) Rest(*rest);
    return true;
}

std::optional<CMessageLoop::PlannedRest> CMessageLoop::RunPassWork(CMainWnd& window) {
    // What the pass sends leaves in one write at each poll and at the pass's end, before the rest.
    CGatheredSends gathered(m_server);
    m_server.StartAction();
    if (m_instance && m_instance->TakeRaiseRequests()) m_native.Raise();
    // At most one window event per pass, so that gateway messages and idle work keep pace with input.
    platform::WindowEvent event;
    if (m_native.PollEvent(&event)) {
        NoteInput(event);
        window.OnWindowEvent(event);
        if (window.IsDestroyRequested()) return std::nullopt;
    }
    if (m_host.ShouldStop()) window.RequestExit();
    window.IdleScreenStep();
    const bool handled = PumpServer();
    if (window.IsDestroyRequested()) return std::nullopt;
    const bool worked = window.OnIdle(false) != IdleResult::kNothing;
    if (window.IsDestroyRequested()) return std::nullopt;
    const PlannedRest rest = PlanRest();
    // What the pass marked is painted and shown at its end; a pass that drew nothing sends nothing.
    window.PaintAndPresent();
    // After work the planned rest is dropped, and the next pass follows at once.
    return !worked && !handled ? rest : PlannedRest{0, "work"};
}
