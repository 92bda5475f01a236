/*
 * Answers power questions through SDL and suspends the machine by running systemctl and waiting
 * for its exit status.
 */
#include "platform/sdl/sdlpower.h"

#include <SDL.h>
#include <sys/wait.h>

#include "platform/process.h"
#include "platform/report.h"

namespace platform {
namespace {

class SystemPower : public PowerSource {
public:
    bool IsOnAc() override {
        const SDL_PowerState state = SDL_GetPowerInfo(nullptr, nullptr);
        // Anything but a certain battery state counts as mains, an unknown one included.
        return state != SDL_POWERSTATE_ON_BATTERY;
    }
    int ReadBatteryPercent() override {
        int percent = -1;
        const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
        // Without a battery or a known charge the answer is full, so the result stays within 0 to
        // kFullBattery.
        if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return kFullBattery;
        return percent > kFullBattery ? kFullBattery : percent;
    }
    void KeepAwake() override { SDL_DisableScreenSaver(); }
    bool Suspend() override {
        const pid_t child = StartProgram("systemctl", {"suspend"});
        int status = 0;
        // The child > 0 test matters: waitpid with -1 would wait for any child.
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return true;
        ReportTrace("Suspend failed");
        return false;
    }
};

}  // namespace

PowerSource& SdlPowerSource() {
    static SystemPower power;
    return power;
}

}  // namespace platform
