/*
 * Gives a test a window with scripted answers: public fields set its replies to presses, commands,
 * idle and timer calls, while paints, presses and child commands go into the test's string log.
 * Paint and idle, and a press while shown, still run CZVWindow's own handler.
 */
#pragma once
// Windows for the toolkit's tests: they log what the tree asks of them and
// paint their face colour over their whole area.
#include <string>
#include <vector>

#include "widgets/window/zvwindow.h"

namespace widgettest {

class RecordingWindow : public CZVWindow {
public:
    RecordingWindow(CZVWindow* parent, CZVRect rect, std::string name, std::vector<std::string>* log,
                    int styleClass = 0)
        : CZVWindow(parent, rect, styleClass), m_name(std::move(name)), m_log(log) {
        // A non-null parent gets the window here, so the caller must not add it again.
        if (parent) parent->AddChild(this);
    }

    void OnPaint(CZVDC* dc) override {
        CZVWindow::OnPaint(dc);
        if (m_log) m_log->push_back("paint " + m_name);
        if (paintsFace) FillFaceColor(dc, 0, 0, m_width, m_height);
    }
    int OnLButtonDown(int x, int y, int keys) override {
        if (!IsShown()) return 0;
        if (m_log) m_log->push_back("down " + m_name);
        if (CZVWindow::OnLButtonDown(x, y, keys)) return 1;
        return takesInput && HitTest(x, y);
    }
    int OnChildCommand(int id, int count) override {
        if (m_log) m_log->push_back("child " + m_name + " " + std::to_string(id));
        // A match consumes the whole count. The default of -1 also matches a command whose id is
        // -1.
        return id == consumes ? count : 0;
    }
    void OnTimer() override { ++timers; }
    bool TimerNeedsWake() override { return timerWakes; }
    IdleResult OnIdle(bool busy) override {
        ++idles;
        // The base handler runs even when idleAnswer replaces its result.
        const IdleResult result = CZVWindow::OnIdle(busy);
        return idleAnswer != IdleResult::kNothing ? idleAnswer : result;
    }
    std::optional<CZVRect> GetOpaqueRect() override {
        if (opaque) return CZVRect(0, 0, m_width, m_height);
        return std::nullopt;
    }

    bool paintsFace = false;
    bool takesInput = false;
    bool opaque = false;
    int consumes = -1;
    IdleResult idleAnswer = IdleResult::kNothing;  // answered in place of the walk's, unless kNothing
    int timers = 0;
    bool timerWakes = true;
    int idles = 0;

private:
    std::string m_name;
    // Borrowed: may be null, otherwise must outlive the window.
    std::vector<std::string>* m_log;
};

}  // namespace widgettest
