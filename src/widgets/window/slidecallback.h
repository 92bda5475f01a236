#pragma once
// CSlideCallback: told after each step of a vertical slide; returns the area it drew, in the
// sliding window's coordinates (empty: none), shown with the step's frame.
#include "gfx/zvdc.h"
#include "gfx/zvrect.h"

class CSlideCallback {
public:
    virtual ~CSlideCallback() = default;
    virtual CZVRect OnSlideStep(CZVDC* dc, int moved, int distance, int argument) = 0;
};
