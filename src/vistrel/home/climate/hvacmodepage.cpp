/*
 * Offers the system modes that a zone's equipment allows and sends the picked one to the gateway.
 * The list from Entries also sets the radio's options, so an option's index leads straight to its
 * mode value.
 */
#include "vistrel/home/climate/hvacmodepage.h"

std::vector<CHvacOption> CHvacModePage::Entries(CThermostatZone& zone) {
    std::vector<CHvacOption> entries = {{"System\nOff", kModeOff, "<<HVACDEFAULT>>OFF"}};
    if (zone.HasHeat()) entries.push_back({"Heat", kModeHeat, "<<HVACDEFAULT>>HEAT"});
    if (zone.HasCool()) entries.push_back({"Cool", kModeCool, "<<HVACDEFAULT>>COOL"});
    // Automatic needs heat plus either cooling or emergency heat, so a zone without cooling can
    // still have it.
    if (zone.HasAutoMode() && zone.HasHeat() && (zone.HasCool() || zone.HasEmergencyHeat()))
        entries.push_back({"Automatic\nHeat/Cool", kModeAuto, "<<HVACDEFAULT>>AUTO"});
    if (zone.HasEmergencyHeat()) entries.push_back({"Emergency\nHeat", kModeEmergencyHeat, "<<HVACDEFAULT>>HEAT"});
    return entries;
}

CHvacModePage::CHvacModePage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CHvacOptionPage(parent, rect, zone, Entries(zone)) {
    CZVRect area;
    GetClientRect(&area);
    BuildRadio(area, kRadioId);
    UpdateFromZone(0);
}

void CHvacModePage::UpdateFromZone(bool animate) {
    m_radio->Select(IndexOfValue(m_zone.GetStatus().systemMode), animate);
}

int CHvacModePage::OnCommand(int id) {
    if (id != kRadioId) return CHvacOptionPage::OnCommand(id);
    const int mode = SelectedValue();
    // The message carries both modes, so the fan mode of the last status goes along unchanged.
    if (mode != kNoValue) SendMode(mode, m_zone.GetStatus().fanMode);
    return 1;
}
