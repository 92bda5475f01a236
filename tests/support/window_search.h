#pragma once
// Finding a window in a widget tree as a test looks for what a user would touch or see: by its
// class and, where several are alike, by what sets it apart.
#include <string>
#include <vector>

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

// Every window of the class W at or below `root` (none for no root), depth first.
template <class W>
std::vector<W*> FindWindows(CZVWindow* root) {
    std::vector<W*> found;
    if (!root) return found;
    if (auto* window = dynamic_cast<W*>(root)) found.push_back(window);
    ForEachChild(root->GetChildren(), [&](CZVWindow* child) {
        const std::vector<W*> below = FindWindows<W>(child);
        found.insert(found.end(), below.begin(), below.end());
    });
    return found;
}

// The first window of the class W at or below `root` whose text reads `caption`, or null: the
// button or label a user finds by what it says.
template <class W>
W* WindowCaptioned(CZVWindow* root, const std::string& caption) {
    return FindWindow<W>(root, [&](const W* window) { return caption == window->GetText().GetAnsi(); });
}

}  // namespace testsupport
