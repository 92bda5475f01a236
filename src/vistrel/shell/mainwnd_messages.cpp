// The main window as a sink of the gateway's messages meant for the tablet as a
// whole: the connection coming and going, house modes, display power and identify,
// remote keys, alert sounds, the menu, page variables, the slide show's pictures
// and the gateway's clock.
#include <memory>
#include <string>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "core/zvtimespan.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/programtitle.h"
#include "widgets/gauges/analogclock.h"
#include "widgets/text/datetimelabel.h"

namespace {

// The pages the gateway may show by index (command 5000 + index); the web
// page (12) only with its address, and 14 (exit) never.
constexpr int kWebPageIndex = 12;
// The bounds come from the command range, so an accepted index can be added to kCommandHome. Index
// 12 passes as well: callers must treat the web page themselves, as both do below.
bool IsPageIndex(int index) { return index >= 0 && index <= kCommandDvr - kCommandHome; }

}  // namespace

int RemoteKeyToVirtualKey(int code) {
    switch (code) {
    case 0: return platform::VK_UP;
    case 1: return platform::VK_DOWN;
    case 2: return platform::VK_LEFT;
    case 3: return platform::VK_RIGHT;
    case 4: return platform::VK_RETURN;
    case 100: return 'P';
    case 101: return 'A';
    case 102: return platform::VK_PRIOR;
    case 103: return platform::VK_NEXT;
    case 104: return platform::VK_ESCAPE;
    case 122: return 'M';
    // Codes 110 to 119 are the digits: 113 gives '0' + 3, which is '3'. A code without a mapping
    // is passed on unchanged as the virtual key.
    default: return code >= 110 && code <= 119 ? '0' + (code - 110) : code;
    }
}

void CMainWnd::OnConnect(bool connected) {
    // Done on connecting and on disconnecting alike, before either branch can return.
    m_alert.Clear();
    CZVServer* server = GetServer();
    if (connected) {
        if (m_hwnd) m_hwnd->Raise();
        if (m_screen.HasConnecting()) {
            m_screen.FreeConnecting();
            // The tree has to be painted again where the connecting screen stood; a dark display
            // is left alone.
            if (GetIdleState() != kIdleDisplayOff) MarkWholeScreen();
        }
        m_styleReloadTick = platform::GetTickCount();
        m_update.Restart();
        // These only ask. The power settings, menu and clock answers come back later through
        // OnMessage, so nothing below may count on them yet.
        Send(ZVM_TABLET_GETPOWERSETTINGSQ);
        Send(ZVM_SYSCONFIG_GETMENUQ);
        Send(ZVM_SYSCONFIG_GETCLOCKQ);
        Send(ZVM_TABLET_IDLE);
        // The menu's entry icons and texts are pushed anew to the menu of this connection.
        if (CMainMenu* menu = m_menuLoader.Get()) menu->SubscribeToStatus();
        // The answer is used for the native window's title alone, which a full-screen tablet does
        // not set; OnMessage checks the same flag again.
        if (!(m_windowFlags & kWindowFullScreen)) Send(ZVM_SYSCONFIG_GETSYSTEMINFOQ);
        return;
    }
    // A lost remote connection ends the program instead of waiting for a reconnect, so the
    // connecting screen and the cache clean-up below are skipped.
    if (server && server->IsRemoteMode()) {
        ReportTrace("The Connection to the Remote System has been Shutdown unexpectedly");
        m_exitRequested = true;
        return;
    }
    // Over the idle screen or a dark display it comes when they end.
    if (GetIdleState() == kIdleActive) ShowConnectingScreen();
    m_slides.Start();
    // Cached answers and hidden pages belong to the lost connection. Dropping both makes later
    // pages ask and build anew; the page being shown stays.
    if (server) QACacheClear(*server);
    FreePageCache();
}

void CMainWnd::SendStatus() { m_status.Send(GetServer()); }

void CMainWnd::OnMessage(CZVMSG* message) {
    if (!message) return;
    // The cases read their fields in order from the start, so the read position must be at the
    // beginning whoever looked at the message before.
    message->ResetPosition();
    int32_t value = 0;
    switch (message->GetId()) {
    case ZVM_HOUSE_MODECHANGED:
    case ZVM_HOUSE_GETMODEA:
        if (m_houseMode.Read(message)) m_houseMode.ShowIcon(m_menuLoader.Get());
        break;
    case ZVM_TABLET_SETDISPLAYPOWER:
        if (!message->ReadInt(value)) break;
        ReportTrace("Message from Gateway PowerDisplay");
        // Any value other than 0 turns the display on. A message whose value cannot be read has
        // already left the case and changes nothing.
        SetDisplayPower(value);
        break;
    case ZVM_TABLET_IDENTIFY: {
        // A notice without its text is not one: it shows nothing and holds nothing.
        std::string text;
        if (!message->ReadString(text)) break;
        ReportTrace("ID Tablet Power Display");
        Identify(text);
        break;
    }
    case ZVM_TABLET_REMOTEKEY: OnRemoteKey(message); break;
    case ZVM_TABLET_FLUSHCACHE:
        if (CZVServer* server = GetServer()) {
            // The cached answers go before the modes are loaded, so that the load cannot be met
            // from an old one. The current mode is asked for separately below, and its answer
            // arrives in the ZVM_HOUSE_GETMODEA case.
            QACacheClear(*server);
            m_houseMode.LoadModes(*server);
        }
        FreePageCache();
        Send(ZVM_HOUSE_GETMODEQ);
        break;
    case ZVM_SECURITY_PLAYSOUND: OnPlaySound(message); break;
    case ZVM_AUDIO_PLAYSOURCE:
    case ZVM_INTERCOM_AUDIOSTART:
    case ZVM_INTERCOM_AUDIOSTOP: OnAudioMessage(message); break;
    case ZVM_INTERCOM_INCOMINGCALL: m_intercomCall.Answer(this, message); break;
    case ZVM_INTERCOM_ENDCALL: m_intercomCall.End(); break;
    case ZVM_TABLET_GETPOWERSETTINGSA:
        if (m_settings.Read(message)) ApplySettings();
        break;
    case ZVM_PICTURES_PICTURE:
        // A picture is drawn only while the idle screen shows. In another state the slide show is
        // merely told that it came, so a late picture cannot paint over a page.
        if (GetIdleState() == kIdleScreen)
            m_slides.Show(message);
        else
            m_slides.OnPictureArrived();
        break;
    case ZVM_PICTURES_PICTUREEND:
        if (GetIdleState() == kIdleScreen) m_slides.OnPictureEnd();
        break;
    case ZVM_TABLET_GATEWAYREADY: m_idle.ShowIdleScreen(); break;
    case ZVM_MESSAGES_GETNEWCOUNTA:
        if (message->ReadInt(value)) m_newMessages = value;
        break;
    case ZVM_UI_SETPAGEVARIABLE: OnPageVariable(message); break;
    case ZVM_SYSCONFIG_GETMENUA: OnMenuAnswer(message); break;
    case ZVM_SYSCONFIG_GETSYSTEMINFOA: {
        int32_t first = 0, second = 0;
        std::string adapter;
        if ((m_windowFlags & kWindowFullScreen) || HasMarquelTitle()) break;
        // The two numbers are read only to reach the text behind them. Unless all three fields can
        // be read, the title stays as it was.
        if (!message->ReadInt(first) || !message->ReadInt(second) || !message->ReadString(adapter)) break;
        m_windowTitle = adapter + ": Zavoro Viewer";
        if (m_hwnd) m_hwnd->SetTitle(m_windowTitle);
        break;
    }
    case ZVM_SYSCONFIG_PREPAREUPDATE: m_update.Force(); break;
    case ZVM_SYSCONFIG_CHECKVERSIONA: TakeUpdateOutcome(m_update.TakeAnswer(*message)); break;
    case ZVM_SYSCONFIG_GETCLOCKA: OnClock(message); break;
    case ZVM_TABLET_SHOWFONTPAGE:
        // The page is made before the stage lets go of the shown one, so when none can be made the
        // current page stays in place.
        if (std::unique_ptr<CZVWindow> page = MakePage(kPageFont, GetPageArea())) {
            m_stage.Release();
            m_stage.Show(std::move(page), false).Redraw();
        }
        break;
    case ZVM_TABLET_SHOWPAGE: {
        // Followed only while the tablet is idle or dark; in kIdleActive the request is dropped
        // and the user keeps the current page.
        if (GetIdleState() == kIdleActive) break;
        int32_t index = 0;
        if (!message->ReadInt(index) || !IsPageIndex(index) || index == kWebPageIndex) break;
        // The result is not checked because the value is optional: a message that carries only an
        // index still selects its page.
        message->ReadInt(value);
        SelectPage(index, value);
        break;
    }
    default: break;
    }
}

void CMainWnd::OnRemoteKey(CZVMSG* message) {
    int32_t value = 0;
    if (!message->ReadInt(value)) return;
    platform::WindowEvent event;
    // The low 12 bits hold the key code, 0x4000 asks for a key-down and 0x8000 for a key-up. With
    // 0xC071 the code is 0x071, or 113, so '3' is pressed and then released. With neither bit set
    // nothing is sent.
    event.code = RemoteKeyToVirtualKey(value & 0xFFF);
    if (value & 0x4000) {
        event.message = platform::kWmKeyDown;
        event.flags = 1;
        // Going through HandleKey puts remote keys under the same rules as native ones: the idle
        // screen may take them, and the connecting screen shuts them out.
        HandleKey(event);
    }
    if (value & 0x8000) {
        event.message = platform::kWmKeyUp;
        event.flags = 1 | platform::kKeyWasDown | platform::kKeyReleased;
        HandleKey(event);
    }
}

void CMainWnd::OnPlaySound(CZVMSG* message) {
    std::string name;
    int32_t repeats = 0, interval = 0;
    // All three fields must be readable before the alert starts, so a truncated message plays
    // nothing.
    if (!message->ReadString(name) || !message->ReadInt(repeats) || !message->ReadInt(interval)) return;
    m_alert.Start(name, repeats, interval);
}

void CMainWnd::OnMenuAnswer(CZVMSG* message) {
    // An answer that matches the loaded menu ends here, which spares a rebuild and a whole
    // repaint. Otherwise the position is reset, since the comparison may have read into the
    // message.
    if (m_menuLoader.IsCurrent(message)) return;
    message->ResetPosition();
    LoadMainMenu(message);
    const int current = m_currentCommand;
    // The new menu has to be loaded before this test, which looks for the current page's entry in
    // it. A current command outside the menu's range, such as the login page 2003, has no entry to
    // lose and keeps its page.
    if (HasMenuEntry(current))
        SelectMenuEntry(current, false);
    else if (current >= kCommandHome && current <= kCommandDvr)
        DoCommand(GetSelectedMenuId(), true);  // the page's entry is gone
    MarkWholeScreen();
}

void CMainWnd::OnPageVariable(CZVMSG* message) {
    int32_t index = 0, value = 0;
    if (!message->ReadInt(index) || !message->ReadInt(value)) return;
    std::string url;
    int32_t noNavigation = 0;
    // The address and the navigation flag follow only for the web page. Everything is read and
    // checked before EndIdleScreen, so a malformed message does not wake the tablet.
    if (index == kWebPageIndex && (!message->ReadString(url) || !message->ReadInt(noNavigation))) return;
    if (!IsPageIndex(index)) return;
    EndIdleScreen();
    if (index == kWebPageIndex) {
        JumpToWebUrl(url, noNavigation);
        return;
    }
    // Index 5, for instance, leaves command 5005 pending; the page is not opened from here.
    m_pendingCommand = kCommandHome + index;
    int changed = 0;
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10: changed = SetPageVariable(index, value); break;
    default: break;
    }
    // If that page's entry is already selected and its variable did not change, the pending
    // command is withdrawn, so the page is not run again for nothing. A reported change keeps it
    // pending, even for the selected page.
    if (GetSelectedMenuId() == m_pendingCommand && !changed) m_pendingCommand = 0;
}

void CMainWnd::OnClock(CZVMSG* message) {
    CZVTime gateway;
    if (!message->ReadTime(gateway) || !gateway.Normalize()) return;
    CZVTime local;
    local.SetNow(0);
    const CZVTimeSpan span = gateway - local;
    const int64_t minutes = span.GetTotalMinutes();
    // The minutes are taken as a magnitude and the sign is put back here: a gateway at 9:55
    // against a local 10:00 gives -5, and one at 10:05 gives 5.
    const int32_t offset = static_cast<int32_t>(span.IsNegative() ? -minutes : minutes);
    // An unchanged offset stops here, so a repeated answer does not walk the tree and redraw the
    // clocks.
    if (offset == g_nClockOffsetMinutes) return;
    g_nClockOffsetMinutes = offset;
    // The date and time labels and the analog clocks show the gateway's time at once, not from
    // their next tick on (a date label ticks once a minute, a clock waits for its idle step).
    RefreshClocks(this);
}

// Tests the window itself, then descends into its children, so a call with the main window reaches
// clocks at any depth of the tree. The window must not be null, as its children are read without a
// check.
void CMainWnd::RefreshClocks(CZVWindow* window) {
    if (auto* label = dynamic_cast<CDateTimeLabel*>(window)) label->Update(1);
    if (auto* clock = dynamic_cast<CAnalogClock*>(window)) clock->ShowNewTime();
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the window and its children are never null
    ForEachChild(window->GetChildren(), [](CZVWindow* child) { RefreshClocks(child); });
}
