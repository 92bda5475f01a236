#pragma once
// What is shown takes its touch: every shown, enabled control of a window tree that nothing else
// covers is the window (or holds the window) that a touch on it comes to along the program's own
// input walk. A window lent to an overlay and given back, or a page rebuilt under a pop-up, that
// no press reaches any more fails it.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "widgets/buttons/zvbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/lists/alphascrollbar.h"
#include "widgets/lists/listwnd.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/pictures/dibwnd.h"
#include "widgets/pictures/imagepagerwnd.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/tabs/tabstrip.h"
#include "widgets/text/zvedit.h"
#include "widgets/timeline/timeview.h"
#include "widgets/timeline/zoombar.h"
#include "widgets/window/zvwindow.h"

namespace testsupport {

// Whether the window is of one of the classes.
template <class... Classes>
bool IsOneOf(CZVWindow& window) {
    return (... || (dynamic_cast<Classes*>(&window) != nullptr));
}

// The controls a user touches to act, each taking a touch on itself: buttons of every kind (tabs,
// check buttons, the menu's entries, the pictures' buttons), lists and their scroll bars, level
// bars and sliders, radio regions, edit fields, time lines and their zoom bars, tab strips and
// pictures.
inline bool IsControl(CZVWindow& window) {
    return IsOneOf<CZVButton, CListWnd, CZVScrollBar, CAlphaScrollBar, CZVLevelBar, CRRegionRadio, CZVEdit, CTimeView,
                   CZoomBar, CTabStrip, CImagePagerWnd, CDibWnd>(window);
}

// The part of the screen (root coordinates) where the window shows: its rectangle within that of
// every window above it and the screen's; none while it or a window above it is hidden, or when
// nothing of it is left.
inline std::optional<CZVRect> ShownArea(CZVWindow& window, const CZVRect& screen) {
    CZVRect area = screen;
    for (CZVWindow* w = &window; w; w = w->GetParent()) {
        if (!w->IsShown()) return std::nullopt;
        CZVRect(w->ToRootX(0), w->ToRootY(0), w->GetWidth(), w->GetHeight()).Intersect(&area, area);
        if (area.w <= 0 || area.h <= 0) return std::nullopt;
    }
    return area;
}

// A shown window of the tree and where it shows.
struct ShownWindow {
    CZVWindow* window;
    CZVRect area;
};

// Every window at or below `top` that shows on `screen`, each once: the tree's child lists as they
// are, whatever a walk over them skips (a window lent to another list stands in two).
inline std::vector<ShownWindow> ShownWindowsOf(CZVWindow& top, const CZVRect& screen) {
    std::vector<ShownWindow> shown;
    std::set<CZVWindow*> seen;
    const std::function<void(CZVWindow*)> collect = [&](CZVWindow* w) {
        if (!seen.insert(w).second) return;
        const std::optional<CZVRect> area = ShownArea(*w, screen);
        if (!area) return;
        shown.push_back({w, *area});
        ForEachChild(w->GetChildren(), collect);
    };
    collect(&top);
    return shown;
}

// How many points across and down a control is tried at when another window covers its middle.
inline constexpr int kTouchGrid = 5;

// A point of the control's shown area that no other shown window covers (one neither above nor
// below it in the tree: a sibling's overlapping it, as a gateway's layout may place them): its
// middle when that is free, else the first free point of a kTouchGrid by kTouchGrid grid over it;
// none when other windows cover all of those.
inline std::optional<std::pair<int, int>> UncoveredPoint(const ShownWindow& control,
                                                         const std::vector<ShownWindow>& shown) {
    const auto covered = [&](int x, int y) {
        for (const ShownWindow& other : shown)
            if (other.area.Contains(x, y) && !other.window->IsDescendant(control.window) &&
                !control.window->IsDescendant(other.window))
                return true;
        return false;
    };
    const CZVRect& a = control.area;
    if (!covered(a.x + a.w / 2, a.y + a.h / 2)) return std::make_pair(a.x + a.w / 2, a.y + a.h / 2);
    for (int row = 0; row < kTouchGrid; ++row)
        for (int column = 0; column < kTouchGrid; ++column) {
            const int x = a.x + (2 * column + 1) * a.w / (2 * kTouchGrid);
            const int y = a.y + (2 * row + 1) * a.h / (2 * kTouchGrid);
            if (!covered(x, y)) return std::make_pair(x, y);
        }
    return std::nullopt;
}

// The class name of the window.
inline std::string ClassNameOf(CZVWindow& window) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(window).name();
    std::free(name);
    return result;
}

// The window's class and caption, as a failure names it.
inline std::string Described(CZVWindow* window) {
    return window ? ClassNameOf(*window) + " \"" + window->GetText().GetAnsi() + "\"" : "nothing";
}

// The window a touch at the screen's point comes to, as the program's input finds it.
using TouchedAt = std::function<CZVWindow*(int x, int y)>;

// Every shown, enabled control at or below `top` that shows on `screen` takes a touch at a point
// no other window covers (UncoveredPoint): the window `touchedAt` finds there is the control or
// one of its own. A control that other windows cover wholly is not touched at all. A failure
// names `step` and every control that took no touch.
inline ::testing::AssertionResult ShownControlsTakeTheirTouch(const std::string& step, CZVWindow& top,
                                                              const CZVRect& screen, const TouchedAt& touchedAt) {
    const std::vector<ShownWindow> shown = ShownWindowsOf(top, screen);
    std::vector<std::string> untouchable;
    for (const ShownWindow& control : shown) {
        if (!IsControl(*control.window) || !control.window->IsEnabled()) continue;
        const std::optional<std::pair<int, int>> point = UncoveredPoint(control, shown);
        if (!point) continue;
        CZVWindow* found = touchedAt(point->first, point->second);
        if (found && control.window->IsDescendant(found)) continue;
        untouchable.push_back(Described(control.window) + " at (" + std::to_string(point->first) + ", " +
                              std::to_string(point->second) + "): the touch comes to " + Described(found));
    }
    if (untouchable.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << step << ": shown controls take no touch:";
    for (const std::string& control : untouchable) failure << "\n  " << control;
    return failure;
}

}  // namespace testsupport
