#pragma once
// Drawings that a context makes by way of an off-screen picture: a glass
// gradient and text turned upright. They live beside the memory context so
// that the base context needs none of it.
#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

// Fills the rectangle with the glass gradient of the colour (see
// CDibDC::FillGlassGradient).
void FillGlassRect(CZVDC& dc, COLORREF colour, CZVRect rect, float strength);
// Draws the text in the context's colour and the font of the size and kind,
// turned a quarter clockwise (or anticlockwise) into the rectangle: the text is
// laid out in the format against the turned rectangle, and keyColour marks the
// pixels left undrawn. A text that does not fit is told as cut.
void DrawVerticalText(CZVDC& dc, const CZVString& text, int fontSize, COLORREF keyColour, CZVRect rect, bool clockwise,
                      int format, FontKind font = kFontPlain);
