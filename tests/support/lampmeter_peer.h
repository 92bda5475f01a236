#pragma once
// CLampMeterTestPeer: what the tests read of a lamp meter that the program never asks it.
#include "widgets/gauges/lampmeter.h"

struct CLampMeterTestPeer {
    // The number of lamps lit, from the left.
    static int Lit(const CLampMeter& meter) { return meter.m_value; }
};
