#include "vistrel/home/irrigation/irgroupwnd.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "vistrel/home/irrigation/wateringdays.h"
#include "vistrel/home/irrigation/zonetimelist.h"
#include "vistrel/home/schedule/scheduleeventwnd.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/columnlist.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"

namespace {

constexpr int kNoProgramLine = 151;
constexpr int kHeadHeight = 30;
constexpr int kHeadLabelWidth = 150;
constexpr int kHeadFont = 18;
constexpr int kEventFont = 20;
constexpr int kListGap = 4;
constexpr int kColumnWeights[] = {2, 2, 5};

int g_lastProgram = 0;

std::vector<CIrrigationWrite> DirtyZoneWrites(CIrrigationZones& zones) {
    std::vector<CIrrigationWrite> writes;
    for (CIrrigationZone& zone : zones)
        if (zone.dirty) writes.push_back(ZoneWrite(zone));
    return writes;
}

}  // namespace

int GetLastIrrigationProgram() { return g_lastProgram; }
void SetLastIrrigationProgram(int index) { g_lastProgram = index; }

int32_t StepBaseTime(int32_t seconds, int more) {
    return std::clamp(seconds + (more ? 60 : -60), 0, CZoneRunTimesPage::kMaxBaseTime);
}

std::string BaseTimeText(int32_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%d Minutes", seconds / 60);
    return text;
}

std::string ApplicationTimeText(int32_t seconds, int percent) {
    return FormatDuration(static_cast<int>(static_cast<int64_t>(percent) * seconds / 100));
}

// ---- the zones' run times for one program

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
    CZVRect head = area.CutTop(kHeadHeight, kListGap);
    char text[256];
    std::snprintf(text, sizeof text, "%s Start Time", m_program->m_name.c_str());
    AddLabel(this, head.CutLeft(kHeadLabelWidth, 0), text, kHeadFont);
    m_eventWnd = &AddChild<CScheduleEventWnd>(head, GetStyleClass(), kEventFont, m_program, 1);
    m_list = AddZoneTimeList(this, area, 3, -1, kMoreId, kLessId);
    m_list->SetColumnTitle(0, "Zone");
    m_list->SetColumnTitle(1, "Base Time");
    m_list->SetColumnTitle(2, "Application Time");
    for (int column = 0; column < 3; ++column) m_list->SetColumnWidth(column, kColumnWeights[column]);
    m_seasonal->WaitLoaded();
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
    if (index < 0 || index >= static_cast<int>(m_zones->size())) return 1;
    CIrrigationZone& zone = (*m_zones)[static_cast<size_t>(index)];
    zone.SetBaseTime(m_program->m_index, StepBaseTime(zone.GetBaseTime(m_program->m_index), id == kMoreId));
    FillRow(index);
    m_list->GetRow(index)->MarkChanged();
    m_list->RedrawSelection();
    m_lastChange = platform::GetTickCount();
    zone.dirty = 1;
    return 1;
}

void CZoneRunTimesPage::OnTimer() {
    if (platform::TicksSince(m_lastChange) >= kWriteDelay) WriteDirtyZones();
}

void CZoneRunTimesPage::WriteDirtyZones() { m_writer->Write(DirtyZoneWrites(*m_zones), 0); }

// ---- the plant group

CIrGroupWnd::CIrGroupWnd(CZVWindow* parent, CZVRect rect, CPlantGroup* group, const CIrrigationPrograms& programs,
                         CSeasonalAdjust* seasonal, CIrrigationWriter* writer)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      m_group(group),
      m_programs(programs),
      m_seasonal(seasonal),
      m_writer(writer) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    int margin = 0;
    if (CSetServer* style = CSetServer::Get()) margin = style->GetStyle(kClassGroupPanel, 6);
    const int regionHeight = PickByScreenHeight(kSmallScreen, 210, 320) - std::max(2 * margin - 6, 0);
    m_region = &AddChild<CTRRegion>(CZVRect(0, 0, rect.w, regionHeight), kClassPanel, GetFaceColor());
    const int daysHeight = rect.h - regionHeight - PickByScreenHeight(kSmallScreen, 5, 10);
    std::vector<CTabDescriptor> descriptors;
    if (m_programs.empty()) {
        descriptors.push_back({"No Periods", kNoPeriodsId});
    } else {
        for (size_t i = 0; i < m_programs.size(); ++i) {
            char caption[256];
            std::snprintf(caption, sizeof caption, "%s Schedule", m_programs[i]->m_name.c_str());
            descriptors.push_back({caption, kFirstProgram + static_cast<int>(i)});
        }
    }
    m_region->SetTabCount(std::max(static_cast<int>(m_programs.size()), 1), 1, descriptors);
    LoadZones();
    m_days = &AddChild<CWateringDaysPage>(CZVRect(0, rect.h - daysHeight, rect.w, daysHeight), kClassGroupPanel,
                                          m_group, m_writer);
    const int last = static_cast<int>(m_programs.size()) - 1;
    const int index = std::max(std::min(GetLastIrrigationProgram(), last), 0);
    SetLastIrrigationProgram(index);
    if (CTabContainer* tabs = m_region->GetTabs()) tabs->Select(index, 0);
    OpenProgram(index, 0);
}

CIrGroupWnd::~CIrGroupWnd() { m_writer->Write(DirtyZoneWrites(m_zones), 1); }

void CIrGroupWnd::LoadZones() {
    CZVServer* server = m_seasonal->GetServer();
    if (!server) return;
    CZVQuery query(*server, 0);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, ZVM_IRRIGATION_GETGROUPQ, m_group->id) || !answer) return;
    answer->ResetPosition();
    ReadIrrigationZones(*answer, static_cast<int>(m_programs.size()), &m_zones);
}

int CIrGroupWnd::OnCommand(int id) {
    if (id >= kFirstProgram && id <= kLastProgram) OpenProgram(id - kFirstProgram, 1);
    return 1;
}

void CIrGroupWnd::OpenProgram(int index, int redraw) {
    if (index < 0 || index >= static_cast<int>(m_programs.size())) {
        ReportAssert("irgroupwnd", kNoProgramLine, 1);
        return;
    }
    SetLastIrrigationProgram(index);
    CZVRect rect;
    IPageHost* host = PageHostOf(this);
    if (host && host->GetRoot().GetLayoutType() == kIconRightNarrow)
        m_region->GetContentRectWide(&rect);
    else
        m_region->GetContentRectTall(&rect);
    m_region->DestroyChild(std::exchange(m_page, nullptr));
    m_page = &m_region->AddChild<CZoneRunTimesPage>(rect, m_programs[static_cast<size_t>(index)].get(), &m_zones,
                                                    m_seasonal, m_writer);
    if (redraw) m_page->Redraw(1);
}
