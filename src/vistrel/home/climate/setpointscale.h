#pragma once
// The vertical scale of the "Room" column of a zone's thermostat dial: a
// cool band from the top, a heat band from the bottom and a bar at the room
// value.
#include "widgets/window/zvwindow.h"

class CSetPointScale : public CZVWindow {
public:
    static constexpr COLORREF kBelowHeatColour = 0xC8C8FF;
    static constexpr COLORREF kAboveCoolColour = 0xFFC8C8;
    static constexpr COLORREF kComfortColour = 0x009600;
    // The degrees the heat and cool marks keep at least between them.
    static constexpr int kMinimumGap = 2;

    CSetPointScale(CZVWindow* parent, CZVRect rect, bool celsius);

    // Pixels from the bottom of a scale of that height: 55..100 degrees
    // Fahrenheit or 13..37 Celsius; 0 for an unknown value.
    static int Position(int value, int height, bool celsius);

    void SetHeat(int value, bool animate);
    void SetCool(int value, bool animate);
    void SetRoom(int value, bool animate);
    // The colour of the room bar: below the heat mark, above the cool mark,
    // or between them.
    COLORREF GetRoomColour() const;

    void OnPaint(CZVDC* dc) override;

private:
    friend struct CSetPointScaleTestPeer;

    int Y(int value) { return m_height - Position(value, m_height, m_celsius); }
    // Repaints when the mark's position changed.
    void Moved(int before, int after, bool animate);

    int m_heat = -1;
    int m_cool = -1;
    int m_room = -1;
    bool m_celsius;
};
