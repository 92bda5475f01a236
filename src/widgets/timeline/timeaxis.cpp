/*
 * Fills one row of the zoom bar with buttons, walking back in time from the window's end until the
 * left edge is passed. The constructor does all the work: CellUnits first picks how much time a
 * cell covers, then BuildCells works out each cell's start, caption and target, and AddCell clips
 * it to the row and creates the button. AddCell's result steers the walk, and each cell's start
 * becomes the end of the one before it in time. The graph does the mapping from time to column, so
 * the cells line up with what it draws.
 */
#include "widgets/timeline/timeaxis.h"

#include <algorithm>

#include "gfx/zvdc.h"
#include "widgets/text/captionfitter.h"
#include "widgets/timeline/timegraph.h"
#include "widgets/timeline/timemath.h"
#include "widgets/timeline/timewindow.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kMinCellWidth = 50;
constexpr int kWideHourCell = 60;
constexpr int kMaxCells = 400;  // a bound for the walk, whatever the arithmetic gives

CZVTime WithHour(CZVTime time, int hour) {
    time.SetHour(hour);
    time.SetMinute(0);
    time.SetSecond(0);
    time.SetMilliseconds(0);
    return time;
}

}  // namespace

CTimeAxis::CTimeAxis(CZVWindow* parent, CZoomButton::Bar& bar, ITimeGraph& graph, CZVRect rect, int kind,
                     const CTimeWindow& window)
    : CZVWindow(parent, rect, kClassDefault), m_bar(bar), m_graph(graph), m_kind(kind) {
    // The colours must be set before the cells are built, because AddCell copies the face colour
    // to each button.
    SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    BuildCells(window);
}

// Takes the smallest step whose cell reaches the minimum width. For 24 hours on 300 pixels, 1 and
// 2 hours give 12 and 25 pixels and 4 hours give 50, so the result is 4.
int CTimeAxis::CellUnits(int kind, int spanMinutes, int width) {
    if (kind == CTimeWindow::kHour) {
        const int hours = spanMinutes / 60;
        // Also keeps the division below from dividing by zero.
        if (hours < 1) return 1;
        for (int l : {1, 2, 4, 6, 12})
            if (l * width / hours >= kMinCellWidth) return l;
        return 12;
    }
    if (kind == CTimeWindow::kMinute) {
        // Without a step that reaches the width, cells of an hour.
        for (int l : {1, 2, 5, 10, 15, 30, 60})
            if (spanMinutes > 0 && l * width / spanMinutes >= kMinCellWidth) return l;
        return 60;
    }
    return 1;
}

int CTimeAxis::AddCell(const CZVTime& start, const CZVTime& end, const std::vector<CZVString>& forms, int format,
                       int kind, int span, const CZVTime& targetEnd) {
    // The graph answers in its own coordinates; taking off m_x makes them relative to this row.
    int x1 = m_graph.TimeToX(start) - m_x;
    int x2 = m_graph.TimeToX(end) - m_x;
    // The cell ends left of the row, and so would every earlier one: -1 tells BuildCells to stop.
    if (x2 < 0) return -1;
    x2 = std::min(x2, m_width - 1);
    x1 = std::max(x1, 0);
    // Nothing is left after clipping: the cell lies right of the row or is less than a column
    // wide. Earlier cells may still show, hence 0 and not -1.
    if (x1 >= x2) return 0;
    CZVRect rect(x1, 0, x2 - x1 + 1, m_height);
    // Neighbours share a boundary column, which goes to the earlier cell. A cell from 100 to 150
    // covers 101 to 150, and the one before it ends at 100.
    if (x1 > 0) rect = CZVRect(x1 + 1, 0, x2 - x1, m_height);
    auto& cell = AddChild<CZoomButton>(&m_bar, rect, "", targetEnd, kind, span);
    cell.SetColors(GetFaceColor(), GetFaceColor());
    cell.SetFontSize(m_graph.GetLabelFontSize());
    cell.SetTextFormat(format);
    CZVRect inner;
    cell.GetInnerRect(&inner);
    CTextMeasure measure;
    const auto fits = [&](const CZVString& form) {
        // The same size as lower and upper limit means that a form must fit at the shared label
        // size and is not shrunk.
        return LargestFittingSize(measure, form, cell.GetFontSize(), cell.GetFontSize(), inner.w, inner.h) > 0;
    };
    const auto form = std::find_if(forms.begin(), forms.end(), fits);
    if (form != forms.end()) cell.SetText(*form, false);
    return 1;
}

void CTimeAxis::BuildCells(const CTimeWindow& window) {
    const int span = window.GetSpanMinutes();
    const int days = span / 1440;
    const int units = CellUnits(m_kind, span, m_width);
    const CZVTime windowStart = window.GetStart();
    CZVTime end = window.GetEnd();
    // Kept across turns, since a month's start is derived from the one before.
    CZVTime start;
    for (int cell = 0; cell < kMaxCells; ++cell) {
        CZVString text;
        CZVString shortText;  // an hour's form without its date, for a cell too narrow for both
        int format = kTextCentred;
        int kind = m_kind;
        int cellSpan = 0;
        CZVTime target;
        CZVTime cellEnd = end;
        switch (m_kind) {
        case CTimeWindow::kMonth:
            if (cell == 0) {
                start = WithHour(end, 0);
                start.SetDay(1);
            } else {
                // The start is the first of a month, so changing the month cannot produce a day
                // that the month lacks.
                CZVTime earlier = start;
                if (start.GetMonth() == 1) {
                    earlier.SetYear(start.GetYear() - 1);
                    earlier.SetMonth(12);
                } else {
                    earlier.SetMonth(start.GetMonth() - 1);
                }
                start = earlier;
            }
            text.Format("%s %d", start.GetMonthName().c_str(), start.GetYear());
            target = PlusMinutes(start, CTimeWindow::SpanOfKind(m_kind));
            break;
        case CTimeWindow::kWeek: {
            // Weeks count back from the end's midnight, not from a fixed weekday. An end on 6/18
            // at 15:00 gives a first cell from 6/11, longer than seven days by those 15 hours.
            start = PlusMinutes(Midnight(end), -7 * 1440);
            if (days < 15) {
                const CZVTime& named = start > windowStart ? start : windowStart;
                text.Format("%s %d/%d - %s %d/%d", named.GetDayName().c_str(), start.GetMonth(), start.GetDay(),
                            end.GetDayName().c_str(), end.GetMonth(), end.GetDay());
            } else {
                text.Format("%d/%d-%d/%d", start.GetMonth(), start.GetDay(), end.GetMonth(), end.GetDay());
            }
            target = PlusMinutes(start, CTimeWindow::SpanOfKind(m_kind));
            break;
        }
        case CTimeWindow::kDay:
        case CTimeWindow::kSixHours: {
            CZVTime lastSecond = WithHour(end, 23);
            lastSecond.SetMinute(59);
            lastSecond.SetSecond(59);
            // Days meet at 23:59:59, not at midnight. An end on 6/18 gives a start of 6/17
            // 23:59:59, which as the next end still names 6/17; midnight would name 6/18 twice.
            start = PlusMinutes(lastSecond, -1440);
            if (days <= 2)
                text.Format("%s %d/%d", end.GetDayName().c_str(), end.GetMonth(), end.GetDay());
            else
                text.Format("%s\n%d/%d", end.GetDayNameShort().c_str(), end.GetMonth(), end.GetDay());
            target = PlusMinutes(start, CTimeWindow::SpanOfKind(m_kind));
            break;
        }
        case CTimeWindow::kHour: {
            format = kTextLeftCentred;
            int hour = end.GetHour();
            // Cells of several hours start on an even hour: an end of 15:20 gives 14:00, and steps
            // of 4 then give 10:00 and 6:00.
            if (cell == 0 && units > 1) hour -= hour % 2;
            start = WithHour(end, hour);
            if (cell > 0) start = PlusMinutes(start, -60 * units);
            const int width = m_graph.TimeToX(end) - m_graph.TimeToX(start);
            shortText.Format("%d %s", start.GetHour12(), start.GetAmPm().c_str());
            if (width > kWideHourCell) {
                text.Format("%d/%d %d %s", start.GetMonth(), start.GetDay(), start.GetHour12(),
                            start.GetAmPm().c_str());
                format = kTextCentred;
            } else {
                text = shortText;
            }
            // The target is one hour past the start even when the cell covers several.
            target = PlusMinutes(start, 60);
            break;
        }
        case CTimeWindow::kMinute:
            format = kTextLeftCentred;
            start = end;
            // Rounds down within the hour: with units of 10, 14:37 becomes 14:30.
            start.SetMinute(end.GetMinute() - end.GetMinute() % units);
            start.SetSecond(0);
            start.SetMilliseconds(0);
            if (cell > 0) start = PlusMinutes(start, -units);
            // The end comes from the start, not from the window, so the newest cell may run past
            // the window's end; AddCell cuts it at the row's right edge.
            cellEnd = PlusSeconds(PlusMinutes(start, units), -1);
            text = start.FormatTime().c_str();
            kind = CTimeWindow::kCustom;
            cellSpan = units;
            target = PlusMinutes(start, units);
            break;
        default: return;
        }
        std::vector<CZVString> forms = {text};
        // The order matters, since AddCell takes the first form that fits.
        if (!shortText.IsEmpty() && shortText.Compare(text) != 0) forms.push_back(shortText);
        const int added = AddCell(start, cellEnd, forms, format, kind, cellSpan, target);
        if (added < 0) return;
        // An empty cell ends the walk only once its start has reached the left edge.
        if (!added && m_graph.TimeToX(start) - m_x <= 0) return;
        // WithHour drops the extra second again, so hour cells still start on the hour.
        end = m_kind == CTimeWindow::kHour ? PlusSeconds(start, 1) : start;
    }
}
