#include "vistrel/shell/housemode.h"

#include "vistrel/shell/mainmenu.h"

bool CHouseMode::Read(CZVMSG* message) {
    int32_t value = 0;
    if (!message->ReadInt(value)) return false;
    m_mode = value;
    m_known = true;
    return true;
}

void CHouseMode::ShowIcon(CMainMenu* menu) const {
    if (menu && m_known) menu->SetEntryIcon(0, m_modes.GetIcon(m_mode));
}
