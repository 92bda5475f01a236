#pragma once
// CStyleArt: the pictures of the style object (CSetServer): its texture and
// skin, which the texture and skin code draws.
#include "gfx/colour.h"
#include "gfx/zvstring.h"

class CDibDC;
class CZVDC;

// The pictures of the style, drawn by the texture and skin code once it is
// installed (CSetServer::SetArt). Without it no picture is ever ready and
// every fill is plain.
class CStyleArt {
public:
    virtual ~CStyleArt() = default;
    virtual void SetImages(const CZVString& texture, const CZVString& skin) = 0;
    // The first picture's luminance map is ready.
    virtual bool IsTextureReady() = 0;
    // The second picture at the main window's size; null when there is none.
    virtual CDibDC* GetSkinImage() = 0;
    // Drops the pictures' cached pieces (memory runs low).
    virtual void ReleaseSkins() = 0;
    // Paints a piece of background in the skin; 0 when it did not.
    virtual int DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level, int flags) = 0;
};
