#pragma once
// Whether the slideshow is paused, for the tests of its Pause button: the paused state shows only as
// the button's face and as slides that do not come.
#include "vistrel/shell/slideshow.h"

struct CSlideShowTestPeer {
    static bool IsPaused(const CSlideShow& slides) { return slides.m_paused; }
};
