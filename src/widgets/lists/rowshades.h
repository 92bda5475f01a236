#pragma once
// CRowShades: the glass-shaded row backgrounds a touch list has made, kept by colour, level and
// height, so that each is made once.
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/dibdc.h"

class CRowShades {
public:
    // The shade of the row width; null when it cannot be made.
    CDibDC* Get(COLORREF colour, int level, int width, int height);

private:
    struct Shade {
        COLORREF colour;
        int level;
        int height;
        std::unique_ptr<CDibDC> image;
    };

    std::vector<Shade> m_shades;
};
