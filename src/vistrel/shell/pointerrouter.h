#pragma once
// CPointerRouter: where the main window's presses, moves and releases go. An idle screen or a
// dark display takes every pointer event; the connecting screen shuts them out; otherwise an
// open overlay has the first say over a press, and a release goes where its press went, so that
// no control stays pressed. A press reports the user's activity to the gateway, at most once per
// kActivityReportInterval.
#include <cstdint>

#include "platform/tablet/tabletwindow.h"

class CZVWindow;

class CPointerRouter {
public:
    static constexpr uint32_t kActivityReportInterval = 5000;  // ms

    // What the router asks of the window it routes for.
    class Targets {
    public:
        virtual ~Targets() = default;
        // The idle screen or the dark display takes the event; true when it did.
        virtual bool TakenByIdle(const platform::WindowEvent& event) = 0;
        // Nothing may be touched (the connecting screen is up).
        virtual bool IsInputShut() = 0;
        // The open overlay's window, or null.
        virtual CZVWindow* GetOverlayWindow() = 0;
        // The root of the window tree.
        virtual CZVWindow& GetRoot() = 0;
        // The finger went down (true) or up (false) on the tree.
        virtual void NoteButton(bool down) = 0;
        // Tells the gateway that the user is active.
        virtual void ReportActivity() = 0;
    };

    explicit CPointerRouter(Targets& targets);

    // One move, press or release of the native window.
    void Route(const platform::WindowEvent& event);
    // The window a press at (x, y) comes to while no idle screen takes it, as Press offers it: the
    // open overlay's first, else the root's (CZVWindow::InputWindowAt); null when none holds it or
    // nothing may be touched.
    CZVWindow* WindowAt(int x, int y);

private:
    void ReportPress();
    void Press(const platform::WindowEvent& event);
    void Release(const platform::WindowEvent& event);

    Targets& m_targets;
    uint32_t m_lastActivityReport;
    bool m_pressTakenByOverlay = false;
};
