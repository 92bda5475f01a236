/*
 * Keeps one slot for the shell's object, so Shell() returns a usable reference even before
 * anything is installed.
 */
#include "gfx/shellservices.h"

#include "platform/serviceslot.h"

namespace {

CShellServices g_defaultShell;
platform::ServiceSlot<CShellServices> g_shell;

}  // namespace

CShellServices& Shell() { return g_shell.InstalledOr(g_defaultShell); }

CShellServices* InstallShellServices(CShellServices* services) { return g_shell.Install(services); }
