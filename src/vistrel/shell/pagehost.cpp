#include "vistrel/shell/pagehost.h"

#include "widgets/window/zvwindow.h"

IPageHost* PageHostOf(const CZVWindow* window) {
    if (!window) return nullptr;
    CZVWindow* root = window->GetParent();
    if (!root) return nullptr;
    while (root->GetParent()) root = root->GetParent();
    return dynamic_cast<IPageHost*>(root);
}

CZVServer* PageServerOf(const CZVWindow* window) {
    IPageHost* host = PageHostOf(window);
    return host ? host->GetServer() : nullptr;
}
