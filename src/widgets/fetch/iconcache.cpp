/*
 * Shares pictures and named icons among their users. Pictures are counted by holder and stay
 * listed at zero holders, ready for reuse, until PurgeImages or Clear drops them. Icons have no
 * count and live until Clear; CopyOfCachedIcon gives out copies linked to them. Pictures still
 * held when Clear runs move to m_released, where ReleaseImage frees them with their last holder.
 */
#include "widgets/fetch/iconcache.h"

#include <utility>

#include "platform/serviceslot.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/zvimage.h"

namespace {

platform::ServiceSlot<CIconCache> g_cache;

bool SameName(const CZVString& a, const CZVString& b) { return a.CompareNoCase(b) == 0; }

}  // namespace

CIconCache::CIconCache(CZVServer& server) : m_server(&server) { g_cache.InstallUnlessTaken(this); }

// The slot is given up last, because the icons destroyed by Clear still ask the cache about their
// sources.
CIconCache::~CIconCache() {
    Clear();
    m_released.clear();
    g_cache.Uninstall(this);
}

CIconCache* CIconCache::Instance() { return g_cache.Installed(); }

// GetIcon creates and requests a missing icon, so the copy may start empty; the source link lets
// it be filled when the answer arrives.
std::unique_ptr<CZVIcon> CopyOfCachedIcon(const CZVString& name) {
    CIconCache* cache = CIconCache::Instance();
    CZVIcon* cached = cache ? cache->GetIcon(name) : nullptr;
    if (!cached) return nullptr;
    std::unique_ptr<CZVIcon> copy = cached->Clone();
    if (copy) copy->SetSource(cached);
    return copy;
}

// Two calls with equal keys return one picture with two holders. The entry owns it through a
// unique_ptr, so the returned pointer survives growth of the vector.
CZVImage* CIconCache::GetImage(const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey,
                               int sentValue) {
    for (ImageEntry& entry : m_images) {
        if (entry.image->Matches(name, colour1, colour2, kind, extraKey, sentValue)) {
            ++entry.holders;
            return entry.image.get();
        }
    }
    m_images.push_back({std::make_unique<CZVImage>(*m_server, name, colour1, colour2, kind, extraKey, sentValue), 1});
    return m_images.back().image.get();
}

// A picture in m_images stays at zero holders, while one in m_released is erased. A pointer found
// in neither list is ignored.
void CIconCache::ReleaseImage(CZVImage* image) {
    for (auto* entries : {&m_images, &m_released}) {
        for (auto it = entries->begin(); it != entries->end(); ++it) {
            if (it->image.get() != image) continue;
            if (it->holders > 0) --it->holders;
            if (entries == &m_released && it->holders == 0) entries->erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

CGatewayIcon* CIconCache::GetIcon(const CZVString& name) {
    if (CGatewayIcon* icon = FindIcon(name)) return icon;
    auto icon = std::make_unique<CGatewayIcon>(*m_server);
    // Load sets the name that FindIcon compares, so the next call for this name, in any letter
    // case, finds this icon.
    icon->Load(name);
    m_icons.push_back(std::move(icon));
    return m_icons.back().get();
}

CGatewayIcon* CIconCache::FindIcon(const CZVString& name) const {
    for (const auto& icon : m_icons)
        if (SameName(icon->GetName(), name)) return icon.get();
    return nullptr;
}

void CIconCache::AddIcon(std::unique_ptr<CGatewayIcon> icon) {
    // When the name is already taken, the icon passed in is destroyed on return.
    if (!icon || FindIcon(icon->GetName())) return;
    m_icons.push_back(std::move(icon));
}

void CIconCache::DropUnheld(std::vector<ImageEntry>& entries, bool onlyPurgeable) {
    std::erase_if(entries, [onlyPurgeable](const ImageEntry& e) {
        return e.holders == 0 && (!onlyPurgeable || e.image->IsPurgeable());
    });
}

void CIconCache::Clear() {
    // With the unheld pictures gone, everything left in m_images has a holder and must outlive the
    // list.
    DropUnheld(m_images, false);
    for (ImageEntry& entry : m_images) m_released.push_back(std::move(entry));
    m_images.clear();
    // Each icon leaves the list before it goes, as its destructor asks the
    // cache about its source.
    while (!m_icons.empty()) {
        std::unique_ptr<CGatewayIcon> icon = std::move(m_icons.front());
        m_icons.erase(m_icons.begin());
    }
}

void CIconCache::PurgeImages() { DropUnheld(m_images, true); }
