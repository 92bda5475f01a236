/*
 * Climbs from a window to the root of its tree and uses that root only if it is a page host.
 */
#include "vistrel/shell/pagehost.h"

#include "widgets/window/zvwindow.h"

IPageHost* PageHostOf(CZVWindow* window) {
    CZVWindow* root = window;
    while (root && root->GetParent()) root = root->GetParent();
    return dynamic_cast<IPageHost*>(root);
}

CZVServer* PageServerOf(CZVWindow* window) {
    IPageHost* host = PageHostOf(window);
    return host ? host->GetServer() : nullptr;
}
