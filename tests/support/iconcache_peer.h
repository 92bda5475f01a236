#pragma once
// CIconCacheTestPeer: what the tests read of the icon cache, and the icons they put in it, that
// the program never asks of it.
#include <memory>
#include <utility>

#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/fetch/zvimage.h"

struct CIconCacheTestPeer {
    // The icon of the name the cache holds, or null: unlike GetIcon, never asks for one.
    static CGatewayIcon* FindIcon(const CIconCache& cache, const CZVString& name) { return cache.FindIcon(name); }
    // Keeps the icon, unless one of its name is there: an icon the test made stands in for one
    // the gateway sends.
    static void AddIcon(CIconCache& cache, std::unique_ptr<CGatewayIcon> icon) { cache.AddIcon(std::move(icon)); }
    static int ImageCount(const CIconCache& cache) { return static_cast<int>(cache.m_images.size()); }
    static int IconCount(const CIconCache& cache) { return static_cast<int>(cache.m_icons.size()); }
    // Whether a picture or an icon asked for is still on its way: a run that waits for the screen
    // to settle waits for these too.
    static bool IsLoading(const CIconCache& cache) {
        for (const CIconCache::ImageEntry& entry : cache.m_images)
            if (entry.image->IsPending()) return true;
        for (const auto& icon : cache.m_icons)
            if (icon->GetState() == CZVIcon::kAsked) return true;
        return false;
    }
};
