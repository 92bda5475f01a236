/*
 * Turns touches on the bar into changes of the CTimeWindow it shares with its owner, rebuilds the
 * two axes from that window and passes the new stretch to the graph. A finger's drag and the two
 * animations meet in DragTo, which moves the window relative to m_dragBaseEnd. Scroll and
 * StartDrag merely record a target and a start tick; OnIdle then plays the movement and
 * EndMovement closes it. m_state tells these movements apart, and a new drag or scroll must find
 * it kIdle.
 */
#include "widgets/timeline/zoombar.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/style/setserver.h"
#include "widgets/timeline/timeaxis.h"
#include "widgets/timeline/timegraph.h"
#include "widgets/timeline/timemath.h"
#include "widgets/timeline/timewindow.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

// The six-hour kind shares "Day" with the day kind. BuildAxes can ask for kind 6, one past
// kMinute, and gets an empty caption for it.
const char* CaptionOf(int kind) {
    static const char* const kNames[] = {"Month", "Week", "Day", "Day", "Hour", "Time"};
    return kind >= 0 && kind <= 5 ? kNames[kind] : "";
}

}  // namespace

CZoomBar::CZoomBar(CZVWindow* parent, CZVRect rect, int graphLeft, CTimeWindow* window, ITimeGraph& graph)
    : CZVWindow(parent, rect, kClassDefault), m_graph(graph), m_window(window), m_graphLeft(graphLeft) {
    // The colours come first because the captions made in BuildAxes copy the bar's face colour.
    // BuildButtons must precede UpdateZoomButtons, which works on the two pointers it stores.
    SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    BuildButtons();
    BuildAxes();
    UpdateZoomButtons();
}

CZoomBar::~CZoomBar() = default;

void CZoomBar::BuildButtons() {
    CZVRect client;
    GetClientRect(&client);
    // The buttons take the last of three equal rows; the axes fill the two above, and
    // OnLButtonDown splits touches at the same height.
    const CZVRect row = client.Row(2, 3, 0);
    // Zoom out takes what the division leaves over, so the row has no gap: a width of 403 gives
    // quarters of 100, zoom out 103 wide at 100, zoom in at 203 and forward at 303.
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
    const int themed = style && style->IsThemed();
    for (const Button& b : buttons) {
        CZV3DButton* button = themed ? AddIconButton(this, b.rect, b.id, kClassMediumButton, b.icon, -1)
                                     : AddImageButton(this, b.rect, b.id, kClassMediumButton, b.kind,
                                                      style ? style->GetStyleColor(kClassZoomBar, 0) : 0);
        button->SetShape(0, 1, 0);
        if (*b.text) button->SetText(b.text, false);
        if (b.id == kZoomInId) m_zoomInButton = button;
        if (b.id == kZoomOutId) m_zoomOutButton = button;
    }
}

void CZoomBar::RemoveAxes() {
    CZVWindow* parts[] = {m_axis, m_fineAxis, m_caption0, m_caption1};
    for (CZVWindow* part : parts) DestroyChild(part);
    // The pointers must not outlive the children: CaptionsWidth and DragTo test them for null, and
    // BuildAxes may leave m_fineAxis unset.
    m_axis = m_fineAxis = nullptr;
    m_caption0 = m_caption1 = nullptr;
}

void CZoomBar::BuildAxes() {
    RemoveAxes();
    CZVRect client;
    GetClientRect(&client);
    const int captionWidth = std::max(m_graphLeft - 2, 0);
    const int kind = m_window->GetNearestKind();
    // Below a day the six-hour kind is skipped, so the fine row shows hours. Otherwise it is the
    // next kind: a week (1) gets days (2), six hours (3) get hours (4).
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
        // Nothing is finer than a minute: for a window of kind 5 the fine row has kind 6, keeps
        // its blank caption and leaves m_fineAxis null.
        if (rowKind > CTimeWindow::kMinute) continue;
        auto& axis = AddChild<CTimeAxis>(
            *this, m_graph, CZVRect(band.x + captionWidth, band.y, band.w - captionWidth, band.h), rowKind, shown);
        (row == 1 ? m_axis : m_fineAxis) = &axis;
    }
}

int CZoomBar::CaptionsWidth() {
    // Either caption will do, as BuildAxes gives both the same font size and width.
    CZoomButton* caption = m_caption0 ? m_caption0 : m_caption1;
    if (!caption) return 0;
    CZVRect inner;
    caption->GetInnerRect(&inner);
    CTextMeasure measure;
    measure.SetFont(caption->GetFontSize(), 0, 0);
    int widest = 0;
    for (int kind = CTimeWindow::kMonth; kind <= CTimeWindow::kMinute; ++kind)
        widest = std::max(widest, measure.GetTextSize(CaptionOf(kind)).cx - 1);
    // Adds what the caption loses at its sides: if 92 of 100 pixels are room for the label, the
    // widest name needs 8 more than its own width.
    return widest + caption->GetWidth() - inner.w;
}

// A touched cell calls this with its own m_targetEnd as `end`, and BuildAxes removes that cell. So
// `end` is copied first and must not be read after the rebuild.
void CZoomBar::SetTimeWindow(const CZVTime& end, int kind, int span, bool redraw) {
    const int current = m_window->GetSpanMinutes();
    CZVTime clamped = end;
    const CZVTime earliest = m_graph.GetMinTime(current), latest = m_graph.GetMaxTime(current);
    if (clamped < earliest) clamped = earliest;
    if (clamped > latest) clamped = latest;
    m_window->Set(kind, clamped, span);
    BuildAxes();
    if (IsShown()) Redraw();
    m_graph.SetTimeRange(m_window->GetStart(), m_window->GetEnd(), redraw);
}

void CZoomBar::Refresh() {
    BuildAxes();
    if (IsShown()) Redraw();
    UpdateZoomButtons();
}

void CZoomBar::UpdateZoomButtons() {
    if (m_zoomInButton) m_zoomInButton->Enable(m_window->GetSpanMinutes() > CTimeWindow::kZoomedInSpan, IsShown());
    // The nearest kind decides, so a custom span closest to a month also disables zooming out.
    if (m_zoomOutButton) m_zoomOutButton->Enable(m_window->GetNearestKind() > CTimeWindow::kMonth, IsShown());
}

void CZoomBar::StartDrag(const CZVTime& centre) {
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    m_dragBaseEnd = m_window->GetEnd();
    m_state = kCentring;
    m_offset = 0;
    // Positive when the wanted centre lies later than the middle of the window.
    const int64_t minutes = MinutesBetween(PlusMinutes(m_window->GetEnd(), -(span / 2)), centre);
    // Later times come in from the right, so the graph moves left: 15 minutes later in a span of
    // 60 on a graph 600 wide gives -(600 * 15 / 60) = -150.
    m_targetOffset = static_cast<int>(-(m_graph.GetGraphWidth() * minutes / span));
    m_scrollMinutes = minutes;
    m_animationStart = platform::GetTickCount();
}

// `offset` counts from where the movement began, not from the last call, so the rounding of one
// step does not add up over many. A positive offset moves the graph right and the window back in
// time.
void CZoomBar::DragTo(int offset) {
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    const int gw = m_graph.GetGraphWidth();
    // A graph without width has no pixels to move time by.
    if (gw < 1) return;
    // Short spans are reckoned in seconds, as a pixel is worth less than a minute there: 60
    // minutes over 600 pixels make 6 seconds a pixel. A day over 600 pixels moves 24 minutes for
    // 10 pixels.
    CZVTime end = span <= 60 ? PlusSeconds(m_dragBaseEnd, -static_cast<int64_t>(offset) * span * 60 / gw)
                             : PlusMinutes(m_dragBaseEnd, -static_cast<int64_t>(offset) * span / gw);
    const CZVTime latest = m_graph.GetMaxTime(span), earliest = m_graph.GetMinTime(span);
    if (end > latest) {
        end = latest;
        // The offset is cut along with the end, or the picture would slide past the window. With a
        // span of 1440, a width of 720 and the limit 30 minutes after the base, it becomes -15.
        offset = static_cast<int>(-(MinutesBetween(m_dragBaseEnd, latest) * gw / span));
    } else if (end < earliest) {
        end = earliest;
        offset = static_cast<int>(MinutesBetween(earliest, m_dragBaseEnd) * gw / span);
    }
    m_window->Set(m_window->GetKind(), end, m_window->GetCustomSpan());
    BuildAxes();
    if (m_fineAxis && IsShown()) {
        Redraw();
        m_graph.ScrollGraph(offset, m_offset);
    }
    // Stored last, since ScrollGraph needs the offset the picture stood at before, and stored
    // after the cut at the limits.
    m_offset = offset;
}

int CZoomBar::OnLButtonDown(int x, int y, int keys) {
    ZVPoint p;
    ToLocal(&p, x, y);
    if (m_state != kIdle || m_graph.IsLoading() || p.x < 0 || p.x >= m_width || p.y >= m_height) return 0;
    // With a height of 90, local rows 0 to 59 start a drag, while 60 and below go on to the base
    // class for the buttons.
    if (p.y >= 2 * m_height / 3 || p.y < 0) return CZVWindow::OnLButtonDown(x, y, keys);
    m_offset = 0;
    m_state = kDragging;
    m_dragBaseEnd = m_window->GetEnd();
    m_pressX = p.x;
    m_moved = false;
    // The stacks hold windows from before the drag; stepping back to one would throw the user to
    // the old place.
    m_window->ClearStacks();
    return 1;
}

int CZoomBar::OnMouseMove(int x, int y, int keys) {
    if (m_state != kDragging) return CZVWindow::OnMouseMove(x, y, keys);
    // A move without the button held means the release went unseen, so the drag ends here instead
    // of following the pointer.
    if (!(keys & platform::MK_LBUTTON)) return OnLButtonUp(x, y, keys);
    ZVPoint p;
    ToLocal(&p, x, y);
    const int dx = p.x - m_pressX;
    // Ten pixels either way start the drag, nine do not. Once started, m_moved keeps it going even
    // when the finger returns close to the press point.
    if (m_moved || std::abs(dx) > kDragThreshold) {
        DragTo(dx);
        m_moved = true;
    }
    return 1;
}

int CZoomBar::OnLButtonUp(int x, int y, int keys) {
    if (m_state == kDragging) {
        // While dragging, the graph was merely scrolled; its range is set once, on release, and
        // not at all after a press without movement.
        if (m_moved) m_graph.SetTimeRange(m_window->GetStart(), m_window->GetEnd(), true);
        m_state = kIdle;
    }
    return CZVWindow::OnLButtonUp(x, y, keys);
}

int CZoomBar::OnChildCommand(int id, int extra) {
    if (m_graph.IsLoading()) return CZVWindow::OnChildCommand(id, extra);
    switch (id) {
    case kZoomInId: Zoom(true); break;
    case kZoomOutId: Zoom(false); break;
    case kBackId: Scroll(false); break;
    case kForwardId: Scroll(true); break;
    default: break;
    }
    return 1;
}

void CZoomBar::Zoom(bool in) {
    // The present window goes on the stack of the opposite direction, before it changes, so that
    // the reverse zoom can return to exactly this window.
    if (in)
        m_window->PushZoomOut();
    else
        m_window->PushZoomIn();
    const CTimeWindow old(*m_window);
    if (!in)
        m_window->ZoomOut(m_graph);
    else if (!m_graph.HandleZoomIn())
        m_window->ZoomInStep();
    m_graph.LoadTimeRange(m_window->GetStart(), m_window->GetEnd());
    m_graph.AnimateWindowChange(old, CTimeWindow(*m_window));
    BuildAxes();
    if (IsShown()) Redraw();
    m_graph.SetTimeRange(m_window->GetStart(), m_window->GetEnd(), !in);
    UpdateZoomButtons();
}

void CZoomBar::Scroll(bool forward) {
    if (m_state != kIdle) return;
    m_window->ClearStacks();
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    int64_t minutes = forward ? span : -span;
    if (forward) {
        // Cuts the step at the limit: with a span of 60 and 20 minutes left before the latest end,
        // the window moves 20.
        minutes = std::min(minutes, MinutesBetween(m_window->GetEnd(), m_graph.GetMaxTime(span)));
    } else {
        minutes = -std::min(-minutes, MinutesBetween(m_graph.GetMinTime(span), m_window->GetEnd()));
    }
    // The graph gets the destination range before the movement starts, while m_window stays at the
    // old end and follows through DragTo.
    m_graph.SetTimeRange(PlusMinutes(m_window->GetStart(), minutes), PlusMinutes(m_window->GetEnd(), minutes), false);
    m_dragBaseEnd = m_window->GetEnd();
    m_state = kScrolling;
    const int gw = m_width > 0 ? m_graph.GetGraphWidth() + 1 : 0;
    m_targetOffset = forward ? static_cast<int>(-(minutes * gw / span)) : gw;
    m_scrollMinutes = minutes;
    m_offset = 0;
    m_animationStart = platform::GetTickCount();
}

IdleResult CZoomBar::OnIdle(bool busy) {
    // IsDragging covers the two animations alone; a finger's drag is kDragging and falls through
    // to the base class.
    if (!IsDragging()) return CZVWindow::OnIdle(busy);
    const uint32_t duration = m_state == kScrolling ? kScrollDuration : kCentreDuration;
    const uint32_t t = platform::TicksSince(m_animationStart);
    if (t <= duration) {
        const int p = EasedOffset(m_targetOffset, t, duration);
        // No whole pixel further since the last step, so the axes need no rebuilding.
        if (p == m_offset) return IdleResult::kNothing;
        DragTo(p);
        return IdleResult::kWorked;
    }
    DragTo(m_targetOffset);
    EndMovement();
    return IdleResult::kWorked;
}

void CZoomBar::EndMovement() {
    // Whole pixels round the movement: the window ends exactly where the
    // data was asked for.
    const int span = std::max(m_window->GetSpanMinutes(), 1);
    // For 100 minutes of a 1440 span on 700 pixels the target is 48 pixels, which DragTo turns
    // back into 98 minutes; this sets the full 100.
    CZVTime end = PlusMinutes(m_dragBaseEnd, m_scrollMinutes);
    const CZVTime latest = m_graph.GetMaxTime(span), earliest = m_graph.GetMinTime(span);
    // StartDrag takes its centre without a limit, so the end may still lie outside here.
    if (end > latest) end = latest;
    if (end < earliest) end = earliest;
    m_window->Set(m_window->GetKind(), end, m_window->GetCustomSpan());
    BuildAxes();
    if (IsShown()) Redraw();
    m_state = kIdle;
    // The moved graph shows, where it moved in, only what its picture from before held: it is
    // drawn whole for the window it ends on.
    m_graph.RedrawGraph();
}
