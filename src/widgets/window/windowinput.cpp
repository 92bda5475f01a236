// The input of CZVWindow: whether the root keeps a window from taking input, whether a point of the
// screen falls on it, and the pointer's presses and moves, offered to the children in their order
// until one takes them.
#include "widgets/window/windowroot.h"
#include "widgets/window/zvwindow.h"

namespace {

// Offers an input to the window's children in turn (offer answers non-zero when the child took it),
// until one takes it: 1 when one did.
template <class Offer>
int OfferToChildren(CZVWindow& window, Offer offer) {
    bool taken = false;
    window.WalkChildren([&](CZVWindow* child) {
        taken = offer(*child) != 0;
        return taken;
    });
    return taken ? 1 : 0;
}

}  // namespace

bool CZVWindow::IsInputBlockedInTree() {
    CWindowRoot* root = TreeRoot();
    return !root || root->IsInputBlocked(this);
}

bool CZVWindow::IsTreeCovered() {
    CWindowRoot* root = TreeRoot();
    return root && root->IsInputBlocked(nullptr);
}

int CZVWindow::HitTest(int x, int y) {
    const int left = ToRootX(0);
    const int top = ToRootY(0);
    return x >= left && x <= left + m_width - 1 && y >= top && y <= top + m_height - 1;
}

int CZVWindow::OnMouseMove(int x, int y, int keys) {
    if (!m_shown) return 0;
    return OfferToChildren(*this, [&](CZVWindow& child) { return child.OnMouseMove(x, y, keys); });
}

int CZVWindow::OnLButtonDown(int x, int y, int keys) {
    if (!m_shown) return 0;
    return OfferToChildren(*this, [&](CZVWindow& child) { return child.OnLButtonDown(x, y, keys); });
}

int CZVWindow::OnLButtonUp(int x, int y, int keys) {
    if (!m_shown) return 0;
    return OfferToChildren(*this, [&](CZVWindow& child) { return child.OnLButtonUp(x, y, keys); });
}

CZVWindow* CZVWindow::InputWindowAt(int x, int y) {
    if (!m_shown) return nullptr;
    CZVWindow* found = nullptr;
    OfferToChildren(*this, [&](CZVWindow& child) {
        found = child.InputWindowAt(x, y);
        return found ? 1 : 0;
    });
    if (found) return found;
    return HitTest(x, y) ? this : nullptr;
}
