#pragma once
// The running program as a self-update sees it.
#include <cstdint>
#include <string>
#include <vector>

class CSingleInstance;
class CTabletHost;

// What the update needs of the running program; the start-up sets it for
// the run and clears it after.
struct CUpdateContext {
    std::string programFile;
    CSingleInstance* instance = nullptr;
    uint16_t defaultPort = 80;                // the port a restart need not name
    CTabletHost* host = nullptr;              // asked whether a stop came during the download
    std::vector<std::string> windowSwitches;  // the command line's WindowSwitches, for the new copy
};
void SetUpdateContext(const CUpdateContext* context);
// The context of the run; null outside one.
const CUpdateContext* GetUpdateContext();
