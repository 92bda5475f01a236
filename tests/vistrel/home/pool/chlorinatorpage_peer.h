/*
 * Reads the chlorinator page's fields directly and changes none; the widgets come back as
 * non-const pointers even from a const page, so a test can touch them.
 */
#pragma once
// CChlorinatorPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolchlorinator.h"

struct CChlorinatorPageTestPeer {
    // The index must name an existing alarm: the cast turns a negative one into a huge offset.
    static CZVLabel* Alarm(const CChlorinatorPage& x, int i) { return x.m_alarms[static_cast<size_t>(i)]; }
    static CRRegion* OutputPanel(const CChlorinatorPage& x) { return x.m_outputPanel; }
    static CZVButton* StopButton(const CChlorinatorPage& x) { return x.m_stop; }
    static CZVButton* StartButton(const CChlorinatorPage& x) { return x.m_start; }
    // A copy taken at the call, so read it again after an hours command.
    static int ChosenHours(const CChlorinatorPage& x) { return x.m_chosenHours; }
    static CZVLabel* HoursText(const CChlorinatorPage& x) { return x.m_hoursText; }
    static CZVLevelBar* PoolOutput(const CChlorinatorPage& x) { return x.m_poolOutput; }
    static CZVLevelBar* SaltBar(const CChlorinatorPage& x) { return x.m_saltBar; }
    static CZVLevelBar* SpaOutput(const CChlorinatorPage& x) { return x.m_spaOutput; }
};
