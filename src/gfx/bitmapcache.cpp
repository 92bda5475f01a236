/*
 * Keeps window pictures in a plain list and corners in two containers: a list in order of age,
 * which decides eviction, and a multimap by look hash, which serves lookups. Both hold the same
 * shared corners, so adding, evicting and clearing must change them together with the byte total.
 */
#include "gfx/bitmapcache.h"

#include <algorithm>
#include <utility>

#include "gfx/dibdc.h"
#include "gfx/shadecorner.h"
#include "platform/serviceslot.h"

namespace {

platform::ServiceSlot<CBitmapCache> g_bitmapCache;

}  // namespace

CBitmapCache::CBitmapCache() { g_bitmapCache.InstallUnlessTaken(this); }

CBitmapCache::~CBitmapCache() {
    Clear(true);
    g_bitmapCache.Uninstall(this);
}

CBitmapCache* CBitmapCache::Instance() { return g_bitmapCache.Installed(); }

void CBitmapCache::AddWindowBitmap(std::unique_ptr<CDibDC> picture, uintptr_t key) {
    // An earlier entry with the same key is not replaced, and lookups keep returning that one.
    if (picture) m_bitmaps.push_back({key, std::move(picture)});
}

CDibDC* CBitmapCache::FindWindowBitmap(uintptr_t key) const {
    for (const auto& entry : m_bitmaps)
        if (entry.key == key) return entry.picture.get();
    return nullptr;
}

std::shared_ptr<CShadeCorner> CBitmapCache::FindShape(const CShadeCorner* shape) const {
    if (!shape) return nullptr;
    const auto [first, last] = m_shapesByLook.equal_range(shape->LookHash());
    // Different looks can share a hash, so Matches decides.
    for (auto it = first; it != last; ++it)
        if (it->second->Matches(*shape)) return it->second;
    return nullptr;
}

void CBitmapCache::Unindex(const std::shared_ptr<CShadeCorner>& shape) {
    const auto [first, last] = m_shapesByLook.equal_range(shape->LookHash());
    // Compares pointers, not looks, so an equal-looking corner under the same hash stays indexed.
    const auto found = std::find_if(first, last, [&shape](const auto& entry) { return entry.second == shape; });
    if (found != last) m_shapesByLook.erase(found);
}

int64_t CBitmapCache::PictureBytes(const CShadeCorner& shape) {
    const CDibDC* picture = shape.GetSurface();
    // Two bytes a pixel: 100 x 50 counts as 10,000. A corner without a surface counts as 0.
    return picture ? int64_t{picture->GetWidth()} * picture->GetHeight() * 2 : 0;
}

void CBitmapCache::AddShape(const CShadeCorner* shape) {
    if (!shape) return;
    m_shapes.push_back(shape->Clone());
    m_shapesByLook.emplace(m_shapes.back()->LookHash(), m_shapes.back());
    m_shapeBytes += PictureBytes(*m_shapes.back());
    while (m_shapeBytes > kShapeBudget) {
        auto unused = std::find_if(m_shapes.begin(), m_shapes.end(), [](const auto& s) { return s->GetUsers() <= 0; });
        // With every corner in use, the total stays above the budget until a later add tries
        // again.
        if (unused == m_shapes.end()) return;
        m_shapeBytes -= PictureBytes(**unused);
        // Must come before the erase, which destroys the pointer that this reads.
        Unindex(*unused);
        m_shapes.erase(unused);
    }
}

void CBitmapCache::Clear(bool alsoShapes) {
    m_bitmaps.clear();
    if (!alsoShapes) return;
    m_shapes.clear();
    m_shapesByLook.clear();
    m_shapeBytes = 0;
}
