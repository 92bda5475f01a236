#pragma once
// CHvacModePage: the "Mode" options of a zone's main page, the system modes the zone has.
#include <vector>

#include "vistrel/home/climate/hvacoptionpage.h"

class CHvacModePage final : public CHvacOptionPage {
public:
    static constexpr int kRadioId = 1004;

    CHvacModePage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone);
    static std::vector<CHvacOption> Entries(CThermostatZone& zone);

    void UpdateFromZone(bool animate) override;
    int OnCommand(int id) override;
};
