#pragma once
// What the tests reach of the slideshow that shows only in time: whether it is paused (the paused
// state shows only as the button's face and as slides that do not come), a slide asked for at once
// rather than when it falls due, and whether one is still awaited.
#include "vistrel/shell/slideshow.h"

struct CSlideShowTestPeer {
    static bool IsPaused(const CSlideShow& slides) { return slides.m_paused; }
    // Asks for the next (+1) or previous (-1) slide now; false when it cannot be sent.
    static bool Request(CSlideShow& slides, int direction) { return slides.Request(direction); }
    static bool IsWaiting(const CSlideShow& slides) { return slides.m_waiting; }
};
