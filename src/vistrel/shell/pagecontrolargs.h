#pragma once
// What the control factory hands the maker of a control's type.
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "vistrel/shell/pagecontroldesc.h"

class CZVWindow;

// The factory's steps around a control's maker (CControlMakerRow::steps).
enum ControlSteps : int {
    kSkipCommon = 0x1,      // the common steps are not applied
    k3DButton = 0x2,        // base-surface bit and look sharing
    kFormat18 = 0x4,        // text format 18 in place of attribute byte 1
    kSmoothText = 0x8,      // the label's smoothed font follows attribute byte 2
    kPanel = 0x10,          // the panel steps
    kKeepTextColor = 0x20,  // the constructor's text colour stays
    kKeepFaceColor = 0x40,  // the constructor's face colour stays
};

// What a creator receives: where the widget goes and the definition's
// values as the factory resolved them. Creators may change the values the
// common steps apply afterwards.
struct CPageControlArgs {
    CZVWindow* page;    // the tree in which look-alike buttons are searched
    CZVWindow* parent;  // the widget is constructed under it
    CZVRect rect;       // pixels, relative to parent
    CPageControlDesc& desc;
    const CPageControlList* siblings;  // every definition of the page, or null
    int fontSize;
    COLORREF textColor;
    COLORREF faceColor;
    int textFormat;
    int smoothText;
    int bevelType;
    int cornerRadius;
    int bevel;
    int margin;
    int parameter;
    int steps;  // the factory's steps around the creator
};
