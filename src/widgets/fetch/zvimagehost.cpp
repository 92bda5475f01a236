#include "widgets/fetch/zvimagehost.h"

namespace {

CZVImageHost g_defaultHost;
CZVImageHost* g_installedHost = nullptr;

}  // namespace

CZVImageHost& ImageHost() { return g_installedHost ? *g_installedHost : g_defaultHost; }

CZVImageHost* InstallImageHost(CZVImageHost* host) {
    CZVImageHost* previous = g_installedHost;
    g_installedHost = host;
    return previous;
}
