#pragma once
// An off-screen picture with an alpha plane: each pixel shows as much as its alpha says when the
// picture is drawn.
#include <memory>

#include "gfx/dibdc.h"

class CAlphaDibDC : public CDibDC {
public:
    CAlphaDibDC(int width, int height, int deviceX, int deviceY);

    std::unique_ptr<CDibDC> Clone() override;
    std::unique_ptr<CDibDC> Scale(int w, int h, bool smooth) override;
    void DrawTransparentTo(CZVDC* dst, int x, int y, int w, int h, uint16_t key565) override;
    virtual void AlphaBltTo(CZVDC* dst, int x, int y, int sx, int sy, int w, int h);

    // Transparent pixels take their opaque neighbours' colour when scaled.
    bool spreadColours = false;
};
