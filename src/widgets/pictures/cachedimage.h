#pragma once
// The gateway pictures that the picture windows show, taken from and given
// back to the icon cache (nothing without one).
#include "gfx/colour.h"
#include "gfx/zvstring.h"

class CZVImage;

// The cache's picture of that name, asked of the gateway when it is new; null without a cache.
CZVImage* TakeCachedImage(const CZVString& name, COLORREF colour, int kind, int sentValue);
// Gives the picture back to the cache; the pointer is null afterwards.
void ReleaseCachedImage(CZVImage*& picture);
