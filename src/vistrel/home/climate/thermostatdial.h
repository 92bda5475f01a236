#pragma once
// The top of a zone's main page: the heating and cooling set-point panels
// and the "Room" column with the room value and a scale that marks the room
// value and both set points. The two set points keep at least
// CSetPointScale::kMinimumGap degrees apart on screen.
#include "vistrel/home/climate/setpointpanel.h"
#include "vistrel/home/climate/setpointscale.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/regions/rregion.h"
#include "widgets/window/lendablechild.h"

class CCaptionFitter;
class CRockerSwitch;
class CZVLabel;

class CThermostatDial : public CZVWindow {
public:
    // The least height at which the panels show their captions, values and rockers whole.
    static constexpr int kLeastHeight = 80;

    CThermostatDial(CZVWindow* parent, CZVRect rect, CThermostatZone& zone);

    void UpdateFromZone(CThermostatZone& zone);
    // A set point that the gateway left unconfirmed goes back to the zone's last status, and the
    // gateway counts as silent until it speaks (its page then asks for the status again).
    IdleResult OnIdle(bool busy) override;

    CSetPointScale* GetScale() const { return m_scale; }

private:
    friend struct CThermostatDialTestPeer;

    void BuildRoomColumn(CZVRect rect, COLORREF face, CCaptionFitter& captions);
    // Lends the panel to the children or takes it back as the mode asks; 1 when it is shown.
    int ShowPanel(CLendableChild<CSetPointPanel>& panel, bool show, bool animate);

    // Among the children while the mode shows them, held hidden otherwise; null without the equipment.
    CLendableChild<CSetPointPanel> m_heat;
    CLendableChild<CSetPointPanel> m_cool;
    CRRegion* m_room = nullptr;
    CZVLabel* m_roomLabel = nullptr;
    CSetPointScale* m_scale = nullptr;
    int m_percent = 50;
    CThermostatZone& m_zone;
};
