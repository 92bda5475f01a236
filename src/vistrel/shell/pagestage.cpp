#include "vistrel/shell/pagestage.h"

#include <utility>

#include "widgets/window/mainwnd.h"

std::unique_ptr<CZVWindow> CPageStage::Lend(int id, const Maker& make) {
    if (m_lentFor == id) Release();
    std::unique_ptr<CZVWindow> page = m_cache.Lend(id, make);
    if (page) page->Show(false, false);
    return page;
}

CZVWindow& CPageStage::Show(std::unique_ptr<CZVWindow> page, int lentFor, bool first) {
    m_shown = first ? &m_root.AddChildFirst(std::move(page)) : &m_root.AddChild(std::move(page));
    m_lentFor = lentFor;
    return *m_shown;
}

void CPageStage::Release() {
    CZVWindow* page = std::exchange(m_shown, nullptr);
    const int lentFor = std::exchange(m_lentFor, 0);
    if (!page) return;
    // An overlay is opened over the shown page (a pop-up, a drop-down, a full-screen view) and goes
    // with it; the tree, the page still in it, hears that it closed.
    if (m_root.GetOverlayWindow()) m_root.CloseOverlay();
    std::unique_ptr<CZVWindow> owned = m_root.TakeChild(*page);
    if (!owned) return;
    if (lentFor) {
        owned->Show(false, false);
        m_cache.Return(lentFor, std::move(owned));
    } else {
        m_root.DeleteLater(std::move(owned));
    }
}

void CPageStage::FreeKept() {
    m_cache.Free();
    m_lentFor = 0;  // a page lent out now is deleted when it is released
}
