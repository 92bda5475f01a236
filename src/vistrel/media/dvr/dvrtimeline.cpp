/*
 * Draws a recorder's clip map as coloured runs along a time axis, with a marker at the play
 * position, and turns drags of the marker into seeks. Requests for the map leave through the
 * Player, and OnClips stores the answer with the start and span that drawing needs to place its
 * cells. A changed span asks for a new map at once, while panning asks from OnIdle when the view
 * leaves the requested stretch. SetPlayPosition moves the marker during playback, except while a
 * drag is in control of it.
 */
#include "vistrel/media/dvr/dvrtimeline.h"

#include <algorithm>
#include <cmath>

#include "gfx/alphadibdc.h"
#include "widgets/style/setserver.h"
#include "widgets/timeline/timemath.h"
#include "widgets/timeline/zoombar.h"

namespace {

constexpr int kTopMargin = 2;
constexpr int kRightMargin = 2;
// The marker's core, drawn at full strength across this many columns.
constexpr int kMarkerCore = 1;

// The time was read whole and names a real date.
bool IsValidTime(CZVTime time) { return time.Normalize() != 0; }

}  // namespace

CDvrTimeline::CDvrTimeline(CZVWindow* parent, CZVRect rect, Player& player)
    : CTimeView(parent, rect, nullptr, kGraphLeft, kRightMargin, kTopMargin), m_player(player) {
    // The bottom margin gets at most three quarters of the height, 30 of 40 rows for example, so a
    // low window keeps some rows for the graph.
    SetBottomMargin(std::min(GetBottomMargin(), rect.h * 3 / 4));
    SetFaceColor(CSetServer::CurrentStyleColor(kClassPanel, 0));
    if (parent) SetBackColor(parent->GetFaceColor());
    // Until an answer brings the real start, the earliest time is one day before the initial play
    // position.
    m_earliest = m_playPosition;
    m_earliest.AddDays(-1);
}

// ---- the clips

void CDvrTimeline::Reload() { RequestClips(XToTime(-m_width), XToTime(2 * m_width)); }

// The stretch and the pending flag are set before sending. Set afterwards, the flag would stay up
// if the answer came back during the send, and OnIdle would stop asking.
void CDvrTimeline::RequestClips(const CZVTime& from, const CZVTime& to) {
    m_requestedFrom = from;
    m_requestedTo = to;
    m_requestPending = true;
    m_player.SendClipRequest(GetGraphWidth(), GetTimeWindow()->GetSpanMinutes(), from, to);
}

void CDvrTimeline::OnClips(CZVMSG& message) {
    // Cleared before anything is read, so that an unusable answer does not keep OnIdle from asking
    // again. The times are read into locals first, which leaves the old map and its start together
    // when the checks fail.
    m_requestPending = false;
    CZVTime earliest, kept, mapStart;
    if (!message.ReadTime(earliest) || !message.ReadTime(kept) || !message.ReadTime(mapStart)) return;
    if (!IsValidTime(earliest) || !IsValidTime(mapStart)) return;
    m_earliest = earliest;
    m_kept = kept;
    m_mapStart = mapStart;
    // At least 1, because DrawClips divides by it.
    m_cellSpan = std::max(GetTimeWindow()->GetSpanMinutes(), 1);
    m_clips.Read(message);
    SetLoading(false);
    CTimeWindow* window = GetTimeWindow();
    // A view that ends before the earliest allowed time is moved there through the zoom bar, which
    // is created if there is none. With a span of 60 minutes that time is 30 minutes after
    // m_earliest, unless GetMaxTime comes first.
    if (window->GetEnd() < GetMinTime(window->GetSpanMinutes())) {
        if (!GetZoomBar()) CreateZoomBar(false);
        GetZoomBar()->SetTimeWindow(GetMinTime(window->GetSpanMinutes()), window->GetKind(), window->GetCustomSpan(),
                                    IsShown());
    }
    ShowArrivedData();
}

IdleResult CDvrTimeline::OnIdle(bool busy) {
    // Reload asks for three widths, so at an unchanged span a view 800 pixels wide can move 800
    // pixels either way before this asks again. The pending flag keeps idle calls from repeating a
    // request that is under way.
    if (!m_requestPending && (XToTime(0) < m_requestedFrom || XToTime(m_width) > m_requestedTo)) Reload();
    return CTimeView::OnIdle(busy);
}

CZVTime CDvrTimeline::GetMaxTime(int spanMinutes) const { return PlusMinutes(CZVTime(), spanMinutes / 2); }

CZVTime CDvrTimeline::GetMinTime(int spanMinutes) const {
    const CZVTime fromEarliest = PlusMinutes(m_earliest, spanMinutes / 2);
    const CZVTime latest = GetMaxTime(spanMinutes);
    // Taking the smaller of the two keeps the minimum from passing the maximum when m_earliest is
    // too late.
    return fromEarliest < latest ? fromEarliest : latest;
}

void CDvrTimeline::LoadTimeRange(const CZVTime&, const CZVTime&) {
    // The range passed in is ignored, because Reload works out its own from the view. At an
    // unchanged span OnIdle does the fetching.
    if (GetTimeWindow()->GetSpanMinutes() != m_cellSpan) Reload();
}

void CDvrTimeline::SetTimeRange(const CZVTime& start, const CZVTime& end, bool redraw) {
    CTimeView::SetTimeRange(start, end, redraw);
    m_player.SetSpeedRange(true);
    // At the same span the cells held still fit and a repaint is enough; another span needs cells
    // of another length.
    if (GetTimeWindow()->GetSpanMinutes() == m_cellSpan) {
        if (IsShown()) MarkGraphForRepaint();
        return;
    }
    Reload();
    SetLoading(true);
}

int CDvrTimeline::HandleZoomIn() {
    GetTimeWindow()->ZoomIn(m_playPosition);
    return 1;
}

// ---- drawing

COLORREF CDvrTimeline::GetBackgroundColour() const {
    if (CSetServer::CurrentSkinsOn()) return ScaleColor(0.8, CSetServer::CurrentStyleColor(kClassPanel, 0));
    return GetBackColor();
}

// Values 1 to 3 use one graph colour and 5 to 7 another, the lowest of each group at half
// strength. Anything else, 0 and 4 included, gets the background, which DrawClips does not paint a
// second time.
COLORREF CDvrTimeline::CellColour(int value) const {
    switch (value) {
    case 1: return ScaleColor(0.5, CSetServer::CurrentStyleColor(kClassGraph1, 0));
    case 2:
    case 3: return CSetServer::CurrentStyleColor(kClassGraph1, 0);
    case 5: return ScaleColor(0.5, CSetServer::CurrentStyleColor(kClassGraph3, 0));
    case 6:
    case 7: return CSetServer::CurrentStyleColor(kClassGraph3, 0);
    default: return GetBackgroundColour();
    }
}

void CDvrTimeline::DrawData(CZVDC* dc, int top, int bottom) { DrawClips(dc, top, bottom, true); }

void CDvrTimeline::DrawTimeGrid(CZVDC* dc, int top, int bottom, bool, COLORREF colour) {
    CTimeView::DrawTimeGrid(dc, top, bottom, false, colour);
}

void CDvrTimeline::DrawClips(CZVDC* dc, int top, int bottom, bool withMarker) {
    const int left = GetLeft(), right = m_width - GetRightMargin() - 1;
    const int rows = bottom - top - 1;
    if (rows <= 0 || right < left) return;
    const COLORREF background = GetBackgroundColour();
    dc->FillRect(background, left, top + 1, right - left + 1, rows, false);
    const int startX = TimeToX(m_mapStart);
    const int span = GetTimeWindow()->GetSpanMinutes();
    int runStart = left;
    COLORREF runColour = background;
    // Neighbouring columns of one colour are filled as a single run. The loop goes one column past
    // the graph, where the colour is background, to close the last run.
    for (int x = left; x <= right + 1; ++x) {
        COLORREF colour = background;
        if (x <= right) {
            // Rescales from the map's span to the one shown, so an older map is still drawn to
            // scale while a new one is awaited. With a map made at 60 minutes and a view of 30,
            // the column 100 pixels after the start shows cell 50. The product is 64-bit to avoid
            // overflow.
            const int64_t cell = static_cast<int64_t>(x - startX) * span / m_cellSpan;
            if (cell >= 0 && cell < m_clips.GetCellCount()) colour = CellColour(m_clips.Get(static_cast<int>(cell)));
        }
        if (colour == runColour && x <= right) continue;
        if (runColour != background) dc->FillRect(runColour, runStart, top + 1, x - runStart, rows, false);
        runStart = x;
        runColour = colour;
    }
    if (withMarker) DrawMarker(dc, top, bottom);
}

// Opaque in the middle row, fading to clear at the top and bottom; across, a core of full
// strength at the play position and a glow that falls off steeply beside it.
CAlphaDibDC* CDvrTimeline::MarkerImage(COLORREF colour) {
    const int w = MarkerWidth(), h = MarkerHeight();
    if (w <= 0 || h <= 0) return nullptr;
    if (m_markerImage && m_markerColour == colour && m_markerImageWidth == w && m_markerImageHeight == h)
        return m_markerImage.get();
    m_markerImage = std::make_unique<CAlphaDibDC>(w, h, 0, 0);
    m_markerColour = colour;
    m_markerImageWidth = w;
    m_markerImageHeight = h;
    m_markerImage->FillRect(colour, 0, 0, w, h, false);
    const double middle = (h - 1) / 2.0, half = w / 2.0;
    for (int y = 0; y < h; ++y) {
        // Adding 1 to the divisor keeps the outer rows faintly visible and avoids dividing by zero
        // at a height of 1. With 9 rows the middle is 4, and row 0 gets 0.2, an alpha of 51 in the
        // core.
        const double row = 1.0 - std::abs(y - middle) / (middle + 1.0);
        for (int x = 0; x < w; ++x) {
            const double dx = std::abs(x + 0.5 - half);
            const double fall = std::max(0.0, 1.0 - dx / half);
            // In a picture 20 wide, columns 9 and 10 lie 0.5 from the centre and are core. Column
            // 15 lies 5.5 away, so fall is 0.45 and its fourth power about 0.04, an alpha of 10 in
            // the middle row.
            const double across = dx <= kMarkerCore ? 1.0 : fall * fall * fall * fall;
            *m_markerImage->GetAlphaAt(x, y) = static_cast<uint8_t>(std::lround(255.0 * row * across));
        }
    }
    return m_markerImage.get();
}

void CDvrTimeline::DrawMarker(CZVDC* dc, int top, int bottom) {
    const int x = MarkerX();
    const int left = GetLeft(), right = m_width - GetRightMargin() - 1;
    if (x < left || x > right) return;
    CAlphaDibDC* image = MarkerImage(m_markerKind == 2 || m_markerKind == 3 ? 0x0000C8 : 0x000000);
    if (!image) return;
    // Centred on the play position and in the band, cut to the graph.
    const int w = m_markerImageWidth, h = std::min(m_markerImageHeight, bottom - top - 1);
    const int y = top + 1 + (bottom - top - 1 - h) / 2;
    const int from = std::max(x - w / 2, left), to = std::min(x - w / 2 + w, right + 1);
    if (to <= from || h <= 0) return;
    // The source offset skips what the left edge cuts off. With the graph starting at 75, the
    // marker at 80 and a picture 40 wide, drawing starts at 75 from source column 15.
    image->AlphaBltTo(dc, from, y, from - (x - w / 2), (m_markerImageHeight - h) / 2, to - from, h);
}

void CDvrTimeline::SetPlayPosition(const CZVTime& time, int kind) {
    const int oldX = MarkerX();
    const int oldKind = m_markerKind;
    m_markerKind = kind;
    // During a drag, or for an invalid time, only the marker's kind changes.
    if (!m_dragging && IsValidTime(time)) {
        m_playPosition = time;
        const int x = MarkerX();
        const int nearEdge = x < GetLeft() + kEdgeFollow || x > m_width - GetRightMargin() - kEdgeFollow;
        // Near or beyond an edge the view is sent after the marker, but not while the zoom bar is
        // still animating.
        if (nearEdge && GetZoomBar() && !IsZoomBarAnimating()) GetZoomBar()->StartDrag(time);
    }
    // Playback that stays within one pixel column causes no repaint.
    if ((MarkerX() != oldX || kind != oldKind) && IsShown() && IsPaintedOnce()) MarkGraphForRepaint();
}

// ---- dragging the marker

int CDvrTimeline::OnLButtonDown(int x, int y, int keys) {
    ZVPoint p;
    ToLocal(&p, x, y);
    if (!IsInGraph(p.x, p.y)) return CTimeView::OnLButtonDown(x, y, keys);
    const int reach = m_height - GetBottomMargin() - 3;
    const int fromMarker = p.x - MarkerX();
    // A press within half a marker's width keeps its distance, so the marker does not jump: 8
    // pixels to the right gives an offset of 8. A press farther away brings the marker to the
    // finger.
    m_grabOffset = std::abs(fromMarker) < reach ? fromMarker : 0;
    // Set before StopPlayback, so that a play position reported during the stop cannot move the
    // marker.
    m_dragging = true;
    m_player.StopPlayback();
    // The press is handled as a first move with the button bit set, so a tap without any movement
    // seeks too.
    return OnMouseMove(x, y, keys | 1);
}

int CDvrTimeline::OnMouseMove(int x, int y, int keys) {
    if (!m_dragging) return CTimeView::OnMouseMove(x, y, keys);
    // The button is already up although no release came here, so the drag ends without another
    // seek.
    if (!(keys & 1)) {
        m_dragging = false;
        if (IsShown()) MarkGraphForRepaint();
        return 1;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    m_playPosition = XToTime(p.x - m_grabOffset);
    if (IsShown()) MarkGraphForRepaint();
    m_player.OnSeek(m_playPosition);
    return 1;
}

int CDvrTimeline::OnLButtonUp(int x, int y, int keys) {
    if (m_dragging) {
        // No seek is sent here, as the last move has already reported the position.
        m_dragging = false;
        if (IsShown()) MarkGraphForRepaint();
        return 1;
    }
    return CTimeView::OnLButtonUp(x, y, keys);
}
