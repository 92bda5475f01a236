#pragma once
// CBitmapCacheTestPeer: what the tests read of the bitmap cache that the program never asks it.
#include <cstdint>

#include "gfx/bitmapcache.h"

struct CBitmapCacheTestPeer {
    static int ShapeCount(const CBitmapCache& cache) { return static_cast<int>(cache.m_shapes.size()); }
    // The bytes of the cached corners' pictures, which the budget bounds.
    static int64_t ShapeBytes(const CBitmapCache& cache) { return cache.m_shapeBytes; }
};
