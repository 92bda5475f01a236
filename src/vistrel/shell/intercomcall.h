#pragma once
// CIntercomCall: an incoming intercom call, answered hands-free by an unseen window that talks
// until the call ends; at most one call at a time.
#include <memory>

#include "core/zvserver.h"
#include "widgets/window/zvwindow.h"

class CIntercomCall {
public:
    // Answers the call the message announces (its station) under the parent, ending the call
    // before; nothing without a maker of call windows or without a station.
    void Answer(CZVWindow* parent, CZVMSG* message);
    void End() { m_window.reset(); }
    // The window answering the call, or null.
    CZVWindow* GetWindow() const { return m_window.get(); }
    // The call window's idle step; nothing done without a call.
    IdleResult OnIdle(bool busy) { return m_window ? m_window->OnIdle(busy) : IdleResult::kNothing; }

private:
    std::unique_ptr<CZVWindow> m_window;
};
