/*
 * Draws one day of a program as coloured blocks on a time axis that starts at the first period's
 * start and spans a whole day. OnPaint takes the span of values from ValueRange, maps values to y
 * and minutes to x, and then draws each period's block, tick, start time and set point lines.
 * Colours come from the list given to the constructor, by period index.
 */
#include "vistrel/home/climate/hvacpgmgraph.h"

#include <algorithm>
#include <utility>

#include "core/dayminutes.h"
#include "gfx/zvdc.h"
#include "platform/report.h"
#include "vistrel/home/climate/climatemodel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr const char* kGraphSource = "hvacpgmgraph";
constexpr int kNoColourLine = 349;

constexpr int kTickHeight = 5;
constexpr int kBottomSpace = 6;
constexpr int kLowestShown = 55;
constexpr int kHighestShown = 100;
constexpr int kHighestShownCelsius = 35;
constexpr int kNoPeriodValue = 72;
constexpr double kLineShade = 0.75;
constexpr double kLineLight = 1.1;

}  // namespace

// The day record is kept by reference, not copied, so it must outlive the graph. The period count
// is clamped, which bounds the later reads of the record.
CHvacPgmGraph::CHvacPgmGraph(CZVWindow* parent, CZVRect rect, const CMaskRecord& day, int periods,
                             const CPeriodOptions& options, std::vector<COLORREF> colours)
    : CZVWindow(parent, rect, kClassPage),
      m_day(day),
      m_periods(std::clamp(periods, 0, kMaxPeriods)),
      m_options(options),
      m_colours(std::move(colours)) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
}

void CHvacPgmGraph::ValueRange(const CMaskRecord& day, int periods, const CPeriodOptions& rows, int celsius,
                               int plotHeight, int textHeight, int* low, int* high) {
    int lowest = kNoPeriodValue, highest = kNoPeriodValue;
    bool found = false;
    for (int p = 0; p < periods; ++p)
        for (const auto& [shown, field] :
             {std::pair{rows.hasCool, DayField::kCool}, std::pair{rows.hasHeat, DayField::kHeat}}) {
            if (!shown) continue;
            const int value = GetPeriod(day, field, p);
            // The first set point found replaces the starting 72 instead of being compared with
            // it, so 72 does not widen the span.
            lowest = found ? std::min(lowest, value) : value;
            highest = found ? std::max(highest, value) : value;
            found = true;
        }
    lowest = std::min(lowest, kLowestShown);
    highest = std::max(highest, celsius ? kHighestShownCelsius : kHighestShown);
    // Room for a label above the top line and below the bottom one; a plot
    // too short for two labels is left as it is.
    const int room = plotHeight - 2 * textHeight - 1;
    if (room > 0) {
        // With a plot 100 high, text 14 high and a span of 55..100, room is 71 and widen is 15 *
        // 45 / 71 = 9, giving 46..109. The value 100 then lies at y 15, which leaves the 14 pixels
        // its label needs above the line.
        const int widen = (textHeight + 1) * (highest - lowest) / room;
        lowest -= widen;
        highest += widen;
    }
    *low = lowest;
    *high = highest;
}

COLORREF CHvacPgmGraph::PeriodColour(int index) const {
    if (index < 0 || index >= static_cast<int>(m_colours.size())) {
        ReportAssert(kGraphSource, kNoColourLine, AssertReach::kGateway);
        return 0xFFFFFF;
    }
    return m_colours[static_cast<size_t>(index)];
}

void CHvacPgmGraph::OnPaint(CZVDC* dc) {
    const COLORREF back = GetBackColor();
    dc->FillRect(back, 0, 0, m_width, m_height, false);
    dc->SetFont(kFontSize, 0, 0);
    const int text = dc->GetTextSize(kTimeTemplate).cy;
    // Below the plot: two lines of times and kBottomSpace, which holds the ticks.
    const int bottom = m_height - 2 * text - kBottomSpace;
    // With no height for a plot or no periods, only the background is painted, and the division
    // and the read of period 0 below are not reached.
    if (bottom <= 0 || m_periods == 0) return;
    int low = 0, high = 0;
    ValueRange(m_day, m_periods, m_options, IsCelsius(this), bottom, text, &low, &high);
    // Pixels count downwards, so higher values are subtracted from the bottom. A span of zero
    // would divide by zero and is drawn at mid-height instead.
    auto y = [&](int value) { return high == low ? bottom / 2 : bottom - bottom * (value - low) / (high - low); };
    const int first = GetPeriod(m_day, DayField::kTime, 0);
    auto x = [&](int minutes) { return m_width * minutes / kMinutesPerDay; };
    const COLORREF textColour = GetTextColor();
    int lastLabelEnd = -1, labelLine = 0;
    auto label = [&](int at, int minutes) {
        const CZVString time = FormatPeriodTime(minutes);
        const int w = dc->GetTextSize(time).cx;
        int left = std::clamp(at - w / 2, 0, std::max(0, m_width - w));
        // A time that would start before the previous one ends moves to the second line; the next
        // that fits returns to the first. The count can go past 1, but the drawing stops at line
        // two, the last one with room.
        labelLine = left < lastLabelEnd ? labelLine + 1 : 0;
        const int top = bottom + kTickHeight + std::min(labelLine, 1) * text;
        dc->SetColor(textColour);
        dc->DrawText(time, CZVRect(left, top, w, text), kTextLeft);
        lastLabelEnd = left + w;
    };
    for (int p = 0; p < m_periods; ++p) {
        const COLORREF colour = PeriodColour(p);
        // Minutes count from the first period's start rather than from midnight, so the blocks run
        // from left to right even when a period begins after midnight.
        const int from = MinutesAfter(first, GetPeriod(m_day, DayField::kTime, p));
        const int to =
            p + 1 < m_periods ? MinutesAfter(first, GetPeriod(m_day, DayField::kTime, p + 1)) : kMinutesPerDay;
        const int x1 = x(from), x2 = p + 1 < m_periods ? x(to) : m_width;
        // The block is filled first, since the lines and texts are drawn over it.
        dc->FillRect(MixColors(back, colour, kPeriodTintShare), x1, 0, x2 - x1, bottom, false);
        dc->Line(textColour, x1, bottom, x1, bottom + kTickHeight);
        label(x1, GetPeriod(m_day, DayField::kTime, p));
        struct Line {
            bool shown;
            DayField field;
            COLORREF tint;
        };
        // Cooling must come before heating: the heating text is placed by the coolY that the
        // cooling pass leaves.
        const Line lines[] = {{m_options.hasCool != 0, DayField::kCool, kCoolColour},
                              {m_options.hasHeat != 0, DayField::kHeat, kHeatColour}};
        int coolY = -1;
        for (const Line& line : lines) {
            if (!line.shown) continue;
            const int value = GetPeriod(m_day, line.field, p);
            const int ly = y(value);
            dc->Line(ScaleColor(kLineShade, colour), x1, ly, x2 - 1, ly);
            dc->Line(ScaleColor(kLineLight, colour), x1, ly + 1, x2 - 1, ly + 1);
            // With text 14 high, a cooling line at 50 and a heating line at 60 are closer than 21,
            // so the heating text moves from 46 to 67, below its own line.
            int textTop = ly - text;
            // The heating text makes way for a cooling text close above it.
            if (line.field == DayField::kHeat && coolY >= 0 && ly - coolY < text * 3 / 2) textTop += text * 3 / 2;
            if (line.field == DayField::kCool) coolY = ly;
            dc->SetColor(MixColors(textColour, line.tint, kValueTint));
            dc->DrawText(FormatTemperature(value), CZVRect(x1, textTop, x2 - x1, text), kTextCentre);
        }
    }
    dc->Line(textColour, m_width - 1, bottom, m_width - 1, bottom + kTickHeight);
    // The day ends at the time it began, so the first start is repeated at the right edge, on the
    // second line to keep clear of a last label on the first.
    const CZVString end = FormatPeriodTime(first);
    const int w = dc->GetTextSize(end).cx;
    dc->SetColor(textColour);
    dc->DrawText(end, CZVRect(m_width - w, bottom + kTickHeight + text, w, text), kTextLeft);
}
