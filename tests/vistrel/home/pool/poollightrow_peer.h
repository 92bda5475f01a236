#pragma once
// CPoolLightRowTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolcolorswatches.h"
#include "vistrel/home/pool/poollightrow.h"

struct CPoolLightRowTestPeer {
    static CPoolColorSwatches* Swatches(const CPoolLightRow& x) { return x.m_swatches; }
    static CPoolStagSelWnd* Selector(const CPoolLightRow& x) { return x.m_selector; }
};
