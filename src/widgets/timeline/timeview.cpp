/*
 * Lays a window of time across the columns of a graph and paints background, day bands, grid lines
 * and the subclass's data over it, with the zoom bar below. The current window lives in m_window,
 * and painting, time mapping, zooming and scrolling all read it. Two kept pictures serve the quick
 * changes: the plain one is moved while the graph scrolls, the highlighted one shows a stretch
 * being marked. Both come from running OnPaint off the screen, so they must be kept anew after the
 * data, margins or window change, which m_highlightStale records. A finished stretch goes through
 * ZoomToRange, which animates the window and then has the subclass load its data.
 */
#include "widgets/timeline/timeview.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/dayminutes.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/timeline/zoombar.h"
#include "widgets/window/windowslide.h"

namespace {

constexpr int kFarLeft = -1500;  // columns a segment is clamped to, so that nothing overflows
constexpr int kFarRight = 2300;
constexpr COLORREF kWorkingGrey = 0x646464;
constexpr int kWorkingFont = 28;
constexpr uint32_t kFramePace = 20;  // ms between the frames of a zoom animation
constexpr int kLegendBar = 6;

// Columns [from, to) of a surface recoloured: each `from` colour to its tint.
void Recolour(CZVDC* dc, int x1, int x2, int y1, int y2, const COLORREF (&pairs)[4]) {
    platform::Surface16* surface = dc->GetHDC();
    if (!surface || !surface->pixels) return;
    int ox = 0, oy = 0;
    dc->GetOrigin(&ox, &oy);
    // Adding the surface's origin turns window coordinates into surface ones, and the cut to the
    // surface keeps the pixel writes in bounds. The right column is excluded, but the lower row is
    // included, hence the + 1; y1 and y2 may come in either order.
    const int left = std::max(x1 + ox, 0), right = std::min(x2 + ox, surface->width);
    const int top = std::max(std::min(y1, y2) + oy, 0), bottom = std::min(std::max(y1, y2) + oy + 1, surface->height);
    const uint16_t from0 = ToRgb565(pairs[0]), to0 = ToRgb565(pairs[1]);
    const uint16_t from1 = ToRgb565(pairs[2]), to1 = ToRgb565(pairs[3]);
    for (int row = top; row < bottom; ++row) {
        uint16_t* p = surface->pixels + static_cast<ptrdiff_t>(row) * surface->stride;
        for (int col = left; col < right; ++col) {
            // Pixels are matched exactly in their 16-bit form, so lines and curves in other
            // colours stay as they are. The else keeps a pixel that has just been tinted from
            // being tested against the second pair.
            if (p[col] == from0)
                p[col] = to0;
            else if (p[col] == from1)
                p[col] = to1;
        }
    }
}

}  // namespace

CTimeView::CTimeView(CZVWindow* parent, CZVRect rect, CTimeWindow* window, int left, int right, int top)
    : CZVWindow(parent, rect, kClassDefault), m_window(window), m_left(left), m_top(top), m_right(right) {
    SetOpaque(0);
    const COLORREF face = parent ? parent->GetFaceColor() : GetFaceColor();
    SetColors(face, face);
    // m_window is the pointer used everywhere; m_ownWindow only owns the fallback. A window passed
    // in stays the caller's and must outlive the view.
    if (!m_window) {
        m_ownWindow = std::make_unique<CTimeWindow>();
        m_window = m_ownWindow.get();
    }
}

// Defined here because the header only declares CDibDC, and the unique_ptr members need the full
// type to delete their pictures.
CTimeView::~CTimeView() = default;

// ---- mapping and state

CTimeScale CTimeView::GetScale() {
    // The right edge is the last column of the graph itself. A view 400 wide with margins 50 and
    // 20 has graph width 329 and right edge 379, which puts the start at column 379 - 329 = 50,
    // the left margin.
    return CTimeScale{m_window->GetEnd(), m_window->GetSpanMinutes(), GetGraphWidth(), m_width - m_right - 1};
}

// The leading :: is needed: the member's name hides the free function of the same name.
int CTimeView::TimeToX(const CZVTime& time) { return ::TimeToX(GetScale(), time); }

CZVTime CTimeView::XToTime(int x) { return ::XToTime(GetScale(), x); }

void CTimeView::SetLoading(bool on) {
    // Noted before the early return, since data may arrive while m_loading is still false; the
    // first paint reads it to decide whether to wait.
    if (!on) m_dataArrived = true;
    if (m_loading == on) return;
    m_loading = on;
    if (on && IsShown()) {
        ShowWorking();
    } else if (!on && m_showWorking) {
        m_showWorking = false;
        Redraw(GraphBand());
    }
}

// A colour already known gives its old index again. When the table is full the result is
// kMaxSeries, an index that GetSeriesTint answers with the face colour because it is never below
// the count.
int CTimeView::AddSeries(COLORREF colour) {
    for (int i = 0; i < m_seriesCount; ++i)
        if (m_seriesColours[i] == colour) return i;
    if (m_seriesCount >= kMaxSeries) return kMaxSeries;
    m_seriesColours[m_seriesCount] = colour;
    return m_seriesCount++;
}

// The share of 0.1 must match the tints DrawSeries paints with: KeepGraphPictures finds the tinted
// pixels by these very colours.
COLORREF CTimeView::GetSeriesTint(int index, COLORREF base) {
    if (index < 0 || index >= m_seriesCount) return GetFaceColor();
    return MixColors(base, m_seriesColours[index], 0.1);
}

bool CTimeView::IsInGraph(int x, int y) {
    return x >= m_left && x <= m_width - m_right - 1 && y >= m_top && y <= m_height - m_bottom - 1;
}

bool CTimeView::IsZoomBarAnimating() const { return m_zoomBar && m_zoomBar->IsDragging(); }

CZVTime CTimeView::GetMaxTime(int) const { return CZVTime(); }

CZVTime CTimeView::GetMinTime(int) const { return PlusMinutes(CZVTime(), -2000LL * kMinutesPerDay); }

// This is exactly the area DrawTimeGrid fills during OnPaint, whose bottom row is excluded; the
// two must change together.
std::optional<CZVRect> CTimeView::GetOpaqueRect() {
    return CZVRect(m_left, m_top, m_width - m_left - m_right, m_height - m_top - m_bottom - 1);
}

int CTimeView::GetLabelFontSize() { return std::max(CSetServer::CurrentStyle(kClassZoomButton, 7), 1); }

// ---- the loaded range

int CTimeView::HoldsRange(const CZVTime& start, const CZVTime& end) const {
    // The whole stretch must lie inside, ends included; one that only overlaps the loaded range
    // counts as not held.
    return start >= m_loadedStart && end <= m_loadedEnd;
}

void CTimeView::AskForRange(const CZVTime& start, const CZVTime& end) {
    // The range is taken before the answer comes, so HoldsRange is already true for it and the
    // same stretch is not asked for twice. It must also be set before Request, which works from
    // it.
    m_loadedStart = start;
    m_loadedEnd = end;
    Request();
}

int CTimeView::LoadRange(const CZVTime& start, const CZVTime& end) {
    if (HoldsRange(start, end)) return 0;
    AskForRange(start, end);
    return 1;
}

void CTimeView::ShowRange(const CZVTime& start, const CZVTime& end, bool redraw) {
    if (HoldsRange(start, end)) {
        if (!IsShown()) return;
        ShowGraphAnew();
        // This has to follow ShowGraphAnew, which clears m_showWorking.
        if (IsLoading() && redraw) ShowWorking();
        return;
    }
    AskForRange(start, end);
    if (redraw) SetLoading(true);
    // Without redraw this alone marks the view as waiting, and nothing is repainted for it.
    SetLoadingFlag(1);
}

// ---- zoom bar

void CTimeView::CreateZoomBar(bool redraw) {
    if (m_zoomBar) {
        if (redraw) EraseChildArea(m_zoomBar);
        // The member is nulled before the child is destroyed, so nothing can reach the old bar
        // through m_zoomBar meanwhile.
        DestroyChild(std::exchange(m_zoomBar, nullptr));
    }
    m_zoomBar = &AddChildTo<CZoomBar>(
        *this,
        CZVRect(0, m_height - m_bottom, m_width - m_right + (GetScrollBar() ? GetScrollBarWidth() : 0), m_bottom),
        GetGraphLeft(), m_window, m_zoomGraph);
    // The margin left of the graph holds the zoom bar's row captions ("Hour", "Day") whole.
    if (const int needed = m_zoomBar->CaptionsWidth() + 2; needed > m_left) {
        // The bar was built with the old margin, so it is built again with the wider one. Captions
        // 38 wide need 40: a margin of 30 becomes 40, and the next pass finds it wide enough and
        // ends the recursion. The margin is only ever widened here.
        m_left = needed;
        CreateZoomBar(redraw);
        return;
    }
    if (redraw) m_zoomBar->Redraw();
}

// ---- painting

void CTimeView::MakeImages() {
    // Both pictures exist or neither does, so other methods may test one for both.
    const int w = m_width - m_left - m_right, h = GraphHeight();
    if (w > 0 && h > 0) {
        m_graphImage = std::make_unique<CDibDC>(w, h, 0, 0, true);
        m_highlightImage = std::make_unique<CDibDC>(w, h, 0, 0, true);
    } else {
        m_graphImage.reset();
        m_highlightImage.reset();
    }
}

void CTimeView::OnPaint(CZVDC* dc) {
    // The zoom bar comes first because creating it can widen m_left, from which the pictures and
    // everything drawn below take their size and place.
    if (!m_zoomBar) CreateZoomBar(false);
    if (m_firstPaint) MakeImages();
    const int bottom = m_height - m_bottom - 1;
    if (m_firstPaint) {
        // Data that came before the first paint is shown, not waited for.
        if (!m_dataArrived) {
            m_showWorking = true;
            m_loading = true;
        }
        m_firstPaint = false;
    }
    DrawTimeGrid(dc, m_top, bottom, true, GetBackColor());
    // A graph without width maps no time: there is nothing to draw data on.
    if (GetGraphWidth() >= 1) {
        DrawUnderlay(dc, m_top, bottom);
        DrawData(dc, m_top, bottom);
    }
    // The moved picture, the working box and the marked stretch are left out while pictures are
    // being kept; otherwise they would become part of the pictures and show up again in later
    // paints. The moved picture goes first since it covers the whole graph.
    if (m_graphShift && !m_keepingPictures) DrawMovedGraph(dc, *m_graphShift);
    if (m_showWorking && !m_keepingPictures) DrawWorkingBox(dc);
    if (m_selecting && !m_keepingPictures) DrawSelection(dc);
    CZVWindow::OnPaint(dc);
}

void CTimeView::DrawTimeGrid(CZVDC* dc, int top, int bottom, bool withLines, COLORREF colour) {
    const int right = m_width - m_right - 1;
    dc->FillRect(colour, m_left, top, m_width - m_left - m_right, bottom - top, false);
    OnDrawTimeBand(dc, colour, m_left, right, top, bottom);
    if (!withLines) return;
    // With the back colour as `colour` this is the same shade as GetBandColour, which DrawSeries
    // and KeepGraphPictures rely on to recognise the bands.
    const COLORREF band = ScaleColor(1.1, colour);
    const int span = m_window->GetSpanMinutes();
    for (const CTimeRange& range : DayBands(m_window->GetEnd(), span)) {
        // Bands may begin or end outside the window and are cut to the graph. x2 is excluded, so
        // its limit is one past the last column.
        const int x1 = std::max(TimeToX(range.start), m_left);
        const int x2 = std::min(TimeToX(range.end), m_width - m_right);
        if (x2 < x1) continue;
        dc->FillRect(band, x1, top, x2 - x1, bottom - top, false);
        OnDrawTimeBand(dc, band, x1, x2, top, bottom);
    }
    const COLORREF line = ScaleColor(0.8, GetBackColor());
    for (const CZVTime& time : GridLines(m_window->GetEnd(), span)) {
        const int x = TimeToX(time);
        if (x > m_left && x <= right) dc->FillRect(line, x, top, 1, bottom - top, false);
    }
}

void CTimeView::DrawValueAxis(CZVDC* dc, int top, int bottom) {
    const int font = GetLabelFontSize();
    const int half = 5 * font / 8;
    const int step = ValueAxisStep(m_valueMin, m_valueMax, bottom - top, font);
    const COLORREF line = ScaleColor(0.8, GetBackColor());
    dc->SetFont(font, 0, 0);
    // A label needs half its height free on both sides, or it is left out together with its line.
    // With font 16 that half is 5 * 16 / 8 = 10 pixels, so a value at the very top or bottom of
    // the axis gets neither.
    for (int value = m_valueMin; value <= m_valueMax; value += step) {
        const int y = ValueToY(value);
        if (y - half < top || y + half > bottom) continue;
        dc->SetColor(CSetServer::CurrentStyleColor(kClassGraph1, 1));
        dc->DrawText(FormatValue(value), CZVRect(0, y - 10, m_left + 1, 21), kTextCentred);
        dc->FillRect(line, m_left, y, m_width - m_right - m_left, 1, false);
    }
}

void CTimeView::DrawFrame(CZVDC* dc) {
    // The last row the time grid fills, as its own bottom is excluded. The light edges are drawn
    // after the dark ones and so take the two corners they share.
    const int right = m_width - m_right - 1, bottom = m_height - m_bottom - 2;
    const COLORREF dark = ScaleColor(0.75, GetFaceColor()), light = ScaleColor(1.25, GetFaceColor());
    dc->FillRect(dark, m_left, m_top, right - m_left + 1, 1, false);
    dc->FillRect(dark, m_left, m_top, 1, bottom - m_top + 1, false);
    dc->FillRect(light, m_left, bottom, right - m_left + 1, 1, false);
    dc->FillRect(light, right, m_top, 1, bottom - m_top + 1, false);
}

// Both corners belong to the frame, hence the + 1 in each length.
void CTimeView::DrawSunkenFrame(CZVDC* dc, int x1, int y1, int x2, int y2) {
    const COLORREF dark = ScaleColor(0.75, GetFaceColor()), light = ScaleColor(1.25, GetFaceColor());
    dc->FillRect(dark, x1, y1, x2 - x1 + 1, 1, false);
    dc->FillRect(dark, x1, y1, 1, y2 - y1 + 1, false);
    dc->FillRect(light, x1, y2, x2 - x1 + 1, 1, false);
    dc->FillRect(light, x2, y1, 1, y2 - y1 + 1, false);
}

void CTimeView::DrawWorkingBox(CZVDC* dc) {
    const int c = m_width - m_left - m_right + 1;
    const int gh = GraphHeight();
    // Half the graph's width but at least 100 pixels, and the room available wins over that
    // minimum. For c = 331 the box is 165 wide; for c = 80 it is 76. std::clamp would not do, as
    // it is undefined when the upper limit falls below the lower one.
    const int w = std::min(std::max(c / 2, 100), c - 4);
    const int h = std::min(std::max((gh + 1) / 4, 60), gh - 3);
    if (w < 1 || h < 1) return;
    const int x = m_left + c / 2 - w / 2, y = m_top + (gh + 1) / 2 - h / 2;
    CDibDC under(w, h, 0, 0, true);
    // The box is blended with what the graph already shows, so it must be drawn after the graph.
    dc->CaptureRectTo(&under, x, y, 0, 0, w, h);
    CDibDC grey(w, h, 0, 0, true);
    grey.FillRect(kWorkingGrey, 0, 0, w, h, false);
    CSpanList shape;
    shape.AddRoundRect(w, h, 0, 8, 4);
    under.BlendSpans(&grey, 0, 0, &shape, 5);
    dc->BitBlt(x, y, &under, 0, 0, w, h);
    dc->SetFont(kWorkingFont, 0, 0);
    dc->SetColor(kWhite);
    dc->DrawText("Working...", CZVRect(x, y, w, h), kTextCentred);
}

// It starts at column 0 so that the value labels in the left margin are repainted along with the
// graph.
CZVRect CTimeView::GraphBand() { return CZVRect(0, m_top, m_width - m_right, GraphHeight()); }

void CTimeView::MarkGraphForRepaint() {
    m_showWorking = false;
    m_graphShift.reset();
    MarkHighlightStale();
    Redraw(GraphBand());
}

void CTimeView::ShowWorking() {
    m_showWorking = true;
    Redraw(GraphBand());
}

void CTimeView::ShowGraphAnew() {
    // The order matters: this marks the pictures stale, and keeping them afterwards clears the
    // mark.
    MarkGraphForRepaint();
    KeepGraphPictures();
}

void CTimeView::ShowArrivedData() {
    // The end of the zoom bar's movement draws the graph anew.
    if (IsZoomBarAnimating()) return;
    // A hidden graph is painted when it is shown; its pictures are kept at the next touch.
    if (IsShown())
        ShowGraphAnew();
    else
        MarkHighlightStale();
}

void CTimeView::RedrawGraph() {
    if (!IsShown()) return;
    if (m_loading)
        ShowWorking();
    else
        ShowGraphAnew();
}

void CTimeView::KeepGraphPictures() {
    // Margins fitted since the first paint change the graph's size.
    if (!m_graphImage || m_graphImage->GetRequestedWidth() != m_width - m_left - m_right ||
        m_graphImage->GetHeight() != GraphHeight())
        MakeImages();
    // A graph without area has no pictures, and the stale mark stays set.
    if (!m_graphImage) return;
    const int w = m_graphImage->GetRequestedWidth(), h = m_graphImage->GetHeight();
    // OnPaint draws in window coordinates, so the surface has the size of the whole view and the
    // graph's part is cut out of it afterwards.
    CDibDC painted(m_width, m_height, 0, 0, true);
    painted.FillRect(GetFaceColor(), 0, 0, m_width, m_height, false);
    m_keepingPictures = true;
    OnPaint(&painted);
    m_keepingPictures = false;
    m_graphImage->BitBlt(0, 0, &painted, m_left, m_top, w, h);
    m_highlightImage->BitBlt(0, 0, m_graphImage.get(), 0, 0, w, h);
    const uint16_t highlight = ToRgb565(GetHighlightColour());
    const COLORREF back = GetBackColor(), band = GetBandColour();
    // Only the plain backgrounds and their series tints become the highlight colour; curves, grid
    // lines and text keep theirs and stay readable. A background painted in another colour would
    // stay unmarked.
    for (COLORREF colour : {back, band}) m_highlightImage->ReplaceColor(ToRgb565(colour), highlight);
    for (int i = 0; i < m_seriesCount; ++i)
        for (COLORREF colour : {back, band})
            m_highlightImage->ReplaceColor(ToRgb565(GetSeriesTint(i, colour)), highlight);
    m_highlightStale = false;
}

// ---- drawing for subclasses

void CTimeView::DrawSeries(CZVDC* dc, const CValuePoints& points, COLORREF colour, bool thick, SeriesFill fill,
                           int fillTop, int fillBottom, int yOffset) {
    if (points.empty()) return;
    const COLORREF tints[4] = {GetBackColor(), MixColors(GetBackColor(), colour, 0.1), GetBandColour(),
                               MixColors(GetBandColour(), colour, 0.1)};
    const CZVTime start = m_window->GetStart(), end = m_window->GetEnd();
    const int right = m_width - m_right - 1;
    // Points are expected oldest first: each is joined to the one before it, and a single point
    // draws nothing.
    int x0 = std::min(TimeToX(points[0].time), right);
    int y0 = ValueToY(points[0].value) + yOffset;
    int lastFill = -1;
    for (size_t i = 1; i < points.size(); ++i) {
        const CValuePoint& point = points[i];
        int x = std::min(TimeToX(point.time), kFarRight);
        const int y = ValueToY(point.value) + yOffset;
        // One limit for each end is enough: a segment is drawn only if it ends after the window's
        // start and begins before its end, so x cannot lie far to the left nor x0 far to the
        // right.
        x0 = std::max(x0, kFarLeft);
        if (point.time >= start && points[i - 1].time <= end) {
            // A level stretch at the very minimum or maximum, where ClampValues puts values out of
            // range, gets no line, though its tint is still drawn.
            const bool pinned = y0 == y && (point.value == m_valueMin || point.value == m_valueMax);
            if (!pinned) {
                dc->Line(colour, x0, y0, x, y);
                if (thick) {
                    // The second line lies below a flat segment and to the right of a steep one,
                    // so that it thickens the curve instead of covering itself.
                    if (std::abs(x - x0) > std::abs(y - y0))
                        dc->Line(colour, x0, y0 + 1, x, y + 1);
                    else
                        dc->Line(colour, x0 + 1, y0, x + 1, y);
                }
            }
            // The tint reaches to y0, the height of the earlier point, over the whole segment, so
            // its edge is stepped even where the line slopes. lastFill holds the end column of the
            // last tint, which skips segments that add no new column.
            if (fill != SeriesFill::kNone && std::max(lastFill + 1, x0) < x) {
                const int a = std::max(m_left, x0), b = std::min(right, x);
                if (fill == SeriesFill::kAbove)
                    Recolour(dc, a, b, fillTop, y0, tints);
                else
                    Recolour(dc, a, b, y0, fillBottom, tints);
                lastFill = b;
            }
        }
        x0 = x;
        y0 = y;
    }
}

void CTimeView::DrawIntervals(CZVDC* dc, const CTimeRanges& ranges, int x, int y, int w, int h, int styleClass,
                              COLORREF colour) {
    if (styleClass) colour = CSetServer::CurrentStyleColor(styleClass, 0);
    int previous = 0;
    for (const CTimeRange& range : ranges) {
        // Ranges far outside are cut at the row's ends, so that no width overflows.
        const int x1 = std::clamp(TimeToX(range.start), x - 1, x + w + 1);
        const int x2 = std::clamp(TimeToX(range.end), x - 1, x + w + 1);
        // Ranges are expected oldest first: one whose end column does not pass the end of the
        // range before it is skipped. A range too short for a column of its own still shows as one
        // pixel.
        if (x2 > previous) dc->FillRect(colour, x1, y, std::max(1, x2 - x1), h, false);
        previous = x2;
    }
}

int CTimeView::PercentOfWindow(const CTimeRanges& ranges) {
    // The division drops the fraction: 1000 covered minutes of 1440 give 69. The lower limit of 1
    // avoids dividing by a span of zero.
    return SumOverlapMinutes(ranges, m_window->GetStart(), m_window->GetEnd()) * 100 /
           std::max(m_window->GetSpanMinutes(), 1);
}

void CTimeView::DrawIntervalRow(CZVDC* dc, CZVRect rect, int styleClass, COLORREF colour, const CTimeRanges& ranges,
                                const CZVString& name) {
    COLORREF text = CSetServer::CurrentStyleColor(kClassGraph1, 1);
    if (styleClass) {
        colour = CSetServer::CurrentStyleColor(styleClass, 0);
        text = CSetServer::CurrentStyleColor(styleClass, 1);
    }
    const int percent = PercentOfWindow(ranges);
    dc->FillBevelBoxStd(MixColors(colour, GetFaceColor(), 0.8), GetFaceColor(), true, rect.x, rect.y,
                        rect.x + rect.w - 2, rect.y + rect.h - 2, 1);
    const CZVRect inner(rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4);
    dc->SetFont(GetLabelFontSize(), 0, 0);
    dc->SetColor(text);
    // The figure's column is measured for the widest text, "100%", so figures line up from row to
    // row and the name is shortened to the space left.
    const int column = std::max(28, dc->GetTextSize("100%").cx + 2);
    CZVString shown;
    shown.Format("%d%%", percent);
    dc->DrawText(shown, CZVRect(inner.x + inner.w - column, inner.y, column, inner.h), kTextLeftCentred);
    dc->DrawText(dc->EllipsizeText(name, inner.w - column), CZVRect(inner.x, inner.y, inner.w - column, inner.h),
                 kTextLeftCentred);
    // The frame follows the graph's columns rather than the given rectangle, so it encloses the
    // part of the row where the intervals lie.
    DrawSunkenFrame(dc, m_left + 1, rect.y, m_width - m_right - 1, rect.y + rect.h - 2);
}

void CTimeView::AddLegendEntry(CZVRect rect, int styleClass, COLORREF colour, const CZVString& text) {
    COLORREF textColour = CSetServer::CurrentStyleColor(kClassGraph1, 1);
    if (styleClass) {
        colour = CSetServer::CurrentStyleColor(styleClass, 0);
        textColour = CSetServer::CurrentStyleColor(styleClass, 1);
    }
    auto& bar =
        AddChild<CZVLabel>(CZVRect(rect.x, rect.y + rect.h - kLegendBar, rect.w, kLegendBar), "", kClassDefault);
    bar.SetColors(colour, GetFaceColor());
    bar.SetFlag(kFlagFramed, true);
    bar.SetBevelType(1);
    auto& label = AddChild<CZVLabel>(CZVRect(rect.x, rect.y, rect.w, rect.h - kLegendBar), text, kClassDefault);
    label.SetColors(MixColors(colour, GetFaceColor(), 0.8), GetFaceColor());
    label.SetTextColor(textColour);
    label.SetFlag(kFlagFramed, true);
    label.SetBevelType(1);
    label.SetTextFormat(kTextCentred);
    // The labels are children of the view; the list only points to them, so an entry must not
    // outlive its label.
    m_legend.push_back(&label);
    int size = GetLabelFontSize();
    // The size is handed from entry to entry, so the tightest cell decides for all: if one text
    // fits at 14 and another only at 11, both get 11. Every label is measured again because a new
    // entry can shrink the earlier ones. A label font already below the smallest caption size is
    // kept.
    for (CZVLabel* entry : m_legend) {
        CZVRect inner;
        entry->GetInnerRect(&inner);
        CTextMeasure measure;
        size = std::max(LargestFittingSize(measure, entry->GetText(), size, kSmallestCaptionSize, inner.w, inner.h,
                                           entry->GetTextFont()),
                        std::min(size, kSmallestCaptionSize));
    }
    for (CZVLabel* entry : m_legend) entry->SetFontSize(size);
}

int CTimeView::LeftMarginFor(const std::vector<CZVString>& names, bool withPercent) {
    CTextMeasure measure;
    measure.SetFont(GetLabelFontSize(), 0, 0);
    int left = 10;
    for (CZVString text : names) {
        // Format writes into `text`, so its argument comes from a temporary copy, which lives
        // until the call is over. The loop variable is a copy too, leaving the caller's names
        // unchanged.
        if (withPercent) text.Format("%s 100%%", CZVString(text).GetAnsi());
        left = std::max(left, measure.GetTextSize(text).cx + 4);
    }
    return left;
}

// ---- zooming

void CTimeView::ZoomToRange(const CZVTime& start, const CZVTime& end) {
    // The old window is copied, and pushed for zooming out, before Set overwrites it.
    const CTimeWindow from(*m_window);
    m_window->ClearStacks();
    m_window->PushZoomOut();
    m_window->Set(CTimeWindow::kCustom, end, static_cast<int>(MinutesBetween(start, end)));
    if (m_zoomBar) m_zoomBar->Refresh();
    // The target is passed as a copy because the animation overwrites *m_window with each frame.
    AnimateWindowChange(from, CTimeWindow(*m_window));
    // The data is asked for last, for the window as finally set. Its span is in whole minutes, so
    // its start can differ slightly from the `start` given.
    SetTimeRange(m_window->GetStart(), m_window->GetEnd(), true);
}

void CTimeView::AnimateWindowChange(const CTimeWindow& from, const CTimeWindow& to) {
    const int fromSpan = from.GetSpanMinutes(), toSpan = to.GetSpanMinutes();
    const int64_t moved = MinutesBetween(from.GetEnd(), to.GetEnd());
    const int w = m_width - m_left - m_right, h = GraphHeight();
    if (w > 0 && h > 0 && BeginOwnFrames(*this)) {
        // The zoom is a blocking animation: it holds the main loop until it ends, so it presents
        // each of its frames itself, where the view may show frames of its own; the graph it ends
        // on is marked for repaint after it.
        CZVDC dc(this);
        CDibDC frame(m_width, m_height, 0, 0, true);
        const uint32_t started = platform::GetTickCount();
        for (int64_t u = 0;;) {
            // Progress runs from 0 to 1000 by the clock, not by frames, so slow drawing skips
            // steps instead of lasting longer. After 125 of 500 ms u is 250, and a span going from
            // 1440 to 480 minutes stands at 1440 - 960 * 250 / 1000 = 1200. The frame for 1000 is
            // still shown before the loop ends.
            u = std::min<int64_t>(1000, platform::TicksSince(started) * 1000LL / kZoomDuration);
            m_window->Set(CTimeWindow::kCustom, PlusMinutes(from.GetEnd(), u * moved / 1000),
                          static_cast<int>(fromSpan + (toSpan - fromSpan) * u / 1000));
            DrawZoomFrame(&frame, from, to);
            dc.BitBlt(m_left, m_top, &frame, m_left, m_top, w, h);
            dc.PresentNow(CZVRect(m_left, m_top, w, h));
            if (u >= 1000) break;
            platform::Sleep(kFramePace);
        }
    }
    // The frames leave the window as kCustom; this gives it the target's kind and span, also when
    // no animation ran.
    m_window->Set(to.GetKind(), to.GetEnd(), to.GetCustomSpan());
}

void CTimeView::DrawZoomFrame(CZVDC* dc, const CTimeWindow& a, const CTimeWindow& b) {
    const int bottom = m_height - m_bottom - 1;
    DrawTimeGrid(dc, m_top, bottom, true, GetBackColor());
    // The outline marks the shorter of the two windows, so it grows when zooming in and shrinks
    // when zooming out. m_window, set to the step between them, provides the scale.
    const CTimeWindow& narrow = a.GetSpanMinutes() < b.GetSpanMinutes() ? a : b;
    const int x1 = std::max(TimeToX(narrow.GetStart()), kFarLeft);
    const int x2 = std::min(TimeToX(narrow.GetEnd()), kFarRight);
    dc->FrameRect(kHighlightColor, x1, m_top, x2 - x1 + 1, bottom - m_top + 1);
}

void CTimeView::OnResume() {
    CZVWindow::OnResume();
    const int kind = m_window->GetNearestKind();
    // The window keeps its nearest kind but takes a newly made end time; ZoomToRange then turns it
    // into a custom window over that stretch and loads its data.
    m_window->Set(kind, CZVTime(), m_window->GetCustomSpan());
    ZoomToRange(m_window->GetStart(), m_window->GetEnd());
}

// ---- scrolling

void CTimeView::ScrollGraph(int offset, int previousOffset) {
    if (!m_graphImage) return;
    const int w = m_graphImage->GetRequestedWidth(), h = m_graphImage->GetHeight();
    const int step = offset - previousOffset;
    // A step as wide as the graph leaves nothing of what it showed in view.
    if (std::abs(step) >= w) ReportAssert("timeview", 503, AssertReach::kGateway);
    // A picture older than what the graph shows cannot be moved: the graph is drawn anew for the
    // window it moved to, and the next steps move the picture of that.
    if (!m_graphShift && m_highlightStale) {
        ShowGraphAnew();
        return;
    }
    // The offsets are totals, the steps their differences: offsets 10 and then 25 add 10 and 15 to
    // a shift of 25. The shift lasts until MarkGraphForRepaint drops it.
    m_graphShift = m_graphShift.value_or(0) + step;
    Redraw(CZVRect(m_left, m_top, w, h));
}

void CTimeView::DrawMovedGraph(CZVDC* dc, int offset) {
    if (!m_graphImage) return;
    const int w = m_graphImage->GetRequestedWidth(), h = m_graphImage->GetHeight();
    FillBackColor(dc, m_left, m_top, w, h);
    // The picture's columns that stay within the graph once moved.
    const int from = std::max(offset, 0), to = std::min(w + offset, w);
    if (to > from) dc->BitBlt(m_left + from, m_top, m_graphImage.get(), from - offset, 0, to - from, h);
}

// ---- marking a stretch

int CTimeView::OnLButtonDown(int x, int y, int keys) {
    if (m_selecting) return 0;
    ZVPoint p;
    ToLocal(&p, x, y);
    if (!IsInGraph(p.x, p.y) || !m_graphImage) return CZVWindow::OnLButtonDown(x, y, keys);
    m_selecting = true;
    // Both ends are columns of the graph, not of the view, so they also serve as columns in the
    // kept pictures.
    m_selStart = m_selEnd = p.x - m_left;
    // This comes before the repaint, which takes the marked columns from the highlighted picture.
    if (m_highlightStale) KeepGraphPictures();
    Redraw(GraphRect());
    return 1;
}

int CTimeView::OnMouseMove(int x, int y, int keys) {
    if (!m_selecting) return CZVWindow::OnMouseMove(x, y, keys);
    // The button was let go without this view being told: the marking is dropped and nothing is
    // zoomed.
    if (!(keys & platform::MK_LBUTTON)) {
        m_selecting = false;
        Redraw(GraphRect());
        return 1;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    // Outside the graph the stretch keeps its last end. The column just past the graph is allowed,
    // since the right end of a stretch is excluded when drawn and could not cover the last column
    // otherwise.
    if (p.x < m_left || p.x > m_width - m_right) return 1;
    if (std::abs(p.x - m_left - m_selEnd) < 2) return 0;
    m_selEnd = p.x - m_left;
    Redraw(GraphRect());
    return 1;
}

int CTimeView::OnLButtonUp(int x, int y, int keys) {
    if (!m_selecting) return CZVWindow::OnLButtonUp(x, y, keys);
    m_selecting = false;
    Redraw(GraphRect());
    const int a = std::min(m_selStart, m_selEnd), b = std::max(m_selStart, m_selEnd);
    // A stretch under five pixels counts as a tap and does not zoom.
    if (b - a < kMinSelection) return 1;
    const CZVTime start = XToTime(a + m_left);
    CZVTime end = XToTime(b + m_left);
    // The same limit applies in minutes: eight pixels of a graph showing one hour over 600 pixels
    // are less than a minute, so the end is moved to five minutes after the start.
    if (MinutesBetween(start, end) < kMinSelection) end = PlusMinutes(start, kMinSelection);
    ZoomToRange(start, end);
    return CZVWindow::OnLButtonUp(x, y, keys);
}

CZVRect CTimeView::GraphRect() const { return CZVRect(m_left, m_top, m_width - m_left - m_right, GraphHeight()); }

void CTimeView::DrawSelection(CZVDC* dc) {
    if (!m_highlightImage) return;
    const int a = std::min(m_selStart, m_selEnd);
    // At least one column is shown, even right after the press, when both ends are equal.
    const int b = std::max(std::max(m_selStart, m_selEnd), a + 1);
    const CZVRect graph = GraphRect();
    dc->PushClip(&graph);
    // Source and target columns match, so the highlighted strip lies exactly over the same part of
    // the painted graph.
    dc->BitBlt(m_left + a, m_top, m_highlightImage.get(), a, 0, b - a, m_highlightImage->GetHeight());
    DrawSelectionLabels(dc, a, b);
    // The overlay stands at the finger's end of the stretch.
    DrawOverlay(dc, m_selEnd, m_selEnd > m_selStart, m_top, m_height - m_bottom - 1);
    dc->PopClip();
}

void CTimeView::DrawSelectionLabels(CZVDC* dc, int a, int b) {
    const int gw = GetGraphWidth();
    // Each label stands outside its end of the stretch, or inside when the graph has no room
    // there. In a graph 300 wide with a = 50 and b = 120, the start label cannot stand at -25 and
    // goes to 50, the end label goes to 120; as 120 is below 50 + 75, the end label moves down one
    // row.
    const CZVRect start(m_left + (a - kLabelWidth < 0 ? a : a - kLabelWidth), m_top, kLabelWidth, kLabelHeight);
    CZVRect end(m_left + (b + kLabelWidth > gw ? b - kLabelWidth : b), m_top, kLabelWidth, kLabelHeight);
    // Labels that would overlap stand one above the other.
    if (end.x < start.x + kLabelWidth) end.y += kLabelHeight;
    dc->SetFont(GetLabelFontSize(), 0, 0);
    dc->SetColor(CSetServer::CurrentStyleColor(kClassGraph1, 1));
    const CZVRect graph = GraphRect();
    const std::pair<CZVRect, int> labels[] = {{start, a}, {end, b}};
    for (const auto& [rect, column] : labels) {
        CZVRect shown;
        // The text is centred in the full label but cut to the part within the graph, so a label
        // wider than the graph does not spill into the margins.
        graph.Intersect(&shown, rect);
        dc->PushClip(&shown);
        dc->DrawText(XToTime(column + m_left).FormatTime().c_str(), rect, kTextCentred);
        dc->PopClip();
    }
}
