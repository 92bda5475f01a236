#pragma once
// CAdvLBItemTestPeer: what the tests read of a row's inline buttons, which are no windows and which
// the program never asks the row for.
#include "vistrel/rows/advlbitem.h"

struct CAdvLBItemTestPeer {
    static const CAdvLBSubItem& SubItem(const CAdvLBItem& row, int i) {
        return *row.m_subItems[static_cast<size_t>(i)];
    }
};
