#pragma once
// CSwitch8WayTestPeer: what the tests read of an eight-way pad, and the drawing steps they try on
// their own, that the program never asks of it.
#include "widgets/pads/switch8way.h"

struct CSwitch8WayTestPeer {
    static bool IsRoundLook(const CSwitch8Way& pad) { return pad.IsRoundLook(); }
    // Where the pad lies in the switch (known once built).
    static CZVRect PadRect(const CSwitch8Way& pad) { return pad.m_pad; }
    static ZVPoint GrooveEnd(int r, int offset, int centreX, int centreY, int quadrant) {
        return CSwitch8Way::GrooveEnd(r, offset, centreX, centreY, quadrant);
    }
    static void ClipWedge(CDibDC* wedge, int clipStart, int direction) {
        CSwitch8Way::ClipWedge(wedge, clipStart, direction);
    }
    static void ClampGroove(CDibDC* pad, ZVPoint* inner, ZVPoint* outer) {
        CSwitch8Way::ClampGroove(pad, inner, outer);
    }
};
