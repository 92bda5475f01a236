#pragma once
// CWateringDaysPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/irrigation/wateringdays.h"

struct CWateringDaysPageTestPeer {
    static CZVRadio* KindRadio(const CWateringDaysPage& x) { return x.m_kind; }
    static CZVCheckButton* MonthButton(const CWateringDaysPage& x, int i) { return x.m_month[static_cast<size_t>(i)]; }
    static CZVCheckButton* SkipButton(const CWateringDaysPage& x, int i) { return x.m_skip[static_cast<size_t>(i)]; }
};
