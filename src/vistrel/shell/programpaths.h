#pragma once
// The program files of a self-update: the running program, the download and
// the old program kept until the next start.
#include <string>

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
