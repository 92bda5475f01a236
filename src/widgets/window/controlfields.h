#pragma once
// What the page factory reads from a control definition and hands to the
// controls it makes.
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "widgets/window/styleclass.h"

struct CControlFields {
    CZVRect rect;
    int kind = 0;  // the factory's type code
    int commandId = 0;
    int styleClass = kClassDefault;
    int bevel = 0;   // used when positive
    int radius = 0;  // used when positive
    COLORREF colour = 0;
};
