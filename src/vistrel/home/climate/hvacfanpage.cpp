/*
 * Offers a zone's fan modes as radio options and sends the chosen one. The entries carry the
 * values of the zone's fanMode, so one table serves both to mark the current mode and to find the
 * value to send. SendMode takes the system mode too, so the present one goes along.
 */
#include "vistrel/home/climate/hvacfanpage.h"

std::vector<CHvacOption> CHvacFanPage::Entries(const CThermostatZone& zone) {
    std::vector<CHvacOption> entries = {{"Automatic", 0, "MAIN\\REFRESH_32"}};
    if (zone.GetCapabilities() & kZoneFanSpeeds) {
        entries.push_back({"Low", 4, "MAIN\\RELOAD_32"});
        entries.push_back({"Medium", 1, "MAIN\\RELOAD_32"});
        entries.push_back({"High", 3, "MAIN\\RELOAD_32"});
    } else {
        entries.push_back({"Continuous", 1, "MAIN\\RELOAD_32"});
    }
    return entries;
}

CHvacFanPage::CHvacFanPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CHvacOptionPage(parent, rect, zone, Entries(zone)) {
    CZVRect area;
    GetClientRect(&area);
    // Fewer than three options take half the width where they still stand in a row there.
    const int count = static_cast<int>(m_entries.size());
    // Two options in a width of 300 are narrowed to 150 only if 75 is at least kLeastOptionWidth.
    if (count < 3 && area.w / 2 / count >= kLeastOptionWidth) area.w /= 2;
    BuildRadio(area, kRadioId);
    UpdateFromZone(0);
}

void CHvacFanPage::UpdateFromZone(bool animate) { m_radio->Select(IndexOfValue(m_zone.GetStatus().fanMode), animate); }

int CHvacFanPage::OnCommand(int id) {
    if (id != kRadioId) return CHvacOptionPage::OnCommand(id);
    const int fan = SelectedValue();
    if (fan != kNoValue) SendMode(m_zone.GetStatus().systemMode, fan);
    return 1;
}
