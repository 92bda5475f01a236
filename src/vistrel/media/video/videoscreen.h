#pragma once
// CVideoScreen: where the pictures of one message or one idle step of a video window go. The gate
// of the window's frames of its own (BeginOwnFrames) is asked once, when the first picture is ready
// to show, and never again for the tiles or pictures that follow it in the same message or step:
// asking runs the paint step. While the gate refuses (a pop-up or a modal view covers the window,
// or it is off the screen), the pictures stay in the window's back buffer, the gate has marked the
// window, and the paint step shows the newest of them wherever and as soon as it may.
#include <optional>

#include "gfx/zvdc.h"

class CZVWindow;

class CVideoScreen {
public:
    explicit CVideoScreen(CZVWindow& window) : m_window(window) {}
    CVideoScreen(const CVideoScreen&) = delete;
    CVideoScreen& operator=(const CVideoScreen&) = delete;

    // The window's context on the screen when it may show its pictures now; null when not.
    CZVDC* Open();

private:
    CZVWindow& m_window;
    bool m_asked = false;
    std::optional<CZVDC> m_dc;
};
