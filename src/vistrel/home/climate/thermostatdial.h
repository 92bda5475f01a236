#pragma once
// The top of a zone's main page: the heating and cooling set-point panels,
// each stepping its set point with auto-repeating buttons and sending it
// when the button is let go, and the "Room" column with the room value and
// a scale that marks the room value and both set points. The two set points
// keep at least 2 degrees apart on screen.
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/regions/rregion.h"
#include "widgets/window/lendablechild.h"
#include "widgets/window/unconfirmedchange.h"

class CCaptionFitter;
class CRockerSwitch;
class CZVLabel;

// The vertical scale of the "Room" column: a cool band from the top, a heat
// band from the bottom and a bar at the room value.
class CSetPointScale : public CZVWindow {
public:
    static constexpr COLORREF kBelowHeatColour = 0xC8C8FF;
    static constexpr COLORREF kAboveCoolColour = 0xFFC8C8;
    static constexpr COLORREF kComfortColour = 0x009600;

    CSetPointScale(CZVWindow* parent, CZVRect rect, bool celsius);

    // Pixels from the bottom of a scale of that height: 55..100 degrees
    // Fahrenheit or 13..37 Celsius; 0 for an unknown value.
    static int Position(int value, int height, bool celsius);

    void SetHeat(int value, int animate);
    void SetCool(int value, int animate);
    void SetRoom(int value, int animate);
    // The colour of the room bar: below the heat mark, above the cool mark,
    // or between them.
    COLORREF GetRoomColour() const;

    void OnPaint(CZVDC* dc) override;

private:
    friend struct CSetPointScaleTestPeer;

    int Y(int value) { return m_height - Position(value, m_height, m_celsius); }
    // Repaints when the mark's position changed.
    void Moved(int before, int after, int animate);

    int m_heat = -1;
    int m_cool = -1;
    int m_room = -1;
    bool m_celsius;
};

// One set point with its caption, value and a rocker of down and up.
class CSetPointPanel : public CRRegion {
public:
    enum : int { kUpId = 1000, kDownId = 1001, kSendId = 1002 };
    static constexpr COLORREF kHeatIconColour = 0x0000FF;
    static constexpr COLORREF kCoolIconColour = 0xFF0000;

    CSetPointPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone, CSetPointScale* scale, bool heating,
                   COLORREF face, CCaptionFitter& captions);

    int OnCommand(int id) override;
    // Ignored from a status while a button of the panel is held; a status confirms a set point
    // sent.
    void SetValue(int value, int fromStatus, int animate);
    // A set point sent and not confirmed by a status within CUnconfirmedChange::kConfirmWait:
    // true once, when the dial shows the zone's last status again.
    bool TakeUnconfirmed() { return m_sent.TakeExpired(); }
    int GetValue() const { return m_value; }
    void SetPartner(CSetPointPanel* partner) { m_partner = partner; }
    int IsHeld();
    CRockerSwitch* GetRocker() const { return m_rocker; }
    CZVLabel* GetValueLabel() const { return m_label; }

private:
    void Step(int delta);
    void Send();

    CThermostatZone& m_zone;
    CSetPointScale* m_scale;
    bool m_heating;
    CSetPointPanel* m_partner = nullptr;
    CUnconfirmedChange m_sent;
    int m_value = kNoClimateValue;
    CRockerSwitch* m_rocker = nullptr;
    CZVLabel* m_label = nullptr;
};

class CThermostatDial : public CZVWindow {
public:
    CThermostatDial(CZVWindow* parent, CZVRect rect, CThermostatZone& zone);

    void UpdateFromZone(CThermostatZone& zone);
    // A set point that the gateway left unconfirmed goes back to the zone's last status.
    int OnIdle(int busy) override;

    CSetPointScale* GetScale() const { return m_scale; }

private:
    friend struct CThermostatDialTestPeer;

    void BuildRoomColumn(CZVRect rect, COLORREF face, CCaptionFitter& captions, CThermostatZone& zone);
    // Lends the panel to the children or takes it back as the mode asks; 1 when it is shown.
    int ShowPanel(CLendableChild<CSetPointPanel>& panel, int show, int animate);

    // Among the children while the mode shows them, held hidden otherwise; null without the equipment.
    CLendableChild<CSetPointPanel> m_heat;
    CLendableChild<CSetPointPanel> m_cool;
    CRRegion* m_room = nullptr;
    CZVLabel* m_roomLabel = nullptr;
    CSetPointScale* m_scale = nullptr;
    int m_percent = 50;
    CThermostatZone& m_zone;
};
