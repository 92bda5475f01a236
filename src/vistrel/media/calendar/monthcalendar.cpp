/*
 * Shows one month as a grid of days, colours today and the days the gateway marks, and opens a
 * day's note on a tap. What is shown depends on m_month, m_marked and m_showingCurrent; the child
 * buttons and labels and m_cells are derived from them by Build and thrown away by Drop. A month
 * change clears the marks and sends a request, whose answer comes through OnMessage and has the
 * children built again if it changes the marks. Paint follows the date and builds if needed before
 * it draws, so that OnPaint finds the cells filled.
 */
#include "vistrel/media/calendar/monthcalendar.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "vistrel/media/calendar/dayview.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowslide.h"

namespace {

constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thr", "Fri", "Sat"};
constexpr const char* kPreviousIcon = "TRANSPORT\\ICON32LEFT";
constexpr const char* kNextIcon = "TRANSPORT\\ICON32RIGHT";
constexpr double kMarkedShade = 0.9;

COLORREF SelectionColor() {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetSelectionColor() : kHighlightColor;
}

COLORREF SelectionTextColor(COLORREF otherwise) {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetSelectionTextColor() : otherwise;
}

}  // namespace

CMonthLayout LayoutMonth(int year, int month) {
    using namespace std::chrono;
    const year_month ym{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}};
    CMonthLayout layout;
    // An invalid year or month gives the layout's defaults instead of a date computed from it.
    if (!ym.ok()) return layout;
    layout.days =
        static_cast<int>(static_cast<unsigned>(year_month_day_last{ym.year(), month_day_last{ym.month()}}.day()));
    layout.firstColumn = static_cast<int>(weekday{sys_days{ym / 1}}.c_encoding());
    // The 6 rounds up to whole weeks: March 2025 has 31 days and starts on a Saturday, column 6,
    // so (31 + 6 + 6) / 7 = 6 weeks.
    layout.weeks = (layout.days + layout.firstColumn + 6) / 7;
    return layout;
}

CMonthCalendarCtl::CMonthCalendarCtl(CZVWindow* parent, CZVRect rect, CZVServer& server, bool clickable)
    : CRRegion(parent, rect, kClassPanel), CSocketSink(server), m_clickable(clickable) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    m_month.SetNow(1);
    server.RegisterSink(this);
    // Nothing is built yet: the first Paint does that, with or without the answer.
    RequestMonth();
}

CMonthCalendarCtl::~CMonthCalendarCtl() {
    m_dayButtons.RemoveAll();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CMonthCalendarCtl::RequestMonth() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_CALENDAR_GETMONTHQ);
    request.WriteTime(m_month);
    server->Send(&request);
}

CZVRect CMonthCalendarCtl::GetCellRect(int day) const {
    if (day < 1 || day > kMaxDays) return CZVRect(0, 0, 0, 0);
    return m_cells[day - 1];
}

bool CMonthCalendarCtl::IsToday(int day) const {
    // The day number alone would match in any month.
    if (!m_showingCurrent) return false;
    CZVTime now;
    now.SetNow(1);
    return now.GetDay() == day;
}

COLORREF CMonthCalendarCtl::GetCellColor(int day) const {
    if (IsToday(day)) return SelectionColor();
    // Bit 0 stands for day 1: a mask of 5 marks days 1 and 3. Today is tested first and so keeps
    // its full colour even when marked.
    if (day >= 1 && day <= kMaxDays && (m_marked >> (day - 1) & 1)) return ScaleColor(kMarkedShade, SelectionColor());
    return GetFaceColor();
}

// ---- building the month

void CMonthCalendarCtl::FollowToday() {
    // A month the user paged to stays put; only the current one moves on when the date changes.
    if (!m_showingCurrent) return;
    CZVTime now;
    now.SetNow(1);
    if (now.GetDay() == m_month.GetDay() && now.GetMonth() == m_month.GetMonth() && now.GetYear() == m_month.GetYear())
        return;
    Drop();
    m_month = now;
    // The marks may belong to the month just left; the request brings the new ones.
    m_marked = 0;
    RequestMonth();
}

void CMonthCalendarCtl::Drop() {
    // The list is emptied first, so that it does not refer to buttons already deleted.
    m_dayButtons.RemoveAll();
    DeleteChildren();
    std::fill(std::begin(m_cells), std::end(m_cells), CZVRect(0, 0, 0, 0));
    m_built = false;
}

CZVRect CMonthCalendarCtl::RowRect(int row, int rows) const {
    CZVRect r = CZVRect(0, 0, m_width, m_height).Row(row, rows, 0);
    // The last row takes what the division leaves over, so it ends exactly at the bottom edge,
    // which DrawCell tests for.
    if (row == rows - 1) r.h = m_height - r.y;
    return r;
}

CZVRect CMonthCalendarCtl::ColumnRect(int column, CZVRect row) const {
    CZVRect r = row.Column(column, 7, 0);
    if (column == 6) r.w = row.x + row.w - r.x;
    return r;
}

void CMonthCalendarCtl::Build() {
    const CMonthLayout layout = LayoutMonth(m_month.GetYear(), m_month.GetMonth());
    // Row 0 holds the title, row 1 the day names; the weeks start at row 2.
    BuildTitle(RowRect(0, layout.Rows()));
    BuildDayNames(RowRect(1, layout.Rows()));
    BuildDays(layout);
    m_built = true;
}

void CMonthCalendarCtl::BuildTitle(CZVRect row) {
    const int side = row.h;
    // With a row 400 wide and 40 high, the buttons cover 20..60 and 340..380, and the label gets
    // the 280 between.
    const int margin = row.h / 2;
    CZV3DButton* previous = AddIconButton(this, CZVRect(row.x + margin, row.y, side, side), kPreviousMonth,
                                          kClassSmallButton, kPreviousIcon, -1);
    CZV3DButton* next = AddIconButton(this, CZVRect(row.x + row.w - margin - side, row.y, side, side), kNextMonth,
                                      kClassSmallButton, kNextIcon, -1);
    previous->SetCornerRadius(GetCornerRadius());
    next->SetCornerRadius(GetCornerRadius());
    CZVString title;
    title.Format("%s %d", GetMonthName(m_month.GetMonth()).c_str(), m_month.GetYear());
    CZVLabel* label =
        AddLabel(this, CZVRect(row.x + margin + side, row.y, row.w - 2 * (margin + side), row.h), title, GetFontSize());
    label->SetTextColor(GetTextColor());
}

void CMonthCalendarCtl::BuildDayNames(CZVRect row) {
    for (int c = 0; c < 7; ++c)
        AddLabel(this, ColumnRect(c, row), kDayNames[c], GetFontSize())->SetTextColor(GetTextColor());
}

void CMonthCalendarCtl::BuildDays(const CMonthLayout& layout) {
    for (int day = 1; day <= layout.days; ++day) {
        const CZVRect cell = ColumnRect(layout.ColumnOf(day), RowRect(2 + layout.WeekOf(day), layout.Rows()));
        m_cells[day - 1] = cell;
        CZVString caption;
        caption.Format("%d", day);
        const COLORREF colour = IsToday(day) ? SelectionTextColor(GetTextColor()) : GetTextColor();
        if (m_clickable) {
            CZV3DButton* button = Add3DButton(this, cell, kFirstDay + day - 1, kClassSmallButton, caption, nullptr);
            button->SetFontSize(GetFontSize());
            button->SetTextColor(colour);
            if (GetCellColor(day) != GetFaceColor()) button->SetFaceColor(GetCellColor(day));
            m_dayButtons.AddTail(button);
        } else {
            AddLabel(this, cell, caption, GetFontSize())->SetTextColor(colour);
        }
    }
}

// ---- painting

void CMonthCalendarCtl::Paint(CZVDC* dc, Backdrop backdrop) {
    // The date check must come before the build, since it may drop the children of the month just
    // ended.
    FollowToday();
    if (!m_built) Build();
    CRRegion::Paint(dc, backdrop);
}

void CMonthCalendarCtl::OnPaint(CZVDC* dc) {
    CRRegion::OnPaint(dc);
    const CMonthLayout layout = LayoutMonth(m_month.GetYear(), m_month.GetMonth());
    DrawGrid(dc, layout);
    for (int day = 1; day <= layout.days; ++day)
        if (GetCellColor(day) != GetFaceColor()) DrawCell(dc, day);
}

// A separator line: its first half darker, its second half lighter than the
// panel's face, so that it reads as a groove.
void CMonthCalendarCtl::DrawSeparator(CZVDC* dc, CZVRect line, bool horizontal) const {
    const COLORREF shade = ScaleColor(0.7, GetFaceColor());
    const COLORREF light = ScaleColor(1.3, GetFaceColor());
    if (horizontal) {
        // An odd width gives its extra pixel to the dark half: 3 splits into 2 and 1.
        const int half = (line.h + 1) / 2;
        dc->FillRect(shade, line.x, line.y, line.w, half, false);
        dc->FillRect(light, line.x, line.y + half, line.w, line.h - half, false);
    } else {
        const int half = (line.w + 1) / 2;
        dc->FillRect(shade, line.x, line.y, half, line.h, false);
        dc->FillRect(light, line.x + half, line.y, line.w - half, line.h, false);
    }
}

void CMonthCalendarCtl::DrawGrid(CZVDC* dc, const CMonthLayout& layout) const {
    const int width = std::min(GetBevel(), kMaxLineWidth);
    if (width <= 0) return;
    const int rows = layout.Rows();
    for (int row = 0; row < rows - 1; ++row) {
        const CZVRect r = RowRect(row, rows);
        // Sits across the row's lower edge: for an edge at 50 and a width of 4 it starts at 47.
        DrawSeparator(dc, CZVRect(0, r.y + r.h - width / 2 - 1, m_width, width), true);
    }
    for (int day = 1; day <= layout.days; ++day) {
        // Each line belongs to the day on its right; Sunday's would fall on the panel's edge, and
        // the blanks before the 1st get none.
        if (layout.ColumnOf(day) == 0) continue;
        const CZVRect cell = m_cells[day - 1];
        DrawSeparator(dc, CZVRect(cell.x - width / 2, cell.y, width, cell.h), false);
    }
}

void CMonthCalendarCtl::DrawCell(CZVDC* dc, int day) const {
    const CZVRect cell = m_cells[day - 1];
    const int x = cell.x + 1;
    const int y = cell.y;  // one pixel inside, shifted up by one
    const int w = cell.w - 2;
    const int h = cell.h - 1;  // one pixel taller than the inset
    const COLORREF colour = GetCellColor(day);
    const bool bottom = cell.y + cell.h >= m_height;
    const bool corner = bottom && (cell.x == 0 || cell.x + cell.w >= m_width);
    if (corner && GetCornerRadius() > 0) {
        // Rounded like the panel's corner, square on the other sides.
        dc->RoundRect(colour, x, y, w, h, GetCornerRadius());
        // RoundRect rounds all four corners; the first fill squares the top two, the second the
        // bottom corner on the inner side, so just the panel's own corner stays round. The cap at
        // half the smaller side keeps both fills within the cell: radius 30 in 58 by 38 becomes
        // 19.
        const int r = std::min(GetCornerRadius(), std::min(w, h) / 2);
        dc->FillRect(colour, x, y, w, h - r, false);
        if (cell.x == 0)
            dc->FillRect(colour, x + r, y, w - r, h, false);
        else
            dc->FillRect(colour, x, y, w - r, h, false);
    } else {
        dc->FillRect(colour, x, y, w, h, false);
    }
}

// ---- input and answers

int CMonthCalendarCtl::OnCommand(int id) {
    if (id == kPreviousMonth || id == kNextMonth) {
        ChangeMonth(id == kPreviousMonth ? -1 : 1);
        return 1;
    }
    if (id >= kFirstDay && id < kFirstDay + kMaxDays) {
        OpenDay(id - kFirstDay + 1);
        return 1;
    }
    return CRRegion::OnCommand(id);
}

void CMonthCalendarCtl::ChangeMonth(int step) {
    int month = m_month.GetMonth() + step;
    int year = m_month.GetYear();
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    // Day 1 exists in every month; keeping the 31st while going from March to April would name a
    // date that does not exist.
    m_month.SetDay(1);
    m_month.SetYear(year);
    m_month.SetMonth(month);
    CZVTime now;
    now.SetNow(1);
    // Set before Build, because IsToday reads it there.
    m_showingCurrent = now.GetMonth() == month && now.GetYear() == year;
    // FollowToday compares the day as well and would otherwise drop this month at the next Paint.
    if (m_showingCurrent) m_month.SetDay(now.GetDay());
    m_marked = 0;
    Drop();
    Build();
    // The new month is painted off screen first, so the slide has a finished picture to bring in.
    CDibDC incoming(m_width, m_height, ToRootX(0), ToRootY(0), true);
    incoming.SetThemedFills(true);
    Paint(&incoming, Backdrop::kFill);
    CWindowSlide(*this).Horizontal(step < 0 ? m_width : -m_width, kSlideTime, &incoming, 0, 0, 0, 0);
    // The month slides in unmarked; its marks follow with the answer.
    RequestMonth();
}

void CMonthCalendarCtl::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_CALENDAR_GETMONTHA) return;
    message->ResetPosition();
    CZVTime month;
    uint32_t mask = 0;
    if (!message->ReadTime(month) || !CMsgReader(*message).UInt(mask)) return;
    // An answer for a month the user has since paged away from is dropped, as its bits would
    // colour the wrong days.
    if (month.GetYear() != m_month.GetYear() || month.GetMonth() != m_month.GetMonth()) return;
    if (mask == m_marked) return;
    m_marked = mask;
    // The marks are kept, and the next Paint builds with them.
    if (!m_built) return;
    // The day buttons wear their cells' colours: they are made again.
    Drop();
    Build();
    Redraw();
}

void CMonthCalendarCtl::OpenDay(int day) {
    CWindowHost* host = GetHost();
    CZVServer* server = GetServer();
    if (!host || !server) return;
    CZVTime date = m_month;
    // Changing a copy leaves the shown month alone, and a day the date refuses opens nothing.
    if (!date.SetDay(day)) return;
    CZVWindow& main = host->GetRootWindow();
    // The note is sized to the main window rather than to this control, while the tapped cell's
    // centre goes along in root coordinates.
    const CZVRect square = CDayView::SquareIn(main.GetWidth(), main.GetHeight());
    const CZVRect cell = GetCellRect(day);
    host->ShowOverlay(std::make_unique<CDayView>(&main, square, *server, date), square, ToRootX(cell.x + cell.w / 2),
                      ToRootY(cell.y + cell.h / 2), true);
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeMonthCalendar(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    // The control takes the server by reference, so without one there is nothing to make.
    if (!server) return nullptr;
    return std::make_unique<CMonthCalendarCtl>(args.parent, args.rect, *server, args.parameter);
}

void RegisterCalendarControls() {
    // Static storage keeps the rows alive after the function returns.
    static constexpr CControlMakerRow kControls[] = {{CMonthCalendarCtl::kType, MakeMonthCalendar, kSkipCommon}};
    RegisterControlMakers(kControls);
}
