#pragma once
// CSystemStatusPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/systemstatuspage.h"

struct CSystemStatusPageTestPeer {
    static CTRRegion* TabColumn(const CSystemStatusPage& x) { return x.m_tabColumn; }
};
