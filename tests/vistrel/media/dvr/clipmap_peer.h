#pragma once
// CClipMapTestPeer: how many bytes a clip map holds, which the program never asks.
#include "vistrel/media/dvr/clipmap.h"

struct CClipMapTestPeer {
    static int ByteCount(const CClipMap& map) { return static_cast<int>(map.m_cells.size()); }
};
