/*
 * Setter and getter share one file-local slot, so both work on the same installed object.
 */
#include "platform/filefaults.h"

#include "platform/serviceslot.h"

namespace platform {

namespace {

ServiceSlot<FileFaults> g_faults;

}  // namespace

void SetFileFaults(FileFaults* faults) { g_faults.Install(faults); }

FileFaults* InstalledFileFaults() { return g_faults.Installed(); }

}  // namespace platform
