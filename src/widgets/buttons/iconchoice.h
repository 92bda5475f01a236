#pragma once
// CZVIconChoice: the icon a button shows: a built-in icon of a kind in a
// colour, or a gateway icon by name (kind 22).
#include "gfx/colour.h"
#include "gfx/zvstring.h"

struct CZVIconChoice {
    int kind = -1;
    const COLORREF* colour = nullptr;
    CZVString name;
};
