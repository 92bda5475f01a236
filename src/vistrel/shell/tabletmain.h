#pragma once
// The tablet program's life: one copy per user, the command line and
// command file, the connection, the drawing singletons, the main window and
// its main loop, and the teardown in reverse order. And the process-wide
// values of the start-up that the rest of the program reads.
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/shell/cmdline.h"
#include "vistrel/shell/programtitle.h"
#include "vistrel/shell/tablethost.h"

// The first login page of a run may connect by itself: the start-up allows
// it once per run, and the first login page made takes the allowance.
void AllowLoginAutoConnect();
bool TakeLoginAutoConnect();

// The exit status when the window cannot open.
inline constexpr int kNoWindowStatus = 1;

// The whole life of the program; 0 when it ends normally or another copy
// runs, kUnusableCommandLineStatus when a switch's value cannot be used (each
// named on standard error), kNoWindowStatus when the window cannot open.
int TabletMain(const std::vector<std::string>& arguments, CTabletHost& host);
