/*
 * Looks up the program at each start; a missing or empty setting gives the default, and -1 becomes
 * false.
 */
#include "basinsetup/model/spawnviewerstarter.h"

#include "platform/process.h"
#include "platform/settings.h"

bool CSpawnViewerStarter::Start(const std::vector<std::string>& arguments) {
    std::string program;
    if (!platform::ReadSettingString("Viewer", "Program", program) || program.empty()) program = "vistrel";
    return platform::StartProgram(program, arguments) != -1;
}
