#pragma once
// CRRegionTestPeer: what the tests read of a rounded region that the program never asks it.
#include "widgets/regions/rregion.h"

struct CRRegionTestPeer {
    // The window of the region's rim; null until the region is first painted.
    static CShadeWnd* Frame(const CRRegion& region) { return region.m_frame.get(); }
};
