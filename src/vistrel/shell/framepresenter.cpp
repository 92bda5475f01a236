/*
 * Sends the screen surface to the native window, either whole or as the areas noted since the last
 * present.
 */
#include "vistrel/shell/framepresenter.h"

void CFramePresenter::PresentAll(platform::TabletWindow& window, const uint16_t* pixels, int width, int height,
                                 int stride) {
    // A refused surface leaves the noted areas and m_shownOnce untouched, so a later call still
    // has them to send.
    if (!pixels || width <= 0 || height <= 0 || stride < width) return;
    m_drawn.Clear();
    m_shownOnce = true;
    window.Present(pixels, width, height, stride);
}

bool CFramePresenter::PresentChanges(platform::TabletWindow& window, const uint16_t* pixels, int width, int height,
                                     int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < width) return false;
    // The first present sends everything, even with no area noted.
    if (!m_shownOnce) {
        PresentAll(window, pixels, width, height, stride);
        return true;
    }
    if (m_drawn.IsEmpty()) return false;
    window.PresentRects(pixels, width, height, stride, m_drawn.Areas());
    m_drawn.Clear();
    return true;
}
