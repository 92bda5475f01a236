/*
 * Builds the security page from one summary query: each partition taken from the answer gets a
 * model and a main tab, and the chosen one fills a region with sub-tabs and a single content
 * window. A main tab's command goes to SelectPartition, which settles whether a keypad tab is
 * needed and then lets ShowSubTab replace the content. The chosen index is kept in a page
 * variable, from which Rebuild and OnShow restore the tab. The functions at the end register the
 * page and the single-partition control with their makers.
 */
#include "vistrel/home/security/securitypages.h"

#include <algorithm>
#include <utility>

#include "core/messages/securitymessages.h"
#include "core/zvquery.h"
#include "vistrel/home/security/securityhistory.h"
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securitykeypadtab.h"
#include "vistrel/home/security/securitypage.h"
#include "vistrel/home/security/securityzones.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/timeline/timewindow.h"
#include "widgets/window/styleclass.h"

CSecuritySummaryPage::CSecuritySummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server), m_timeWindow(std::make_unique<CTimeWindow>()) {
    SetPageId(kPageId);
    if (!LoadPartitions(server)) {
        SetTabControl(CreateLoadingTabs());
        RequestRebuild(1);
    }
    server.RegisterSink(this);
    CSecuritySummaryPage::Rebuild();  // no subclass is built yet
}

CSecuritySummaryPage::~CSecuritySummaryPage() {
    // Destroys the content here, while the partitions and the time window it was given still
    // exist.
    RemoveContent();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CSecuritySummaryPage::LoadPartitions(CZVServer& server) {
    CZVQuery query(server, true);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, ZVM_SECURITY_GETSUMMARYQ, 1) || !answer) return 0;
    answer->ResetPosition();
    CSecuritySummary summary;
    ReadSecuritySummary(*answer, &summary);
    m_historyAvailable = summary.historyAvailable != 0;
    // Tab ids 1000 to 1099 leave room for 100 partitions. Cutting the rest keeps tab and partition
    // indexes equal and stops a tab id from running into the sub-tab ids, which start at 1100.
    const int count = std::min(static_cast<int>(summary.partitions.size()), kLastTab - kFirstTab + 1);
    CTabContainer* tabs = CreateTabs(count > 0 ? count : 1, count > 0 ? "All Partitions" : "No Partitions");
    SetTabControl(tabs);
    // This tab has no partition behind it, so GetPartition(0) is null while it stands.
    if (count == 0 && tabs) tabs->AddTab("No Partitions", kFirstTab);
    for (int i = 0; i < count; ++i) {
        auto partition =
            std::make_unique<CSecurityPartition>(server, std::move(summary.partitions[static_cast<size_t>(i)]));
        if (tabs) tabs->AddTab(partition->GetName(), kFirstTab + i);
        m_partitions.push_back(std::move(partition));
    }
    return 1;
}

CSecurityPartition* CSecuritySummaryPage::GetPartition(int index) const {
    return index >= 0 && index < GetPartitionCount() ? m_partitions[static_cast<size_t>(index)].get() : nullptr;
}

int CSecuritySummaryPage::ClampedTabIndex() const {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    const int last = tabs ? tabs->GetTabCount() - 1 : 0;
    // The stored index may lie beyond the tabs: with 3 tabs, a stored 5 gives 2. The inner max
    // covers a missing or empty tab row, since std::clamp needs an upper bound not below the lower
    // one.
    return std::clamp(GetPageVariable(kSecurityTabVariable), 0, std::max(last, 0));
}

void CSecuritySummaryPage::RemoveContent() {
    // Cleared before the destruction, so nothing that runs during it finds the dying window
    // through m_content.
    CZVWindow* content = std::exchange(m_content, nullptr);
    if (m_region) m_region->DestroyChild(content);
}

void CSecuritySummaryPage::Rebuild() {
    // Goes first because it destroys the content through m_region, which is cleared below.
    RemoveContent();
    DeleteContent();
    m_region = nullptr;
    CZVRect rect;
    GetContentRect(&rect, GetTabControl());
    InsetContentRect(&rect);
    m_region = &AddChild<CTRRegion>(rect, kClassPanel, GetFaceColor());
    const int index = ClampedTabIndex();
    // The region must already stand: KeypadNeedsTab measures its content rect and answers false
    // without one.
    BuildSubTabs(KeypadNeedsTab(GetPartition(index)));
    CPageBase::OnShow(true);
    SetPageVariable(kSecurityTabVariable, index);
    m_subTab = kStatusTab;
    if (CTabContainer* tabs = AsTabContainer(GetTabControl())) tabs->Select(index, 0);
    SelectPartition(index, false);
}

void CSecuritySummaryPage::OnShow(bool show) {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    // Catches up when the page variable and the selected tab have come apart.
    if (show && tabs && tabs->GetSelectedIndex() != GetPageVariable(kSecurityTabVariable)) {
        const int index = ClampedTabIndex();
        tabs->Select(index, 1);
        SelectPartition(index, true);
    }
    CPageBase::OnShow(show);
}

void CSecuritySummaryPage::OnResume() {
    // Builds the content anew. For the Status tab this also subscribes the partition again, which
    // asks for a fresh status.
    ShowSubTab(m_subTab, false);
    CPageBase::OnResume();
}

int CSecuritySummaryPage::OnCommand(int id) {
    if (id >= kFirstTab && id <= kLastTab) {
        SelectPartition(id - kFirstTab, true);
        return 1;
    }
    if (id == kStatusTab || id == kHistoryTab || id == kKeypadTab) {
        ShowSubTab(id, true);
        return 1;
    }
    return CPageBase::OnCommand(id);
}

void CSecuritySummaryPage::SelectPartition(int index, bool redraw) {
    SetPageVariable(kSecurityTabVariable, index);
    CSecurityPartition* partition = GetPartition(index);
    if (!partition) return;
    // The partition being left must be unsubscribed here, since ShowSubTab only sees m_current, by
    // then the new one.
    if (m_current) m_current->Unsubscribe();
    m_current = partition;
    // A partition whose keypad the status page holds, or that has none, shows no keypad tab.
    if (const bool keypad = KeypadNeedsTab(partition); keypad != m_keypadTab) {
        BuildSubTabs(keypad);
        // The keypad tab has just gone, so Status takes its place; a chosen History tab carries
        // over to the next partition.
        if (m_subTab == kKeypadTab) m_subTab = kStatusTab;
        if (redraw && m_region) m_region->GetTabs()->Redraw();
    }
    ShowSubTab(m_subTab, redraw);
    SendPageShown();
}

bool CSecuritySummaryPage::KeypadNeedsTab(const CSecurityPartition* partition) const {
    if (!m_region || !partition) return false;
    CZVRect rect;
    m_region->GetContentRect(&rect);
    // ShowSubTab gives the zones page this same content rect, so this test and the page's own
    // agree on where the keypad goes.
    return partition->IsKeypadAllowed() && !CSecurityZonesPage::HoldsKeypad(*m_region, rect, *partition);
}

// The order of the tabs here must match SubTabIndex.
void CSecuritySummaryPage::BuildSubTabs(bool keypad) {
    if (!m_region) return;
    std::vector<CTabDescriptor> descriptors;
    descriptors.push_back({"Status", kStatusTab});
    if (keypad) descriptors.push_back({"Keypad", kKeypadTab});
    if (m_historyAvailable) descriptors.push_back({"History", kHistoryTab});
    m_region->SetTabCount(static_cast<int>(descriptors.size()), true, descriptors);
    m_keypadTab = keypad;
}

// With a keypad tab, Keypad is at 1 and History at 2; without one, History moves up to 1. Status,
// like an unknown id, is at 0.
int CSecuritySummaryPage::SubTabIndex(int id) const {
    const int keypad = m_keypadTab ? 1 : 0;
    switch (id) {
    case kKeypadTab: return keypad;
    case kHistoryTab: return 1 + keypad;
    default: return 0;
    }
}

void CSecuritySummaryPage::ShowSubTab(int id, bool redraw) {
    if (!m_region) return;
    // Comes before RemoveContent so that no status reaches a destroyed window. It also frees the
    // listener's place, without which the new zones page's Subscribe would do nothing.
    if (m_current) m_current->Unsubscribe();
    RemoveContent();
    m_subTab = id;
    if (CTabContainer* tabs = m_region->GetTabs()) tabs->Select(SubTabIndex(id), 0);
    if (!m_current) return;
    CZVRect rect;
    m_region->GetContentRect(&rect);
    CZVServer* server = GetServer();
    if (id == kStatusTab)
        m_content = &m_region->AddChild<CSecurityZonesPage>(rect, m_current);
    else if (id == kKeypadTab)
        m_content = &m_region->AddChild<CSecurityKeypadTab>(rect, m_current);
    else if (server)
        m_content = &m_region->AddChild<CSecurityHistoryPage>(rect, *server, m_timeWindow.get(),
                                                              m_current->GetPartitionId(), m_current->GetArea());
    // Still null when the history was asked for and there is no server.
    if (!m_content) return;
    m_content->SetBackColor(m_region->GetFaceColor());
    if (redraw) m_content->Redraw();
}

// ---- registration

namespace {

std::unique_ptr<CZVWindow> MakeSecurityControl(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    // The control's id in the page description is the id the partition is asked by.
    return server ? std::make_unique<CSecurityPage>(args.parent, args.rect, *server, args.desc.GetId()) : nullptr;
}

}  // namespace

void RegisterSecurityPages() {
    static const CPageMakerRow kPages[] = {{CSecuritySummaryPage::kPageId, MakeServedPage<CSecuritySummaryPage>}};
    static const CControlMakerRow kControls[] = {{CSecurityPage::kControlType, MakeSecurityControl, kSkipCommon}};
    RegisterPageMakers(kPages);
    RegisterControlMakers(kControls);
}
