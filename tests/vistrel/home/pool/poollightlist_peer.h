#pragma once
// CPoolLightListTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poollightlist.h"

struct CPoolLightListTestPeer {
    static CScrollPanel* ScrollPanel(const CPoolLightList& x) { return x.m_scrollPanel; }
};
