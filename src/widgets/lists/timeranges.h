#pragma once
// A time interval: a stretch of a time-line graph (a run, a heating spell).
#include "core/zvtime.h"

struct CTimeRange {
    CTimeRange(const CZVTime& start, const CZVTime& end) : start(start), end(end) {}
    CZVTime start;
    CZVTime end;
};
