#pragma once
// End shapes: a button outline with one rounded end (kinds 0..3: the end at
// the top, bottom, left or right) or one rounded corner (kinds 4..7: lower
// left, upper left, upper right, lower right), built from shade shapes.
// CArrowButton is the bevelled button with one rounded end: the end pieces
// of rows of buttons and the scroll arrows.
#include "widgets/buttons/zv3dbutton.h"

class CShadeWnd;

// Adds the shapes of the kind to the shade window, sized from the button's
// width, height, bevel and corner radius; the window also takes the
// button's bevel, margin and shade depth. Unknown kinds add nothing.
void BuildEndShape(CZV3DButton* button, int kind, CShadeWnd* shade);

// Shapes the button as part index of count buttons that join into one bar,
// side by side (horizontal) or stacked from the top: the first is rounded at
// its leading end only, the last at its trailing end only, the ones between
// are square. A lone button keeps its own, fully rounded, shape.
void ShapeAsJoinedPart(CZV3DButton* button, int index, int count, bool horizontal);

class CArrowButton : public CZV3DButton {
public:
    // direction: the rounded end at the top (0), bottom (1), left (2) or right (3).
    CArrowButton(CZVWindow* parent, CZVRect rect, int direction, int command, int styleClass);

    void RenderFace(bool pressed) override;
};
