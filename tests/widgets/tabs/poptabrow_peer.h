#pragma once
// CPopTabRowTestPeer: what the tests read of a pop-up tab row that the program never asks it.
#include "widgets/tabs/poptabrow.h"

struct CPopTabRowTestPeer {
    // Where the strip stands after `moved` pixels of a part of the compact slide.
    static CPopTabRow::SlideShift SlideStepShift(int part, int moved, int above, int below, int stripDistance) {
        return CPopTabRow::SlideStepShift(part, moved, above, below, stripDistance);
    }
};
