/*
 * Holds the texture and the skin and hands each request to the right one. The screen size is
 * passed on before either picture is prepared, so both follow a window that changes size.
 */
#include "widgets/style/styletextures.h"

#include "gfx/skinservices.h"
#include "widgets/fetch/zvimage.h"

CStyleTextures::CStyleTextures(CZVServer& server, const CWindowStyle& style)
    : m_style(style),
      m_texture(PlainPictures(server), CTexture::kLuminance),
      m_skin(PlainPictures(server), CTexture::kSkin) {}

void CStyleTextures::TakeScreenSize() {
    const int w = m_style.GetScreenWidth(), h = m_style.GetScreenHeight();
    m_texture.SetScreenSize(w, h);
    m_skin.SetScreenSize(w, h);
}

void CStyleTextures::SetImages(const CZVString& texture, const CZVString& skin) {
    m_texture.SetImage(texture);
    m_skin.SetImage(skin);
}

bool CStyleTextures::IsTextureReady() {
    TakeScreenSize();
    return m_texture.Prepare();
}

CDibDC* CStyleTextures::GetSkinImage() {
    TakeScreenSize();
    return m_skin.GetScreenImage();
}

void CStyleTextures::ReleaseSkins() {
    m_texture.ClearPieces();
    m_skin.ClearPieces();
}

int CStyleTextures::DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level, int flags) {
    // Asking for the image first lets the caller learn by 0 that there is no skin.
    if (!dc || !GetSkinImage()) return 0;
    // Any nonzero flag asks for the fill that bypasses the cached pieces.
    Skins().DrawSkinPiece(dc, colour, x, y, w, h, level, flags != 0);
    return 1;
}
