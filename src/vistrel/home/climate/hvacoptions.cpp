/*
 * Puts a row of tabs over a zone's options and holds one child for the selected tab, either an
 * option page or the dial. The constructor and the tab commands both go through ShowOption, which
 * destroys the old child and creates the new one. Update hands the zone's status to the child that
 * exists. The selected tab is kept in a static, so it carries over from one frame to the next.
 */
#include "vistrel/home/climate/hvacoptions.h"

#include <algorithm>
#include <utility>

#include "vistrel/home/climate/hvacfanpage.h"
#include "vistrel/home/climate/hvacholdpage.h"
#include "vistrel/home/climate/hvacmodepage.h"
#include "vistrel/home/climate/thermostatdial.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

CHvacOptionFrame::CHvacOptionFrame(CZVWindow* parent, CZVRect rect, int styleClass, CThermostatZone& zone,
                                   bool withDial)
    : CTRRegion(parent, rect, styleClass, parent ? parent->GetFaceColor() : 0, parent ? parent->GetFaceColor() : 0),
      m_zone(zone) {
    std::vector<CTabDescriptor> descriptors;
    if (withDial) descriptors.push_back({"Set Points", kSetPointsTab});
    descriptors.push_back({"Schedule", kScheduleTab});
    if (zone.HasFan()) descriptors.push_back({"Fan", kFanTab});
    descriptors.push_back({"Mode", kModeTab});
    for (const CTabDescriptor& descriptor : descriptors) m_tabIds.push_back(descriptor.id);
    SetTabCount(static_cast<int>(descriptors.size()), false, descriptors);
    // The tab shown last where this frame has it, else the first option tab.
    const auto last = std::find(m_tabIds.begin(), m_tabIds.end(), s_lastTab);
    // The remembered tab may be missing here: with 1013 (Fan) remembered and a zone without a fan,
    // the search fails and Schedule is taken. Schedule is in every frame's list, so the iterator
    // can be dereferenced.
    const auto shown = last != m_tabIds.end() ? last : std::find(m_tabIds.begin(), m_tabIds.end(), kScheduleTab);
    GetTabs()->Select(static_cast<int>(shown - m_tabIds.begin()), 0);
    ShowOption(*shown, false);
}

int CHvacOptionFrame::LeastHeight() {
    // The tab band as CTRRegion makes it: the class's height and bevel.
    const int band = std::max(CSetServer::CurrentStyle(kClassPanel, kStyleHeight), 0) +
                     std::max(CSetServer::CurrentStyle(kClassPanel, kStyleBevel), 0);
    return band + kLeastOptionsHeight;
}

CHvacOptionFrame::~CHvacOptionFrame() {
    // The page and the dial read the zone: they go first.
    DestroyChild(m_page);
    DestroyChild(m_dial);
}

void CHvacOptionFrame::ShowOption(int tabId, bool repaint) {
    if (!IsOptionTab(tabId)) return;
    s_lastTab = tabId;
    // The members are cleared before the children are destroyed, so they never point to a
    // destroyed child; one of them stays null after the new child is made.
    DestroyChild(std::exchange(m_page, nullptr));
    DestroyChild(std::exchange(m_dial, nullptr));
    CZVRect rect;
    GetContentRect(&rect);
    CZVWindow* shown = nullptr;
    if (tabId == kSetPointsTab)
        shown = m_dial = &AddChild<CThermostatDial>(rect, m_zone);
    else if (tabId == kScheduleTab)
        shown = m_page = &AddChild<CHvacHoldPage>(rect, m_zone);
    else if (tabId == kFanTab)
        shown = m_page = &AddChild<CHvacFanPage>(rect, m_zone);
    else
        shown = m_page = &AddChild<CHvacModePage>(rect, m_zone);
    // The new child takes the frame's own visibility, so content made in a hidden frame stays
    // hidden.
    shown->Show(IsShown(), false);
    if (repaint) shown->Redraw();
}

void CHvacOptionFrame::Update(bool animate) {
    if (m_page) m_page->OnZoneStatus(animate);
    if (m_dial) m_dial->UpdateFromZone(m_zone);
    GetTabs()->Enable(m_zone.GetStatus().systemMode != kModeNotReady, animate);
}

int CHvacOptionFrame::OnCommand(int id) {
    if (IsOptionTab(id)) {
        ShowOption(id, true);
        return 1;
    }
    return CTRRegion::OnCommand(id);
}
