#pragma once
// CDvrPageTestPeer: whether the recorder page holds a seek back until the play answers come.
#include "vistrel/media/dvr/dvrpage.h"

struct CDvrPageTestPeer {
    static bool IsSeekPending(const CDvrPage& page) { return page.m_seekPending; }
    // The recorder's answers still to come.
    static int Outstanding(const CDvrPage& page) { return page.m_outstanding; }
};
