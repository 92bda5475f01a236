/*
 * Builds a toolkit tree on a surface in memory and plays the shell's part around it. Press,
 * Release and Move queue native input, which PumpEvents dispatches into the root before running
 * the paint step. Areas reported through NoteScreenDrawn gather in one list, which PresentDrawn
 * shows and empties and ChangedOutsideDrawnAreas checks pixels against.
 */
#include "support/widget_harness.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "core/zvtime.h"
#include "platform/tablet/keys.h"
#include "support/surface_image.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/text/zvlabel.h"

namespace testsupport {

void ForgetProgramWideValues() { g_nClockOffsetMinutes = 0; }

// The window owned until now must be handed to DeleteLater before the assignment, which would
// otherwise destroy it on the spot, perhaps inside its own handler. A borrowed window arrives with
// a null owner.
void TestMainWnd::ShowInFront(CZVWindow* window, std::unique_ptr<CZVWindow> owned) {
    if (m_ownedOverlay) DeleteLater(std::move(m_ownedOverlay));
    m_ownedOverlay = std::move(owned);
    overlay = window;
}

void TestMainWnd::CloseOverlay() {
    if (!overlay) return;
    // A window that the test made the root's child goes as an owned one does.
    std::unique_ptr<CZVWindow> child = TakeChild(*overlay);
    RemoveChild(overlay);
    // Cleared before either owner lets go, so that nothing run by the window's destructor finds a
    // dying overlay.
    overlay = nullptr;
    child.reset();
    m_ownedOverlay.reset();
    SendCommandToTree(10000);
}

void TestMainWnd::OnPaint(CZVDC* dc) {
    CMainWndBase::OnPaint(dc);
    if (paintsFace) FillFaceColor(dc, 0, 0, m_width, m_height);
}

int TestMainWnd::OnCommand(int id) {
    if (id == kNoCommand) return 0;
    commands.push_back(id);
    return 1;
}

WidgetHarness::WidgetHarness(int width, int height)
    : WidgetHarness(std::make_unique<CZVServer>(ZVVariant::Tablet), nullptr, width, height) {}

WidgetHarness::WidgetHarness(CZVServer& server, int width, int height)
    : WidgetHarness(nullptr, &server, width, height) {}

// Just one of `own` and `given` is set; m_serverInUse points at whichever it is, and m_server
// stays null for a borrowed one.
WidgetHarness::WidgetHarness(std::unique_ptr<CZVServer> own, CZVServer* given, int width, int height)
    : m_server(std::move(own)),
      m_serverInUse(given ? given : m_server.get()),
      m_style(std::make_unique<CSetServer>(*m_serverInUse)),
      m_icons(std::make_unique<CIconCache>(*m_serverInUse)),
      m_services(std::make_unique<CToolkitServices>(*m_serverInUse, *m_style)),
      m_screen(std::make_unique<CDibDC>(width, height, 0, 0, true)),
      m_previousShell(InstallShellServices(this)),
      m_native(width, height),
      m_root(std::make_unique<TestMainWnd>(width, height, &m_native, m_serverInUse)) {}

// The root goes while this object still answers as the shell's services; then the parts go before
// the server they were built on.
WidgetHarness::~WidgetHarness() {
    m_root.reset();
    InstallShellServices(m_previousShell);
    m_services.reset();
    m_icons.reset();
    m_style.reset();
    m_server.reset();
    ForgetProgramWideValues();
}

void WidgetHarness::PaintAll() {
    m_root->Paint(m_screen.get(), CZVWindow::Backdrop::kFill);
    m_native.Present(m_screen->GetBits(), m_screen->GetRequestedWidth(), m_screen->GetHeight(), m_screen->GetWidth());
}

void WidgetHarness::PresentNow(std::span<const CZVRect> areas) {
    std::vector<platform::ScreenRect> rects;
    for (const CZVRect& area : areas) {
        // Noted here too, so pixels presented directly count as drawn.
        NoteScreenDrawn(area, nullptr);
        rects.push_back({area.x, area.y, area.w, area.h});
    }
    m_native.PresentRects(m_screen->GetBits(), m_screen->GetRequestedWidth(), m_screen->GetHeight(),
                          m_screen->GetWidth(), rects);
}

void WidgetHarness::PresentDrawn() {
    // PresentNow appends to m_drawnAreas, so the list is moved out first: a span over it could
    // dangle when it grows. The final clear drops those repeated notes.
    const std::vector<CZVRect> drawn = std::exchange(m_drawnAreas, {});
    if (!drawn.empty()) PresentNow(drawn);
    m_drawnAreas.clear();
}

int WidgetHarness::PumpEvents() {
    int taken = 0;
    platform::WindowEvent event;
    while (m_native.PollEvent(&event)) taken += m_root->DispatchEvent(event);
    PaintMarked();
    return taken;
}

void WidgetHarness::Press(int x, int y) {
    m_native.QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
    PumpEvents();
}

void WidgetHarness::Release(int x, int y) {
    m_native.QueueMouse(platform::kWmLButtonUp, x, y, 0);
    PumpEvents();
}

void WidgetHarness::Move(int x, int y, int keys) {
    m_native.QueueMouse(platform::kWmMouseMove, x, y, keys);
    PumpEvents();
}

// Whole steps only: 25 ms in steps of 10 advances the clock by 30. The step must be positive, or
// the loop never ends.
void WidgetHarness::RunFor(int ms, int step) {
    for (int t = 0; t < ms; t += step) {
        m_clock.Advance(static_cast<uint32_t>(step));
        Idle();
    }
}

Image565 WidgetHarness::Capture() { return ImageOf(*m_screen); }

// `before` must have the screen's present size, since both images share one index: at width 320,
// point (5, 2) is pixel 645.
int WidgetHarness::ChangedOutsideDrawnAreas(const Image565& before) {
    const Image565 now = Capture();
    int changed = 0;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const size_t at = static_cast<size_t>(y) * now.width + x;
            if (now.pixels[at] == before.pixels[at]) continue;
            const bool noted = std::any_of(m_drawnAreas.begin(), m_drawnAreas.end(),
                                           [x, y](const CZVRect& area) { return area.Contains(x, y); });
            if (!noted) ++changed;
        }
    return changed;
}

}  // namespace testsupport
