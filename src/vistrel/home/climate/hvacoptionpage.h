#pragma once
// CHvacOptionPage: a strip of radio options on a zone's main page that sends the user's choice to
// the gateway and follows the zone's status; the schedule, mode and fan pages derive from it.
#include <initializer_list>
#include <vector>

#include "gfx/zvstring.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/window/unconfirmedchange.h"
#include "widgets/window/zvwindow.h"

struct CHvacOption {
    CZVString text;
    int value;
    CZVString icon;
};

// A strip of radio options built from a list of entries.
class CHvacOptionPage : public CZVWindow {
public:
    static constexpr int kMaxStripHeight = 70;
    // The least width of an option in a row: narrower, the options stand in a column instead.
    static constexpr int kLeastOptionWidth = 80;
    static constexpr int kNoValue = -1;

    CHvacOptionPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone, std::vector<CHvacOption> entries);

    // The zone's status on the page; repainted when animate is set.
    virtual void UpdateFromZone(bool animate) = 0;
    // A status of the zone came: it confirms what the page sent, and shows.
    void OnZoneStatus(bool animate);
    // A choice that the gateway left unconfirmed goes back to the zone's last status, and the
    // gateway counts as silent until it speaks (the zone's page then asks for the status again).
    IdleResult OnIdle(bool busy) override;

    // The entries' texts and icons on the options, the captions at one size.
    void FillRadio();
    // The first entry with the value; -1 when none has it.
    int IndexOfValue(int value) const;
    // The selected entry's value; kNoValue, reported, when none is selected.
    int SelectedValue() const;

protected:
    // The radio over the strip of the area, at most 70 pixels high, centred; where the options
    // in a row would be narrower than kLeastOptionWidth, a column of them over the whole area.
    void BuildRadio(CZVRect area, int groupId);
    // The option's caption as the radio shows it: on one line in a column of options.
    CZVString Caption(CZVString text) const;
    // Sends ZVM_HVAC_SETMODE.
    void SendMode(int systemMode, int fanMode);
    // Sends {zone id, values} and waits for the zone's status to confirm it.
    void SendChange(uint16_t id, std::initializer_list<int> values);
    // Before the zone's last status shows again: one came now (statusCame), or what the page sent
    // went unconfirmed. A page that keeps what the user changes apart from the status drops it.
    virtual void OnLastWord(bool /*statusCame*/) {}

    CThermostatZone& m_zone;
    std::vector<CHvacOption> m_entries;
    CZVRadio* m_radio = nullptr;
    bool m_stacked = false;  // the options stand in a column

private:
    friend struct CHvacOptionPageTestPeer;

    CUnconfirmedChange m_sent;
};
