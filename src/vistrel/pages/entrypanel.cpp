/*
 * Lays out a title band with a keypad below it; the title is empty until SetTitle is called.
 */
#include "vistrel/pages/entrypanel.h"

#include "widgets/buttons/zv3dbutton.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

CEntryPanel::CEntryPanel(CZVWindow* parent, CZVRect rect, int styleClass, int titleHeight, int gap, int fontSize)
    : CZVWindow(parent, rect, styleClass) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int width = GetWidth();
    const int height = GetHeight();
    auto* band = &AddChild<CRRegion>(CZVRect(0, 0, width, titleHeight), kClassGroupPanel);
    CZVRect content;
    band->GetContentRect(&content);
    m_title = AddLabel(band, content, "", fontSize);
    CZV3DButton* keys[12];
    // The keypad reaches one pixel past the right and bottom edges. In a 200 x 300 panel with a
    // title of 40 and a gap of 5 it starts at y 44 and is 201 x 257, so it ends at 301.
    BuildKeypad(this, CZVRect(0, titleHeight + gap - 1, width + 1, height - titleHeight - gap + 2), gap, fontSize,
                kKeySound, 3, keys, false, kClassLargeButton);
}

void CEntryPanel::SetTitle(const CZVString& text, bool redraw) { m_title->SetText(text, redraw); }
