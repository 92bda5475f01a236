#pragma once
// Finding a window in a widget tree as a test looks for what a user would touch or see: by its
// class and, where several are alike, by what sets it apart.
#include "widgets/window/zvwindow.h"

namespace testsupport {

// Takes every window of the class.
struct AnyWindow {
    bool operator()(const CZVWindow*) const { return true; }
};

// The first child of `parent` of the class W that passes `wanted`, or null (also for no parent).
template <class W, class Wanted = AnyWindow>
W* ChildOf(CZVWindow* parent, Wanted wanted = {}) {
    W* found = nullptr;
    if (parent)
        ForEachChild(parent->GetChildren(), [&](CZVWindow* child) {
            auto* window = found ? nullptr : dynamic_cast<W*>(child);
            if (window && wanted(window)) found = window;
        });
    return found;
}

// The first window of the class W that passes `wanted` at or below `root`, depth first, or null
// (also for no root).
template <class W, class Wanted = AnyWindow>
W* FindWindow(CZVWindow* root, Wanted wanted = {}) {
    if (!root) return nullptr;
    if (auto* window = dynamic_cast<W*>(root); window && wanted(window)) return window;
    W* found = nullptr;
    ForEachChild(root->GetChildren(), [&](CZVWindow* child) {
        if (!found) found = FindWindow<W>(child, wanted);
    });
    return found;
}

}  // namespace testsupport
