#pragma once
// CPageSection: one shaded horizontal band of the home page, in the style's
// raised or sunken look.
#include "widgets/shade/shadewnd.h"

class CPageSection : public CShadeWnd {
public:
    // The band between the pixel rows top and bottom of the page.
    CPageSection(CZVWindow* page, int top, int bottom, COLORREF colour);
};
