#include "vistrel/shell/mainwnd.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include "av/audioplayer.h"
#include "av/soundclip.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "gfx/bitmapcache.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/wake.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/pagecache.h"
#include "vistrel/shell/pagemakers.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/webviewer.h"
#include "vistrel/shell/webviewerpage.h"
#include "widgets/compose/overlay.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/style/setserver.h"
#include "widgets/style/styleskins.h"
#include "widgets/window/windowslide.h"

namespace {

// MemAvailable of /proc/meminfo in bytes; unknown counts as plenty.
uint64_t ReadAvailableMemory() {
    std::ifstream file("/proc/meminfo");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name;
        uint64_t kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
    }
    return UINT64_MAX;
}

bool IsPageCommand(int id) {
    return (id >= kCommandHome && id <= kCommandDvr) || id == kCommandLogin ||
           (id >= kCommandClimateTabFirst && id <= kCommandClimateTabLast);
}

// The commands the main window carries out itself: program, overlay, slide and page commands.
bool IsWindowCommand(int id) {
    return id == kCommandExit || id == kCommandOverlayClosed ||
           (id >= kCommandSlidePrevious && id <= kCommandSlidePause) || IsPageCommand(id);
}

// Whether one of the questions that `work` asks went unanswered.
template <class Work>
bool LeftUnanswered(CZVServer* server, Work work) {
    const uint64_t unanswered = server ? server->GetUnansweredCount() : 0;
    work();
    return server && server->GetUnansweredCount() != unanswered;
}

// The page that make builds; when one of its questions went unanswered meanwhile, the page says
// so, asks them again and is built anew once they are answered (CPageBase::NoteUnanswered).
std::unique_ptr<CZVWindow> MakeNotingUnanswered(PageMaker make, IPageHost& host, int id, CZVRect rect) {
    std::unique_ptr<CZVWindow> page;
    CZVServer* server = host.GetServer();
    const uint64_t before = server ? server->GetUnansweredCount() : 0;
    const bool unanswered = LeftUnanswered(server, [&] { page = make(host, id, rect); });
    auto* base = dynamic_cast<CPageBase*>(page.get());
    if (!base || !unanswered) return page;
    std::vector<std::unique_ptr<CZVMSG>> questions;
    if (server && !server->UnansweredSince(before, &questions)) questions.clear();
    base->NoteUnanswered(std::move(questions));
    return page;
}

}  // namespace

int ClientTypeOf(int layoutType) {
    switch (layoutType) {
    case 1: return 1;
    case 2: return 6;
    case 3: return 7;
    case 4: return 8;
    case 5: return 10;
    default: return 0;
    }
}

bool CMainWnd::Services::IsBoldText() {
    CSetServer* style = CSetServer::Get();
    return style && (style->GetFlags() & kStyleBold) != 0;
}

bool CMainWnd::Services::FillSkinned(CZVDC* dc, COLORREF colour, int x, int y, int w, int h) {
    auto* skins = dynamic_cast<CStyleSkins*>(&Skins());
    return skins && skins->FillSkinned(dc, colour, x, y, w, h);
}

uint64_t CMainWnd::Services::GetAvailableMemory() { return ReadAvailableMemory(); }

CMainWnd::CMainWnd(CZVServer& server, CZVRect rect, int windowFlags, platform::TabletWindow* native)
    : CMainWndBase(rect, native, &server),
      CSocketSink(server),
      m_audio(server),
      m_services(*this),
      m_previousServices(InstallShellServices(&m_services)),
      m_windowFlags(windowFlags) {
    m_x = 0;
    m_y = 0;
    const uint32_t now = platform::GetTickCount();
    m_powerCheckTick = now;
    m_styleReloadTick = now;
    m_rebuildCheckTick = now;
    PushCursor(*this, (windowFlags & kWindowFullScreen) ? platform::CursorShape::Hidden : platform::CursorShape::Arrow);
    TakeStyleColours();
    server.RegisterSink(this);
    LoadMainMenu(nullptr);
    Send(ZVM_HOUSE_GETMODEQ);
}

CMainWnd::~CMainWnd() {
    m_intercomCall.End();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    m_overlay.Drop();
    m_stage.Release();
    m_stage.FreeKept();
    // Pages still in the tree ask for the menu as they go: it goes with them.
    m_menuLoader.Forget();
    DeleteChildren();
    DeleteDyingWindows();
    InstallShellServices(m_previousServices);
}

// The root has no parent to take a back colour from: its background is
// its own face, which is what an empty page area shows.
void CMainWnd::TakeStyleColours() {
    CSetServer* style = CSetServer::Get();
    if (!style) return;
    const COLORREF face = style->GetStyleColor(kClassMainWindow, 0);
    SetColors(face, face);
    SetTextColor(style->GetStyleColor(kClassMainWindow, 1));
}

void CMainWnd::Send(uint16_t id) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), id);
    server->Send(&message);
}

// ---- main menu

int CMainWnd::LoadMainMenu(CZVMSG* answer) {
    // The old menu goes before the settings are asked for.
    m_menuLoader.Remove();
    CZVServer* server = GetServer();
    if (!m_settings.IsLoaded() && m_settings.Load(*server)) ApplySettings();
    return m_menuLoader.Load(*server, answer, (m_windowFlags & kWindowExitEntry) != 0);
}

CZVWindow* CMainWnd::GetMainMenu() { return m_menuLoader.Get(); }

bool CMainWnd::HasMenuEntry(int id) { return m_menuLoader.HasEntry(id); }

int CMainWnd::GetSelectedMenuId() { return m_menuLoader.GetSelectedId(); }

void CMainWnd::SelectMenuEntry(int id, bool redraw) { m_menuLoader.SelectEntry(id, redraw); }

int CMainWnd::GetMenuWidth() { return m_menuLoader.GetWidth(); }

// ---- pages

std::unique_ptr<CZVWindow> CMainWnd::MakePage(int id, CZVRect rect) {
    // A climate tab command builds the climate page (the tab is a page variable).
    if (id >= kCommandClimateTabFirst && id <= kCommandClimateTabLast) id = kCommandClimate;
    if (PageMaker make = FindPageMaker(id)) return MakeNotingUnanswered(make, *this, id, rect);
    if (id < kCommandHome || id > kCommandDvr) return nullptr;
    auto page = std::make_unique<CPageBase>(this, rect);
    page->SetPageId(id);
    return page;
}

CZVRect CMainWnd::GetPageArea() {
    const int menu = GetMenuWidth();
    return CZVRect(menu, 0, m_width - menu, m_height);
}

void CMainWnd::StartPages() {
    m_stage.Release();
    CFontServer* fonts = CFontServer::Get();
    if (fonts && !fonts->HasFace()) {
        if (std::unique_ptr<CZVWindow> page = MakePage(kPageFont, GetPageArea())) m_stage.Show(std::move(page), false);
        return;
    }
    CZVServer* server = GetServer();
    if (server && server->IsRemoteMode()) {
        if (server->IsConnected()) {
            m_pendingCommand = kCommandHome;
        } else if (std::unique_ptr<CZVWindow> page = MakePage(kCommandLogin, GetPageArea())) {
            m_stage.Show(std::move(page), false);
        }
        return;
    }
    if (GetMainMenu()) DoCommand(GetSelectedMenuId(), true);
}

std::unique_ptr<CZVWindow> CMainWnd::LendCachedPage(int id, CZVRect rect) {
    if (m_services.GetAvailableMemory() < kLowMemory) FreePageCache();
    return m_stage.Lend(id, [&] { return MakePage(id, rect); });
}

void CMainWnd::FreePageCache() { m_stage.FreeKept(); }

int CMainWnd::OnCommand(int id) {
    // Only the window's own commands: an id that bubbled up unconsumed is none of its pages (a
    // gateway command button passes its gateway's id up once it has sent it).
    if (IsWindowCommand(id)) DoCommand(id, false);
    return 1;
}

void CMainWnd::DoCommand(int id, bool quiet) {
    if (id == kCommandExit) {
        m_exitRequested = true;
        return;
    }
    if (id == kCommandOverlayClosed) return;
    if (id >= kCommandHome && id <= kCommandPoolControl && !HasMenuEntry(id)) return;
    if (id >= kCommandSlidePrevious && id <= kCommandSlidePause) {
        m_slides.DoCommand(id);
        return;
    }
    if (!IsPageCommand(id)) {
        ReportAssert("mainwnd", 272, AssertReach::kGateway);
        return;
    }
    CZVServer* server = GetServer();
    if (m_menuHidden && id != kCommandWeb) {
        // The menu comes back where the web page was: it is drawn again, unless nothing is.
        m_menuHidden = false;
        ShowMenu(true);
        CZVWindow* menu = GetMainMenu();
        if (menu && !quiet) menu->Redraw();
    }
    const CZVRect area = GetPageArea();
    // Where the page before drew, its tab row or column under the menu's edge included.
    const CZVRect before = m_stage.GetShown() ? m_stage.GetShown()->GetPaintedReach() : CZVRect();
    // The web page slides in over the screen as the page before leaves it: what that page marked
    // (the released face of the button that opened the web page) shows while it is still there.
    if (id == kCommandWeb && !quiet) ShowMarkedBeforeFrames(*this);
    // The old page goes before the new one is built, so that nothing the old page does as it goes
    // (hidden, back to its slot or on its way out) falls on the new one.
    m_stage.Release();
    std::unique_ptr<CZVWindow> page;
    int lentFor = 0;
    if (id == kCommandLogin) {
        m_screen.FreeConnecting();
        if (server) {
            server->Disconnect();
            server->SetRemoteMode(1);
        }
        page = MakePage(id, area);
    } else if (id >= kCommandClimateTabFirst && id <= kCommandClimateTabLast) {
        SelectMenuEntry(kCommandClimate, true);
        SetPageVariable(2, id - kCommandClimateTabFirst);
        page = MakePage(id, area);
    } else if (id == kCommandWeb) {
        OpenWebPage(quiet);
        return;
    } else if (id == kCommandHome && server && server->IsRemoteMode() && !server->IsConnected()) {
        page = MakePage(kCommandLogin, area);
    } else if (CPageCache::IsCached(id)) {
        page = LendCachedPage(id, area);
        lentFor = id;
    } else {
        page = MakePage(id, area);
    }
    if (!page) {
        ReportAssert("mainwnd", 314, AssertReach::kGateway);
        return;
    }
    m_currentCommand = id;
    CZVWindow& shown = m_stage.Show(std::move(page), lentFor);
    shown.Show(true, false);  // a page reports itself to the gateway on every show
    if (quiet) return;
    shown.Redraw();
    // Nothing of the page before stays where the new one does not draw.
    RepaintLeftBehind(before, shown);
}

// The web page covers the whole window, menu included, and leaves the
// current command as it was, for Main to go back to.
void CMainWnd::OpenWebPage(bool quiet) {
    std::unique_ptr<CZVWindow> made = MakePage(kCommandWeb, CZVRect(0, 0, m_width, m_height));
    if (!made) {
        ReportAssert("mainwnd", 331, AssertReach::kGateway);
        return;
    }
    CZVWindow& page = m_stage.Show(std::move(made), 0, true);
    page.Show(true, false);
    if (!quiet) {
        CDibDC surface(m_width, m_height, 0, 0, true);
        surface.SetThemedFills(true);
        page.Paint(&surface, Backdrop::kFill);
        // The page before showed what it marked as it went (DoCommand); the web page, already in
        // the tree, shows with the slide's end.
        CWindowSlide(*this, CWindowSlide::Marked::kLeave)
            .Horizontal(-m_width, GetPageSlideDuration(), &surface, 0, 0, 0, 0);
    }
    // The menu goes before the viewer opens: the notice that opening draws on the page's white area
    // is drawn with nothing over it.
    ShowMenu(false);
    m_menuHidden = true;
    const CWebJump::Target target = m_webJump.Take();
    auto* web = dynamic_cast<CWebViewerPage*>(&page);
    const bool unanswered =
        web && LeftUnanswered(GetServer(), [&] { web->OpenWebViewer(target.url, target.noNavigation); });
    if (auto* base = dynamic_cast<CPageBase*>(&page); base && unanswered) {
        base->NoteUnanswered();
        // The web page asks again whenever it opens the viewer; built anew, it would give way to
        // the page before it.
        base->RequestRebuild(0);
    }
}

void CMainWnd::ShowUpdatePage() {
    EndIdleScreen();
    std::unique_ptr<CZVWindow> page = MakePage(kPageUpdate, GetPageArea());
    if (!page) return;
    m_stage.Release();
    m_stage.Show(std::move(page), false);
    MarkWholeScreen();
}

int CMainWnd::SelectedOrHome() { return GetSelectedMenuId() < 0 ? kCommandHome : GetSelectedMenuId(); }

void CMainWnd::ReselectCurrentPage(bool quiet) {
    // Before any page was shown the menu's selection stands for the current command.
    if (m_currentCommand < 0) m_currentCommand = SelectedOrHome();
    SelectMenuEntry(m_currentCommand, false);
    DoCommand(m_currentCommand, !quiet);
}

void CMainWnd::LeaveWebPageNow() {
    m_leaveWebPending = false;
    // The slide moves the web page off the screen as the paint step leaves it (its Main button
    // released); the page that comes in shows with the slide's end.
    ShowMarkedBeforeFrames(*this);
    ReselectCurrentPage(false);
    CDibDC surface(m_width, m_height, 0, 0, true);
    surface.SetThemedFills(true);
    PaintWithoutOverlay(&surface);
    CWindowSlide(*this, CWindowSlide::Marked::kLeave).Horizontal(m_width, GetPageSlideDuration(), &surface, 0, 0, 0, 0);
}

void CMainWnd::JumpToWebUrl(const std::string& url, bool noNavigation) {
    m_webJump.Set(url, noNavigation);
    m_pendingCommand = kCommandWeb;
}

void CMainWnd::ShowMenu(bool show) {
    CZVWindow* menu = GetMainMenu();
    if (menu) menu->Show(show && !m_menuHidden, false);
}

void CMainWnd::SelectPage(int index, int value) {
    if (index == kNoCommand) return;
    SetPageVariable(index, value);
    if (HasMenuEntry(kCommandHome + index)) SelectMenuEntry(kCommandHome + index, false);
    DoPageCommandBehindIdle(kCommandHome + index);
}

void CMainWnd::DoPageCommandBehindIdle(int id) {
    const bool idle = GetIdleState() != kIdleActive;
    DoCommand(id, idle);
    if (idle && m_stage.GetShown()) m_stage.GetShown()->OnSuspend();
}

void CMainWnd::FlushCaches() {
    m_styleReloadPending = true;
    if (CZVServer* server = GetServer()) QACacheClear(*server);
    FreePageCache();
}

void CMainWnd::ReloadStyle() {
    FreePageCache();
    m_stage.Release();
    const int command = m_currentCommand;
    CSetServer* style = CSetServer::Get();
    if (style) {
        style->ApplyStyle(this);
        TakeStyleColours();
        if (CZVServer* server = GetServer()) server->SetKeepAlive(style->IsThemed());
    }
    if (CBitmapCache* bitmaps = CBitmapCache::Instance()) bitmaps->Clear(true);
    if (CIconCache* icons = CIconCache::Instance()) icons->Clear();
    LoadMainMenu(nullptr);
    m_currentCommand = -1;
    // A page whose entry the new menu lacks gives way to the selected entry's page, and so does no
    // page at all (the login page before its connection, which ends with the new style).
    const bool lacksEntry = command >= kCommandHome && command <= kCommandPoolControl && !HasMenuEntry(command);
    const int shown = command < 0 || lacksEntry ? SelectedOrHome() : command;
    SelectMenuEntry(shown, false);
    DoCommand(shown, true);
    MarkWholeScreen();
}

// ---- overlay

void CMainWnd::SetOverlayWindow(CZVWindow* window) { m_overlay.Set(window); }

void CMainWnd::ShowOverlay(std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY, bool slide) {
    m_overlay.Show(std::move(window), panel, anchorX, anchorY, slide);
}

void CMainWnd::ShowOverlay(CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide) {
    m_overlay.Show(window, panel, anchorX, anchorY, slide);
}

void CMainWnd::CloseOverlay() { m_overlay.Close(); }

void CMainWnd::PaintWithoutOverlay(CDibDC* surface) { m_overlay.PaintWithout(surface); }

// ---- idle

IdleResult CMainWnd::OnIdle(bool busy) {
    if (DeleteDyingWindows()) busy = true;
    m_audio.Poll();
    // The call window gone in its step is work done for the main window, which stays.
    if (m_intercomCall.OnIdle(busy) != IdleResult::kNothing) busy = true;
    m_alert.Step();
    if (m_exitRequested) {
        m_destroyRequested = true;
        return IdleResult::kNothing;
    }
    CZVServer* server = GetServer();
    // A silent gateway is asked nothing again but the probe's question: a retry would only wait
    // out its time-out. Once it speaks, the retries go on.
    m_silenceProbe.Step(server, GetId());
    const bool silent = server && server->IsSilent();
    if ((m_menuLoader.IsFailed() || m_styleReloadPending) && server && server->IsConnected() && !silent) {
        if (platform::TicksSince(m_styleReloadTick) > kStyleRetryInterval) {
            ReloadStyle();
            m_styleReloadPending = false;
            m_styleReloadTick = platform::GetTickCount();
        } else {
            platform::WakeAt(m_styleReloadTick + kStyleRetryInterval + 1, "style reloaded");
        }
    }
    // The version is checked once the gateway's menu stands.
    if (m_update.IsPending() && (m_update.IsForced() || !m_menuLoader.IsFailed()) && server && server->IsConnected() &&
        CheckForUpdate(*server))
        return IdleResult::kWorked;
    RebuildRequestedPage();
    if (m_leaveWebPending) LeaveWebPageNow();
    OnIdleHook();
    if (platform::TicksSince(m_powerCheckTick) > kStatusInterval) {
        m_powerCheckTick = platform::GetTickCount();
        m_idle.CheckPowerChange();
    } else if (m_idle.WatchesPower()) {
        // Due with the client status, which starts and steps in the same passes: one wake for both.
        platform::WakeAt(m_powerCheckTick + kStatusInterval + 1, "power source checked");
    }
    m_status.Step(server);
    const IdleResult walked = CombineIdle(CZVWindow::OnIdle(busy), m_overlay.Step(busy));
    RunPendingCommand();
    return CombineIdle(IdleResultFor(busy), walked);
}

int CMainWnd::CheckForUpdate(CZVServer& server) {
    return TakeUpdateOutcome(m_update.Step(server, GetId(), GetLayoutType()));
}

int CMainWnd::TakeUpdateOutcome(CUpdateCheck::Outcome outcome) {
    switch (outcome) {
    case CUpdateCheck::Outcome::kCurrent: return 1;
    case CUpdateCheck::Outcome::kUpdate: ShowUpdatePage(); return 1;
    case CUpdateCheck::Outcome::kWait: return 0;
    }
    return 0;
}

void CMainWnd::RebuildRequestedPage() {
    CZVWindow* shown = m_stage.GetShown();
    auto* page = shown ? dynamic_cast<CPageBase*>(shown->GetPage()) : nullptr;
    const CZVServer* server = GetServer();
    if (!page || (server && server->IsSilent())) return;
    page->AskAgainWhenDue();
    // A page whose questions were answered again is built with its content at once.
    if (!page->IsAnsweredAgain() && platform::TicksSince(m_rebuildCheckTick) < kRebuildCheckInterval) {
        // Only a page waiting to be built again has a check due.
        if (page->IsRebuildRequested())
            platform::WakeAt(m_rebuildCheckTick + kRebuildCheckInterval, "page rebuild checked");
        return;
    }
    m_rebuildCheckTick = platform::GetTickCount();
    if (!page->IsRebuildDue()) return;
    m_stage.StopKeepingShown();
    page->KeepViewForRebuild();
    // Behind the idle screen the page built anew draws nothing until the screen ends.
    DoPageCommandBehindIdle(m_currentCommand);
}

void CMainWnd::RunPendingCommand() {
    if (!m_pendingCommand || !GetMainMenu()) return;
    EndIdleScreen();
    const int id = m_pendingCommand;
    m_pendingCommand = 0;
    if (id == kCommandWeb) {
        CloseWebViewer();
        auto* page = dynamic_cast<CWebViewerPage*>(m_stage.GetShown());
        if (m_menuHidden && page) {
            ReportTrace(m_webJump.Describe());
            const CWebJump::Target target = m_webJump.Take();
            page->OpenWebViewer(target.url, target.noNavigation);
            return;
        }
    }
    if (id != kCommandWeb) SelectMenuEntry(id, true);
    OnCommand(id);
}
