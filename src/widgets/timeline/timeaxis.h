#pragma once
// CTimeAxis: one row of the zoom bar, cells of one unit of time walked back from the window's end.
#include <vector>

#include "core/zvtime.h"
#include "widgets/timeline/zoombutton.h"
#include "widgets/window/zvwindow.h"

class CTimeWindow;
class ITimeGraph;

class CTimeAxis : public CZVWindow {
public:
    // The axis lies in the bar's window, `parent`; its cells show their windows through `bar`.
    CTimeAxis(CZVWindow* parent, CZoomButton::Bar& bar, ITimeGraph& graph, CZVRect rect, int kind,
              const CTimeWindow& window);

private:
    friend struct CTimeAxisTestPeer;

    // Hours (kind 4) or minutes (kind 5) per cell, so that a cell is at least
    // 50 pixels wide on an axis of `width`; 1 for the other kinds.
    static int CellUnits(int kind, int spanMinutes, int width);

    void BuildCells(const CTimeWindow& window);
    // Adds the cell between the times; 0 when it lies wholly outside. The cell shows the first of
    // `forms` (longest first) that fits it whole, or nothing when none does.
    int AddCell(const CZVTime& start, const CZVTime& end, const std::vector<CZVString>& forms, int format, int kind,
                int span, const CZVTime& targetEnd);

    CZoomButton::Bar& m_bar;
    ITimeGraph& m_graph;
    int m_kind;
};
