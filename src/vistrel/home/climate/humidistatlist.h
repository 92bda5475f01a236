/*
 * Fills humidistat rows from polled answers on top of CClimateStatusList and opens the climate
 * page from a row.
 */
#pragma once
// The status list of every humidistat.
#include "core/zvserver.h"
#include "vistrel/home/climate/climatestatuslist.h"

class CHumidistatList : public CClimateStatusList {
public:
    CHumidistatList(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize);

    void OnMessage(CZVMSG* message) override;
    int OnCommand(int id) override;
};
