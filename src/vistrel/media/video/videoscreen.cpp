/*
 * Remembers a refusal as well as a consent, so later calls return null without asking again.
 */
#include "vistrel/media/video/videoscreen.h"

#include "widgets/window/windowslide.h"
#include "widgets/window/zvwindow.h"

CZVDC* CVideoScreen::Open() {
    if (!m_asked) {
        m_asked = true;
        if (BeginOwnFrames(m_window)) m_dc.emplace(&m_window);
    }
    return m_dc ? &*m_dc : nullptr;
}
