// vistrel: the touch-panel user interface.
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/zvsock.h"
#include "platform/namedlock.h"
#include "platform/process.h"
#include "platform/program.h"
#include "platform/sdl/sdlbackends.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/settings.h"
#include "platform/termination.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/pages/shellpages.h"
#include "vistrel/shell/cmdline.h"
#include "vistrel/shell/singleinstance.h"
#include "vistrel/shell/tabletmain.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void Stop(int) { g_stop = 1; }

class SdlHost : public CTabletHost {
public:
    SdlHost() {
        m_video.GetDesktopSize(&m_width, &m_height);
        // Without audio the wave device is absent and every sound is silent.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        platform::InstallSdlBackends();
    }
    int GetScreenWidth() override { return m_width; }
    int GetScreenHeight() override { return m_height; }
    std::unique_ptr<platform::TabletWindow> OpenWindow(const platform::WindowOptions& options) override {
        return platform::OpenSdlWindow(options);
    }
    std::string GetCommandFilePath() override {
        const std::string dir = platform::GetExecutableDirectory();
        return dir.empty() ? std::string() : dir + "/vistrel.cmd";
    }
    std::string GetLockDirectory() override { return NamedLockDirectory(); }
    bool ShouldStop() override { return g_stop != 0; }
    bool IsStopAsked() override { return g_stop != 0; }

private:
    platform::SdlVideo m_video;
    // Without a display the window opens at the tablet's own size.
    int m_width = 800;
    int m_height = 600;
};

// Whether SDL is told where to show the window: an X server or a Wayland compositor named, or a
// video driver chosen. Without any, SDL falls back to a driver that shows nothing, and the tablet
// would run where nobody sees it.
bool HasDisplayOrDriver() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), kHelpArgument) != arguments.end()) {
        TellUnknownSwitches(arguments);
        std::fputs(TabletSwitchHelp().c_str(), stdout);
        return 0;
    }
    platform::SetProgramName("vistrel");
    // Settings that cannot be read are told where the command line's values are.
    const std::string notice = platform::SettingsFileNotice();
    if (!notice.empty()) std::fprintf(stderr, "vistrel: %s\n", notice.c_str());
    if (!HasDisplayOrDriver()) {
        std::fputs(
            "vistrel: The window cannot open: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set). Start it on a display, or choose SDL's video driver: SDL_VIDEODRIVER=dummy runs it "
            "without a window.\n",
            stderr);
        return kNoWindowStatus;
    }
    platform::ExitOnFault();
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    LoadNetConfig();
    RegisterShellPages();
    RegisterHomePages();
    RegisterMediaPages();
    CreateVideoRegistries();
    SdlHost host;
    const int result = TabletMain(arguments, host);
    DestroyVideoRegistries();
    return result;
}
