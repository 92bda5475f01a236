#pragma once
// ITimeLimits: the bounds within which a history graph's window of time may end.
#include "core/zvtime.h"

// The earliest and the latest end a window of a span may have.
class ITimeLimits {
public:
    virtual ~ITimeLimits() = default;
    virtual CZVTime GetMaxTime(int spanMinutes) const = 0;
    virtual CZVTime GetMinTime(int spanMinutes) const = 0;
};
