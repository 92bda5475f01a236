#pragma once
// CZVSliderTestPeer: what the tests read of a slider that the program never asks it.
#include "widgets/gauges/slider.h"

struct CZVSliderTestPeer {
    static int Minimum(const CZVSlider& slider) { return slider.m_minimum; }
    static int Maximum(const CZVSlider& slider) { return slider.m_maximum; }
};
