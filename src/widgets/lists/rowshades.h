#pragma once
// CRowShades: the glass-shaded row backgrounds a touch list has made, kept by colour, level, width
// and height, so that each is made once; a list that gains or loses its scroll bar changes its rows'
// width and gets shades of the new width.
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
        int width;
        int height;
        std::unique_ptr<CDibDC> image;
    };

    std::vector<Shade> m_shades;
};
