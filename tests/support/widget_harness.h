#pragma once
// A widget tree under test: a virtual clock, an unconnected connection
// manager (or one the test gives) with the style object and the icon cache
// on it and the toolkit's services installed, a screen surface that window drawing
// contexts paint into, a headless native window and a root window that
// stands in for the shell's main window. Events queued on the headless
// window are routed into the tree as the shell's main loop does.
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "platform/tablet/headlesswindow.h"
#include "platform/tablet/keys.h"
#include "platform/tablet/tabletwindow.h"
#include "support/golden.h"
#include "support/virtual_clock.h"
#include "widgets/compose/toolkitservices.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/style/setserver.h"
#include "widgets/window/mainwnd.h"

namespace testsupport {

// The shell's main window as far as the toolkit sees it; records what the
// toolkit asks of the shell.
class TestMainWnd : public CMainWndBase {
public:
    TestMainWnd(int width, int height, platform::TabletWindow* native, CZVServer* server = nullptr)
        : CMainWndBase(CZVRect(0, 0, width, height), native, server) {}

    CZVWindow* GetOverlayWindow() override { return overlay; }
    void SetOverlayWindow(CZVWindow* window) override { ShowInFront(window, nullptr); }
    void ShowOverlay(std::unique_ptr<CZVWindow> window, CZVRect, int, int, bool) override {
        CZVWindow* shown = window.get();
        ShowInFront(shown, std::move(window));
    }
    void ShowOverlay(CZVWindow& window, CZVRect, int, int, bool) override { ShowInFront(&window, nullptr); }
    // Takes the overlay's window out; an owned one is deleted at once.
    void CloseOverlay() override;
    void PaintWithoutOverlay(CDibDC* surface) override { Paint(surface, CZVWindow::Backdrop::kFill); }
    void FlushCaches() override { ++cacheFlushes; }
    CZVWindow* GetMainMenu() override { return mainMenu; }
    // The toolkit's windows play no sound of the gateway's.
    IAudioPlayer* GetAudio() override { return nullptr; }
    // Every command that reaches the root.
    int OnCommand(int id) override;
    // Fills the screen with the face colour, as the shell's main window does,
    // when the test asks for it.
    void OnPaint(CZVDC* dc) override;

    bool paintsFace = false;
    CZVWindow* overlay = nullptr;
    // The window the toolkit takes for the main menu (a test's menu column), or null.
    CZVWindow* mainMenu = nullptr;
    int cacheFlushes = 0;
    std::vector<int> commands;

private:
    // Records the window as the overlay's; an owned window shown before goes
    // in the next idle pass, as the shell's own does.
    void ShowInFront(CZVWindow* window, std::unique_ptr<CZVWindow> owned);

    std::unique_ptr<CZVWindow> m_ownedOverlay;
};

// A pop-up of one colour over the root's `panel` rectangle, for the tests of what shows beneath one:
// a child of the root, so that a whole repaint of the tree paints it as the paint step does, and
// the root's overlay until CloseOverlay.
class SolidPopUp : public CZVWindow {
public:
    SolidPopUp(CZVWindow* root, CZVRect panel, COLORREF colour) : CZVWindow(root, panel, 0) {
        SetColors(colour, colour);
    }
    void OnPaint(CZVDC* dc) override {
        dc->FillRect(GetFaceColor(), 0, 0, m_width, m_height, false);
        CZVWindow::OnPaint(dc);
    }
};

// Opens the pop-up over the root's tree.
inline SolidPopUp& OpenSolidPopUp(TestMainWnd& root, CZVRect panel, COLORREF colour) {
    auto& popUp = root.AddChild<SolidPopUp>(panel, colour);
    root.ShowOverlay(popUp, panel, 0, 0, false);
    return popUp;
}

// Puts back the program-wide values that a test's pages may have changed for
// the rest of the process: the gateway's clock offset, taken on connecting,
// and the smooth-label default, switched on by the radio's page.
void ForgetProgramWideValues();

class WidgetHarness : public CShellServices {
public:
    explicit WidgetHarness(int width = 320, int height = 240);
    // The tree over the test's connection manager, which must outlive it.
    WidgetHarness(CZVServer& server, int width, int height);
    ~WidgetHarness() override;
    WidgetHarness(const WidgetHarness&) = delete;
    WidgetHarness& operator=(const WidgetHarness&) = delete;

    VirtualClock& Clock() { return m_clock; }
    CZVServer& Server() { return *m_serverInUse; }
    CIconCache& Icons() { return *m_icons; }
    CSetServer& Style() { return *m_style; }
    platform::HeadlessWindow& Native() { return m_native; }
    TestMainWnd& Root() { return *m_root; }
    CDibDC& Screen() { return *m_screen; }

    // Paints the whole tree into the screen surface and shows it.
    void PaintAll();
    // Routes every queued event into the tree; returns how many were taken.
    int PumpEvents();
    void Press(int x, int y);
    void Release(int x, int y);
    void Tap(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    // Moves the pointer to the point with these buttons held (the left one by default).
    void Move(int x, int y, int keys = platform::MK_LBUTTON);
    // Lets ms pass on the virtual clock with an idle pass after every step, as the main loop does.
    void RunFor(int ms, int step = 10);
    // The end of a pass of the main loop: the idle call, then the paint step.
    IdleResult Idle() {
        const IdleResult result = m_root->OnIdle(false);
        PaintMarked();
        return result;
    }
    // The paint step that ends every pass of the main loop: shows the windows marked for repaint.
    void PaintMarked() { m_root->PaintMarked(); }
    Image565 Capture();
    uint16_t PixelAt(int x, int y) { return *m_screen->GetPixelAddress(x, y); }

    CDibDC* GetScreen() override { return m_screen.get(); }
    // Drawing contexts note each area they draw on the screen: the shell shows only those.
    void NoteScreenDrawn(const CZVRect& area, CPaintWindow* /*drawer*/) override { m_drawnAreas.push_back(area); }
    // Presents the areas of the screen on the native window.
    void PresentNow(std::span<const CZVRect> areas) override;
    // Called after every present on the native window (empty: none), to look at the frames an
    // animation presents.
    void WatchPresents(std::function<void()> watcher) { m_native.WatchPresents(std::move(watcher)); }
    void ForgetDrawnAreas() { m_drawnAreas.clear(); }
    // The present that ends a pass of the main loop: shows on the native window what was drawn on
    // the screen since the last present (or ForgetDrawnAreas), and forgets it.
    void PresentDrawn();
    // How many pixels of the screen differ from `before` outside every area noted since the last
    // ForgetDrawnAreas: drawn, yet never shown by the shell.
    int ChangedOutsideDrawnAreas(const Image565& before);

private:
    WidgetHarness(std::unique_ptr<CZVServer> own, CZVServer* given, int width, int height);

    VirtualClock m_clock;
    std::unique_ptr<CZVServer> m_server;
    CZVServer* m_serverInUse;
    std::unique_ptr<CSetServer> m_style;
    std::unique_ptr<CIconCache> m_icons;
    std::unique_ptr<CToolkitServices> m_services;
    std::unique_ptr<CDibDC> m_screen;
    CShellServices* m_previousShell;
    platform::HeadlessWindow m_native;
    std::unique_ptr<TestMainWnd> m_root;
    std::vector<CZVRect> m_drawnAreas;
};

}  // namespace testsupport
