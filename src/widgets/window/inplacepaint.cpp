#include "widgets/window/inplacepaint.h"

namespace {

// How many repaints in place are under way: one asked for while the tree is painted for another
// (a window's paint that redraws a child) does not paint the tree again.
int g_repaintsUnderWay = 0;
// The window the tree is painted to show in place, while it is.
const CZVWindow* g_shownInPlace = nullptr;

}  // namespace

bool IsRepaintingInPlace() { return g_repaintsUnderWay > 0; }

bool IsShownInPlace(const CZVWindow& window) { return g_shownInPlace == &window; }

CInPlacePaint::CInPlacePaint(const CZVWindow* shown) {
    ++g_repaintsUnderWay;
    g_shownInPlace = shown;
}

CInPlacePaint::~CInPlacePaint() {
    g_shownInPlace = nullptr;
    --g_repaintsUnderWay;
}
