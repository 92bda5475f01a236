#pragma once
// ITimeGraph: what the zoom bar and its axes ask of the time line that holds them.
#include "widgets/timeline/timelimits.h"

class CTimeWindow;

class ITimeGraph : public ITimeLimits {
public:
    // The column of a time, in the time line's coordinates.
    virtual int TimeToX(const CZVTime& time) = 0;
    virtual int GetGraphWidth() = 0;
    // The time line still waits for the data of the window shown.
    virtual bool IsLoading() const = 0;
    // The size of the time line's labels, which the bar's cells share.
    virtual int GetLabelFontSize() const = 0;
    // Shows the stretch, at once with redraw.
    virtual void SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) = 0;
    virtual void LoadTimeRange(const CZVTime& start, const CZVTime& end) = 0;
    // 1 when the time line zoomed in its own way; 0 leaves it to the bar.
    virtual int HandleZoomIn() = 0;
    // Shows the graph moved by `offset` pixels, a step from where it stood at `previousOffset`.
    virtual void ScrollGraph(int offset, int previousOffset) = 0;
    virtual void RedrawGraph() = 0;
    virtual void AnimateWindowChange(const CTimeWindow& from, const CTimeWindow& to) = 0;
};
