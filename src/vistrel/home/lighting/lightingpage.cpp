/*
 * The lighting page: a tab for each area the gateway lists and, unless the tablet settings hide
 * them, a side list that leads to the schedules. ShowTab is where content is chosen; commands,
 * rebuilds and OnShow lead to it. The chosen area lives on as a page variable, while
 * m_currentCommand remembers what Rebuild has to show again. KeepViewForRebuild and TakeKeptView
 * carry the view from one page object to the next. The functions at the end make the lighting
 * controls for other pages and register them by type number.
 */
#include "vistrel/home/lighting/lightingpage.h"

#include <algorithm>
#include <utility>

#include "core/messages/lightingmessages.h"
#include "core/zvquery.h"
#include "vistrel/home/lighting/buttongridctl.h"
#include "vistrel/home/lighting/gatewaybutton.h"
#include "vistrel/home/lighting/keypadctl.h"
#include "vistrel/home/lighting/lightswitch.h"
#include "vistrel/home/lighting/onoffbutton.h"
#include "vistrel/home/lighting/scenebutton.h"
#include "vistrel/home/schedule/schedulecommands.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"
#include "vistrel/shell/tabletsettings.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

// The selected tab's index; -1 while none is selected (a tab strip's own index reads 0 then).
int SelectedIndex(CTabContainer* tabs) { return tabs && tabs->GetSelectedTab() ? tabs->GetSelectedIndex() : -1; }

// The tablet settings' choice; without them the schedules are offered.
bool SchedulesHidden(CZVWindow* page) {
    IPageHost* host = PageHostOf(page);
    return host && (host->GetTabletSettings().GetFlags() & kTabletNoLightingSchedules);
}

}  // namespace

CLightingPage::CLightingPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), m_server(server) {
    SetPageId(kPageId);
    const bool schedules = !SchedulesHidden(this);
    // The tab row leaves room for the side list, or has it above where that leaves no room for a tab.
    if (schedules) {
        SetHasSideList(1);
        PutSideListAboveTabs();
    }
    BuildTabs();
    if (schedules) {
        CTabContainer* side = AsTabContainer(CreateSideList());
        side->AddTab("Schedules", kSchedulesId);
        // Adding the tab must not leave it selected, since the page opens on an area unless the
        // schedules were kept.
        side->Select(-1, 0);
    }
    // No tab control means that the areas did not come. Placeholder tabs stand in, so that the
    // code below has a container to work with, and a rebuild is requested.
    if (!GetTabControl()) {
        SetTabControl(CreateLoadingTabs());
        RequestRebuild(1);
    }
    // Needs both the areas and the side list, and may set the page variable that
    // ClampRememberedTab reads next.
    TakeKeptView();
    const int remembered = ClampRememberedTab();
    AsTabContainer(GetTabControl())->Select(m_schedulesKept ? -1 : remembered, 0);
    m_currentCommand = m_schedulesKept ? kSchedulesId : kFirstTab + remembered;
    CLightingPage::Rebuild();  // no subclass is built yet
}

// Static so that it outlives the page object that stored it.
std::optional<CLightingPage::View> CLightingPage::s_keptView;

// Notes an area by its id, since its index may differ once the areas have been fetched again.
std::optional<CLightingPage::View> CLightingPage::CurrentView() const {
    if (m_currentCommand == kSchedulesId) return View{.schedules = true};
    const int index = SelectedIndex(AsTabContainer(GetTabControl()));
    if (index < 0 || index >= GetAreaCount()) return std::nullopt;
    return View{.areaId = m_areas[static_cast<size_t>(index)].id};
}

void CLightingPage::KeepViewForRebuild() { s_keptView = CurrentView(); }

void CLightingPage::TakeKeptView() {
    // Emptied on reading, so a kept view serves one page only.
    const std::optional<View> kept = std::exchange(s_keptView, std::nullopt);
    if (!kept) return;
    if (kept->schedules) {
        CTabContainer* side = AsTabContainer(GetSideList());
        // Without a side list the schedules cannot be shown again, and the page falls back to the
        // remembered tab.
        m_schedulesKept = side != nullptr;
        if (side) side->Select(0, 0);
        return;
    }
    const auto area = std::find_if(m_areas.begin(), m_areas.end(),
                                   [&](const CLightingAreaRecord& record) { return record.id == kept->areaId; });
    // If the kept area is now third in the list, 2 is stored; if it is gone, the remembered tab
    // stands.
    if (area != m_areas.end()) SetPageVariable(kTabVariable, static_cast<int>(area - m_areas.begin()));
}

void CLightingPage::BuildTabs() {
    if (CZVWindow* old = GetTabControl()) {
        DestroyChild(old);
        SetTabControl(nullptr);
    }
    // Cleared before the query, so that a failure leaves neither tabs nor areas.
    m_areas.clear();
    CZVQuery query(m_server, true);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_LIGHTS_GETAREASQ);
    if (!query.Query(&answer, &request)) return;
    std::vector<CLightingAreaRecord> areas;
    ReadLightingAreas(*answer, &areas);
    // Tab commands run from kFirstTab to kLastTab; areas beyond that range would have no command
    // of their own and are cut off.
    if (static_cast<int>(areas.size()) > kLastTab - kFirstTab + 1) areas.resize(kLastTab - kFirstTab + 1);
    CTabContainer* tabs = CreateTabs(static_cast<int>(areas.size()), "All Lighting");
    SetTabControl(tabs);
    if (!tabs) return;
    for (size_t i = 0; i < areas.size(); ++i) tabs->AddTab(areas[i].name.c_str(), kFirstTab + static_cast<int>(i));
    // Stored only once the tabs exist: tab i belongs to m_areas[i].
    m_areas = std::move(areas);
}

int CLightingPage::ClampRememberedTab() {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    const int last = tabs ? tabs->GetTabCount() - 1 : 0;
    // With 3 tabs a remembered 5 becomes 2. With no tabs last is -1, and the inner max keeps the
    // upper bound from falling below the lower one.
    const int remembered = std::clamp(GetPageVariable(kTabVariable), 0, std::max(last, 0));
    SetPageVariable(kTabVariable, remembered);
    return remembered;
}

int CLightingPage::OnCommand(int id) {
    // Ids that ShowTab does not know change nothing but still count as handled.
    ShowTab(id, true);
    return 1;
}

void CLightingPage::OnShow(bool show) {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    // The flag holds for the first showing only. After that, a page left on the schedules has no
    // tab selected, so the comparison below fails and the page returns to the remembered area.
    const bool keepsSchedules = show && std::exchange(m_schedulesKept, false);
    if (show && !keepsSchedules && tabs && SelectedIndex(tabs) != GetPageVariable(kTabVariable)) {
        const int remembered = ClampRememberedTab();
        tabs->Select(remembered, 1);
        // With an empty tab row the clamped index 0 has no tab behind it.
        if (remembered < tabs->GetTabCount()) OnCommand(kFirstTab + remembered);
    }
    CPageBase::OnShow(show);
}

void CLightingPage::Rebuild() {
    DeleteContent();
    // DeleteContent has already destroyed the window, so the pointer is cleared to keep
    // RemoveContent from destroying it again.
    m_content = nullptr;
    ShowTab(m_currentCommand, false);
}

void CLightingPage::RemoveContent() { DestroyChild(std::exchange(m_content, nullptr)); }

// Swaps the content for a new child of type T. The old one goes first, so two contents never exist
// side by side; the arguments after redraw go to T's constructor behind the parent.
template <class T, class... Args>
void CLightingPage::SetContent(bool redraw, Args&&... args) {
    RemoveContent();
    m_content = &AddChild<T>(std::forward<Args>(args)...);
    if (redraw) m_content->Redraw();
}

// Shows what a command stands for. For an area the index is read from the tab row and not from the
// command, so the tab must be selected before the call.
void CLightingPage::ShowTab(int command, bool redraw) {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    CZVRect rect;
    GetContentRect(&rect, tabs);
    InsetContentRect(&rect);
    if (command >= kFirstTab && command <= kLastTab) {
        SetPageVariable(kTabVariable, command - kFirstTab);
        if (CTabContainer* side = AsTabContainer(GetSideList())) side->Select(-1, 1);
        RemoveContent();
        // The areas' content is what the page could not get.
        if (IsUnanswered()) SayNotAnsweringOver(true);
        const int index = SelectedIndex(tabs);
        // Without a matching area the content stays empty and m_currentCommand keeps its value.
        if (index < 0 || index >= GetAreaCount()) return;
        const CLightingAreaRecord& area = m_areas[static_cast<size_t>(index)];
        // The area's flag decides between a gateway panel and a keypad. The keypad is framed and
        // keeps its aspect; its font size and caption colour of 0 make it fit the captions and
        // shade them from the button faces.
        if (area.flags & kPanelFlag)
            SetContent<CGatewayPanel>(redraw, rect, GetStyleClass(), kPanelId, area.id);
        else
            SetContent<CKeypadCtl>(redraw, rect, GetStyleClass(), m_server, area.id, 1, 0, 0, 1);
        m_currentCommand = command;
        SendPageShown();
    } else if (command == kSchedulesId) {
        if (tabs) tabs->Select(-1, 1);
        // Each schedule's tab names the house modes it runs in.
        const IPageHost* host = PageHostOf(this);
        // Read before the view is made, so that a changed count afterwards tells that a request
        // went unanswered meanwhile.
        const uint64_t unanswered = m_server.GetUnansweredCount();
        SetContent<CScheduleCommandsView>(redraw, rect, GetFaceColor(), m_server,
                                          host ? &host->GetHouseModes() : nullptr);
        // The schedules are asked apart from the areas: when they came, they show uncovered.
        if (IsUnanswered()) SayNotAnsweringOver(m_server.GetUnansweredCount() != unanswered);
        m_currentCommand = kSchedulesId;
    }
}

// ---- registration

namespace {

// Here a parameter of 0 gives the keypad a frame, and the last argument lets it fill the rectangle
// without keeping its aspect. Without a server no control is made.
std::unique_ptr<CZVWindow> MakeKeypad(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    if (!server) return nullptr;
    return std::make_unique<CKeypadCtl>(a.parent, a.rect, 5, *server, a.desc.GetId(),
                                        a.desc.Attribute(kAttrParameter) == 0 ? 1 : 0, a.fontSize, a.textColor, 0);
}

std::unique_ptr<CZVWindow> MakeLightSwitch(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    if (!server) return nullptr;
    // The parameter is cut to its low 8 bits: 259 arrives as 3.
    return std::make_unique<CLightSwitchCtl>(a.parent, a.rect, *server, a.desc.GetType(), a.desc.GetId(),
                                             static_cast<uint8_t>(a.desc.Attribute(kAttrParameter)), a.desc.GetText(),
                                             a.desc.GetValue());
}

std::unique_ptr<CZVWindow> MakeGatewayButton(CPageControlArgs& a) {
    // Needs no server here, because the button looks up its gateway when it is touched.
    return std::make_unique<CGatewayButton>(a.parent, a.rect, a.desc.GetId(), a.desc.GetType(), a.desc.GetText(),
                                            a.fontSize, a.textColor, a.faceColor, a.parameter, a.desc.GetText2());
}

std::unique_ptr<CZVWindow> MakeOnOffButton(CPageControlArgs& a) {
    return std::make_unique<COnOffButton>(a.parent, a.rect, a.desc.GetId(), a.desc.GetType(), a.desc.GetText(),
                                          a.fontSize, a.textColor, a.faceColor, a.parameter, a.desc.GetText2());
}

std::unique_ptr<CZVWindow> MakeButtonGrid(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    if (!server) return nullptr;
    // The grid asks for its entries while being constructed, so the server must be known by now.
    return std::make_unique<CButtonGridCtl>(a.parent, a.rect, 5, *server, a.parameter, a.fontSize);
}

std::unique_ptr<CZVWindow> MakeSceneButton(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    if (!server) return nullptr;
    return std::make_unique<CSceneButton>(a.parent, a.rect, *server, a.desc.GetText(), a.fontSize, a.textColor,
                                          a.faceColor, a.desc.GetType(), a.desc.GetId());
}

}  // namespace

// Ties type numbers to makers. Several types share one maker, which passes the type on so that the
// control can tell them apart.
void RegisterLightingPages() {
    static const CPageMakerRow kPages[] = {{CLightingPage::kPageId, MakeServedPage<CLightingPage>}};
    static const CControlMakerRow kControls[] = {
        {121, MakeGatewayButton, k3DButton | kFormat18},
        {129, MakeKeypad, kSkipCommon},
        {140, MakeLightSwitch, kSkipCommon},
        {141, MakeLightSwitch, kSkipCommon},
        {142, MakeLightSwitch, kSkipCommon},
        {143, MakeLightSwitch, kSkipCommon},
        {144, MakeLightSwitch, kSkipCommon},
        {145, MakeLightSwitch, kSkipCommon},
        {150, MakeOnOffButton, k3DButton | kFormat18},
        {174, MakeOnOffButton, k3DButton | kFormat18},
        {177, MakeLightSwitch, kSkipCommon},
        {178, MakeLightSwitch, kSkipCommon},
        {179, MakeButtonGrid, kSkipCommon},
        {188, MakeSceneButton, k3DButton | kFormat18},
        {189, MakeSceneButton, k3DButton | kFormat18},
    };
    RegisterPageMakers(kPages);
    RegisterControlMakers(kControls);
}
