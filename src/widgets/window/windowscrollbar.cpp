// The scroll bar of CZVWindow: made by the factory that the scroll-bar code installs, it stands
// beside the window among the parent's children, and the window narrows by its width while it has
// one.
#include <memory>
#include <utility>

#include "widgets/window/zvwindow.h"

namespace {

ScrollBarFactory g_scrollBarFactory = nullptr;

}  // namespace

ScrollBarFactory SetScrollBarFactory(ScrollBarFactory factory) { return std::exchange(g_scrollBarFactory, factory); }

std::unique_ptr<CZVWindow> CZVWindow::CreateScrollBar(CZVWindow* parent, CZVRect rect) {
    return g_scrollBarFactory ? g_scrollBarFactory(parent, this, rect) : nullptr;
}

CZVWindow* CZVWindow::EnsureScrollBar(CZVDC* dc, bool show) {
    if (m_scrollBar || !m_parent) return m_scrollBar;
    const int sbw = m_scrollBarWidth;
    std::unique_ptr<CZVWindow> bar = CreateScrollBar(m_parent, CZVRect(m_x + m_width - sbw, m_y, sbw, m_height));
    if (!bar) return nullptr;
    m_scrollBar = bar.get();
    bar->m_scrollTarget = this;
    m_width -= sbw;
    m_parent->AddChild(std::move(bar));
    if (m_shown && show) PaintScrollBar(dc);
    return m_scrollBar;
}

void CZVWindow::PaintScrollBar(CZVDC* dc) {
    if (!m_scrollBar) return;
    if (!dc || !dc->IsPixelSurface()) {
        m_scrollBar->Redraw();
        return;
    }
    m_scrollBar->Paint(dc, Backdrop::kFill);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
}

void CZVWindow::RemoveScrollBar() {
    if (!m_scrollBar) return;
    CZVWindow* bar = std::exchange(m_scrollBar, nullptr);
    bar->m_scrollTarget = nullptr;
    if (CZVWindow* owner = bar->m_parent) owner->DestroyChild(bar);
    m_width += m_scrollBarWidth;
}
