// Settings files may be edited by hand: any content must read and update
// without a crash, and an update must keep the value it wrote.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scratchfolder.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace {

// The run's settings file lies in a folder of its own.
std::string SetUp() {
    static const bool ready = [] {
        static const fuzzing::ScratchFolder folder;
        setenv("ZAVORO_CONFIG_DIR", folder.Path().c_str(), 1);
        platform::SetProgramName("fuzz");
        return true;
    }();
    (void)ready;
    return platform::GetSettingsFilePath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = SetUp();
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    close(fd);

    std::string text;
    int32_t number = 0;
    platform::ReadSettingString("S", "N", text);
    platform::ReadSettingInt("S", "N", number);
    platform::ReadSettingInt("ProgramDefaults", "BasePort", number);
    if (size % 2 == 1) {
        if (platform::WriteSettingString("S", "N", "value") &&
            (!platform::ReadSettingString("S", "N", text) || text != "value"))
            std::abort();
    }
    return 0;
}
