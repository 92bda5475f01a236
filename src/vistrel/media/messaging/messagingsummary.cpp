/*
 * Turns the gateway's summary answer into a row of tabs and keeps one content window below them.
 * The constructor queries the sources, then subscribes and builds the content. Source i, tab i and
 * command kFirstTab + i belong together, so the order of m_sources must stay that of the tabs. A
 * tab's command goes through OnCommand to ShowTab, which swaps the content and stores the index in
 * the page variable that OnShow and Rebuild read back.
 */
#include "vistrel/media/messaging/messagingsummary.h"

#include <algorithm>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/media/messaging/messageviewer.h"
#include "vistrel/media/phone/phonepage.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

constexpr int kViewerFontDefault = 7;
// Source id, kind and an empty name.
constexpr int32_t kMinSourceBytes = 12;

}  // namespace

CMessagingSummaryPage::CMessagingSummaryPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server), m_server(server) {
    // ReadSources comes first because the steps below need its tabs and m_sources. The sink is
    // registered before Subscribe so that the answers can reach OnMessage.
    SetPageId(kPageId);
    ReadSources();
    if (CTabContainer* tabs = Tabs()) tabs->Select(GetPageVariable(kTabVariable), 0);
    server.RegisterSink(this);
    Subscribe();
    OnShow(true);
    CMessagingSummaryPage::Rebuild();  // no subclass is built yet
}

CMessagingSummaryPage::~CMessagingSummaryPage() { m_server.UnregisterSink(this); }

void CMessagingSummaryPage::ReadSources() {
    CZVQuery query(m_server, true);
    CZVMSG request(0, ZVM_MESSAGES_GETSUMMARYQ);
    CZVMSG* answer = nullptr;
    int32_t count = 0;
    std::vector<Source> sources;
    // A failed query or an answer with another id leaves the list empty, and the page is built
    // without sources.
    if (query.Query(&answer, &request) && answer && answer->GetId() == ZVM_MESSAGES_GETSUMMARYA) {
        answer->ResetPosition();
        if (!answer->ReadInt(count)) count = 0;
        ReadRecords(*answer, count, kMinSourceBytes, [&](int32_t) {
            Source source;
            std::string name;
            // A record that cannot be read in full is not added, so each source in the list has
            // its id, kind and name.
            if (!CMsgReader(*answer).Int(source.id).Int(source.kind).String(name)) return false;
            source.name = name.c_str();
            sources.push_back(source);
            return true;
        });
    }
    // A lone source 1 is the tablet's own mailbox 0.
    if (count == 1 && sources.size() == 1 && sources[0].id == 1) sources[0].id = 0;
    SetTabControl(CreateTabs(static_cast<int>(sources.size()), "All Messaging"));
    CTabContainer* tabs = Tabs();
    if (!tabs) return;
    for (size_t i = 0; i < sources.size(); ++i) tabs->AddTab(sources[i].name, kFirstTab + static_cast<int>(i));
    // Stored only once the tabs exist: without a tab control m_sources stays empty, TabCount() is
    // 0 and ShowTab takes its path without a source.
    m_sources = std::move(sources);
}

CTabContainer* CMessagingSummaryPage::Tabs() const { return AsTabContainer(GetTabControl()); }

void CMessagingSummaryPage::Subscribe() {
    // Notices only change tab icons, so a page with fewer than two tabs asks for none.
    if (TabCount() < 2) return;
    for (const Source& source : m_sources) {
        if (source.id == -1 || source.kind == kPanelKind) continue;
        CZVMSG request(GetId(), ZVM_MESSAGES_SUBSCRIBEQ);
        request.WriteInt(source.id);
        request.WriteInt(1);
        m_server.Send(&request);
    }
}

int CMessagingSummaryPage::OnCommand(int id) {
    ShowTab(id, true);
    return id;
}

void CMessagingSummaryPage::ShowTab(int command, bool redraw) {
    CZVRect rect;
    GetContentRect(&rect, GetTabControl());
    // Every tab the page made is served; without tabs the first command
    // still shows the tablet's own mailbox.
    const int index = command - kFirstTab;
    // With three tabs, command 11022 gives index 2 and is served, while 11023 gives 3 and changes
    // nothing.
    if (index < 0 || index >= std::max(TabCount(), 1)) return;
    // The old content goes before the new one is made, and m_content is already null while it is
    // destroyed.
    DestroyChild(std::exchange(m_content, nullptr));
    const Source* source = index < TabCount() ? &m_sources[static_cast<size_t>(index)] : nullptr;
    if (source) SetPageVariable(kTabVariable, index);
    if (source && source->kind == kPanelKind && source->id != -1) {
        m_content = &AddChild<CGatewayPanel>(rect, GetStyleClass(), kPanelId, source->id);
    } else if (source && source->kind != kPhoneKind && source->id != -1) {
        m_content = &AddChild<CMessageViewerCtl>(rect, CSetServer::CurrentStyle(kClassList, kViewerFontDefault),
                                                 source->id, CMessageViewerCtl::kBodyType, m_server);
    } else {
        // Reached by telephone mailboxes, by a source with id -1 whatever its kind, and with no
        // source at all, which opens mailbox 0.
        m_content = &AddChild<CPhonePage>(rect, kClassPanel, GetFaceColor(), source ? source->id : 0, m_server);
    }
    if (redraw) m_content->Redraw();
    SendPageShown();
}

void CMessagingSummaryPage::OnShow(bool show) {
    CTabContainer* tabs = Tabs();
    if (show && tabs && tabs->GetSelectedIndex() != GetPageVariable(kTabVariable)) {
        int remembered = GetPageVariable(kTabVariable);
        // The gateway may now list fewer sources than when the index was stored: with three tabs,
        // a remembered 5 becomes 2.
        if (remembered >= TabCount() - 1) remembered = TabCount() - 1;
        SetPageVariable(kTabVariable, remembered);
        tabs->Select(std::max(remembered, 0), 1);
        OnCommand(kFirstTab + std::max(remembered, 0));
    }
    CPageBase::OnShow(show);
}

void CMessagingSummaryPage::Rebuild() {
    DeleteContent();
    // ShowTab destroys whatever m_content points to, so the pointer must be cleared once
    // DeleteContent has run.
    m_content = nullptr;
    ShowTab(kFirstTab + GetPageVariable(kTabVariable), false);
}

void CMessagingSummaryPage::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_MESSAGES_SUBSCRIBEA) return;
    message->ResetPosition();
    int32_t id = 0;
    int32_t unused = 0;
    std::string icon;
    // The second number is read only to get to the icon name behind it; a message cut short
    // changes no tab.
    if (!CMsgReader(*message).Int(id).Int(unused).String(icon)) return;
    CTabContainer* tabs = Tabs();
    if (!tabs) return;
    for (int i = 0; i < TabCount(); ++i) {
        // The search does not stop at the first match, so tabs that share a source id all get the
        // icon.
        if (m_sources[static_cast<size_t>(i)].id != id) continue;
        if (auto* tab = dynamic_cast<CZVButton*>(tabs->GetTab(i))) tab->SetIconName(icon.c_str(), kIconRightWide);
    }
    if (IsShown()) tabs->Redraw();
}

void RegisterMessagingPages() {
    static const CPageMakerRow kPages[] = {{CMessagingSummaryPage::kPageId, MakeServedPage<CMessagingSummaryPage>}};
    RegisterPageMakers(kPages);
}
