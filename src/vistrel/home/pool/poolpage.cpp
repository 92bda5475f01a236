/*
 * Runs the pool page: it keeps one pool model, one tab window over it and a status box, and feeds
 * them from gateway messages. The constructor registers the page, loads the model, builds the tabs
 * and then asks for the status; each status answer goes through OnStatus into the model and from
 * there to the tab window. SelectTab replaces the tab window, and OnTimer replaces a model that
 * did not load. The tab window holds a plain pointer to the model, so it has to go before the
 * model does. History takes no status and is never covered by the box.
 */
#include "vistrel/home/pool/poolpage.h"

#include <algorithm>
#include <utility>

#include "vistrel/home/pool/colorlightspage.h"
#include "vistrel/home/pool/poolhistory.h"
#include "vistrel/home/pool/poolmainpage.h"
#include "vistrel/home/pool/poolreaders.h"
#include "vistrel/home/pool/scheduletypepage.h"
#include "vistrel/home/pool/systemstatuspage.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/painthost.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/zvwindow.h"

namespace {

// Goes with an empty text wherever the box is hidden, so the colour itself is not meant to be
// seen.
constexpr COLORREF kHiddenStatusColour = 255;
// Upper bound in OnRunTime: 65535 minutes is still taken, while 65536 or a negative number drops
// the notice.
constexpr int kMaxRunTime = 0xFFFF;

struct TabEntry {
    int id;
    int featureBit;  // 0: always there
    const char* caption;
};

constexpr TabEntry kTabs[] = {
    {CPoolControlPage::kMainTab, 0, "Main"},
    {CPoolControlPage::kLightsTab, 0x01, "Lights"},
    {CPoolControlPage::kScheduleTab, 0x04, "Schedule"},
    {CPoolControlPage::kHistoryTab, 0x20, "History"},
    {CPoolControlPage::kEquipmentTab, 0x40, "Equipment"},
};

struct LinkText {
    const char* text;
    COLORREF colour;
};

// Synchronizing is tested first, so a model that reports both states shows the talking text.
// Colours are COLORREF values with red in the low byte: 0xFF0000 is blue and 0x0000FF is red. The
// last line also covers a model that has had no status yet.
LinkText LinkStateText(const CBasinSetup& model) {
    if (model.IsSynchronizing()) return {"Talking to Marquel...", 0xFF0000};
    if (model.IsServiceMode()) return {"Service Mode", 0x00FF00};
    return {"Connecting To Marquel...", 0x0000FF};
}

// A range test, which holds because the tab ids run without a gap from 1000 to 1004; a new tab id
// has to extend that run.
bool IsTabId(int id) { return id >= CPoolControlPage::kMainTab && id <= CPoolControlPage::kEquipmentTab; }

}  // namespace

CPoolControlPage::CPoolControlPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server), m_link(server, *this) {
    SetPageId(kPageId);
    m_loadsAgainItself = true;
    // Registered first: the configuration's answer comes to the page.
    server.RegisterSink(this);
    BuildModel();
    CreatePoolTabs();
    SelectTab(kMainTab, false);
    Subscribe(ZVM_POOL_SUBSCRIBE);
    RequestStatus();
    // The first load may end without a configuration. The page then stands with an unloaded model,
    // and the first retry comes after kFirstRetry, 2000 ms.
    if (!m_model->IsLoaded()) SetTimer(static_cast<int>(m_retryInterval));
}

CPoolControlPage::~CPoolControlPage() {
    Subscribe(ZVM_POOL_UNSUBSCRIBE);
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    // The tab window reads the model: it goes first.
    DeleteTabWindow();
    // The model was built on m_link, which is declared before it in the class and so is destroyed
    // after it.
    m_model.reset();
}

void CPoolControlPage::BuildModel() {
    // The model before stays while the new one loads: a message that comes meanwhile finds one.
    auto model = std::make_unique<CBasinSetup>(m_link, ZVVariant::Tablet, m_controllerIndex);
    m_model = std::move(model);
}

void CPoolControlPage::CreatePoolTabs() {
    const int flags = m_model->GetTrailingValue();
    // This count and the loop below apply the same test, because CreateTabs is told the number of
    // tabs before any is added. With flags 0x05 the bits for Lights and Schedule are set, so
    // together with Main the count is 3.
    const int count = static_cast<int>(std::count_if(std::begin(kTabs), std::end(kTabs), [flags](const TabEntry& tab) {
        return tab.featureBit == 0 || (flags & tab.featureBit);
    }));
    CTabContainer* tabs = CreateTabs(count, "Pool\nControl");
    SetTabControl(tabs);
    for (const TabEntry& tab : kTabs)
        if (tab.featureBit == 0 || (flags & tab.featureBit)) tabs->AddTab(tab.caption, tab.id);
    tabs->SetRightEndStyle(1);
}

void CPoolControlPage::Subscribe(uint16_t id) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(0, id);
    message.WriteInt(m_controllerIndex);
    message.WriteInt(GetId());
    server->Send(&message);
}

void CPoolControlPage::RequestStatus() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), ZVM_POOL_GETSTATUSQ);
    message.WriteInt(m_controllerIndex);
    server->Send(&message);
}

// ---- tabs

void CPoolControlPage::SelectTab(int id, bool show) {
    // An id outside the tabs leaves the window alone. While a status window exists it is a request
    // for a fresh status, and on History, where m_statusWindow is null, nothing happens.
    if (!IsTabId(id)) {
        if (show && m_statusWindow) RequestStatus();
        return;
    }
    // Where the tab's window before drew: a panel may reach past its rectangle.
    const CZVRect before = m_tabWindow ? m_tabWindow->GetPaintedReach() : CZVRect();
    DeleteTabWindow();
    m_selectedTab = id;
    CZVRect rect;
    GetContentRect(&rect, GetTabControl());
    const int inset = PickByScreenHeight(*this, kSmallScreen, 2, 5);
    CZVWindow* window =
        MakeTabWindow(id, CZVRect(rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset));
    // History leaves here with m_statusWindow still null from DeleteTabWindow, so later status and
    // sub-page messages pass it by. m_historyActive is set before InstallTabWindow, which reads it
    // to leave the window uncovered.
    if (id == kHistoryTab) {
        m_historyActive = true;
        SetStatus(false, false, "", kHiddenStatusColour);
        InstallTabWindow(window, show, before);
        return;
    }
    m_historyActive = false;
    // The cast is unchecked: for each tab but History, MakeTabWindow has to return a CSubPanel.
    m_statusWindow = static_cast<CSubPanel*>(window);
    InstallTabWindow(window, show, before);
    if (show && m_statusWindow) RequestStatus();
}

CZVWindow* CPoolControlPage::MakeTabWindow(int id, CZVRect rect) {
    // History takes no status.
    if (id == kMainTab) return &AddChild<CPoolMainPage>(rect, m_model.get());
    if (id == kLightsTab) return &AddChild<CColorLightsPage>(rect, m_model.get());
    if (id == kEquipmentTab && GetServer()) return &AddChild<CSystemStatusPage>(rect, m_model.get(), *GetServer());
    if (id == kScheduleTab && GetServer()) return &AddChild<CScheduleTypePage>(rect, m_model.get(), *GetServer());
    if (id == kHistoryTab) {
        if (CZVServer* server = GetServer()) return &AddChild<CPoolHistoryPage>(rect, m_model.get(), *server);
        return &AddChild<CZVWindow>(rect, kClassPage);
    }
    // Schedule and Equipment come here when there is no server. An empty CSubPanel, not a bare
    // window, keeps the cast in SelectTab valid.
    return &AddChild<CSubPanel>(rect, kClassPage, m_model.get());
}

void CPoolControlPage::InstallTabWindow(CZVWindow* window, bool show, const CZVRect& before) {
    // Read before SetStatus below can change it, since both branches need to know whether the box
    // stood there before this window.
    const int wasShown = IsStatusShown();
    m_tabWindow = window;
    const int covered = !m_model->IsReady() && !m_historyActive;
    // Disabled ahead of the Redraw below, so that the window's first drawing already shows it out
    // of use.
    if (covered) window->Enable(false, false);
    if (show) {
        window->Redraw();
        if (CPaintHost* host = PaintHostOf(this)) host->RepaintLeftBehind(before, *window);
        if (covered) {
            const LinkText link = LinkStateText(*m_model);
            SetStatus(true, false, link.text, link.colour);
            // A box shown before shows again over the new window.
            if (wasShown && IsShown()) Redraw(GetStatusRect());
        } else if (wasShown && !m_historyActive) {
            // A model ready from the start ends the box a model before it left.
            SetStatus(0, true, "", kHiddenStatusColour);
        }
    }
    SendPageShown();
}

void CPoolControlPage::DeleteTabWindow() {
    // Both pointers go with the window, so that nothing later reaches it.
    m_statusWindow = nullptr;
    DestroyChild(std::exchange(m_tabWindow, nullptr));
}

void CPoolControlPage::Rebuild() {
    // With the window gone first, SelectTab finds none and passes on an empty rectangle as the
    // area drawn before. Nothing is drawn here, as show is false.
    DeleteTabWindow();
    SelectTab(m_selectedTab, false);
}

int CPoolControlPage::OnCommand(int id) {
    SelectTab(id, true);
    return 1;
}

// ---- gateway messages

void CPoolControlPage::OnMessage(CZVMSG* message) {
    if (!message) return;
    message->ResetPosition();
    // Handled ahead of the model test below, because the answer to the first load arrives while
    // m_model is still null.
    if (message->GetId() == ZVM_POOL_GETCONFIGA) {
        OnConfiguration(*message);
        return;
    }
    // The first model is still loading.
    if (!m_model) return;
    switch (message->GetId()) {
    case ZVM_POOL_STATUSCHANGED:
    case ZVM_POOL_GETSTATUSA: OnStatus(*message); break;
    case ZVM_POOL_RUNTIMECHANGED: OnRunTime(*message); break;
    case ZVM_POOL_SUBPAGEUPDATE: OnSubPageUpdate(*message); break;
    default: break;
    }
}

void CPoolControlPage::OnConnect(bool connected) {
    if (!connected) return;
    // A new connection is subscribed again, and the status is asked for because changes made while
    // it was down were not heard.
    Subscribe(ZVM_POOL_SUBSCRIBE);
    RequestStatus();
}

void CPoolControlPage::OnHeardAgain() {
    RequestStatus();
    // Takes up the retry that OnTimer put off during the silence. The exchange clears the flag, so
    // one silence leads to one early retry.
    if (std::exchange(m_retryWaits, false)) SetTimer(1);
}

void CPoolControlPage::OnStatus(CZVMSG& message) {
    // Kept whole for ShowLastStatus, which reads it into the model again when a change sent stays
    // unconfirmed.
    m_lastStatus = message.Clone();
    m_link.Confirm();
    // The three states are taken before ReadStatus overwrites them. The box and the enabling below
    // are touched when one of them differs or on the first status, so a steady run of equal
    // statuses refreshes the tab without disturbing the box.
    const int wasReady = m_model->IsReady();
    const int wasSynchronizing = m_model->IsSynchronizing();
    const int wasService = m_model->IsServiceMode();
    m_model->ReadStatus(message);
    const int ready = m_model->IsReady();
    if (m_statusWindow && ready) m_statusWindow->OnStatusUpdate();
    const int unchanged =
        ready == wasReady && m_model->IsSynchronizing() == wasSynchronizing && m_model->IsServiceMode() == wasService;
    if (!unchanged || m_firstStatus) {
        if (ready) {
            SetStatus(false, true, "", kHiddenStatusColour);
        } else {
            // A shown box takes a new text only after being hidden.
            if (!wasReady) SetStatus(false, true, "", kHiddenStatusColour);
            const LinkText link = LinkStateText(*m_model);
            SetStatus(true, true, link.text, link.colour);
        }
        if (m_tabWindow) m_tabWindow->Enable(ready, ready && !m_firstStatus);
    }
    // Cleared last, because the test and the Enable call above both read it.
    m_firstStatus = false;
}

IdleResult CPoolControlPage::OnIdle(bool busy) {
    const IdleResult result = CPageBase::OnIdle(busy);
    // The window may be gone after the base call, so no member is touched on this path.
    if (result == IdleResult::kWindowGone) return result;
    if (m_link.TakeUnconfirmed()) ShowLastStatus();
    return result;
}

void CPoolControlPage::ShowLastStatus() {
    if (!m_model || !m_lastStatus) return;
    // The same kept message can be replayed more than once, so each replay starts reading from its
    // beginning.
    m_lastStatus->ResetPosition();
    m_model->ReadStatus(*m_lastStatus);
    if (m_statusWindow && m_model->IsReady()) m_statusWindow->OnStatusUpdate();
}

void CPoolControlPage::OnRunTime(CZVMSG& message) {
    CPoolRunTimeNotice notice;
    if (!ReadRunTimeNotice(message, &notice) || notice.minutes < 0 || notice.minutes > kMaxRunTime) return;
    // A notice for a circuit the model does not know is dropped.
    if (CPoolCircuit* circuit = m_model->FindCircuitById(notice.circuitId)) circuit->SetRunTime(-1, notice.minutes);
}

void CPoolControlPage::OnSubPageUpdate(CZVMSG& message) {
    CPoolSubPageNotice notice;
    if (!m_statusWindow || !ReadSubPageNotice(message, &notice)) return;
    m_statusWindow->OnSubPageUpdate(notice.text.c_str(), notice.first, notice.second, notice.third);
}

// ---- model retry

void CPoolControlPage::OnConfiguration(CZVMSG& message) {
    m_link.Take(message);
    // A load in progress takes it itself.
    if (m_model && !m_model->IsLoaded()) SetTimer(1);
}

void CPoolControlPage::OnTimer() {
    // Each tick has one of four outcomes: wait for a configuration still on its way, put the retry
    // off while the gateway is silent, try and fail, or load and stop the timer.
    if (!m_model->IsLoaded()) {
        // The configuration asked for may still come: the timer goes on.
        if (m_link.IsWaiting()) return;
        const CZVServer* server = GetServer();
        if (server && server->IsSilent()) {
            m_retryWaits = true;
            return;
        }
        // BuildModel destroys the old model when it stores the new one, and the tab window still
        // points to the old one, so the window goes first.
        DeleteTabWindow();
        BuildModel();
        if (!m_model->IsLoaded()) {
            // The configuration's wait passed unanswered: a gateway that
            // leaves it unanswered is asked less and less often.
            m_retryInterval = std::min(m_retryInterval * 2, kLastRetry);
            // The waits grow from 2000 ms to 4000, 8000, 16000 and 32000, then stay at 60000.
            // After a failed try the page has no tab window until one is chosen or a load
            // succeeds, which is why the handlers test both window pointers.
            SetTimer(static_cast<int>(m_retryInterval));
            return;
        }
        // The tab chosen while the model loaded shows with what the loaded model calls for.
        SelectTab(m_selectedTab, IsShown());
        NoteAnswered();
    }
    KillTimer();
    m_retryInterval = kFirstRetry;
}

// ---- the shell's registry

std::unique_ptr<CZVWindow> MakePoolControlPage(IPageHost& host, int /*command*/, CZVRect rect) {
    CZVServer* server = host.GetServer();
    CZVWindow* parent = &host.GetRoot();
    if (server) return std::make_unique<CPoolControlPage>(parent, rect, *server);
    // Without a gateway the page stands empty.
    auto page = std::make_unique<CPageBase>(parent, rect);
    // The empty page bears the same page id as the real one.
    page->SetPageId(CPoolControlPage::kPageId);
    return page;
}
