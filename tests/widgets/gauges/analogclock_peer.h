#pragma once
// CAnalogClockTestPeer: what the tests read of the clock that the program never asks it.
#include "widgets/gauges/analogclock.h"

struct CAnalogClockTestPeer {
    static int HandThickness(const CAnalogClock& clock, int kind) { return clock.HandThickness(kind); }
    // Where the second hand ends at this angle (degrees, anticlockwise from 3 o'clock).
    static ZVPoint SecondHandEndAt(const CAnalogClock& clock, int degrees) {
        return clock.SecondHandEndAt(ClockHandAngles{degrees, 0, 0});
    }
    // The second hand's end as the last step showed it ({0, 0} before the first step).
    static ZVPoint ShownSecondHandEnd(const CAnalogClock& clock) { return clock.m_lastEnd; }
};
