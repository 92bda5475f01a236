/*
 * Lists each zone's run time for one program and steps it by a minute. OnCommand changes the
 * selected zone in the shared zones and marks it dirty; the timer hands dirty zones to the writer
 * after a second without a change. Rows and zones are matched by index, so both must keep the same
 * order, and the zones must stay in place while the page lives.
 */
#include "vistrel/home/irrigation/zoneruntimespage.h"

#include <algorithm>

#include "core/formatted.h"
#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "vistrel/home/irrigation/wateringdays.h"
#include "vistrel/home/irrigation/zonetimelist.h"
#include "vistrel/home/schedule/scheduleeventwnd.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kHeadHeight = 30;
constexpr int kHeadLabelWidth = 150;
constexpr int kHeadFont = 18;
constexpr int kEventFont = 20;
constexpr int kListGap = 4;
constexpr int kColumnWeights[] = {2, 2, 5};
// The least width the start time's editor shows its time, its three kinds and its rocker in.
constexpr int kLeastEventWidth = 300;

}  // namespace

// The result is held in 0..kMaxBaseTime: 30 seconds stepped down gives 0, not -30.
int32_t StepBaseTime(int32_t seconds, bool more) {
    return std::clamp(seconds + (more ? 60 : -60), 0, CZoneRunTimesPage::kMaxBaseTime);
}

// Whole minutes, rounded down: 90 seconds reads "1 Minutes".
std::string BaseTimeText(int32_t seconds) { return Formatted("%d Minutes", seconds / 60); }

std::string ApplicationTimeText(int32_t seconds, int percent) {
    // Multiplied in 64 bits so that a long time cannot overflow before the division. 1800 seconds
    // at 150 percent give 2700; 50 at 75 give 37.
    return FormatDuration(static_cast<int>(static_cast<int64_t>(percent) * seconds / 100));
}

CZoneRunTimesPage::CZoneRunTimesPage(CZVWindow* parent, CZVRect rect, CIrrigationProgram* program,
                                     CIrrigationZones* zones, CSeasonalAdjust* seasonal, CIrrigationWriter* writer)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      m_program(program),
      m_zones(zones),
      m_seasonal(seasonal),
      m_writer(writer),
      m_lastChange(platform::GetTickCount()) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVRect area;
    GetClientRect(&area);
    // A page too narrow for the start time's editor gives the zones' list its whole height.
    if (area.w >= kHeadLabelWidth + kLeastEventWidth) {
        CZVRect head = area.CutTop(kHeadHeight, kListGap);
        AddLabel(this, head.CutLeft(kHeadLabelWidth, 0), Formatted("%s Start Time", m_program->m_name.c_str()).c_str(),
                 kHeadFont);
        AddChild<CScheduleEventWnd>(head, GetStyleClass(), kEventFont, m_program, true);
    }
    m_list = AddZoneTimeList(this, area, 3, -1, kMoreId, kLessId);
    m_list->SetColumnTitle(0, "Zone");
    m_list->SetColumnTitle(1, "Base Time");
    m_list->SetColumnTitle(2, "Application Time");
    for (int column = 0; column < 3; ++column) m_list->SetColumnWidth(column, kColumnWeights[column]);
    // Can hold up the page for five seconds. If no percentages come, GetPercent gives the initial
    // 0 and the application times are worked out as 0.
    m_seasonal->WaitLoaded();
    // Read once, so a page left open into the next month keeps this percentage.
    m_percent = m_seasonal->GetPercent(CZVTime().GetMonth());
    for (size_t i = 0; i < m_zones->size(); ++i) {
        CColumnListItem* row = m_list->AddRow();
        row->m_data = &(*m_zones)[i];
        FillRow(static_cast<int>(i));
    }
    m_list->AutoFitColumns();
    SetTimer(static_cast<int>(kWriteDelay));
}

void CZoneRunTimesPage::FillRow(int index) {
    CColumnListItem* row = m_list->GetRow(index);
    if (!row) return;
    const CIrrigationZone& zone = (*m_zones)[static_cast<size_t>(index)];
    const int32_t base = zone.GetBaseTime(m_program->m_index);
    row->SetText(0, zone.name.c_str());
    row->SetText(1, BaseTimeText(base).c_str());
    row->SetText(2, ApplicationTimeText(base, m_percent).c_str());
}

int CZoneRunTimesPage::OnCommand(int id) {
    if (id != kMoreId && id != kLessId) return 1;
    const int index = m_list->GetSelectedIndex();
    // With no zone at the selected index the command changes nothing.
    if (index < 0 || index >= static_cast<int>(m_zones->size())) return 1;
    CIrrigationZone& zone = (*m_zones)[static_cast<size_t>(index)];
    zone.SetBaseTime(m_program->m_index, StepBaseTime(zone.GetBaseTime(m_program->m_index), id == kMoreId));
    FillRow(index);
    m_list->GetRow(index)->MarkChanged();
    m_list->RedrawSelection();
    // Each press restarts the delay, so a run of presses goes out as one write when it stops.
    m_lastChange = platform::GetTickCount();
    zone.dirty = 1;
    return 1;
}

void CZoneRunTimesPage::OnTimer() {
    if (platform::TicksSince(m_lastChange) >= kWriteDelay) WriteDirtyZones();
}

// Takes all dirty zones, whichever page changed them. Those not written keep their flag and are
// offered again on the next tick.
void CZoneRunTimesPage::WriteDirtyZones() { m_writer->Write(DirtyZoneWrites(*m_zones), false); }
