#pragma once
// CRRegionRadioTestPeer: what the tests read of a grid of options that the program never asks it:
// where an option's cell lies, to touch it, and how many options the grid holds.
#include "widgets/regions/rregionradio.h"

struct CRRegionRadioTestPeer {
    // The option's cell in the region's own coordinates.
    static CZVRect CellOf(CRRegionRadio& radio, int index) { return radio.CellOf(index); }
    static int OptionCount(const CRRegionRadio& radio) { return radio.GetOptionCount(); }
};
