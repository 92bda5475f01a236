#pragma once
// CSystemDelaysPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/systemdelayspage.h"

struct CSystemDelaysPageTestPeer {
    // Cleaner on, pool off, spa off.
    static CZVLabel* DelayLabel(const CSystemDelaysPage& x, int index) {
        return x.m_delays[static_cast<size_t>(index)];
    }
    static CZVCheckButton* DisableButton(const CSystemDelaysPage& x) { return x.m_disable; }
    static CZVCheckButton* EnableButton(const CSystemDelaysPage& x) { return x.m_enable; }
    // The errors shown, one label each.
    static int ErrorCount(const CSystemDelaysPage& x) { return x.GetErrorCount(); }
    static CZVLabel* ErrorLabel(const CSystemDelaysPage& x, int index) {
        return x.m_errorLabels[static_cast<size_t>(index)];
    }
};
