#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/zvserver.h"
#include "platform/process.h"
#include "platform/tablet/tabletwindow.h"

class CMainWnd;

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
    // Told what ended each rest: what came (input, the gateway's data, another copy's knock, a
    // signal) or the wake that fell due (platform/wake.h), by name (a bench counts them).
    virtual void OnWoken(const char* /*reason*/) {}
    // The longest the main loop may rest before it asks ShouldStop again; nothing for no bound. A
    // host that ends the run at a time of its own (a test, a bench) gives one; a signal ends a rest.
    virtual std::optional<uint32_t> LongestQuietRest() { return std::nullopt; }
    // Asked every pass of the main loop: true ends the program as the
    // window's close does (a signal arrived, a test is done).
    virtual bool ShouldStop() { return false; }
    // A stop asked from outside (a signal) only, with no other effect: long
    // work inside a pass, such as the self-update's download, asks it too.
    virtual bool IsStopAsked() { return false; }
};
