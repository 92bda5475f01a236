/*
 * Attach and Detach walk the whole list and then flip m_attached, so a repeated call returns at
 * once and the destructor can tell whether the windows are its own to delete.
 */
#include "widgets/window/childwindowlist.h"

#include "widgets/window/zvwindow.h"

CChildWindowList::~CChildWindowList() {
    if (m_attached) return;
    while (!IsEmpty()) delete RemoveHead();
}

void CChildWindowList::Attach() {
    if (!m_parent || m_attached) return;
    for (CZVWindow* window : *this) {
        window->SetParent(m_parent);
        m_parent->AddChild(window);
        window->Show(m_parent->IsShown(), false);
        window->Redraw();
    }
    m_attached = true;
}

void CChildWindowList::Detach(bool erase) {
    if (!m_parent || !m_attached) return;
    // The list keeps its entries, so a later Attach puts the same windows back.
    for (CZVWindow* window : *this) {
        if (erase) m_parent->EraseChildArea(window);
        window->Show(false, false);
        m_parent->RemoveChild(window);
        window->SetParent(nullptr);
    }
    m_attached = false;
}
