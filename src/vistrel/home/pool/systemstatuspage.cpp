/*
 * Turns the model's equipment flags into a row of tabs and keeps one content page alive for the
 * chosen tab. TabsFor decides which tabs exist and in what order, and both the constructor and
 * SelectTab rely on that order to match ids to tab positions. A tab command passes through
 * OnCommand to SelectTab, which replaces the page and then notifies the parent. Status updates are
 * handed on to the page being shown.
 */
#include "vistrel/home/pool/systemstatuspage.h"

#include <algorithm>
#include <utility>

#include "core/basinsetup.h"
#include "vistrel/home/pool/poolchlorinator.h"
#include "vistrel/home/pool/poolpump.h"
#include "vistrel/home/pool/systemdelayspage.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/trregion.h"

namespace {

constexpr uint32_t kChlorinatorBit = 0x4;
// Pump n is reported by bit 4 + n of the equipment flags, so flags of 0x50 mean pumps 0 and 2.
constexpr int kFirstPumpBit = 4;

constexpr int kTabLines = 2;  // pump tabs name the pump and its circuit

// Room for two lines of tab captions: each the style's font size and its padding.
int TabBandHeight(int styleClass) {
    CSetServer* style = CSetServer::Get();
    // Without a style server the height is 0, which the constructor takes as leaving the tab
    // column's own band height alone.
    return style ? kTabLines * (style->GetStyle(styleClass, 7) + style->GetStyle(styleClass, 5)) : 0;
}

bool HasPump(const CBasinSetup& model, int pump) {
    return (model.GetEquipmentFlags() >> (kFirstPumpBit + pump) & 1) != 0;
}

}  // namespace

std::vector<CSystemStatusPage::Tab> CSystemStatusPage::TabsFor(const CBasinSetup& model) {
    std::vector<Tab> tabs = {{kStatusTab, "System\nStatus"}};
    if (model.GetEquipmentFlags() & kChlorinatorBit) tabs.push_back({kChlorinatorTab, "Chlorinator"});
    // The pumps are counted first because a lone pump's caption carries no number.
    int pumps = 0;
    for (int pump = 0; pump < kPoolPumpCount; ++pump)
        if (HasPump(model, pump)) ++pumps;
    for (int pump = 0; pump < kPoolPumpCount; ++pump) {
        if (!HasPump(model, pump)) continue;
        const std::string text = model.GetPumpCircuitText(pump);
        // Id and number follow the pump's index, not its place among the tabs: pumps 0 and 2 get
        // ids 1002 and 1004 and read "#1" and "#3".
        tabs.push_back({kFirstPumpTab + pump,
                        pumps == 1 ? "Vortana\n" + text : "Vortana #" + std::to_string(pump + 1) + "\n" + text});
    }
    return tabs;
}

CSystemStatusPage::CSystemStatusPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server)
    : CSubPanel(parent, rect, kClassPanel, model), m_server(server) {
    // The face colour is taken over before the tab column is created, since the column is given
    // it.
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_tabColumn = &AddChild<CTRRegion>(CZVRect(0, 0, rect.w, rect.h), kClassPanel, GetFaceColor());
    if (const int band = TabBandHeight(kClassPanel)) m_tabColumn->SetTabBandHeight(band);
    const std::vector<Tab> tabs = TabsFor(*model);
    std::vector<CTabDescriptor> descriptors;
    descriptors.reserve(tabs.size());
    // The descriptors point into the captions held by tabs, so tabs must stay alive and unchanged
    // until SetTabCount has returned.
    for (const Tab& tab : tabs) descriptors.push_back({tab.caption.c_str(), tab.id});
    m_tabColumn->SetTabCount(static_cast<int>(tabs.size()), false, descriptors);
    // The band height and tabs are in place by now, because SelectTab reads the content rectangle.
    // The status tab is in each list TabsFor returns, so a page is made here.
    SelectTab(kStatusTab, false);
}

void CSystemStatusPage::SelectTab(int id, bool redraw) {
    const std::vector<Tab> tabs = TabsFor(*m_model);
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [id](const Tab& t) { return t.id == id; });
    // An id without a tab keeps the current page and selection, but still reaches the parent
    // notification below.
    if (tab != tabs.end()) {
        if (m_content) {
            if (redraw) m_tabColumn->EraseChildArea(m_content);
            // The member is cleared before the page is destroyed, so it does not point at a dying
            // page. Erasing comes earlier because it needs the page.
            m_tabColumn->DestroyChild(std::exchange(m_content, nullptr));
        }
        CZVRect rect;
        m_tabColumn->GetContentRect(&rect);
        m_content = MakeContent(id, rect);
        // The tab row selects by position, not by id: with no chlorinator, the first pump's id
        // 1002 may sit at position 1.
        m_tabColumn->GetTabs()->Select(static_cast<int>(tab - tabs.begin()), 0);
        m_selected = id;
        if (redraw) m_content->Redraw();
    }
    if (m_parent) m_parent->OnCommand(0);
}

CSubPanel* CSystemStatusPage::MakeContent(int id, CZVRect rect) {
    if (id == kChlorinatorTab) return &m_tabColumn->AddChild<CChlorinatorPage>(rect, m_model, m_server);
    // The chlorinator's id is tested first, so any id from 1002 up is a pump: 1004 gives pump
    // index 2. What remains is the status tab.
    if (id >= kFirstPumpTab) return &m_tabColumn->AddChild<CPumpPage>(rect, id - kFirstPumpTab, m_model, m_server);
    return &m_tabColumn->AddChild<CSystemDelaysPage>(rect, m_model);
}

int CSystemStatusPage::OnCommand(int id) {
    // Ids in the tab range count as handled even when no such tab exists; others go to the base
    // class.
    if (id < kStatusTab || id > kLastTab) return CSubPanel::OnCommand(id);
    SelectTab(id, true);
    return 1;
}

void CSystemStatusPage::OnStatusUpdate() {
    if (m_content) m_content->OnStatusUpdate();
}
