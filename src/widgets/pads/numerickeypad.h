#pragma once
// The 4 x 3 numeric keypad that pages build into themselves.
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CZV3DButton;
class CZVWindow;

// Makes the keys as children of the parent; keyMask bit 2 adds "Cancel",
// bit 1 "Enter". keys receives the 12 keys in row order, null for an
// omitted one.
void BuildKeypad(CZVWindow* parent, CZVRect rect, int gap, int fontSize, const CZVString& pressSound, int keyMask,
                 CZV3DButton* keys[12], bool skinnedLook, int styleClass);
