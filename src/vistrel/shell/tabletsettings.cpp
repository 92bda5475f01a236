/*
 * Fetches the tablet's settings from the gateway and derives times and volumes from them. Load
 * sends the question and passes the answer to Read, which fills the fields the getters work from;
 * until a read succeeds they work from the defaults.
 */
#include "vistrel/shell/tabletsettings.h"

#include <algorithm>

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"

namespace {

// The first of the four flags that is set picks 0, 25, 75 or 100; none picks the default.
int VolumeOf(int flags, int firstFlag) {
    // With firstFlag 0x800 and flags 0x3000, the match at i = 1 (0x1000) comes first and gives 25.
    static constexpr int kLevels[] = {0, 25, 75, 100};
    for (int i = 0; i < 4; ++i)
        if (flags & (firstFlag << i)) return kLevels[i];
    return CTabletSettings::kDefaultVolume;
}

}  // namespace

int CTabletSettings::Load(CZVServer& server) {
    CZVQuery query(server);
    query.SetTimeout(kLoadTimeout);
    CZVMSG request(0, ZVM_TABLET_GETPOWERSETTINGSQ);
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request) && Read(answer);
}

int CTabletSettings::Read(CZVMSG* message) {
    if (!message) return 0;
    message->ResetPosition();
    // All nine go into a local array first, so a message that ends early leaves every member
    // untouched.
    int32_t values[9];
    for (int32_t& value : values)
        if (!message->ReadInt(value)) return 0;
    m_saverAc = static_cast<uint32_t>(values[0]);
    m_saverBattery = static_cast<uint32_t>(values[1]);
    m_displayOffAc = static_cast<uint32_t>(values[2]);
    m_displayOffBattery = static_cast<uint32_t>(values[3]);
    m_slideTransition = values[4];
    // values[5] is read only to reach the values after it, and is not stored.
    m_slideButtons = values[6];
    m_slideInterval = static_cast<uint32_t>(values[7]);
    m_flags = values[8];
    m_loaded = true;
    return 1;
}

uint32_t CTabletSettings::GetSaverStart(bool onAc) const {
    if (onAc) return m_saverAc;
    // 300000 gives 270000, and 40000 gives 20000. At most half is taken off, so the unsigned
    // result cannot wrap.
    return m_saverBattery - std::min(kBatteryWarning, m_saverBattery / 2);
}

int CTabletSettings::GetClickVolume() const { return VolumeOf(m_flags, 0x800); }

int CTabletSettings::GetAlertVolume() const { return VolumeOf(m_flags, 0x8000); }
