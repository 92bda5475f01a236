/*
 * Shows a graph's time window as two rows of clickable cells above a row of scroll and zoom
 * buttons, and turns clicks, drags and button presses into a new window. The bar writes a change
 * to its CTimeWindow, BuildAxes recreates both rows from it, and the graph is scrolled or given
 * the new range. Drags and animations move only the window's end, measured from m_dragBaseEnd and
 * not from the last step. OnIdle advances an animation and EndMovement finishes it; until then
 * m_state keeps a mouse press or another Scroll from starting.
 */
#include "widgets/timeline/timezoom.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/timeline/timemath.h"
#include "widgets/window/mainwnd.h"

namespace {

// Indexed by Kind from kMonth to kMinute; kCustom has no entry, so it must be handled before the
// table is read.
constexpr int kSpans[] = {44640, 10080, 1440, 360, 60, 1};
constexpr int kZoomedInSpan = 5;  // zooming in ends here, never on one minute
// Narrowest cell, in pixels, for which CellUnits accepts a step.
constexpr int kMinCellWidth = 50;
// An hour cell must be wider than this to be offered the label with the date.
constexpr int kWideHourCell = 60;
// Columns between a cell's side and its label's room, the division line included.
constexpr int kLabelClearance = 4;
constexpr int kMaxCells = 400;  // a bound for the walk, whatever the arithmetic gives

// Any kind outside the table gives an empty caption, which BuildAxes relies on for a row finer
// than minutes.
const char* CaptionOf(int kind) {
    static const char* const kNames[] = {"Month", "Week", "Day", "Day", "Hour", "Time"};
    return kind >= 0 && kind <= 5 ? kNames[kind] : "";
}

// Works on its own copy of the time, so the caller's value keeps its minutes and seconds.
CZVTime WithHour(CZVTime time, int hour) {
    time.SetHour(hour);
    time.SetMinute(0);
    time.SetSecond(0);
    time.SetMilliseconds(0);
    return time;
}

}  // namespace

// ---- CTimeWindow

CTimeWindow::CTimeWindow() = default;

CTimeWindow::CTimeWindow(int kind, const CZVTime& end, int customSpan) { Set(kind, end, customSpan); }

CTimeWindow::CTimeWindow(const CTimeWindow& other)
    : m_kind(other.m_kind), m_end(other.m_end), m_customSpan(other.m_customSpan) {}

CTimeWindow& CTimeWindow::operator=(const CTimeWindow& other) {
    m_kind = other.m_kind;
    m_end = other.m_end;
    m_customSpan = other.m_customSpan;
    return *this;
}

int CTimeWindow::SpanOfKind(int kind) { return kind >= kMonth && kind <= kMinute ? kSpans[kind] : 0; }

int CTimeWindow::GetSpanMinutes() const {
    if (m_kind == kCustom) return m_customSpan;
    // Answering 1 for an unknown kind keeps the result usable as a divisor. A custom span is
    // returned as stored and can be zero or less, which is why CZoomBar raises spans to at least 1
    // before dividing.
    if (m_kind < kMonth || m_kind > kCustom) {
        ReportAssert("timezoom", 162, 1);
        return 1;
    }
    return kSpans[m_kind];
}

void CTimeWindow::Set(int kind, const CZVTime& end, int customSpan) {
    if (kind == kCustom && customSpan <= 0) ReportAssert("timezoom", 179, 1);
    m_kind = kind;
    m_end = end;
    m_customSpan = customSpan;
}

CZVTime CTimeWindow::GetStart() const { return PlusMinutes(m_end, -GetSpanMinutes()); }

CZVTime CTimeWindow::Centre() const { return PlusMinutes(m_end, -(GetSpanMinutes() / 2)); }

// Never answers kMinute for a custom span: even 5 minutes counts as an hour, the finest kind with
// a row of cells below it.
int CTimeWindow::GetNearestKind() const {
    if (m_kind != kCustom) return m_kind;
    const int span = m_customSpan;
    if (span > 30240) return kMonth;
    if (span > 7200) return kWeek;
    if (span > 1080) return kDay;
    if (span <= 180) return kHour;
    return kSixHours;
}

void CTimeWindow::StepFiner(const CZVTime& centre) {
    int kind = GetNearestKind();
    if (kind < kMinute) ++kind;
    int span = 0;
    // The one-minute kind is replaced by a custom span of 5 minutes. Stepping again from there
    // gives the same span, because 5 minutes counts as an hour, whose next kind is the minute.
    if (kind == kMinute) {
        kind = kCustom;
        span = kZoomedInSpan;
    }
    Set(kind, m_end, span);
    m_end = PlusMinutes(centre, GetSpanMinutes() / 2);
}

void CTimeWindow::ZoomIn(const CZVTime& centre) { StepFiner(centre); }

void CTimeWindow::ZoomInStep() {
    // Assignment leaves both stacks as they are, so the entry just copied is still at the front to
    // be erased. An assignment that took the stacks along would replace the vector being read.
    if (!m_inStack.empty()) {
        *this = m_inStack.front();
        m_inStack.erase(m_inStack.begin());
        return;
    }
    StepFiner(Centre());
}

void CTimeWindow::ZoomOut(const ITimeLimits& limits) {
    if (!m_outStack.empty()) {
        *this = m_outStack.front();
        m_outStack.erase(m_outStack.begin());
        return;
    }
    // A custom span is first turned into its nearest kind, so that m_kind - 1 is a standard kind.
    // One close to a month becomes a month and goes no further.
    if (m_kind == kCustom) Set(GetNearestKind(), m_end, m_customSpan);
    if (m_kind <= kMonth) return;
    // The centre must be read before Set changes the span: a day ending at noon is centred on
    // midnight, and the week then ends 10080 / 2 = 5040 minutes after that.
    const CZVTime centre = Centre();
    Set(m_kind - 1, m_end, m_customSpan);
    const int span = GetSpanMinutes();
    m_end = PlusMinutes(centre, span / 2);
    const CZVTime latest = limits.GetMaxTime(span);
    // The start follows from the end, so this shifts the whole window earlier and keeps its span;
    // it is then no longer centred.
    if (m_end > latest) m_end = latest;
}

void CTimeWindow::ClearStacks() {
    m_inStack.clear();
    m_outStack.clear();
}

// ---- CZoomButton

CZoomButton::CZoomButton(CZVWindow* parent, CZoomBar* bar, CZVRect rect, const CZVString& text,
                         const CZVTime& targetEnd, int kind, int span)
    : CZV3DButton(parent, rect, kNoCommand, kClassZoomButton),
      m_targetEnd(targetEnd),
      m_bar(bar),
      m_kind(kind),
      m_span(span) {
    SetText(text, nullptr, 0);
}

void CZoomButton::DrawFace(CZVDC* dc, int pressed, int) {
    dc->FillBevelBoxStd(GetFaceColor(), GetFaceColor(), !pressed, 0, 0, m_width - 1, m_height - 1, 1);
}

// Narrows the base class's rectangle so a label stays 4 pixels off both sides. A button 6 wide
// gives left 4 and right 2, and the width is held at 0 instead of going negative.
void CZoomButton::GetInnerRect(CZVRect* out) {
    CZV3DButton::GetInnerRect(out);
    const int left = std::max(out->x, kLabelClearance);
    const int right = std::min(out->x + out->w, m_width - kLabelClearance);
    *out = CZVRect(left, out->y, std::max(right - left, 0), out->h);
}

int CZoomButton::OnCommand(int) {
    if (m_kind == CTimeWindow::kMinute) m_targetEnd = PlusMinutes(m_targetEnd, 1);
    // Minute cells can stand for 1 or 2 minutes, less than zooming in may reach; a click on one
    // counts as handled but changes nothing.
    if (m_kind == CTimeWindow::kCustom && m_span < kZoomedInSpan) return 1;
    // SetTimeWindow rebuilds the axes and hands the one holding this button to DestroyChild, so no
    // member may be used after this call.
    m_bar->SetTimeWindow(m_targetEnd, m_kind, m_span, 1);
    return 1;
}

// ---- CTimeAxis

CTimeAxis::CTimeAxis(CZoomBar* bar, ITimeGraph& graph, CZVRect rect, int kind, const CTimeWindow& window)
    : CZVWindow(bar, rect, kClassDefault), m_graph(graph), m_kind(kind) {
    // The colours must be set before BuildCells, because each cell copies the axis's face colour.
    SetColors(bar->GetFaceColor(), bar->GetFaceColor());
    BuildCells(bar, window);
}

// Picks how many hours or minutes one cell covers: the smallest step whose cell is at least 50
// pixels wide. On an axis 600 wide, a day of hours gives 1 * 600 / 24 = 25, then 2 * 600 / 24 =
// 50, so cells of two hours.
int CTimeAxis::CellUnits(int kind, int spanMinutes, int width) {
    if (kind == CTimeWindow::kHour) {
        const int hours = spanMinutes / 60;
        // A window shorter than an hour would make the division below divide by zero.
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

// Returns -1 for a cell wholly left of the axis, 0 for one with nothing left to show after
// clipping, and 1 when a button was added; BuildCells uses this to decide when to stop.
int CTimeAxis::AddCell(CZoomBar* bar, const CZVTime& start, const CZVTime& end, const std::vector<CZVString>& forms,
                       int format, int kind, int span, const CZVTime& targetEnd) {
    int x1 = m_graph.TimeToX(start) - m_x;
    int x2 = m_graph.TimeToX(end) - m_x;
    if (x2 < 0) return -1;
    x2 = std::min(x2, m_width - 1);
    x1 = std::max(x1, 0);
    if (x1 >= x2) return 0;
    CZVRect rect(x1, 0, x2 - x1 + 1, m_height);
    // The older neighbour's rectangle includes the column where this cell starts, so this one
    // begins a column later: from 100 to 150 it covers 101 to 150.
    if (x1 > 0) rect = CZVRect(x1 + 1, 0, x2 - x1, m_height);
    auto& cell = AddChild<CZoomButton>(bar, rect, "", targetEnd, kind, span);
    cell.SetColors(GetFaceColor(), GetFaceColor());
    cell.SetFontSize(m_graph.GetLabelFontSize());
    cell.SetTextFormat(format);
    CZVRect inner;
    cell.GetInnerRect(&inner);
    CZVDC dc(&cell);
    const auto fits = [&](const CZVString& form) {
        return LargestFittingSize(dc, form, cell.GetFontSize(), cell.GetFontSize(), inner.w, inner.h) > 0;
    };
    // Forms are tried in the caller's order, so the fullest must come first. If none fits, the
    // cell keeps the empty text it was created with and can still be clicked.
    const auto form = std::find_if(forms.begin(), forms.end(), fits);
    if (form != forms.end()) cell.SetText(*form, nullptr, 0);
    return 1;
}

// Walks backwards from the window's end, one cell per pass, with each start becoming the next end.
// Each case sets the cell's start, its label and the window end that a click on it opens.
void CTimeAxis::BuildCells(CZoomBar* bar, const CTimeWindow& window) {
    const int span = window.GetSpanMinutes();
    const int days = span / 1440;
    const int units = CellUnits(m_kind, span, m_width);
    const CZVTime windowStart = window.GetStart();
    CZVTime end = window.GetEnd();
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
                CZVTime earlier = start;
                // The start is on day 1 from the first pass on, so changing the month cannot land
                // on a day that month lacks; January steps to December of the year before.
                if (start.GetMonth() == 1) {
                    earlier.SetYear(start.GetYear() - 1);
                    earlier.SetMonth(12);
                } else {
                    earlier.SetMonth(start.GetMonth() - 1);
                }
                start = earlier;
            }
            text.Format("%s %d", start.GetMonthName().c_str(), start.GetYear());
            // The window opened is 31 days long, so ending it 31 days after the first makes it
            // start exactly on the first, whatever the month's length.
            target = PlusMinutes(start, CTimeWindow::SpanOfKind(m_kind));
            break;
        case CTimeWindow::kWeek: {
            // Weeks are counted back from the day of the window's end, not from a fixed weekday:
            // an end on the 20th at 15:00 starts the cell on the 13th at midnight, and the next
            // one on the 6th.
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
            // A day's cell runs from 23:59:59 to 23:59:59. Its start, the end of the next pass,
            // thus still belongs to the day before: from the 14th at 15:20 the start is the 13th
            // at 23:59:59, and the next label reads the 13th.
            CZVTime lastSecond = WithHour(end, 23);
            lastSecond.SetMinute(59);
            lastSecond.SetSecond(59);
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
            // With steps of several hours the first cell starts on an even hour, and later cells
            // keep to even hours because the steps are even: at 15:20 with a step of 2 the starts
            // are 14:00, 12:00, 10:00.
            if (cell == 0 && units > 1) hour -= hour % 2;
            start = WithHour(end, hour);
            // Here end is the previous start plus one second; WithHour has dropped that second, so
            // a whole step back gives this cell's start.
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
            // A click opens the first hour of the cell, even when the cell covers several.
            target = PlusMinutes(start, 60);
            break;
        }
        case CTimeWindow::kMinute:
            format = kTextLeftCentred;
            start = end;
            // Rounds down to a multiple of the step: 10:37 with a step of 5 gives 10:35. The steps
            // all divide 60, so the cells line up with the hour.
            start.SetMinute(end.GetMinute() - end.GetMinute() % units);
            start.SetSecond(0);
            start.SetMilliseconds(0);
            if (cell > 0) start = PlusMinutes(start, -units);
            // The first cell may reach past the window's end, as 10:35 to 10:39:59 does for an end
            // at 10:37; AddCell clips it at the axis's right side.
            cellEnd = PlusSeconds(PlusMinutes(start, units), -1);
            text = start.FormatTime().c_str();
            // A minute cell opens exactly the minutes it covers, which only a custom span can
            // express.
            kind = CTimeWindow::kCustom;
            cellSpan = units;
            target = PlusMinutes(start, units);
            break;
        default: return;
        }
        std::vector<CZVString> forms = {text};
        // The short form is a fallback for a dated label that does not fit; where the label is
        // already the short form, it is not tried twice.
        if (!shortText.IsEmpty() && shortText.Compare(text) != 0) forms.push_back(shortText);
        const int added = AddCell(bar, start, cellEnd, forms, format, kind, cellSpan, target);
        if (added < 0) return;
        // An empty cell at or before the left edge ends the walk. One further right is only too
        // narrow, or lies beyond the right side, and older cells may still show.
        if (!added && m_graph.TimeToX(start) - m_x <= 0) return;
        end = m_kind == CTimeWindow::kHour ? PlusSeconds(start, 1) : start;
    }
}

// ---- CZoomBar

CZoomBar::CZoomBar(CZVWindow* parent, CZVRect rect, int graphLeft, CTimeWindow* window, ITimeGraph& graph)
    : CZVWindow(parent, rect, kClassDefault), m_graph(graph), m_window(window), m_graphLeft(graphLeft) {
    SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    // The buttons come first because UpdateZoomButtons needs the pointers kept here; they stay for
    // the bar's life, while the axes are replaced with each change.
    BuildButtons();
    BuildAxes();
    UpdateZoomButtons();
}

CZoomBar::~CZoomBar() = default;

void CZoomBar::BuildButtons() {
    CZVRect client;
    GetClientRect(&client);
    const CZVRect row = client.Row(2, 3, 0);
    // Zoom Out takes the pixels left over by the division: a row of 403 gives widths of 100, 103,
    // 100 and 100, without a gap.
    const int quarter = row.w / 4;
    struct Button {
        int id;
        CZVRect rect;
        const char* icon;
        int kind;
        const char* text;
    } buttons[] = {
        {kBackId, CZVRect(row.x, row.y, quarter, row.h), "TRANSPORT\\ICON32_LEFT_ARROW_GREEN", 5, ""},
        {kZoomOutId, CZVRect(row.x + quarter, row.y, row.w - 3 * quarter, row.h), "TRANSPORT\\ICON32_MINUS_GREEN", 20,
         "Zoom Out"},
        {kZoomInId, CZVRect(row.x + row.w - 2 * quarter, row.y, quarter, row.h), "TRANSPORT\\ICON32_PLUS_GREEN", 19,
         "Zoom In"},
        {kForwardId, CZVRect(row.x + row.w - quarter, row.y, quarter, row.h), "TRANSPORT\\ICON32_RIGHT_ARROW_GREEN", 4,
         ""},
    };
    CSetServer* style = CSetServer::Get();
    // Without a style server the plain image buttons are used, with colour 0.
    const int themed = style && style->IsThemed();
    for (const Button& b : buttons) {
        CZV3DButton* button = themed ? AddIconButton(this, b.rect, b.id, kClassMediumButton, b.icon, -1)
                                     : AddImageButton(this, b.rect, b.id, kClassMediumButton, b.kind,
                                                      style ? style->GetStyleColor(kClassZoomBar, 0) : 0);
        button->SetShape(0, 1, 0);
        if (*b.text) button->SetText(b.text, nullptr, 0);
        if (b.id == kZoomInId) m_zoomInButton = button;
        if (b.id == kZoomOutId) m_zoomOutButton = button;
    }
}

void CZoomBar::RemoveAxes() {
    CZVWindow* parts[] = {m_axis, m_fineAxis, m_caption0, m_caption1};
    for (CZVWindow* part : parts) DestroyChild(part);
    // The pointers must not outlive the parts: BuildAxes may leave one unset, and DragTo and
    // CaptionsWidth test them for null.
    m_axis = m_fineAxis = nullptr;
    m_caption0 = m_caption1 = nullptr;
}

// Must run after every change to the window, since the cells hold times worked out when they were
// built. Row 1 shows the window's own kind and row 0 above it a finer one.
void CZoomBar::BuildAxes() {
    RemoveAxes();
    CZVRect client;
    GetClientRect(&client);
    const int captionWidth = std::max(m_graphLeft - 2, 0);
    const int kind = m_window->GetNearestKind();
    // Six hours is passed over below a day because its axis draws the same day-long cells, and
    // both rows would look alike.
    const int fineKind = kind == CTimeWindow::kDay ? CTimeWindow::kHour : kind + 1;
    const CTimeWindow shown(*m_window);
    for (int row = 0; row < 2; ++row) {
        const CZVRect band = client.Row(row, 3, 0);
        const int rowKind = row == 1 ? kind : fineKind;
        auto& caption = AddChild<CZoomButton>(this, CZVRect(band.x, band.y, captionWidth, band.h), CaptionOf(rowKind),
                                              CZVTime(), 0, 0);
        caption.SetColors(GetFaceColor(), GetFaceColor());
        caption.SetFontSize(m_graph.GetLabelFontSize());
        caption.SetTextFormat(kTextCentred);
        (row == 1 ? m_caption1 : m_caption0) = &caption;
        // A window of the one-minute kind has nothing finer, so its upper row gets a blank caption
        // and no axis.
        if (rowKind > CTimeWindow::kMinute) continue;
        auto& axis = AddChildTo<CTimeAxis>(
            *this, m_graph, CZVRect(band.x + captionWidth, band.y, band.w - captionWidth, band.h), rowKind, shown);
        (row == 1 ? m_axis : m_fineAxis) = &axis;
    }
}

// Measures every caption and not just the two shown, so the width stays the same as the kind
// changes; the room around a label is taken from an existing caption button. Without one the
// result is 0.
int CZoomBar::CaptionsWidth() {
    CZoomButton* caption = m_caption0 ? m_caption0 : m_caption1;
    if (!caption) return 0;
    CZVRect inner;
    caption->GetInnerRect(&inner);
    CZVDC dc(caption);
    dc.SetFont(caption->GetFontSize(), 0, 0);
    int widest = 0;
    for (int kind = CTimeWindow::kMonth; kind <= CTimeWindow::kMinute; ++kind)
        widest = std::max(widest, dc.GetTextSize(CaptionOf(kind)).cx - 1);
    return widest + caption->GetWidth() - inner.w;
}

void CZoomBar::SetTimeWindow(const CZVTime& end, int kind, int span, int redraw) {
    const int current = m_window->GetSpanMinutes();
    // Clamping needs a copy, and the copy also outlives BuildAxes, where end may be a member of
    // the clicked cell that goes with its axis.
    CZVTime clamped = end;
    const CZVTime earliest = m_graph.GetMinTime(current), latest = m_graph.GetMaxTime(current);
    if (clamped < earliest) clamped = earliest;
    if (clamped > latest) clamped = latest;
    m_window->Set(kind, clamped, span);
    BuildAxes();
    if (IsShown()) RedrawBuffered();
    m_graph.SetTimeRange(m_window->GetStart(), m_window->GetEnd(), redraw);
}

void CZoomBar::Refresh() {
    BuildAxes();
    if (IsShown()) RedrawBuffered();
    UpdateZoomButtons();
}

void CZoomBar::UpdateZoomButtons() {
    // Zooming in stops at 5 minutes. Zooming out stops at anything that counts as a month, so a
    // custom span of 22 days, 31680 minutes, already disables it.
    if (m_zoomInButton) m_zoomInButton->Enable(m_window->GetSpanMinutes() > kZoomedInSpan, IsShown());
    if (m_zoomOutButton) m_zoomOutButton->Enable(m_window->GetNearestKind() > CTimeWindow::kMonth, IsShown());
}

// Starts the animation that brings a time to the middle of the graph; OnIdle does the moving. The
// shift is kept both as pixels for the steps and as minutes for the exact end.
void CZoomBar::StartDrag(const CZVTime& centre) {
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    m_dragBaseEnd = m_window->GetEnd();
    m_state = kCentring;
    m_offset = 0;
    const int64_t minutes = MinutesBetween(PlusMinutes(m_window->GetEnd(), -(span / 2)), centre);
    // Going later in time moves the picture left, hence the minus: on a graph 600 wide showing 60
    // minutes, a centre 10 minutes later gives -100.
    m_targetOffset = static_cast<int>(-(m_graph.GetGraphWidth() * minutes / span));
    m_scrollMinutes = minutes;
    m_animationStart = platform::GetTickCount();
}

// Slows down towards the target: what is left shrinks with the square of the remaining time. For a
// target of 100 over 1000 ticks, tick 500 gives 100 - 500 * 500 * 20 / 200000 = 75. The caller
// must keep t within duration, and duration above zero.
int CZoomBar::EasedOffset(int target, uint32_t t, uint32_t duration) {
    const int64_t e = std::abs(target);
    const int64_t d = duration;
    const int64_t rest = d - static_cast<int64_t>(t);
    // The factor 200000 keeps a fraction through the integer division, and 64 bits hold the
    // products.
    const int64_t p = e - rest * rest * (e * 200000 / (d * d)) / 200000;
    return static_cast<int>(target < 0 ? -p : p);
}

// Places the window for a pixel offset counted from where the movement began, so rounding does not
// add up from step to step. A positive offset, a drag to the right, goes back in time.
void CZoomBar::DragTo(int offset) {
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    const int gw = m_graph.GetGraphWidth();
    // A graph without width has no pixels to move time by.
    if (gw < 1) return;
    // Short spans are reckoned in seconds because whole minutes would jerk: with 60 minutes on 600
    // pixels a pixel is 6 seconds, and 5 pixels would come to 0 minutes.
    CZVTime end = span <= 60 ? PlusSeconds(m_dragBaseEnd, -static_cast<int64_t>(offset) * span * 60 / gw)
                             : PlusMinutes(m_dragBaseEnd, -static_cast<int64_t>(offset) * span / gw);
    const CZVTime latest = m_graph.GetMaxTime(span), earliest = m_graph.GetMinTime(span);
    if (end > latest) {
        end = latest;
        // The offset is cut to match the clamped end, or the picture would scroll further than the
        // window. With 5 minutes left, 60 shown and 600 pixels, -200 becomes -50.
        offset = static_cast<int>(-(MinutesBetween(m_dragBaseEnd, latest) * gw / span));
    } else if (end < earliest) {
        end = earliest;
        offset = static_cast<int>(MinutesBetween(earliest, m_dragBaseEnd) * gw / span);
    }
    m_window->Set(m_window->GetKind(), end, m_window->GetCustomSpan());
    BuildAxes();
    if (m_fineAxis && IsShown()) {
        RedrawBuffered();
        // The graph gets the new and the previous offset, so m_offset may only be updated after
        // this call.
        m_graph.ScrollGraph(offset, m_offset);
    }
    m_offset = offset;
}

int CZoomBar::OnLButtonDown(int x, int y, int keys) {
    ZVPoint p;
    ToLocal(&p, x, y);
    if (m_state != kIdle || m_graph.IsLoading() || p.x < 0 || p.x >= m_width || p.y >= m_height) return 0;
    // Only the two axis rows, the upper two thirds, start a drag; the button row is left to the
    // base class.
    if (p.y >= 2 * m_height / 3 || p.y < 0) return CZVWindow::OnLButtonDown(x, y, keys);
    m_offset = 0;
    m_state = kDragging;
    m_dragBaseEnd = m_window->GetEnd();
    m_pressX = p.x;
    m_moved = false;
    // The remembered windows belong to the place being left, and zooming back to one would undo
    // the drag.
    m_window->ClearStacks();
    return 1;
}

int CZoomBar::OnMouseMove(int x, int y, int keys) {
    if (m_state != kDragging) return CZVWindow::OnMouseMove(x, y, keys);
    // The button may have been released without this window hearing of it; a move without it held
    // ends the drag the same way.
    if (!(keys & platform::MK_LBUTTON)) return OnLButtonUp(x, y, keys);
    ZVPoint p;
    ToLocal(&p, x, y);
    const int dx = p.x - m_pressX;
    // Once the threshold has been passed, later moves count even when they come back near the
    // press point, so the user can return to the start.
    if (m_moved || std::abs(dx) > kDragThreshold) {
        DragTo(dx);
        m_moved = true;
    }
    return 1;
}

int CZoomBar::OnLButtonUp(int x, int y, int keys) {
    if (m_state == kDragging) {
        // While dragging, the graph was only scrolled; the new range is given once, at release,
        // and not for a press that never moved.
        if (m_moved) m_graph.SetTimeRange(m_window->GetStart(), m_window->GetEnd(), 1);
        m_state = kIdle;
    }
    return CZVWindow::OnLButtonUp(x, y, keys);
}

int CZoomBar::OnChildCommand(int id, int extra) {
    if (m_graph.IsLoading()) return CZVWindow::OnChildCommand(id, extra);
    switch (id) {
    case kZoomInId: Zoom(1); break;
    case kZoomOutId: Zoom(0); break;
    case kBackId: Scroll(0); break;
    case kForwardId: Scroll(1); break;
    default: break;
    }
    return 1;
}

// Each direction pushes the present window on the stack the other one reads, so a step can be
// undone exactly: zooming out of a week stores it, and zooming in returns to that very week.
void CZoomBar::Zoom(int in) {
    if (in)
        m_window->PushZoomOut();
    else
        m_window->PushZoomIn();
    // The animation needs the window from before the zoom, so it is copied before either branch
    // changes it.
    const CTimeWindow old(*m_window);
    if (!in)
        m_window->ZoomOut(m_graph);
    else if (!m_graph.HandleZoomIn())
        m_window->ZoomInStep();
    m_graph.LoadTimeRange(m_window->GetStart(), m_window->GetEnd());
    m_graph.AnimateWindowChange(old, CTimeWindow(*m_window));
    BuildAxes();
    if (IsShown()) RedrawBuffered();
    m_graph.SetTimeRange(m_window->GetStart(), m_window->GetEnd(), in ? 0 : 1);
    UpdateZoomButtons();
}

// Moves by one full span, or by what is left before the limit. The graph is given the final range
// at the start, while the window slides there over the following idle calls.
void CZoomBar::Scroll(int forward) {
    if (m_state != kIdle) return;
    m_window->ClearStacks();
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    int64_t minutes = forward ? span : -span;
    if (forward) {
        minutes = std::min(minutes, MinutesBetween(m_window->GetEnd(), m_graph.GetMaxTime(span)));
    } else {
        minutes = -std::min(-minutes, MinutesBetween(m_graph.GetMinTime(span), m_window->GetEnd()));
    }
    m_graph.SetTimeRange(PlusMinutes(m_window->GetStart(), minutes), PlusMinutes(m_window->GetEnd(), minutes), 0);
    m_dragBaseEnd = m_window->GetEnd();
    m_state = kScrolling;
    const int gw = m_width > 0 ? m_graph.GetGraphWidth() + 1 : 0;
    // Going back aims for the full width even when fewer minutes are left; DragTo stops at the
    // earliest time and shortens the offset.
    m_targetOffset = forward ? static_cast<int>(-(minutes * gw / span)) : gw;
    m_scrollMinutes = minutes;
    m_offset = 0;
    m_animationStart = platform::GetTickCount();
}

int CZoomBar::OnIdle(int busy) {
    if (!IsDragging()) return CZVWindow::OnIdle(busy);
    if (CMainWndBase::InputBlockedFor(this)) return 0;
    const uint32_t duration = m_state == kScrolling ? kScrollDuration : kCentreDuration;
    const uint32_t t = platform::TicksSince(m_animationStart);
    // Progress is taken from the clock and not from the number of calls, so a slow machine takes
    // bigger steps but ends on time.
    if (t <= duration) {
        const int p = EasedOffset(m_targetOffset, t, duration);
        // Nothing has moved by a whole pixel, so the axes are not rebuilt for the same picture.
        if (p == m_offset) return 0;
        DragTo(p);
        return 1;
    }
    DragTo(m_targetOffset);
    EndMovement();
    return 1;
}

void CZoomBar::EndMovement() {
    // Whole pixels round the movement: the window ends exactly where the
    // data was asked for.
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    // Starting again from the base end drops the pixel error: scrolling a day on a graph 600 wide
    // aims for -601 pixels, which DragTo turns into 1442 minutes instead of 1440.
    CZVTime end = PlusMinutes(m_dragBaseEnd, m_scrollMinutes);
    const CZVTime latest = m_graph.GetMaxTime(span), earliest = m_graph.GetMinTime(span);
    if (end > latest) end = latest;
    if (end < earliest) end = earliest;
    m_window->Set(m_window->GetKind(), end, m_window->GetCustomSpan());
    BuildAxes();
    if (IsShown()) RedrawBuffered();
    m_state = kIdle;
    // The moved graph shows, where it moved in, only what its picture from before held: it is
    // drawn whole for the window it ends on.
    m_graph.RedrawGraph();
}
