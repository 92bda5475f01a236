/*
 * Adds the shape's own place to the context's device origin.
 */
#include "gfx/placedshade.h"

#include "gfx/zvdc.h"

int CPlacedShade::DevicePosition(CZVDC* dc, int* outY) const {
    int ox = 0, oy = 0;
    dc->GetDeviceOrigin(&ox, &oy);
    *outY = oy + m_y;
    return ox + m_x;
}
