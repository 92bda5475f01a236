/*
 * Asks the gateway for its recorders, gives each one a tab and shows the selected one in a
 * playback page. The constructor loads the list, builds the tabs and then opens the first recorder
 * through OnTabCommand, the same path a touched tab takes. A tab's position is its index in
 * m_sources, so the two must keep the same order. With no recorders, loading tabs stand in and no
 * playback page is made.
 */
#include "vistrel/media/dvr/dvrsources.h"

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/media/dvr/dvrpage.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

constexpr int kMinSourceBytes = 8;  // id and an empty name
constexpr int kInset = 2;

}  // namespace

int ReadDvrSources(CZVMSG& message, std::vector<CVideoSourceEntry>* out) {
    out->clear();
    int32_t count = 0;
    if (!message.ReadInt(count)) return 0;
    return ReadRecords(message, count, kMinSourceBytes, [&](int32_t) {
        CVideoSourceEntry entry;
        if (!CMsgReader(message).Int(entry.sourceId).String(entry.name)) return false;
        out->push_back(std::move(entry));
        return true;
    });
}

CDvrSourcesPage::CDvrSourcesPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), m_server(server) {
    SetPageId(kPageId);
    LoadSources();
    OnTabCommand(kFirstTab, false);
}

void CDvrSourcesPage::LoadSources() {
    CZVQuery query(m_server, true);
    CZVMSG request(0, ZVM_DVR_GETSOURCESQ);
    CZVMSG* answer = nullptr;
    if (query.Query(&answer, &request) && answer && answer->GetId() == ZVM_DVR_GETSOURCESA) {
        answer->ResetPosition();
        ReadDvrSources(*answer, &m_sources);
    }
    if (m_sources.empty()) {
        SetTabControl(CreateLoadingTabs());
        RequestRebuild(1);
        return;
    }
    // Ids 3000 to 3100 leave room for 101 tabs. A longer list is cut here, so that each tab's id
    // passes the range check in OnTabCommand.
    if (static_cast<int>(m_sources.size()) > kLastTab - kFirstTab + 1) m_sources.resize(kLastTab - kFirstTab + 1);
    CTabContainer* tabs = CreateTabs(static_cast<int>(m_sources.size()), "DVR\nSources");
    SetTabControl(tabs);
    for (size_t i = 0; tabs && i < m_sources.size(); ++i)
        tabs->AddTab(m_sources[i].name.c_str(), kFirstTab + static_cast<int>(i));
    if (tabs) tabs->Select(0, 0);
}

void CDvrSourcesPage::Rebuild() {
    DeleteContent();
    // Cleared by hand, or RemoveDvrPage, reached through OnTabCommand below, would be handed a
    // page already deleted with the content.
    m_page = nullptr;
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    const int index = tabs && tabs->GetSelectedTab() ? tabs->GetSelectedIndex() : 0;
    OnTabCommand(kFirstTab + index, false);
}

// The exchange empties m_page before the page is destroyed, so nothing that runs during the
// destruction finds the old pointer.
void CDvrSourcesPage::RemoveDvrPage() { DestroyChild(std::exchange(m_page, nullptr)); }

// The id only decides whether the command is a tab's; the recorder comes from the container's
// selection, which must therefore be set before the call. Other ids are returned unchanged, and 1
// means handled, even when no recorder matches.
int CDvrSourcesPage::OnTabCommand(int id, bool redraw) {
    if (id < kFirstTab || id > kLastTab) return id;
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    const int index = tabs && tabs->GetSelectedTab() ? tabs->GetSelectedIndex() : -1;
    if (index < 0 || index >= static_cast<int>(m_sources.size())) return 1;
    CZVRect rect;
    GetContentRect(&rect, tabs);
    rect.Deflate(kInset, kInset);
    RemoveDvrPage();
    m_page = &AddChild<CDvrPage>(rect, m_sources[static_cast<size_t>(index)].sourceId);
    if (redraw) m_page->Redraw();
    SendPageShown();
    return 1;
}

// ---- registration

void RegisterDvrPages() {
    static const CPageMakerRow kPages[] = {{CDvrSourcesPage::kPageId, MakeServedPage<CDvrSourcesPage>}};
    RegisterPageMakers(kPages);
}
