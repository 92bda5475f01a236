#pragma once
// CHvacFanPage: the "Fan" options of a zone's main page, the fan modes the zone has.
#include <vector>

#include "vistrel/home/climate/hvacoptionpage.h"

class CHvacFanPage final : public CHvacOptionPage {
public:
    static constexpr int kRadioId = 1001;

    CHvacFanPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone);
    static std::vector<CHvacOption> Entries(const CThermostatZone& zone);

    void UpdateFromZone(bool animate) override;
    int OnCommand(int id) override;
};
