#pragma once
// What the tests read of a music list that they cannot read off the screen: whether its empty
// area says there are no items rather than that it is still searching, and the answers it waits for.
#include "vistrel/media/musiclists/audioliblistbase.h"

struct CAudioLibListBaseTestPeer {
    static bool ShowsNoItems(const CAudioLibListBase& list) { return list.m_noItems; }
    // The browse answers still to come.
    static int Outstanding(const CAudioLibListBase& list) { return list.m_outstanding; }
};
