#pragma once
// The one factory that turns a control as the gateway defines it for a page
// or panel (CPageControlDesc) into a widget. The factory only
// creates: the caller converts the rectangle to pixels, picks the parent,
// adds the widget as a child and keeps track of it.
#include <cstdint>
#include <optional>

#include "core/msgreader.h"
#include "core/zvmsg.h"
#include "vistrel/shell/pagecontrolargs.h"
#include "vistrel/shell/pagecontroldesc.h"
#include "widgets/window/zvwindow.h"

// Reads a record count and bounds it by the records the rest of the message
// can hold (cut when it cannot hold the count sent); none when the count
// cannot be read.
std::optional<CBoundCount> ReadControlCount(CZVMSG* message);

// The first keypad definition (153 or 158) of the list, from its head, that
// is not `desc` and overlaps it; null when none.
const CPageControlDesc* FindOverlappingKeypad(const CPageControlList* siblings, const CPageControlDesc& desc);

// A zone command button that overlaps a keypad becomes one of its corner
// buttons: which corner, the keypad's radius and the button's reach.
struct CZoneCorner {
    int code;  // 4 below-left, 5 above-left, 6 above-right, 7 below-right
    int radius;
    int dx;
    int dy;
};

// The corner of a zone command button (types 124 and 159) over an
// overlapping keypad among the siblings; none without one. Fixes the bevel
// the common steps use, and turns a 124 flat (type 159) when style class
// 17 has no bevel.
std::optional<CZoneCorner> PlanZoneCorner(CPageControlArgs& args);

struct CControlMakerRow;

// The maker of a type: the shell's own classes first, then those the page
// libraries register; null for a type whose class does not exist yet.
const CControlMakerRow* FindPageControlMaker(int type);

// A widget for the definition, or null for a type without a class (outside
// 100..190, or whose class does not exist). fontOverride, when non-zero,
// replaces attribute byte 0. The definition's type may change (124 to 159).
std::unique_ptr<CZVWindow> CreatePageControl(CZVWindow* page, CZVWindow* parent, CZVRect rect, CPageControlDesc& desc,
                                             const CPageControlList* siblings, int fontOverride);

// Page units to pixels of a size: signed, truncating toward zero.
inline int ScalePageUnits(int64_t value, int size) { return static_cast<int>(value * size / kPageUnits); }

// How a definition's rectangle becomes pixels of its owner.
enum class PageScaling {
    kByEdges,   // both edges scaled: neighbours meet without gaps
    kEachValue  // x, y, width and height each scaled on their own
};

// Reads a count-prefixed list of definitions and builds them into `owner`:
// each is placed into the deepest window of `built` (then its children)
// that contains it, or into `owner`, and appended to `built`. Loading stops
// at the first record that cannot be read; what was built stays.
void BuildPageControls(CZVMSG* message, CZVWindow* owner, CWindowList* built, PageScaling scaling, int fontOverride);
