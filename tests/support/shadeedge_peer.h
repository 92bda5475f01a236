#pragma once
// CShadeEdgeTestPeer: what the tests read of a shade edge that the program never asks it.
#include "gfx/shadeedge.h"

struct CShadeEdgeTestPeer {
    // The side the edge lies on: 0 top, 1 left, 2 bottom, 3 right.
    static int Side(const CShadeEdge& edge) { return edge.m_side; }
};
