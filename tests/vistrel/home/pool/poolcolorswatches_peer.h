#pragma once
// CPoolColorSwatchesTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolcolorswatches.h"

struct CPoolColorSwatchesTestPeer {
    static const CTypedList<CZVCheckButton>& Buttons(const CPoolColorSwatches& x) { return x.m_buttons; }
};
