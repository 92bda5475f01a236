#include "vistrel/shell/housemode.h"

#include "vistrel/shell/mainmenu.h"

bool CHouseMode::Read(CZVMSG* message) {
    int32_t value = 0;
    if (!message->ReadInt(value) || !m_modes.Knows(value)) return false;
    m_mode = value;
    m_known = true;
    return true;
}

// A mode outside the list has no icon: the entry keeps the one it wears rather than lose it for
// as long as the gateway tells no other mode.
void CHouseMode::ShowIcon(CMainMenu* menu) const {
    if (!menu || !m_known) return;
    const CZVString icon = m_modes.GetIcon(m_mode);
    if (!icon.IsEmpty()) menu->SetEntryIcon(0, icon);
}
