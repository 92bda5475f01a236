#pragma once
// The label factories with which pages and panels populate themselves: each
// label is made as a child of the parent, added to its list and returned.
// A font size of -1 keeps the class's own.
#include <optional>

#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CZVLabel;
class CZVWindow;

// In the parent's style class.
CZVLabel* AddLabel(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize);
CZVLabel* AddLabelClass(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize, int styleClass);
// The text centred across (kTextCentre) when centred, else not.
CZVLabel* AddLabelAligned(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize, bool centred,
                          int styleClass);
// Bold and framed set when given (the style's own kept when not), the text format unless -1.
CZVLabel* AddLabelFormatted(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize,
                            std::optional<bool> bold, int format, std::optional<bool> framed, int styleClass);
// The parent's style class, text format 17, the text colour.
CZVLabel* AddLabelColored(CZVWindow* parent, CZVRect rect, const CZVString& text, int fontSize, COLORREF textColour);
