/*
 * Sorts screen sizes into layout types and picks page sizes by the root window's height.
 */
#include "widgets/window/screenlayout.h"

#include <cmath>

#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

int LayoutTypeOf(int width, int height) {
    // Smallest first, as the first fit wins: 320x240 is too wide for two tests and stops at the
    // third.
    if (width <= 240 && height <= 240) return kLayout240x240;
    if (width <= 240 && height <= 320) return kLayout240x320;
    if (width <= 320 && height <= 240) return kLayout320x240;
    if (width <= 320 && height <= 320) return kLayout320x320;
    if (width <= 800 && height <= 480) return kLayout800x480;
    if (width <= 800 && height <= 600) return kLayout800x600;
    const double ratio = static_cast<double>(height) / width;
    // 1024x768 gives 0.75, so 800x600; 1280x800 gives 0.625, nearer 0.65, so 800x480.
    return std::fabs(ratio - 0.75) < std::fabs(ratio - 0.65) ? kLayout800x600 : kLayout800x480;
}

int PickByScreenHeight(CZVWindow& window, int threshold, int small, int large) {
    CWindowHost* host = window.GetHost();
    // A height equal to the threshold gets `large`.
    return host && host->GetRootWindow().GetHeight() < threshold ? small : large;
}
