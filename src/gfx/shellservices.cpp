#include "gfx/shellservices.h"

namespace {

CShellServices g_defaultShell;
CShellServices* g_installedShell = nullptr;

}  // namespace

CShellServices& Shell() { return g_installedShell ? *g_installedShell : g_defaultShell; }

CShellServices* InstallShellServices(CShellServices* services) {
    CShellServices* previous = g_installedShell;
    g_installedShell = services;
    return previous;
}
