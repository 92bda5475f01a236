#pragma once
// Shows the tablet's screen surface on its native window. Every drawing
// context that paints for a window into the screen notes the window's area
// (CShellServices::NoteScreenDrawn); a present sends just those areas, and
// nothing when none was drawn. A whole present sends the surface and forgets
// what was noted.
#include <cstdint>

#include "platform/tablet/tabletwindow.h"
#include "vistrel/shell/drawnareas.h"

class CFramePresenter {
public:
    // Sends the whole surface.
    void PresentAll(platform::TabletWindow& window, const uint16_t* pixels, int width, int height, int stride);
    // Notes an area drawn in the surface (width x height) since the last present.
    void NoteDrawn(platform::ScreenRect area, int width, int height) { m_drawn.Add(area, width, height); }
    // Sends what was drawn since the last present; false when nothing was.
    bool PresentChanges(platform::TabletWindow& window, const uint16_t* pixels, int width, int height, int stride);

private:
    CDrawnAreas m_drawn;
    bool m_shownOnce = false;
};
