#include "vistrel/home/climate/hvacoptions.h"

#include <algorithm>
#include <utility>

#include "vistrel/home/climate/hvacfanpage.h"
#include "vistrel/home/climate/hvacholdpage.h"
#include "vistrel/home/climate/hvacmodepage.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

CHvacOptionFrame::CHvacOptionFrame(CZVWindow* parent, CZVRect rect, int styleClass, CThermostatZone& zone)
    : CTRRegion(parent, rect, styleClass, parent ? parent->GetFaceColor() : 0, parent ? parent->GetFaceColor() : 0),
      m_zone(zone) {
    const bool fan = zone.HasFan();
    std::vector<CTabDescriptor> descriptors;
    descriptors.push_back({"Schedule", kScheduleTab});
    if (fan) descriptors.push_back({"Fan", kFanTab});
    descriptors.push_back({"Mode", kModeTab});
    SetTabCount(fan ? 3 : 2, 0, descriptors);
    const int index = s_lastTab == kFanTab && fan ? 1 : s_lastTab == kModeTab ? (fan ? 2 : 1) : 0;
    GetTabs()->Select(index, 0);
    static const int kTabsByIndex[2][3] = {{kScheduleTab, kModeTab, kModeTab}, {kScheduleTab, kFanTab, kModeTab}};
    ShowOption(kTabsByIndex[fan ? 1 : 0][index], 0);
}

int CHvacOptionFrame::LeastHeight() {
    // The tab band as CTRRegion makes it: the class's height and bevel.
    const int band = std::max(CSetServer::CurrentStyle(kClassPanel, kStyleHeight), 0) +
                     std::max(CSetServer::CurrentStyle(kClassPanel, kStyleBevel), 0);
    return band + kLeastOptionsHeight;
}

CHvacOptionFrame::~CHvacOptionFrame() {
    // The page reads the zone: it goes first.
    DestroyChild(m_page);
}

void CHvacOptionFrame::ShowOption(int tabId, int repaint) {
    if (tabId < kScheduleTab || tabId > kModeTab) return;
    s_lastTab = tabId;
    DestroyChild(std::exchange(m_page, nullptr));
    CZVRect rect;
    GetContentRect(&rect);
    if (tabId == kScheduleTab)
        m_page = &AddChild<CHvacHoldPage>(rect, m_zone);
    else if (tabId == kFanTab)
        m_page = &AddChild<CHvacFanPage>(rect, m_zone);
    else
        m_page = &AddChild<CHvacModePage>(rect, m_zone);
    m_page->Show(IsShown(), 0);
    if (repaint) m_page->Redraw(1);
}

void CHvacOptionFrame::Update(int animate) {
    if (m_page) m_page->OnZoneStatus(animate);
    GetTabs()->Enable(m_zone.GetStatus().systemMode != kModeNotReady, animate);
}

int CHvacOptionFrame::OnCommand(int id) {
    if (id >= kScheduleTab && id <= kModeTab) {
        ShowOption(id, 1);
        return 1;
    }
    return CTRRegion::OnCommand(id);
}
