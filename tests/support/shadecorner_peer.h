#pragma once
// CShadeCornerTestPeer: what the tests read of a shade corner that the program never asks it.
#include "gfx/shadecorner.h"

struct CShadeCornerTestPeer {
    // True while the corner draws with a cached corner's picture.
    static bool IsShared(const CShadeCorner& corner) { return corner.m_cached != nullptr; }
};
