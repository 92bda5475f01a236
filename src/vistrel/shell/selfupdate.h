#pragma once
// The program files of a self-update and what the update needs of the
// running program: the start-up sets the context and clears what an earlier
// update left; the update page does the rest.
#include <cstdint>
#include <string>
#include <vector>

class CSingleInstance;
class CTabletHost;

// The files of an update, named by extension beside the program file.
struct CProgramPaths {
    std::string program;
    std::string download;  // <program>.new
    std::string old;       // <program>.old, kept until the next start
};
CProgramPaths GetProgramPaths(const std::string& programFile);
// The start-up removes what an earlier update left, once it holds the
// single-instance lock (so a second copy never takes away the file that a
// failed restart falls back on).
void DeleteOldProgramFile(const std::string& programFile);
// The candidate is an executable of the running program's kind: ELF, same
// class, byte order and machine.
bool IsProgramOfThisMachine(const std::string& candidate, const std::string& running);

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
