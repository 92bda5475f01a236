#pragma once
// CHvacPgmGraph: a thermostat program's day at a glance: a block per period,
// its start below, and the set points as lines.
#include <vector>

#include "core/zvserver.h"
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "vistrel/home/climate/dayperiods.h"
#include "vistrel/home/climate/zoneprogram.h"
#include "widgets/window/zvwindow.h"

class CZVDC;

class CHvacPgmGraph : public CZVWindow {
public:
    static constexpr int kFontSize = 14;

    CHvacPgmGraph(CZVWindow* parent, CZVRect rect, const CMaskRecord& day, int periods, const CPeriodOptions& options,
                  std::vector<COLORREF> colours);

    void OnPaint(CZVDC* dc) override;

    // The values the plot spans: the set points of every period in the rows
    // the zone has (heat, cool), at least 55..100 (55..35 in Celsius),
    // widened so that a label fits at each end. A plot too short for two
    // labels is not widened.
    static void ValueRange(const CMaskRecord& day, int periods, const CPeriodOptions& rows, int celsius, int plotHeight,
                           int textHeight, int* low, int* high);
    // The colour of period i; white, reported, beyond the fourth.
    COLORREF PeriodColour(int index) const;

private:
    const CMaskRecord& m_day;
    int m_periods;
    CPeriodOptions m_options;
    std::vector<COLORREF> m_colours;
};
