#pragma once
// A control of a gateway page that shows the history of one climate zone.
#include "core/zvserver.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/hvachistorygraph.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/timeline/timeview.h"

// A control of a gateway page that shows the history of one zone.
class CHostedViewWnd : public CZVWindow {
public:
    CHostedViewWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int zoneId);
    ~CHostedViewWnd() override;

    CThermostatZone& GetZone() { return m_zone; }

private:
    friend struct CHostedViewWndTestPeer;

    CThermostatZone m_zone;
    CHvacHistoryGraph* m_graph = nullptr;
};
