#pragma once
#include <cstdint>
#include <optional>

#include "core/zvserver.h"
#include "platform/tablet/tabletwindow.h"
#include "vistrel/shell/tablethost.h"

class CMainWnd;
class CSingleInstance;

// The main loop over the main window until it is destroyed: each pass
// dispatches at most one pending window event, runs one idle-screen step, lets the
// server dispatch gateway messages for at most 50 ms, runs the idle step and
// shows what changed on the screen. When nothing happened it rests until the
// earliest wake an idle step asked for (platform/wake.h), or until input, the
// gateway's data or another copy's knock arrives; with no wake asked for it
// rests for as long as nothing arrives (at most the host's LongestQuietRest).
// While the user is at work (a finger down, or input within the last
// kInputSettle) and on a window whose input cannot be waited on, a rest lasts
// at most kRestTime.
class CMessageLoop {
public:
    static constexpr uint32_t kPollBudget = 50;     // ms
    static constexpr uint32_t kRestTime = 10;       // ms
    static constexpr uint32_t kInputSettle = 1000;  // ms

    // A knock from another copy (on instance's door, when given) raises the window.
    CMessageLoop(CZVServer& server, platform::TabletWindow& native, CTabletHost& host,
                 CSingleInstance* instance = nullptr);

    // Runs until the window is to be destroyed or the host says stop.
    void Run(CMainWnd& window);
    // One pass; false when the loop is to end.
    bool RunPass(CMainWnd& window);

private:
    friend struct CMessageLoopTestPeer;

    // Gateway messages for at most kPollBudget; true when the last poll
    // handled one (or the budget ran out).
    bool PumpServer();
    // A rest the pass may take: its length (nothing for as long as nothing
    // arrives; 0 for none) and what ends it when nothing arrives.
    struct PlannedRest {
        std::optional<uint32_t> ms;
        const char* reason;
    };

    // The pass up to its rest: the rest it may take, or nothing when the loop
    // is to end.
    std::optional<PlannedRest> RunPassWork(CMainWnd& window);
    void NoteInput(const platform::WindowEvent& event);
    // The rest of a pass after which nothing is due: up to the wake asked for
    // during the pass, else up to the longest rest, if any, that the user's
    // work or the host allows.
    PlannedRest PlanRest();
    // Waits for input, the gateway's data or a knock, at most the planned rest.
    void Rest(const PlannedRest& rest);

    CZVServer& m_server;
    platform::TabletWindow& m_native;
    CTabletHost& m_host;
    uint32_t m_lastInput;
    bool m_fingerDown = false;
    CSingleInstance* m_instance;
    uint64_t m_polls = 0;  // PollAll calls made so far
};
