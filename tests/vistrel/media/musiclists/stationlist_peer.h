#pragma once
// What the tests read of a station list that they cannot read off the screen alone: whether the
// listen progress is drawn over its row.
#include "vistrel/media/musiclists/stationlist.h"

struct CStationListTestPeer {
    static bool IsBarShown(const CStationList& list) { return list.m_bar.has_value(); }
};
