#pragma once
// The named sensors of the climate sensors page under their caption.
#include "core/zvserver.h"
#include "widgets/window/zvwindow.h"

// "Sensors" over the sensor list.
class CClimateSensorsPanel : public CZVWindow {
public:
    CClimateSensorsPanel(CZVWindow* parent, CZVRect rect, CZVServer& server);
};
