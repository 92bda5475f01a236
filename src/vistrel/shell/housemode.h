#pragma once
// CHouseMode: the house's mode as the gateway last told it, with the modes' names and icons;
// the main menu's home entry wears the icon of the mode once one is known.
#include "core/zvserver.h"
#include "vistrel/shell/housemodelist.h"

class CMainMenu;

class CHouseMode {
public:
    // -1 until the gateway told a mode.
    int Get() const { return m_mode; }
    const CHouseModeList& GetModes() const { return m_modes; }
    void LoadModes(CZVServer& server) { m_modes.Load(server); }
    // Takes the mode of a mode message; false when it holds none or one outside the list of modes,
    // which leaves the mode and the menu's icon as they were.
    bool Read(CZVMSG* message);
    // Gives the menu's home entry the mode's icon, once a mode with one is known.
    void ShowIcon(CMainMenu* menu) const;

private:
    int m_mode = -1;
    bool m_known = false;  // a mode was told since start
    CHouseModeList m_modes;
};
