#pragma once
// What the tests read of the idle screen that its frames do not show them: its slideshow, which a
// test drives, the battery level it shows (its bar lies below the small screens the tests use),
// and whether the gateway's logo has been drawn yet.
#include "vistrel/shell/idlescreen.h"
#include "widgets/gauges/levelbar.h"

struct CIdleScreenTestPeer {
    static CSlideShow& Slides(CIdleScreen& idle) { return idle.m_slides; }
    // -1 before the bar shows.
    static int BatteryLevelShown(const CIdleScreen& idle) {
        return idle.m_batteryBar ? idle.m_batteryBar->GetLevel() : -1;
    }
    static bool IsLogoShown(const CIdleScreen& idle) { return idle.m_logoShown; }
};
