/*
 * Draws a vertical temperature scale with a cool band above the cool mark, a heat band below the
 * heat mark and a bar at the room value. The setters store a value and repaint only when the mark
 * being set lands on another pixel; setting one set point also pushes the other away to keep the
 * gap. Painting and the repaint test both rely on Position to turn degrees into pixels.
 */
#include "vistrel/home/climate/setpointscale.h"

#include <algorithm>

#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climatemodel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kRoomBarHeight = 6;
constexpr COLORREF kCoolBand = 0xFF0000;
constexpr COLORREF kHeatBand = 0x0000FF;

}  // namespace

CSetPointScale::CSetPointScale(CZVWindow* parent, CZVRect rect, bool celsius)
    : CZVWindow(parent, rect, kClassSmallButton), m_celsius(celsius) {
    if (parent) SetFaceColor(parent->GetFaceColor());
}

int CSetPointScale::Position(int value, int height, bool celsius) {
    if (!IsKnownClimateValue(value)) return 0;
    // On a Fahrenheit scale 90 pixels high, 70 degrees gives 90 * 15 / 45 = 30. The multiplication
    // comes first because 15 / 45 alone would be 0 in integers.
    const int position = celsius ? height * (value - 13) / 24 : height * (value - 55) / 45;
    return std::clamp(position, 0, std::max(height, 0));
}

void CSetPointScale::Moved(int before, int after, bool animate) {
    if (Position(before, m_height, m_celsius) != Position(after, m_height, m_celsius) && IsShown() && animate) Redraw();
}

void CSetPointScale::SetHeat(int value, bool animate) {
    const int before = m_heat;
    m_heat = value;
    // With cool at 72, heat set to 71 moves cool to 73. A cool mark of -1 is not set and stays so.
    if (m_cool > 0 && IsKnownClimateValue(value)) m_cool = std::max(m_cool, value + kMinimumGap);
    Moved(before, m_heat, animate);
}

void CSetPointScale::SetCool(int value, bool animate) {
    const int before = m_cool;
    m_cool = value;
    if (m_heat > 0 && IsKnownClimateValue(value)) m_heat = std::min(m_heat, value - kMinimumGap);
    Moved(before, m_cool, animate);
}

void CSetPointScale::SetRoom(int value, bool animate) {
    const int before = m_room;
    m_room = value;
    Moved(before, m_room, animate);
}

COLORREF CSetPointScale::GetRoomColour() const {
    // A room value equal to a mark counts as comfort.
    if (m_heat > 0 && m_room < m_heat) return kBelowHeatColour;
    if (m_cool > 0 && m_room > m_cool) return kAboveCoolColour;
    return kComfortColour;
}

void CSetPointScale::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    const COLORREF face = GetFaceColor();
    dc->FillBevelBoxStd(face, face, false, 0, 0, m_width - 1, m_height - 1, 1);
    if (m_heat > 0 || m_cool > 0) {
        if (IsKnownClimateValue(m_cool))
            dc->FillRect(MixColors(face, kCoolBand, 0.5), 1, 1, m_width - 2, Y(m_cool) - 1, false);
        if (IsKnownClimateValue(m_heat)) {
            const int top = Y(m_heat);
            dc->FillRect(MixColors(face, kHeatBand, 0.5), 1, top, m_width - 2, m_height - 1 - top, false);
        }
    }
    // Position 0 draws no bar; it stands for an unknown room value as well as one at or below the
    // low end.
    if (Position(m_room, m_height, m_celsius) > 0) {
        // Centred on the value, then kept whole inside the scale: at height 90, 70 degrees
        // Fahrenheit covers rows 57 to 62.
        const int y = std::clamp(Y(m_room) - kRoomBarHeight / 2, 0, m_height - kRoomBarHeight);
        dc->FillBevelBoxStd(GetRoomColour(), GetRoomColour(), true, 0, y, m_width - 1, y + kRoomBarHeight - 1, 1);
    }
}
