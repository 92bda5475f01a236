#pragma once
// CShadeWndTestPeer: what the tests read of a shade window's shapes that the program never asks it.
#include "gfx/shadeshape.h"
#include "widgets/shade/shadewnd.h"

struct CShadeWndTestPeer {
    static int ShapeCount(const CShadeWnd& shade) { return static_cast<int>(shade.m_shapes.size()); }
    static CShadeShape* Shape(const CShadeWnd& shade, int i) { return shade.m_shapes[i].get(); }
    // Whether the shapes show pressed in (their colours swapped).
    static bool IsPressed(const CShadeWnd& shade) { return shade.m_pressed; }
    static int Depth(const CShadeWnd& shade) { return shade.m_depth; }
};
