#pragma once
// CMainWnd: the tablet's one root window over its one native window. It
// holds the page shown right of the main menu (on its page stage, with the
// pages kept built behind it), the sliding overlay, the idle state, the pending command and the
// alert sound (a part of its own); it routes the native window's events into the tree, keeps
// its screen (CShellScreen, the tree's paint face), runs the idle step of the main
// loop and, as a sink, handles the gateway messages meant for the tablet as
// a whole. It owns the main menu; the pages and the idle screens are built
// by their own code behind the seams marked below, and a menu command that no
// page maker is registered for shows an empty page. It is the pages' host (IPageHost),
// the idle screen's and slide show's (IIdleHost) and the menu's owner (IMenuOwner, which the idle
// host's face holds); what the pages and the idle screen both ask is one face of its own
// (IShellControl): each part sees only the face it uses.
#include <memory>
#include <span>
#include <string>

#include "av/audioplayer.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "platform/tablet/power.h"
#include "platform/tablet/tabletwindow.h"
#include "vistrel/shell/alertsound.h"
#include "vistrel/shell/clientstatus.h"
#include "vistrel/shell/cmdline.h"
#include "vistrel/shell/housemode.h"
#include "vistrel/shell/idlescreen.h"
#include "vistrel/shell/intercomcall.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/menuloader.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagestage.h"
#include "vistrel/shell/pointerrouter.h"
#include "vistrel/shell/shellscreen.h"
#include "vistrel/shell/silenceprobe.h"
#include "vistrel/shell/slideshow.h"
#include "vistrel/shell/tabletsettings.h"
#include "vistrel/shell/updatecheck.h"
#include "vistrel/shell/webjump.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/window/mainwnd.h"

// The client type that the login announces for a layout type.
int ClientTypeOf(int layoutType);

// The remote key code of ZVM_TABLET_REMOTEKEY as a virtual key.
int RemoteKeyToVirtualKey(int code);

class CMainWnd : public CMainWndBase, public CSocketSink, public IPageHost, public IIdleHost {
public:
    static constexpr uint32_t kStatusInterval = CClientStatus::kInterval;
    // A failed menu or a pending style is loaded again this often, while the gateway is not silent.
    static constexpr uint32_t kStyleRetryInterval = 5000;    // ms
    static constexpr uint32_t kRebuildCheckInterval = 5000;  // ms
    static constexpr uint32_t kActivityReportInterval = CPointerRouter::kActivityReportInterval;
    static constexpr uint32_t kIdentifyHold = 5000;
    // Below this much available memory the page cache is freed before a page is built.
    static constexpr uint64_t kLowMemory = 2000000;

    // The window rectangle and flags of the start-up; native may be null.
    CMainWnd(CZVServer& server, CZVRect rect, int windowFlags, platform::TabletWindow* native);
    ~CMainWnd() override;

    // Shows the first page; the start-up calls it once the window stands.
    void StartPages() override;
    // The window is the root of its tree, and talks through the server of its sink.
    CZVWindow& GetRoot() override { return *this; }
    void SetSuspended(bool suspended) override { CMainWndBase::SetSuspended(suspended); }
    CZVServer* GetServer() const final { return CSocketSink::GetServer(); }
    uint16_t GetId() const final { return CSocketSink::GetId(); }

    // ---- the toolkit's shell services
    CZVWindow* GetOverlayWindow() override { return m_overlay.GetWindow(); }
    void SetOverlayWindow(CZVWindow* window) override;
    void ShowOverlay(std::unique_ptr<CZVWindow> window, CZVRect panel, int anchorX, int anchorY, bool slide) override;
    void ShowOverlay(CZVWindow& window, CZVRect panel, int anchorX, int anchorY, bool slide) override;
    void CloseOverlay() override;
    void PaintWithoutOverlay(CDibDC* surface) override;
    void FlushCaches() override;
    CDibDC* GetScreen() override { return m_screen.GetSurface(); }
    CPaintHost& GetPaintHost() override { return m_screen; }

    // ---- the main loop
    // One event of the native window.
    void OnWindowEvent(const platform::WindowEvent& event);
    // The whole tree painted and shown at once, asking no gate: the first frame at start-up and the
    // window system's expose alone (CShellScreen::PaintAll).
    void PaintAll() { m_screen.PaintAll(); }
    void MarkWholeScreen() override { m_screen.MarkWhole(); }
    // Shows the whole screen surface as it is (after direct redraws).
    void Present() override { m_screen.Present(); }
    // The end of every pass of the main loop: the paint step shows the windows marked for repaint,
    // and what the pass drew is presented.
    void PaintAndPresent() override { m_screen.PaintAndPresent(); }
    // One screen-saver or display step.
    void IdleScreenStep() { m_idle.Step(); }
    IdleResult OnIdle(bool busy) override;
    // The window is to be destroyed: the main loop ends.
    bool IsDestroyRequested() const { return m_destroyRequested; }
    void RequestExit() override { m_exitRequested = true; }

    // ---- commands and pages
    int OnCommand(int id) override;
    virtual void DoCommand(int id, bool quiet);
    void SetPendingCommand(int id) override { m_pendingCommand = id; }
    void JumpToWebUrl(const std::string& url, bool noNavigation) override;
    bool IsHomePageShown() const override { return m_currentCommand == kCommandHome; }
    CZVWindow* GetCurrentPage() const override { return m_stage.GetShown(); }
    // The area right of the main menu.
    CZVRect GetPageArea();
    // Destroys the hidden kept pages; the shown one stays, no longer kept, and goes when left.
    void FreePageCache() override;
    bool IsMenuHidden() const override { return m_menuHidden; }
    CZVWindow* GetMainMenu() override;
    CMainMenu* GetMenu() const override { return m_menuLoader.Get(); }
    bool IsMenuReloadPending() const override { return m_menuReloadPending; }

    // ---- gateway messages
    // The client status report (available memory, battery charge), sent
    // while connected with a themed style.
    void SendStatus() override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    const CTabletSettings& GetTabletSettings() const override { return m_settings; }
    uint64_t GetAvailableMemory() override { return m_services.GetAvailableMemory(); }
    // Removes a pending touch press from the native window's input queue and answers true;
    // leaves every other pending event queued.
    bool TakePendingPress() override { return m_hwnd && m_hwnd->TakePendingPress(); }
    bool HasConnectingScreen() const override { return m_screen.HasConnecting(); }
    const CHouseModeList& GetHouseModes() const override { return m_houseMode.GetModes(); }
    int GetNewMessageCount() const override { return m_newMessages; }
    // The player of the gateway's audio that the pages play and record on.
    IAudioPlayer* GetAudio() override { return &m_audio; }

protected:
    // ---- seams for the pages, which their own code fills in
    // The page of a command (2003 the login page) or of kPageFont or kPageUpdate, built by the
    // page maker registered for it; a menu command without one shows an empty page, anything
    // else none (null). The page has this window as parent but is not yet among its children:
    // the caller adds it where and when it shows it, or the cache keeps it while hidden.
    virtual std::unique_ptr<CZVWindow> MakePage(int id, CZVRect rect);
    // The menu column's entries: without a menu there are none.
    virtual bool HasMenuEntry(int id);
    virtual int GetSelectedMenuId();
    // The selected menu entry's command, else the home page's.
    int SelectedOrHome();
    virtual void SelectMenuEntry(int id, bool redraw);
    virtual int GetMenuWidth();
    // Called by every idle pass.
    virtual void OnIdleHook() {}
    void OnWindowDying(CZVWindow* window) override { m_overlay.Forget(window); }

private:
    // What the tests read that nothing else of the program asks.
    friend class CMainWndTestPeer;

    // ---- what the pages, the idle screen and the menu ask through their faces alone
    // Whether the web page that the next jump opens offers no navigation of its own.
    bool GetWebJumpNoNavigation() const override { return m_webJump.GetNoNavigation(); }
    // Selects the current command's menu entry and builds its page again,
    // drawn unless quiet is 0 (then the caller's transition shows it).
    void ReselectCurrentPage(bool quiet) override;
    // From the next idle pass: the current command's page slides back over
    // the web page (the page's own button may not delete it).
    void LeaveWebPage() override { m_leaveWebPending = 1; }
    // The menu is checked against the gateway's when the idle screen ends.
    void SetMenuReloadPending(bool on) override { m_menuReloadPending = on; }
    // Not full screen: no idle screen and no display-off of its own.
    bool IsWindowed() const override { return !(m_windowFlags & kWindowFullScreen); }
    // A message without fields, with the window's sink id.
    void SendNotice(uint16_t id) override { Send(id); }
    // Blacks the native window out, the screen surface kept.
    void BlankDisplay() override { m_screen.Blank(); }
    // Over the screen as the tree paints it, until the connection comes back.
    void ShowConnectingScreen() override { m_screen.ShowConnecting(); }
    bool IsOnAcPower() override { return m_idle.IsOnAcPower(); }
    int GetBatteryPercent() override { return m_idle.GetBatteryPercent(); }
    // Leaves the screen saver or the dark display, as a touch would (an
    // alarm wakes the tablet this way); while active it counts as activity.
    void EndIdleScreen() override;

    int GetIdleState() const { return m_idle.GetState(); }
    // The display on or off, as the gateway asks.
    void SetDisplayPower(bool on);
    void ReloadStyle();
    void SelectPage(int index, int value);
    void ShowMenu(bool show);
    // Builds the menu from the gateway's answer, asking for it when null;
    // 1 when the gateway's menu was used, 0 for the default menu.
    int LoadMainMenu(CZVMSG* answer);

    // The toolkit's questions to the shell, answered from the main window.
    class Services : public CShellServices {
    public:
        explicit Services(CMainWnd& owner) : m_owner(owner) {}
        CDibDC* GetScreen() override { return m_owner.m_screen.GetSurface(); }
        void NoteScreenDrawn(const CZVRect& area, CPaintWindow* drawer) override {
            m_owner.m_screen.NoteDrawn(area, drawer);
        }
        void PresentNow(std::span<const CZVRect> areas) override { m_owner.m_screen.PresentNow(areas); }
        bool UseAlternateFont() override { return m_owner.CMainWndBase::UseAlternateFont() != 0; }
        bool IsBoldText() override;
        bool FillSkinned(CZVDC* dc, COLORREF colour, int x, int y, int w, int h) override;
        bool IsDitherEnabled() override { return m_owner.CMainWndBase::IsDitherEnabled(); }
        uint64_t GetAvailableMemory() override;

    private:
        CMainWnd& m_owner;
    };

    // The pointer router's view of the main window.
    class PointerTargets : public CPointerRouter::Targets {
    public:
        explicit PointerTargets(CMainWnd& owner) : m_owner(owner) {}
        bool TakenByIdle(const platform::WindowEvent& event) override;
        bool IsInputShut() override { return m_owner.m_screen.HasConnecting(); }
        CZVWindow* GetOverlayWindow() override { return m_owner.GetOverlayWindow(); }
        CZVWindow& GetRoot() override { return m_owner; }
        void NoteButton(bool down) override;
        void ReportActivity() override;

    private:
        CMainWnd& m_owner;
    };

    void Send(uint16_t id);
    void TakeStyleColours();
    void HandleKey(const platform::WindowEvent& event);
    void ApplySettings();
    void Identify(const std::string& text);
    void OnPageVariable(CZVMSG* message);
    void OnMenuAnswer(CZVMSG* message);
    void OnClock(CZVMSG* message);
    static void RefreshClocks(CZVWindow* window);
    void OnPlaySound(CZVMSG* message);
    // The gateway's audio: a source to play, the intercom's audio (mainwnd_audio.cpp).
    void OnAudioMessage(CZVMSG* message);
    void OnRemoteKey(CZVMSG* message);
    void RunPendingCommand();
    void OpenWebPage(bool quiet);
    // The cached page of the command, lent out of its slot (built when missing; the hidden kept
    // pages are freed first when memory is low), hidden; null when it cannot be built.
    std::unique_ptr<CZVWindow> LendCachedPage(int id, CZVRect rect);
    // The update page over the page area, in place of the current page.
    void ShowUpdatePage();
    // The idle pass's update check while one is pending: the update page when it is due. 1 when
    // the check ended, and the pass ends there.
    int CheckForUpdate(CZVServer& server);
    // What the check's step or the gateway's answer concluded: the update page when it is due.
    // 1 when the check ended.
    int TakeUpdateOutcome(CUpdateCheck::Outcome outcome);
    void LeaveWebPageNow();
    // Unless the gateway is silent: the current page asks again what it left unanswered when that
    // is due, and, every kRebuildCheckInterval or once those questions are answered, a current page
    // that asks for it is built anew.
    void RebuildRequestedPage();
    // Runs the page command; while the idle screen shows, the page draws nothing and waits
    // suspended behind it.
    void DoPageCommandBehindIdle(int id);

    // Made before the pages and gone after them: the destructor deletes the pages first.
    CGatewayAudioPlayer m_audio;
    CShellScreen m_screen{*this, m_overlay, m_idle};
    Services m_services;
    CShellServices* m_previousServices;
    int m_windowFlags;
    CPageStage m_stage{*this};
    COverlayHost m_overlay{*this};
    uint32_t m_styleReloadTick;
    uint32_t m_rebuildCheckTick;
    int m_currentCommand = -1;
    bool m_menuHidden = false;
    bool m_leaveWebPending = false;
    bool m_exitRequested = false;
    bool m_destroyRequested = false;
    CUpdateCheck m_update;
    int m_pendingCommand = 0;
    CWebJump m_webJump;
    CHouseMode m_houseMode;
    CMenuLoader m_menuLoader{*this, m_houseMode};
    int m_newMessages = 0;
    bool m_styleReloadPending = false;
    bool m_menuReloadPending = false;
    std::string m_windowTitle;
    CAlertSound m_alert;
    CTabletSettings m_settings;
    CSlideShow m_slides{*this, m_settings};
    CIdleScreen m_idle{*this, m_settings, m_slides};
    CClientStatus m_status{m_services, m_idle};
    CSilenceProbe m_silenceProbe;
    uint32_t m_powerCheckTick;
    CIntercomCall m_intercomCall;
    PointerTargets m_pointerTargets{*this};
    CPointerRouter m_pointer{m_pointerTargets};
};
