#pragma once
// CTextureTestPeer: what the tests read of a texture that the program never asks it.
#include <cstdint>

#include "gfx/texture.h"

struct CTextureTestPeer {
    // The picture fetched for the texture; null once the map replaces it.
    static CFetchedPicture* Image(const CTexture& texture) { return texture.m_image.get(); }
    static int PieceCount(const CTexture& texture) { return static_cast<int>(texture.m_pieces.size()); }
    static int MapWidth(const CTexture& texture) { return texture.m_mapWidth; }
    static int MapHeight(const CTexture& texture) { return texture.m_mapHeight; }
    // The brightness map, a byte a point, row by row; null without one.
    static const uint8_t* Map(const CTexture& texture) {
        return texture.m_map.empty() ? nullptr : texture.m_map.data();
    }
};
