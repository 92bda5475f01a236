/*
 * Gives out the installed host, or a default one held here while none is installed.
 */
#include "widgets/fetch/zvimagehost.h"

#include "platform/serviceslot.h"

namespace {

CZVImageHost g_defaultHost;
platform::ServiceSlot<CZVImageHost> g_host;

}  // namespace

CZVImageHost& ImageHost() { return g_host.InstalledOr(g_defaultHost); }

CZVImageHost* InstallImageHost(CZVImageHost* host) { return g_host.Install(host); }
