#pragma once
// The status list of the named sensors.
#include "core/zvserver.h"
#include "vistrel/home/climate/climatestatuslist.h"

class CSensorList : public CClimateStatusList {
public:
    CSensorList(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize);

    void OnMessage(CZVMSG* message) override;
};
