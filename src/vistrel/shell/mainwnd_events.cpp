// The main window's events: the native window's events and keys, the display's power and the
// identify notice.
#include <string>

#include "core/messages/shellmessages.h"
#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "vistrel/shell/mainwnd.h"

namespace {

// Ctrl+Q arrives as a kWmChar event whose code is the ASCII control character: Q is the 17th
// letter, hence 17.
constexpr int kCtrlQ = 17;

}  // namespace

void CMainWnd::OnWindowEvent(const platform::WindowEvent& event) {
    switch (event.message) {
    case platform::kWmClose: m_destroyRequested = true; return;
    case platform::kWmPaint:
        if (m_idle.IgnoresRepaint()) return;
        PaintAll();
        return;
    case platform::kWmMouseMove:
    case platform::kWmLButtonDown:
    case platform::kWmLButtonUp: m_pointer.Route(event); return;
    default: HandleKey(event); return;
    }
}

// Anywhere but in kIdleActive the idle screen gets the pointer event and the router is told it is
// taken, so a touch that wakes the tablet does not also press something in the page behind.
bool CMainWnd::PointerTargets::TakenByIdle(const platform::WindowEvent& event) {
    if (m_owner.GetIdleState() == kIdleActive) return false;
    m_owner.m_idle.OnMouse(event);
    return true;
}

void CMainWnd::PointerTargets::NoteButton(bool down) {
    if (down) m_owner.m_idle.NoteActivity();
    m_owner.m_idle.SetButtonDown(down);
    m_owner.SetPressHeld(down);
}

void CMainWnd::PointerTargets::ReportActivity() { m_owner.Send(ZVM_UI_USERACTIVITY); }

void CMainWnd::HandleKey(const platform::WindowEvent& event) {
    // Tested before the idle screen sees the key, so it requests the exit in every idle state and
    // under the connecting screen too.
    if (event.message == platform::kWmChar && event.code == kCtrlQ) {
        m_exitRequested = true;
        return;
    }
    // The idle screen has first claim. What it leaves is dropped while the connecting screen or
    // kIdleScreen covers the tree, so hidden windows get no keys.
    if (m_idle.OnKey(event)) return;
    if (HasConnectingScreen() || GetIdleState() == kIdleScreen) return;
    if (event.message == platform::kWmKeyUp) m_idle.NoteActivity();
    DispatchEvent(event);
}

void CMainWnd::SetDisplayPower(bool on) {
    if (on) {
        EndIdleScreen();
        return;
    }
    // An already dark display returns here, so the page is not suspended a second time.
    if (GetIdleState() == kIdleDisplayOff) return;
    m_idle.SetDisplayPower(false);
    if (CZVWindow* page = m_stage.GetShown()) page->OnSuspend();
}

void CMainWnd::EndIdleScreen() {
    if (GetIdleState() == kIdleActive) {
        m_idle.NoteActivity();
        return;
    }
    m_idle.Exit();
}

// The toolkit draws with the settings' flags.
void CMainWnd::ApplySettings() { SetDisplayFlags(m_settings.GetFlags()); }

void CMainWnd::Identify(const std::string& text) {
    EndIdleScreen();
    m_screen.ShowNotice(text);
    // Blocks the calling thread for the whole hold of 5000 ms. The screen is marked only
    // afterwards, so the next paint step replaces the notice with the tree.
    platform::Sleep(kIdentifyHold);
    MarkWholeScreen();
}
