/*
 * Loads a day's strokes from the gateway, lets a finger add to them and sends them back from the
 * destructor if they changed. The constructor asks for the note; then either TakeNote sets
 * m_loaded or OnIdle sets m_readOnly, and each state shuts out the other. The touch handlers turn
 * root coordinates into window ones, store points in the 0..2000 space and mark the inked part for
 * repaint; OnPaint then draws from the stored strokes alone. While m_drawing is set, the last
 * stroke in the list is still being extended.
 */
#include "vistrel/media/calendar/dayview.h"

#include <algorithm>
#include <cstdlib>

#include "core/messages/mediamessages.h"
#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr COLORREF kTransparent = 0;  // the pen's transparent key, RGB565 0
constexpr int kNoticeFont = 20;

}  // namespace

CDayView::CDayView(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVTime& day)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      CSocketSink(server),
      m_day(day),
      m_askedAt(platform::GetTickCount()) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    CSetServer* style = CSetServer::Get();
    const COLORREF ink = style ? style->GetStyleColor(kClassMainMenu, 1) : 0;
    SetTextColor(IsBlack565(ink) ? kNearBlack : ink);  // the transparent key would not show
    SetRaisedLevel(0);
    BuildHead();
    m_area = CZVRect(0, kHeadHeight, m_width, m_height - kHeadHeight);
    MakePen(GetTextColor());
    // The sink is registered before the request goes out, so that the answer finds it in place.
    server.RegisterSink(this);
    CZVMSG request(GetId(), ZVM_CALENDAR_GETDAYQ);
    request.WriteTime(m_day);
    server.Send(&request);
}

CDayView::~CDayView() {
    CZVServer* server = GetServer();
    if (!server) return;
    // Only a stroke or a clear sets m_modified, and both need a loaded note, so a view that never
    // got its answer cannot overwrite the stored one.
    if (m_modified) {
        CZVMSG note(0, ZVM_CALENDAR_CLOSEDAY);
        note.WriteTime(m_day);
        m_strokes.Write(&note);
        server->Send(&note);
    }
    server->UnregisterSink(this);
}

CZVRect CDayView::SquareIn(int width, int height) {
    const int side = std::min(width, height);
    return CZVRect(width / 2 - side / 2, height / 2 - side / 2, side, side);
}

void CDayView::BuildHead() {
    CZVRect head(0, 0, m_width, kHeadHeight);
    // CutRight takes from what is left of the strip: Done gets the right end, Clear the place
    // beside it, and the title the remainder.
    Add3DButtonDefault(this, head.CutRight(kButtonWidth, kButtonGap), kDone, kClassLargeButton, "Done");
    // "Clear" acts on a loaded note only.
    m_clear = Add3DButtonDefault(this, head.CutRight(kButtonWidth, kButtonGap), kClear, kClassLargeButton, "Clear");
    m_clear->Enable(false, false);
    head.Deflate(kTitleInset, kTitleInset);
    CZVString title;
    title.Format("%s %d, %d", GetMonthName(m_day.GetMonth()).c_str(), m_day.GetDay(), m_day.GetYear());
    CZVLabel* label = AddLabel(this, head, title, -1);
    label->SetTextFormat(kTextVCentre);
    label->SetTextColor(GetTextColor());
}

void CDayView::MakePen(COLORREF ink) {
    m_pen = std::make_unique<CDibDC>(kPenSize, kPenSize, 0, 0, false);
    // The corners outside the rounded shape keep the key colour, which Stamp's blit leaves out.
    m_pen->FillRect(kTransparent, 0, 0, kPenSize, kPenSize, false);
    m_pen->FillRoundRect(ink, 0, 0, kPenSize, kPenSize, kPenRadius, 0);
}

// ---- the stored space

ZVPoint CDayView::ToStored(int x, int y) const {
    ZVPoint p;
    // In an area 800 wide, a point 200 pixels from its left edge is stored as 500; an area 400
    // wide draws it 100 pixels in. An area without width or height is not divided by.
    if (m_area.w > 0) p.x = (x - m_area.x) * kSpan / m_area.w;
    if (m_area.h > 0) p.y = (y - m_area.y) * kSpan / m_area.h;
    return p;
}

ZVPoint CDayView::FromStored(int x, int y) const {
    // The gateway's points may lie beyond the space: they stay inside the area.
    x = std::clamp(x, 0, kSpan);
    y = std::clamp(y, 0, kSpan);
    return ZVPoint{x * m_area.w / kSpan + m_area.x, y * m_area.h / kSpan + m_area.y};
}

// Points travel as 16-bit unsigned values.
ZVPoint CDayView::PointOf(const CPLine& line, int index) const {
    // A negative 16-bit value reads as a large one here, -1 as 65535, and FromStored then puts it
    // at the far edge.
    return FromStored(static_cast<uint16_t>(line.GetX(index)), static_cast<uint16_t>(line.GetY(index)));
}

// ---- the note

void CDayView::OnMessage(CZVMSG* message) {
    if (message->GetId() == ZVM_CALENDAR_GETDAYA) TakeNote(message);
}

void CDayView::TakeNote(CZVMSG* message) {
    // The first answer is the note; anything later would replace what the
    // user has drawn since.
    if (m_loaded || m_readOnly) return;
    message->ResetPosition();
    m_strokes.Read(message);
    m_loaded = true;
    m_clear->Enable(true, false);
    Redraw();
}

IdleResult CDayView::OnIdle(bool busy) {
    if (!m_loaded && !m_readOnly && platform::TicksSince(m_askedAt) >= kAnswerWait) {
        // From here on TakeNote drops a late answer.
        m_readOnly = true;
        if (IsShown()) Redraw();
    }
    return CZVWindow::OnIdle(busy);
}

void CDayView::ClearNote() {
    if (!m_loaded) return;
    m_modified = true;
    // The stroke under way is gone with the list, so a finger still down has to start a new one;
    // AddPoint would find no line to extend.
    m_drawing = false;
    m_strokes.RemoveAll();
    Redraw();
}

int CDayView::OnCommand(int id) {
    if (id == kClear) {
        ClearNote();
        return 1;
    }
    if (id == kDone) {
        // The host holds this view and may destroy it here, so no member is used after the call.
        if (CWindowHost* host = GetHost()) host->CloseOverlay();
        return 1;
    }
    return CZVWindow::OnCommand(id);
}

// ---- drawing

void CDayView::Stamp(CZVDC* dc, ZVPoint p) const {
    dc->TransparentBlt(p.x - kPenSize / 2, p.y - kPenSize / 2, m_pen.get(), 0, 0, kPenSize, kPenSize, 0);
}

void CDayView::DrawSegment(CZVDC* dc, ZVPoint a, ZVPoint b) const {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    // One stamp per pixel of the longer axis leaves no gaps: from (0, 0) to (10, 4) there are 10
    // steps, and step 5 falls on (5, 2).
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
        Stamp(dc, a);
        return;
    }
    for (int i = 0; i <= steps; ++i) Stamp(dc, ZVPoint{a.x + dx * i / steps, a.y + dy * i / steps});
}

void CDayView::DrawStroke(CZVDC* dc, const CPLine& line) const {
    // A stroke of one point, a tap, leaves a dot.
    if (line.GetCount() == 1) Stamp(dc, PointOf(line, 0));
    for (int i = 1; i < line.GetCount(); ++i) DrawSegment(dc, PointOf(line, i - 1), PointOf(line, i));
}

void CDayView::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    // Keeps half a pen's width from spilling over the head when ink touches the area's edge.
    dc->PushClip(&m_area);
    for (int i = 0; i < m_strokes.GetCount(); ++i)
        if (const CPLine* line = m_strokes.GetAt(i)) DrawStroke(dc, *line);
    dc->PopClip();
    if (m_readOnly) {
        dc->SetFont(kNoticeFont, 0, 1);
        dc->SetColor(GetTextColor());
        dc->DrawText(kNotLoaded, m_area, kTextCentred);
    }
}

// ---- touch

ZVPoint CDayView::Local(int x, int y) {
    ZVPoint p;
    ToLocal(&p, x, y);
    return p;
}

int CDayView::InArea(ZVPoint p) const {
    return p.x >= m_area.x && p.y >= m_area.y && p.x < m_area.x + m_area.w && p.y < m_area.y + m_area.h;
}

void CDayView::StartStroke(ZVPoint p) {
    CPLine* line = m_strokes.AddNew();
    if (!line) return;
    m_drawing = true;
    m_modified = true;
    const ZVPoint stored = ToStored(p.x, p.y);
    line->AddPoint(static_cast<int16_t>(stored.x), static_cast<int16_t>(stored.y));
    // Mapped back from the stored value, since OnPaint draws there and rounding may move the point
    // off the touch.
    const ZVPoint dot = FromStored(stored.x, stored.y);
    MarkInk(dot, dot);
}

void CDayView::AddPoint(ZVPoint p) {
    CPLine* line = m_strokes.GetCount() ? m_strokes.GetAt(m_strokes.GetCount() - 1) : nullptr;
    if (!line || line->GetCount() == 0) {
        ReportAssert("dayview", 194, AssertReach::kGateway);
        return;
    }
    const ZVPoint stored = ToStored(p.x, p.y);
    const int last = line->GetCount() - 1;
    const ZVPoint from = PointOf(*line, last);
    if (!line->AddPoint(static_cast<int16_t>(stored.x), static_cast<int16_t>(stored.y))) return;
    MarkInk(from, FromStored(stored.x, stored.y));
}

void CDayView::MarkInk(ZVPoint a, ZVPoint b) {
    // Half a pen is added on every side: a segment from (10, 20) to (14, 20) marks 9 by 5 pixels
    // from (8, 18).
    const int left = std::min(a.x, b.x) - kPenSize / 2;
    const int top = std::min(a.y, b.y) - kPenSize / 2;
    Redraw(CZVRect(left, top, std::abs(b.x - a.x) + kPenSize, std::abs(b.y - a.y) + kPenSize));
}

int CDayView::OnLButtonDown(int x, int y, int keys) {
    if (!HitTest(x, y)) {
        if (CWindowHost* host = GetHost()) host->CloseOverlay();
        return 1;
    }
    const ZVPoint p = Local(x, y);
    if (InArea(p)) {
        if (m_loaded) StartStroke(p);
        return 1;
    }
    CZVWindow::OnLButtonDown(x, y, keys);
    return 1;
}

int CDayView::OnMouseMove(int x, int y, int keys) {
    if (!IsShown() || !m_loaded) return CZVWindow::OnMouseMove(x, y, keys);
    const ZVPoint p = Local(x, y);
    const bool held = (keys & platform::MK_LBUTTON) != 0;
    if (!held || !InArea(p)) {
        // Leaving the area ends the stroke; coming back with the finger down starts another, so no
        // line joins the two points.
        EndStroke();
        return CZVWindow::OnMouseMove(x, y, keys);
    }
    if (m_drawing)
        AddPoint(p);
    else
        StartStroke(p);
    return 1;
}

int CDayView::OnLButtonUp(int x, int y, int keys) {
    if (!m_drawing) return CZVWindow::OnLButtonUp(x, y, keys);
    const ZVPoint p = Local(x, y);
    if (InArea(p)) AddPoint(p);
    EndStroke();
    return 1;
}
