/*
 * Passes picture requests on to the icon cache and copes with its absence: taking then yields
 * null, and releasing just clears the caller's pointer.
 */
#include "widgets/pictures/cachedimage.h"

#include "widgets/fetch/iconcache.h"

CZVImage* TakeCachedImage(const CZVString& name, COLORREF colour, int kind, int sentValue) {
    CIconCache* cache = CIconCache::Instance();
    return cache ? cache->GetImage(name, colour, 0, kind, 0, sentValue) : nullptr;
}

void ReleaseCachedImage(CZVImage*& picture) {
    if (picture)
        if (CIconCache* cache = CIconCache::Instance()) cache->ReleaseImage(picture);
    picture = nullptr;
}
