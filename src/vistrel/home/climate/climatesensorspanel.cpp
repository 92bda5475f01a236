/*
 * Builds a panel with a caption and the sensor list below it; the caption helper returns the
 * height at which the list starts, and the list takes the rest.
 */
#include "vistrel/home/climate/climatesensorspanel.h"

#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/hvacoverviewpage.h"
#include "vistrel/home/climate/sensorlist.h"
#include "widgets/window/styleclass.h"

CClimateSensorsPanel::CClimateSensorsPanel(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, kClassMainWindow) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int top = AddClimateCaption(this, CZVRect(0, 0, rect.w, rect.h), "Sensors");
    AddChild<CSensorList>(CZVRect(0, top, rect.w, rect.h - top), server, -1);
}
