#pragma once
// The tablet program's life: one copy per user, the command line and
// command file, the connection, the drawing singletons, the main window and
// its main loop, and the teardown in reverse order. And the process-wide
// values of the start-up that the rest of the program reads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "platform/process.h"
#include "platform/tablet/tabletwindow.h"
#include "vistrel/shell/cmdline.h"
#include "vistrel/shell/programtitle.h"

class CMainWnd;
class CSingleInstance;

// The program's own file version, and as the gateway's version check words it ("4.0.1499.0").
inline constexpr int kProgramVersion[4] = {4, 0, 1499, 0};
std::string ProgramVersionText();

// Whether this program is the one the gateway offers.
enum class VersionCheck : int { kCurrent = 1, kUpdate = 2, kUnknown = 3 };
// kCurrent when the configuration or monitor program started the tablet or the gateway's
// style is not themed; kUnknown when not connected or the gateway left the query unanswered.
VersionCheck CheckProgramVersion(CZVServer& server, int layoutType);

// The first login page of a run may connect by itself: the start-up allows
// it once per run, and the first login page made takes the allowance.
void AllowLoginAutoConnect();
bool TakeLoginAutoConnect();

// Screens lower than this are small: pages take their smaller sizes there.
inline constexpr int kSmallScreen = 600;
// small when the main window exists and is lower than threshold, else large.
int PickByScreenHeight(int threshold, int small, int large);

// What the start-up needs of its surroundings; the program's main() gives
// SDL's, a test a headless window and its own folders.
class CTabletHost {
public:
    virtual ~CTabletHost() = default;
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    // The native window, or null when none can be opened.
    virtual std::unique_ptr<platform::TabletWindow> OpenWindow(const platform::WindowOptions& options) = 0;
    // The command file beside the program.
    virtual std::string GetCommandFilePath() = 0;
    // Where the single-instance lock lives.
    virtual std::string GetLockDirectory() = 0;
    // The program file that a self-update replaces.
    virtual std::string GetProgramFilePath() { return platform::GetExecutablePath(); }
    // The main window was made (a test looks at it); called once.
    virtual void OnMainWindow(CMainWnd& /*window*/, CZVServer& /*server*/) {}
    // Told how long each rest of the main loop lasted (a test tells rests from work).
    virtual void OnRest(uint32_t /*ms*/) {}
    // Asked every pass of the main loop: true ends the program as the
    // window's close does (a signal arrived, a test is done).
    virtual bool ShouldStop() { return false; }
    // A stop asked from outside (a signal) only, with no other effect: long
    // work inside a pass, such as the self-update's download, asks it too.
    virtual bool IsStopAsked() { return false; }
};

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
    // PollAll calls made so far.
    uint64_t GetPollCount() const { return m_polls; }
    // The rest that ended the last pass, in ms (0 when it did not rest).
    uint32_t GetLastRest() const { return m_lastRest; }

private:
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
    uint64_t m_polls = 0;
    uint32_t m_lastRest = 0;
};

// The whole life of the program; 0 when it ends normally or another copy
// runs.
int TabletMain(const std::vector<std::string>& arguments, CTabletHost& host);
