// The tree of CZVWindow: the root and host above a window, its children (added, taken, destroyed,
// held by a walk that calls out into the tree), and what passes along the tree: commands bubbling up
// to the root, and suspend, resume and cache flushes passed down.
#include <memory>
#include <utility>
#include <vector>

#include "gfx/enclosingdc.h"
#include "platform/report.h"
#include "widgets/window/zvwindow.h"

namespace {

// The window at the top of the window's tree: the window itself when it has no parent.
CZVWindow& TopOfTree(CZVWindow& window) {
    CZVWindow* top = &window;
    while (CZVWindow* parent = top->GetParent()) top = parent;
    return *top;
}

}  // namespace

CWindowHost* CZVWindow::GetHost() { return TopOfTree(*this).AsHost(); }

CWindowRoot* CZVWindow::TreeRoot() { return TopOfTree(*this).AsRoot(); }

bool CZVWindow::IsDescendant(CZVWindow* w) const {
    for (; w; w = w->m_parent)
        if (w == this) return true;
    return false;
}

CZVWindow* CZVWindow::FindContainer(CZVWindow* found, CZVRect* rect, const CWindowList* windows) {
    if (!windows) return found;
    for (CZVWindow* w : *windows) {
        CZVRect inside(rect->x - w->m_x, rect->y - w->m_y, rect->w, rect->h);
        if (inside.x >= 0 && inside.y >= 0 && inside.x + inside.w <= w->m_width && inside.y + inside.h <= w->m_height) {
            *rect = inside;
            return FindContainer(w, rect, &w->m_children);
        }
    }
    return found;
}

// ---- children

const CZVWindow* CZVWindow::ListHolding(const CZVWindow& child) {
    // A window lent to another list (the main window's, while it shows as the overlay) is still
    // among its parent's children: once the other list lets it go, its parent's walks reach it again.
    const CZVWindow* parent = child.m_parent;
    return parent && parent->m_children.Contains(&child) ? parent : nullptr;
}

void CZVWindow::AddChild(CZVWindow* child) {
    if (m_children.Contains(child)) {
        ReportAssert("zvwindow", 1261, AssertReach::kGateway);
        return;
    }
    if (m_children.AddTail(child)) NoteListedIn(*child, this);
}

void CZVWindow::AddChildFirst(CZVWindow* child) {
    if (m_children.Contains(child)) {
        ReportAssert("zvwindow", 325, AssertReach::kGateway);
        return;
    }
    if (m_children.AddHead(child)) NoteListedIn(*child, this);
}

int CZVWindow::RemoveChild(CZVWindow* child) {
    int removed = 0;
    while (m_children.Contains(child)) {
        m_children.Remove(child);
        ++removed;
    }
    if (removed > 1) ReportAssert("zvwindow", 357, AssertReach::kGateway);
    if (removed) NoteListedIn(*child, ListHolding(*child));
    return removed;
}

std::unique_ptr<CZVWindow> CZVWindow::TakeChild(CZVWindow& child) {
    // Only the list owns: a window made with this parent but kept elsewhere is not among it.
    if (!m_children.Contains(&child) || child.m_parent != this) return nullptr;
    RemoveChild(&child);
    return std::unique_ptr<CZVWindow>(&child);
}

int CZVWindow::DestroyChild(CZVWindow* child) {
    if (!child) return 0;
    // The taken child goes with the pointer at the end of this scope.
    const std::unique_ptr<CZVWindow> owned = TakeChild(*child);
    return owned ? 1 : 0;
}

std::vector<CChildHandle> CZVWindow::HoldChildren() const {
    std::vector<CChildHandle> held;
    held.reserve(static_cast<size_t>(m_children.GetCount()));
    for (CZVWindow* child : m_children) held.push_back({child, child->m_presence});
    return held;
}

void CZVWindow::DeleteChildren() {
    // Children are taken off the list before they go, so that whatever their
    // destructors remove from it never invalidates this walk.
    while (!m_children.IsEmpty()) {
        CZVWindow* child = m_children.RemoveHead();
        NoteListedIn(*child, nullptr);
        child->m_parent = nullptr;
        delete child;
    }
}

// ---- commands

int CZVWindow::OnCommand(int id) {
    if (id == kNoCommand || !m_parent) return 0;
    if (int consumed = m_parent->OnChildCommand(id, 1)) return consumed;
    return m_parent->OnCommand(id);
}

void CZVWindow::SendCommandToTree(int id) {
    const std::shared_ptr<const CWindowPresence> self = m_presence;
    OnCommand(id);
    if (!self->alive) return;
    WalkChildren([id](CZVWindow* child) { child->SendCommandToTree(id); });
}

// ---- passed down the tree

void CZVWindow::FlushImageCache() {
    WalkChildren([](CZVWindow* child) { child->FlushImageCache(); });
}

void CZVWindow::OnSuspend() {
    WalkChildren([](CZVWindow* child) { child->OnSuspend(); });
}

void CZVWindow::OnResume() {
    WalkChildren([](CZVWindow* child) { child->OnResume(); });
}

CZVWindow* CZVWindow::FindSameLook(CZVWindow* w) {
    if (CZVWindow* same = IsSameLook(w)) return same;
    for (CZVWindow* child : m_children)
        if (CZVWindow* same = child->FindSameLook(w)) return same;
    return nullptr;
}

std::unique_ptr<CEnclosingDC> CZVWindow::GetEnclosingDC(CZVWindow* w) {
    return m_parent ? m_parent->GetEnclosingDC(w) : nullptr;
}
