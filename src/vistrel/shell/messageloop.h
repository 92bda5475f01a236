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
// earliest wake an idle step asked for (platform/wake.h), at most
// kLongestRest, or until input, the gateway's data or another copy's knock
// arrives. While the user is at work (a finger down, or input within the last
// kInputSettle) and on a window whose input cannot be waited on, a rest lasts
// at most kRestTime.
class CMessageLoop {
public:
    static constexpr uint32_t kPollBudget = 50;     // ms
    static constexpr uint32_t kRestTime = 10;       // ms
    static constexpr uint32_t kLongestRest = 1000;  // ms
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
    // The pass up to its rest: the rest it may take (0 for none), or nothing
    // when the loop is to end.
    std::optional<uint32_t> RunPassWork(CMainWnd& window);
    void NoteInput(const platform::WindowEvent& event);
    // The longest this pass's rest may last.
    uint32_t LongestRest() const;
    // Waits for input, the gateway's data or a knock, at most ms.
    void Rest(uint32_t ms);

    CZVServer& m_server;
    platform::TabletWindow& m_native;
    CTabletHost& m_host;
    uint32_t m_lastInput;
    bool m_fingerDown = false;
    CSingleInstance* m_instance;
    uint64_t m_polls = 0;  // PollAll calls made so far
};
