#pragma once
// The button factories with which pages and panels populate themselves: each
// button is made as a child of the parent, added to its list and returned.
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CZV3DButton;
class CZVButton;
class CZVCheckButton;
class CZVWindow;

CZVButton* AddButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption);
CZV3DButton* Add3DButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption,
                         CZV3DButton* lookSource);
CZV3DButton* Add3DButtonDefault(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption);
CZV3DButton* AddImageButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, int iconKind, COLORREF iconColour);
CZV3DButton* AddIconButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& iconName,
                           int layout);
CZVCheckButton* AddCheckButton(CZVWindow* parent, CZVRect rect, int id, int styleClass, const CZVString& caption);
// An arrow button for the direction, with the built-in arrow icon (kind
// 5 for direction 2, else 4).
CZV3DButton* AddArrowButton(CZVWindow* parent, CZVRect rect, int direction, CZV3DButton* lookSource, int id,
                            int styleClass);
