#pragma once
// CPoolControlPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolpage.h"

struct CPoolControlPageTestPeer {
    static uint32_t RetryInterval(const CPoolControlPage& x) { return x.m_retryInterval; }
    static CSubPanel* StatusWindow(const CPoolControlPage& x) { return x.m_statusWindow; }
    static CZVWindow* TabWindow(const CPoolControlPage& x) { return x.m_tabWindow; }
};
