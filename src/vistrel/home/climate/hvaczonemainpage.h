#pragma once
// A climate zone's main page: the set-point dial, the hold, fan and mode
// options, status lamps and outside temperature (the lamps and the outside
// temperature only where the page leaves the options room beside them). It subscribes to the
// zone's status while it exists and keeps the model current, and asks for the status again on
// each new connection and whenever the gateway speaks after a silence: a change sent meanwhile
// may have been taken with only its word lost.
#include "core/zvserver.h"
#include "vistrel/home/climate/equipmentpanel.h"
#include "vistrel/home/climate/hvacoptions.h"
#include "vistrel/home/climate/hvaczonelist.h"
#include "vistrel/home/climate/thermostatdial.h"
#include "vistrel/home/climate/thermostatmodebutton.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "vistrel/home/climate/zoneprogram.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/tabs/trregion.h"

class CHvacZoneMainPage : public CZVWindow, public CSocketSink {
public:
    static constexpr COLORREF kConnectingColour = 0x0000FF;

    CHvacZoneMainPage(CZVWindow* parent, CZVRect rect, CZVServer& server, CThermostatZone& zone);
    ~CHvacZoneMainPage() override;

    void OnPaint(CZVDC* dc) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;
    void OnHeardAgain() override;

    bool HasStatus() const { return m_hasStatus; }

private:
    friend struct CHvacZoneMainPageTestPeer;

    // The equipment lamps and the outside temperature, each under its caption.
    void AddBottomStrip(CZVRect strip);
    void ShowOutsideTemperature(bool redraw);
    void Subscribe();
    void AskStatus();
    void OnStatus(CZVMSG* message);
    // The enclosing page's box while the thermostat is not ready.
    void ShowConnecting();

    CThermostatZone& m_zone;
    CThermostatDial* m_dial = nullptr;  // null where the dial is a tab of the options
    CHvacOptionFrame* m_options = nullptr;
    CEquipmentPanel* m_equipment = nullptr;      // null without the bottom strip
    CThermostatModeButton* m_outside = nullptr;  // null without the bottom strip
    bool m_asked = false;
    bool m_hasStatus = false;
};
