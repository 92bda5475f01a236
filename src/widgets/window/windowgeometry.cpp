// The geometry of CZVWindow: its rectangles (client, content, inner), where it stands on the screen
// (root coordinates, which count the host's view shift below the root), the clip of its visible
// area, its panel depth and the native window it draws in.
#include "platform/report.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowstyle.h"
#include "widgets/window/zvwindow.h"

namespace {

// How far the windows below the top of a tree show moved down on the screen: the host's view shift
// when the top is a host, else none.
int ViewShiftBelow(CZVWindow& top) {
    CWindowHost* host = top.GetHost();
    return host ? host->GetViewShift() : 0;
}

}  // namespace

void CZVWindow::GetClientRect(CZVRect* out) { *out = CZVRect(0, 0, m_width, m_height); }

void CZVWindow::GetContentRect(CZVRect* out) { GetClientRect(out); }

void CZVWindow::GetInnerRect(CZVRect* out) {
    GetClientRect(out);
    const int inset = (GetMargin() + GetBevel()) / 2 + CWindowStyle::GetBevelInset(m_bevelType);
    out->Deflate(inset, inset);
}

CZVWindow* CZVWindow::GetOpaqueAncestor() {
    if (m_opaque) return this;
    return m_parent ? m_parent->GetOpaqueAncestor() : nullptr;
}

int CZVWindow::GetClipRect(CZVWindow* w, CZVRect* out) {
    if (m_parent) return m_parent->GetClipRect(w, out);
    if (m_nativeRoot) return 0;
    // A tree that hangs from no native window (one its parent is destroying) has no place on the
    // screen: whatever it draws there, a destructor's erase say, is clipped away.
    *out = CZVRect();
    return 1;
}

CZVWindow* CZVWindow::GetPage() { return m_parent ? m_parent->GetPage() : nullptr; }

int CZVWindow::ToRootX(int x) {
    for (CZVWindow* w = this; w->m_parent; w = w->m_parent) x += w->m_x;
    return x;
}

int CZVWindow::ToRootY(int y) {
    if (!m_parent) return y;
    CZVWindow* w = this;
    for (; w->m_parent; w = w->m_parent) y += w->m_y;
    return y + ViewShiftBelow(*w);
}

void CZVWindow::ToLocal(ZVPoint* out, int x, int y) {
    out->x = x - ToRootX(0);
    out->y = y - ToRootY(0);
}

void CZVWindow::SetRect(CZVRect rect) {
    m_x = rect.x;
    m_y = rect.y;
    m_width = rect.w;
    m_height = rect.h;
}

int CZVWindow::GetPanelDepth(int add) {
    for (CZVWindow* w = this; w; w = w->m_parent) add += w->m_raisedLevel;
    return add;
}

platform::TabletWindow* CZVWindow::GetRootHwnd() {
    CZVWindow* w = this;
    while (!w->m_nativeRoot) {
        if (!w->m_parent) {
            ReportAssert("zvwindow", 279, AssertReach::kGateway);
            return nullptr;
        }
        w = w->m_parent;
    }
    return w->GetHwnd();
}
