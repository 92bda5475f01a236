#pragma once
// The ways the tablet covers a page while the gateway still talks to it, for the tests of what the
// page shows once uncovered: a pop-up open over part of the screen, and the idle screen up.
#include <memory>

#include "support/screen_area.h"
#include "support/shell_fixture.h"

namespace vistreltest {

struct CoverCase {
    const char* cover;
    // Covers the main window's page (on) or uncovers it (off).
    void (*set)(CMainWnd& window, bool on);
};

inline constexpr CoverCase kUnderPopUp = {"a pop-up", [](CMainWnd& window, bool on) {
                                              const CZVRect panel(500, 20, 100, 80);
                                              if (on)
                                                  window.ShowOverlay(std::make_unique<CZVWindow>(&window, panel, 0),
                                                                     panel, 0, 0, false);
                                              else
                                                  window.CloseOverlay();
                                          }};
inline constexpr CoverCase kUnderModalView = {"a modal view", [](CMainWnd& window, bool on) { window.SetModal(on); }};
inline constexpr CoverCase kUnderIdleScreen = {"the idle screen",
                                               [](CMainWnd& window, bool on) { window.SetSuspended(on); }};

inline const CoverCase kCoverCases[] = {kUnderPopUp, kUnderIdleScreen};

// Whether the screen shows the window `w` as a full repaint of the tree draws it: nothing stale.
inline bool ShowsAsRepainted(CMainWnd& window, CZVWindow& w) {
    return testsupport::AreaOf(testsupport::ImageOf(*window.GetScreen()), w) ==
           testsupport::AreaOf(RepaintedOffScreen(window), w);
}

}  // namespace vistreltest
