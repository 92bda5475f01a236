#pragma once
// CZVIconTestPeer: what the tests read of an icon that the program never asks it.
#include "gfx/dibdc.h"
#include "gfx/icon.h"

struct CZVIconTestPeer {
    // The colour a vector icon draws in.
    static COLORREF Colour(const CZVIcon& icon) { return icon.m_colour; }
    // The window the icon repaints when its data comes.
    static CPaintWindow* Owner(const CZVIcon& icon) { return icon.m_owner; }
    // The decoded picture of a picture icon, or null.
    static CDibDC* Bitmap(const CZVIcon& icon) { return icon.m_bitmap.get(); }
    // The drawn sizes and looks the icon keeps for reuse.
    static int RenderingCount(const CZVIcon& icon) { return static_cast<int>(icon.m_renderings.size()); }
    // The copies that wait for this icon's data.
    static int WaiterCount(const CZVIcon& icon) { return static_cast<int>(icon.m_waiting.size()); }
};
