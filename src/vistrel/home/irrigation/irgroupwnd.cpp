/*
 * Lays out a plant group's window and swaps the pages under its tabs. The constructor splits the
 * height, builds the tabs, loads the zones and then opens a program; after that OnCommand turns a
 * tab's id into OpenProgram or OpenDays, each of which closes the old page first. The program
 * pages share m_zones, and the destructor hands the zones still marked as changed to the writer.
 * The programs, the seasonal adjustment and the writer belong to the caller and must outlive the
 * window.
 */
#include "vistrel/home/irrigation/irgroupwnd.h"

#include "core/formatted.h"
#include "vistrel/home/irrigation/zoneruntimespage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "platform/report.h"
#include "vistrel/home/irrigation/wateringdays.h"
#include "vistrel/home/irrigation/zonetimelist.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kNoProgramLine = 151;

int g_lastProgram = 0;

}  // namespace

int GetLastIrrigationProgram() { return g_lastProgram; }
void SetLastIrrigationProgram(int index) { g_lastProgram = index; }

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
    // A margin of 6 takes 2 * 6 - 6 = 6 pixels off, so that 210 becomes 204; a margin of 3 or less
    // takes nothing.
    const int regionHeight = PickByScreenHeight(*this, kSmallScreen, 210, 320) - std::max(2 * margin - 6, 0);
    const int daysGap = PickByScreenHeight(*this, kSmallScreen, 5, 10);
    // With a region of 204 and a gap of 5, a window 300 high leaves 91 for the days, under the
    // least height of 100, so they become a tab; one 320 high leaves 111 and shows them below.
    const int daysHeight = rect.h - regionHeight - daysGap;
    // Too low for both: the watering days become a tab beside the programs', one shown at a time.
    m_daysTabbed = daysHeight < kLeastDaysHeight;
    m_region =
        &AddChild<CTRRegion>(CZVRect(0, 0, rect.w, m_daysTabbed ? rect.h : regionHeight), kClassPanel, GetFaceColor());
    std::vector<CTabDescriptor> descriptors;
    if (m_programs.empty()) {
        descriptors.push_back({"No Periods", kNoPeriodsId});
    } else {
        // A tab beside the days' names its program alone, so that every tab has room for its caption.
        const char* format = m_daysTabbed ? "%s" : "%s Schedule";
        // A tab's id is 3000 plus the program's index, which OnCommand subtracts again: 3002 opens
        // program 2.
        for (size_t i = 0; i < m_programs.size(); ++i)
            descriptors.push_back(
                {Formatted(format, m_programs[i]->m_name.c_str()).c_str(), kFirstProgram + static_cast<int>(i)});
    }
    if (m_daysTabbed) descriptors.push_back({kDaysTabText, kDaysTabId});
    m_region->SetTabCount(static_cast<int>(descriptors.size()), true, descriptors);
    // The zones must be read before OpenProgram below, which gives the page a pointer to them.
    LoadZones();
    if (!m_daysTabbed)
        m_days = &AddChild<CWateringDaysPage>(CZVRect(0, rect.h - daysHeight, rect.w, daysHeight), kClassGroupPanel,
                                              m_group, m_writer);
    // The remembered tab may come from a group with more programs: index 5 becomes 2 when there
    // are three. With no programs last is -1 and the index 0, the "No Periods" tab.
    const int last = static_cast<int>(m_programs.size()) - 1;
    const int index = std::max(std::min(GetLastIrrigationProgram(), last), 0);
    SetLastIrrigationProgram(index);
    if (CTabContainer* tabs = m_region->GetTabs()) tabs->Select(index, 0);
    OpenProgram(index, false);
}

CIrGroupWnd::~CIrGroupWnd() { m_writer->Write(DirtyZoneWrites(m_zones), true); }

// Without a server or an answer m_zones stays empty.
void CIrGroupWnd::LoadZones() {
    CZVServer* server = m_seasonal->GetServer();
    if (!server) return;
    CZVQuery query(*server, false);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, ZVM_IRRIGATION_GETGROUPQ, m_group->id) || !answer) return;
    answer->ResetPosition();
    ReadIrrigationZones(*answer, static_cast<int>(m_programs.size()), &m_zones);
}

int CIrGroupWnd::OnCommand(int id) {
    if (id >= kFirstProgram && id <= kLastProgram) OpenProgram(id - kFirstProgram, true);
    if (id == kDaysTabId) OpenDays(true);
    return 1;
}

void CIrGroupWnd::PageRect(CZVRect* rect) {
    CWindowHost* host = PageHostOf(this) ? GetHost() : nullptr;
    if (host && host->GetLayoutType() == kLayout800x480)
        m_region->GetContentRectWide(rect);
    else
        m_region->GetContentRectTall(rect);
}

void CIrGroupWnd::CloseTabPage() {
    // The member is cleared before the page goes, so it never points at a destroyed window. Days
    // shown below the tabs are a child of this window, not of the region, and stay open.
    m_region->DestroyChild(std::exchange(m_page, nullptr));
    if (m_daysTabbed) m_region->DestroyChild(std::exchange(m_days, nullptr));
}

// The remembered program is left alone, so the next group window still opens on a program and not
// on the days.
void CIrGroupWnd::OpenDays(bool redraw) {
    CZVRect rect;
    PageRect(&rect);
    CloseTabPage();
    m_days = &m_region->AddChild<CWateringDaysPage>(rect, kClassGroupPanel, m_group, m_writer);
    if (redraw) m_days->Redraw();
}

void CIrGroupWnd::OpenProgram(int index, bool redraw) {
    // Checked before anything is closed: an id without a program leaves the open page and the
    // remembered index as they were.
    if (index < 0 || index >= static_cast<int>(m_programs.size())) {
        ReportAssert("irgroupwnd", kNoProgramLine, AssertReach::kGateway);
        return;
    }
    SetLastIrrigationProgram(index);
    CZVRect rect;
    PageRect(&rect);
    CloseTabPage();
    m_page = &m_region->AddChild<CZoneRunTimesPage>(rect, m_programs[static_cast<size_t>(index)].get(), &m_zones,
                                                    m_seasonal, m_writer);
    if (redraw) m_page->Redraw();
}
