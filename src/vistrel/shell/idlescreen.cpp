/*
 * Runs the tablet's idle behaviour as a state machine that the main loop drives through Step:
 * ActiveStep waits for a time-out while the pages show, and IdleStep runs the slides or the
 * battery countdown afterwards. Both measure from m_lastActivity against time-outs that depend on
 * the power source, and ask the platform for a wake at the next deadline. Enter suspends the page
 * tree and Exit releases it again; touches, keys, lost focus, late repaints and power changes all
 * leave through Exit. The owner's screen surface is shared, so drawing code sets the origin before
 * it paints.
 */
#include "vistrel/shell/idlescreen.h"

#include <algorithm>

#include "core/messages/shellmessages.h"
#include "gfx/bitmapcache.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/tablet/keys.h"
#include "platform/wake.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/tabletsettings.h"
#include "vistrel/shell/webviewer.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/style/setserver.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kKeepAwakeKey = 0xFC;  // never a key of the tablet's own
constexpr COLORREF kBarFrame = 0xC8C8C8;
const CZVRect kBatteryBar(300, 580, 200, 10);

}  // namespace

// Members are initialised in the order the header declares them: m_entryTick has to stay ahead of
// m_lastActivity and m_keepAwakeTick, which copy it.
CIdleScreen::CIdleScreen(IIdleHost& owner, const CTabletSettings& settings, CSlideShow& slides)
    : m_owner(owner),
      m_settings(settings),
      m_slides(slides),
      m_entryTick(platform::GetTickCount()),
      m_lastActivity(m_entryTick),
      m_keepAwakeTick(m_entryTick) {}

// Defined here because the header only forward-declares the image and level bar types that the
// unique pointers delete.
CIdleScreen::~CIdleScreen() = default;

void CIdleScreen::NoteActivity() { m_lastActivity = platform::GetTickCount(); }

bool CIdleScreen::IsThemed() const {
    CSetServer* style = CSetServer::Get();
    return style && style->IsThemed();
}

// Without a native window the screen counts as being in front, so the idle logic still runs.
bool CIdleScreen::IsForeground() const {
    platform::TabletWindow* native = m_owner.GetRoot().GetHwnd();
    return !native || native->HasFocus();
}

bool CIdleScreen::IsOnAcPower() { return m_ac.IsOnAc(m_buttonDown); }

uint32_t CIdleScreen::GetSaverTimeout() { return m_owner.IsWindowed() ? 0 : m_settings.GetSaverTimeout(IsOnAcPower()); }

uint32_t CIdleScreen::GetSaverStart() { return m_settings.GetSaverStart(IsOnAcPower()); }

uint32_t CIdleScreen::GetDisplayOffTimeout() {
    if (m_owner.IsWindowed() || !IsThemed()) return 0;
    return m_settings.GetDisplayOffTimeout(IsOnAcPower());
}

bool CIdleScreen::Step() { return m_state == kIdleActive ? ActiveStep() : IdleStep(); }

// Tells the power source at most once per interval. The test lets exactly 5000 ms still count as
// too early, so the wake is asked for at 5001 ms, the first tick that passes it.
void CIdleScreen::KeepAwake() {
    if (!IsThemed()) return;
    if (platform::TicksSince(m_keepAwakeTick) <= kKeepAwakeInterval) {
        platform::WakeAt(m_keepAwakeTick + kKeepAwakeInterval + 1, "display kept awake");
        return;
    }
    platform::GetPowerSource().KeepAwake();
    m_keepAwakeTick = platform::GetTickCount();
}

// True while the display is off, whether it was already off or went off in this call; a time-out
// of 0 never turns it off. Before the deadline it only books a wake. It does not call Enter
// itself: ActiveStep does that when the display goes off straight from the pages.
bool CIdleScreen::DisplayOffStep() {
    if (m_state == kIdleDisplayOff) return true;
    const uint32_t timeout = GetDisplayOffTimeout();
    if (timeout == 0) return false;
    if (platform::TicksSince(m_lastActivity) < timeout) {
        platform::WakeAt(m_lastActivity + timeout, "display turned off");
        return false;
    }
    m_owner.SendNotice(ZVM_TABLET_IDLE);
    ReportTrace("Idle Timeout Power Display FALSE");
    SetDisplayPower(false);
    return true;
}

// What every start of the idle screen or the display-off state does first.
void CIdleScreen::Enter() {
    CloseWebViewer();
    // The power source is watched from here on: a change made while the pages showed is no change.
    m_lastAc = IsOnAcPower();
    m_entryTick = platform::GetTickCount();
    // Cleared here so that a reload found pending in Exit is one asked for while the idle state
    // lasted.
    m_owner.SetMenuReloadPending(false);
    m_slides.Start();
    m_owner.SetSuspended(true);
    if (CZVWindow* page = m_owner.GetCurrentPage()) page->OnSuspend();
}

// Checks display-off before the saver, so when both are due the display goes dark and no logo is
// drawn. True means the pass started something.
bool CIdleScreen::ActiveStep() {
    if (IsThemed() && !IsForeground()) return false;
    if (DisplayOffStep()) {
        Enter();
        ReportTrace("Init Screen Saver");
        return true;
    }
    const uint32_t elapsed = platform::TicksSince(m_lastActivity);
    // The saver starts only once elapsed exceeds start, hence the wake one millisecond after it. A
    // saver time-out of 0, as in a window, switches this whole branch off.
    const uint32_t start = GetSaverStart();
    if (GetSaverTimeout() != 0 && elapsed <= start)
        platform::WakeAt(m_lastActivity + start + 1, "screen saver started");
    if (GetSaverTimeout() != 0 && elapsed > start) {
        // A pass that comes more than a minute late is reported, but the idle screen still starts.
        // With a start of 300000 ms, an elapsed time of 365000 ms is 65000 ms late; the activity
        // time is reset so that the countdown begins anew from here.
        if (elapsed - start > kLateStart) {
            NoteActivity();
            ReportAssert(__FILE__, 101, AssertReach::kGateway);
        }
        if (IsThemed()) {
            ShowIdleScreen();
        } else {
            // An unthemed style has no idle screen and goes back to the home page instead. Noting
            // activity restarts the count; otherwise every following pass would land here again.
            if (!m_owner.IsHomePageShown()) m_owner.SetPendingCommand(kCommandHome);
            NoteActivity();
        }
        return true;
    }
    KeepAwake();
    return false;
}

void CIdleScreen::ShowIdleScreen() {
    // Done before Enter, while the page tree is still live, since reselecting the page is what
    // brings a hidden menu back.
    if (m_owner.IsMenuHidden()) m_owner.ReselectCurrentPage(false);
    Enter();
    m_owner.SendNotice(ZVM_TABLET_IDLE);
    if (m_owner.GetAvailableMemory() < kLowMemory) {
        if (CBitmapCache* bitmaps = CBitmapCache::Instance()) bitmaps->Clear(false);
        if (CIconCache* icons = CIconCache::Instance()) icons->PurgeImages();
        m_owner.FreePageCache();
    }
    if (m_state != kIdleDisplayOff) m_state = kIdleScreen;
    DrawLogo();
    CZVServer* server = m_owner.GetServer();
    if (!server) return;
    CZVMSG selected(m_owner.GetId(), ZVM_UI_PAGESELECTED);
    selected.WriteInt(kIdlePageIndex);
    selected.WriteInt(-1);
    server->Send(&selected);
}

void CIdleScreen::DrawLogo() {
    CDibDC* screen = m_owner.GetScreen();
    screen->SetOrigin(0, 0);
    screen->FillRect(kBackground, 0, 0, m_owner.GetRoot().GetWidth(), m_owner.GetRoot().GetHeight(), false);
    // The fill has just covered any logo drawn earlier, so it counts as not shown. The image
    // object itself is kept between idle screens and made only once, as soon as there is a server.
    m_logoShown = false;
    CZVServer* server = m_owner.GetServer();
    if (!m_logo && server)
        m_logo = std::make_unique<CZVImage>(*server, CZVString("logo.png"), 0, 0, CZVImage::kSkin2, 0, 0);
    DrawArrivedLogo();
    m_owner.Present();
}

// The logo, centred, once its picture is in; a logo that comes after the idle screen started
// is drawn then, over the background alone (IdleStep). The screen never waits for it: a gateway
// that does not answer would hold the tablet for the picture's whole fetch time.
void CIdleScreen::DrawArrivedLogo() {
    if (m_logoShown || !m_logo || !m_logo->HasPicture()) return;
    CDibDC* logo = m_logo->GetDib(nullptr, 0, 0);
    CDibDC* screen = m_owner.GetScreen();
    screen->SetOrigin(0, 0);
    const int lw = logo->GetRequestedWidth(), lh = logo->GetHeight();
    screen->TransparentBlt((m_owner.GetRoot().GetWidth() - lw) / 2 - 1, (m_owner.GetRoot().GetHeight() - lh) / 2 - 1,
                           logo, 0, 0, lw, lh, 0);
    m_logoShown = true;
}

bool CIdleScreen::IdleStep() {
    // The idle screen's slides, logo and battery level step on the pass's own time: a pass each
    // second while it shows.
    platform::WakeWithin(kIdleStepInterval, "idle screen stepped");
    // A logo late for the idle screen still shows once it is in, unless a slide has taken the
    // screen; a pass never waits for it, so that a silent gateway does not hold the screen.
    if (m_state == kIdleScreen && !m_logoShown && !m_slides.HasButtons() && m_logo && m_logo->HasPicture()) {
        DrawArrivedLogo();
        m_owner.Present();
    }
    // Losing the foreground ends the idle state just as a slide's request to leave does.
    if (m_slides.TakeLeaveRequest() || !IsForeground()) {
        Exit();
        return true;
    }
    // On mains power the machine is never suspended: the slides run until the display-off time,
    // after which they are no longer stepped and the display is no longer kept awake.
    if (IsOnAcPower()) {
        m_wasOnAc = true;
        if (DisplayOffStep()) return false;
        KeepAwake();
        if (!m_slides.Step()) {
            // The slide never came: a fresh connection serves the next.
            if (CZVServer* server = m_owner.GetServer()) server->GetSocket()->Disconnect();
            m_slides.Start();
        }
        return false;
    }
    // The first pass on battery after one on mains goes back to the pages, and Exit restarts the
    // activity time, so the battery countdown never begins in the middle of a slide show.
    if (m_wasOnAc) {
        m_wasOnAc = false;
        Exit();
        return true;
    }
    const uint32_t elapsed = platform::TicksSince(m_lastActivity);
    const uint32_t timeout = m_settings.GetSaverTimeout(false);
    if (elapsed < timeout) {
        // Tested before the bar is drawn, so that nothing is painted over a blanked display.
        if (DisplayOffStep()) return false;
        ShowBatteryLevel(elapsed);
        return false;
    }
    // Reached once the battery time-out has passed, or at once when it is 0, which means never
    // suspend. Exit after the pause resets the activity time, so the next pass does not ask for a
    // suspend again.
    if (timeout != 0) {
        Suspend();
        platform::Sleep(kSuspendPause);
        Exit();
        return true;
    }
    return false;
}

void CIdleScreen::ShowBatteryLevel(uint32_t elapsed) {
    const uint32_t start = GetSaverStart();
    const uint32_t span = m_settings.GetSaverTimeout(false) - start;
    const uint32_t into = elapsed > start ? elapsed - start : 0;
    // The share of the countdown that has passed, in percent: with a start of 30000 and a time-out
    // of 60000, an elapsed time of 45000 gives 15000 * 100 / 30000 = 50. The product is taken in
    // 64 bits so that long times do not overflow, and the span is at least 1 to avoid dividing by
    // zero.
    const int level = std::clamp(static_cast<int>(static_cast<uint64_t>(into) * 100 / std::max(span, 1u)), 2, 100);
    CDibDC* screen = m_owner.GetScreen();
    // Bar and frame are made once per idle state; Exit drops the bar, so the next countdown draws
    // the frame again.
    if (!m_batteryBar) {
        m_batteryBar = std::make_unique<CZVLevelBar>(&m_owner.GetRoot(), kBatteryBar, 0, 0);
        screen->SetOrigin(0, 0);
        screen->FrameRect(kBarFrame, kBatteryBar.x - 2, kBatteryBar.y - 2, kBatteryBar.w + 4, kBatteryBar.h + 4);
        screen->FrameRect(kBarFrame, kBatteryBar.x - 1, kBatteryBar.y - 1, kBatteryBar.w + 2, kBatteryBar.h + 2);
    }
    if (m_batteryBar->GetLevel() == level) return;
    m_batteryBar->SetLevel(level, false);
    screen->SetOrigin(kBatteryBar.x, kBatteryBar.y);
    // The suspended tree paints nothing, so the bar is painted by hand at its own origin.
    m_batteryBar->OnPaint(screen);
    screen->SetOrigin(0, 0);
    m_owner.Present();
}

void CIdleScreen::Suspend() {
    if (m_suspended) return;
    m_suspended = true;
    platform::GetPowerSource().Suspend();
}

// Switching on changes only the state; the page tree stays suspended until Exit, so a caller that
// switches on must also call Exit.
void CIdleScreen::SetDisplayPower(bool on) {
    if (on) {
        ReportTrace("Display Is Now ON");
        if (m_state == kIdleDisplayOff) m_state = kIdleActive;
        return;
    }
    ReportTrace("Display Is Now OFF");
    m_state = kIdleDisplayOff;
    m_owner.SetSuspended(true);
    m_owner.BlankDisplay();
}

// Also runs correctly when the state is already active, as after OnMouse has switched the display
// on. The suspension is lifted before the screen is marked for repainting over what the idle
// screen drew.
void CIdleScreen::Exit() {
    if (m_state == kIdleDisplayOff) {
        ReportTrace("Exit Screen Saver");
        SetDisplayPower(true);
    }
    m_wasOnAc = false;  // the next idle screen on battery is not one that began on mains
    m_batteryBar.reset();
    m_suspended = false;
    m_state = kIdleActive;
    m_owner.SetSuspended(false);
    NoteActivity();
    m_slides.Stop();
    m_owner.MarkWholeScreen();
    CZVServer* server = m_owner.GetServer();
    const bool connected = server && server->IsConnected();
    if (!connected && !(server && server->IsRemoteMode())) m_owner.ShowConnectingScreen();
    if (m_owner.IsMenuReloadPending()) {
        // CheckMenu asks the gateway, so it needs a connection. Only a menu that differs, or a
        // query that fails, costs a rebuild of the pages.
        if (connected && m_owner.GetMenu() && !m_owner.GetMenu()->CheckMenu()) m_owner.FlushCaches();
        return;
    }
    if (CZVWindow* page = m_owner.GetCurrentPage()) page->OnResume();
}

void CIdleScreen::Wake() {
    Exit();
    m_owner.SendNotice(ZVM_UI_SCREENWAKE);
}

// On the idle screen the slides get a press first, and one they do not take wakes the tablet. With
// the display off any press wakes it, and releases are ignored.
void CIdleScreen::OnMouse(const platform::WindowEvent& event) {
    if (m_state == kIdleScreen) {
        if (event.message == platform::kWmLButtonDown) {
            if (!m_slides.OnLButtonDown(event.x, event.y)) Wake();
        } else if (event.message == platform::kWmLButtonUp) {
            m_slides.OnLButtonUp(event.x, event.y);
        }
        return;
    }
    if (event.message != platform::kWmLButtonDown) return;
    ReportTrace("LButton Down on Screen Off");
    SetDisplayPower(true);
    Wake();
    m_keepAwakeTick = platform::GetTickCount();
}

bool CIdleScreen::OnKey(const platform::WindowEvent& event) {
    const int key = event.code;
    if (event.message == platform::kWmKeyDown) {
        if (m_owner.HasConnectingScreen()) return true;
        if (m_state == kIdleScreen) {
            if (IsOnAcPower()) m_slides.OnKeyDown(key);
            return true;
        }
        return false;
    }
    if (event.message != platform::kWmKeyUp) return false;
    // Swallowed before the state is looked at, so this key never ends the idle screen.
    if (key == kKeepAwakeKey) return true;
    if (m_state == kIdleScreen) {
        // On battery any key release ends the idle screen; on mains only one that the slides do
        // not use.
        if (!IsOnAcPower() || !m_slides.OnKeyUp(key)) Exit();
        return true;
    }
    const bool startKey = key == platform::VK_RETURN ||
                          (m_state == kIdleActive && (key == platform::VK_LEFT || key == platform::VK_RIGHT));
    if (startKey && IsOnAcPower() && m_owner.IsHomePageShown()) {
        ShowIdleScreen();
        return true;
    }
    return false;
}

// Repaints within the grace time are taken as an effect of the start itself: on the idle screen
// one after 4 s is ignored, while one after 12 s ends the idle state and returns false so that the
// pages are painted.
bool CIdleScreen::IgnoresRepaint() {
    if (m_state == kIdleActive) return false;
    const uint32_t grace = m_state == kIdleScreen ? kPaintGraceIdle : kPaintGraceOff;
    if (platform::TicksSince(m_entryTick) < grace) return true;
    ReportTrace("Paint in Screen Saver");
    Exit();
    return false;
}

void CIdleScreen::CheckPowerChange() {
    const bool onAc = IsOnAcPower();
    if (onAc != m_lastAc && m_state != kIdleActive) {
        ReportTrace("Cradle Change Power Display TRUE");
        // A display that comes on shows the pages again, not a black screen.
        if (m_state == kIdleDisplayOff) Exit();
        NoteActivity();
    }
    // Updated in every state, so that one change of power is acted on only once.
    m_lastAc = onAc;
}
