/*
 * Keeps hidden pages by moving their ownership between a slot and the borrower; a command's place
 * in kCachedCommands is its slot.
 */
#include "vistrel/shell/pagecache.h"

#include "widgets/window/zvwindow.h"

namespace {

// The cache slot of each cached command.
constexpr int kCachedCommands[CPageCache::kSlots] = {5000, 5001, 5002, 5006, 5007, 5009, 5005, 5013};

}  // namespace

CPageCache::CPageCache() = default;

CPageCache::~CPageCache() = default;

int CPageCache::SlotOf(int id) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (kCachedCommands[slot] == id) return slot;
    return -1;
}

std::unique_ptr<CZVWindow> CPageCache::Lend(int id, const std::function<std::unique_ptr<CZVWindow>()>& make) {
    const int slot = SlotOf(id);
    if (slot < 0) return nullptr;
    // A newly made page goes straight to the caller; its slot stays empty until Return.
    if (!m_pages[slot]) return make();
    return std::move(m_pages[slot]);
}

// A page whose command has no slot is destroyed here.
void CPageCache::Return(int id, std::unique_ptr<CZVWindow> page) {
    const int slot = SlotOf(id);
    if (slot >= 0) m_pages[slot] = std::move(page);
}

void CPageCache::Free() {
    for (std::unique_ptr<CZVWindow>& page : m_pages) page.reset();
}
