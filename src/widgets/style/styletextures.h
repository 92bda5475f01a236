#pragma once
// CStyleTextures: the style object's two pictures, the texture (a luminance
// map) and the skin (a colour picture at screen size, with its cached
// skinned fills).
#include "gfx/texture.h"
#include "widgets/style/setserver.h"
#include "widgets/style/styleart.h"

class CStyleTextures : public CStyleArt {
public:
    // The pictures come through the server, at the size of the style's screen.
    CStyleTextures(CZVServer& server, const CWindowStyle& style);

    void SetImages(const CZVString& texture, const CZVString& skin) override;
    bool IsTextureReady() override;
    CDibDC* GetSkinImage() override;
    void ReleaseSkins() override;
    int DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level, int flags) override;

    CTexture& GetTexture() { return m_texture; }
    CTexture& GetSkin() { return m_skin; }

private:
    // Both pictures follow the main window's size.
    void TakeScreenSize();

    const CWindowStyle& m_style;
    CTexture m_texture;
    CTexture m_skin;
};
