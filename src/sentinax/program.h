#pragma once
// The monitor's run: the mail server, the connection gates and the main
// window until it closes, holding the data folder for itself meanwhile.
#include <functional>

class CSentinaxDlgWindow;

// The lock file in the data folder that the running monitor holds: two monitors on one folder
// would each save their own list of systems over the other's, and a change made in one would be
// undone when the other closes. Hidden, so that no backup takes it.
inline constexpr char kFolderLockName[] = ".sentinax.lock";

// Needs a QApplication. started, when given, is called once the main window
// shows. Returns the program's exit status: 1, with nothing read or written,
// when another monitor runs on the same data folder (the user is told).
int RunSentinax(const std::function<void(CSentinaxDlgWindow&)>& started = {});
