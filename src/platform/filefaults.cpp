#include "platform/filefaults.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<FileFaults*> g_installedFaults{nullptr};

}  // namespace

void SetFileFaults(FileFaults* faults) { g_installedFaults.store(faults); }

FileFaults* InstalledFileFaults() { return g_installedFaults.load(); }

}  // namespace platform
