/*
 * Plays a named clip at once and then repeats it from the idle pass. The first play is not
 * counted, so 3 repeats give 4 plays in all.
 */
#include "vistrel/shell/alertsound.h"

#include "av/soundclip.h"
#include "platform/clock.h"
#include "platform/wake.h"
#include "widgets/style/setserver.h"

void CAlertSound::Play(const std::string& name) {
    if (CSetServer* style = CSetServer::Get())
        if (CSoundClip* clip = style->GetSound(CZVString(name.c_str()))) clip->Play(ClipVolume::kAlert);
}

void CAlertSound::Start(const std::string& name, int repeats, int interval) {
    m_name = name;
    m_repeats = repeats;
    // A negative interval would become a huge one when Step casts it to unsigned.
    m_interval = interval > 0 ? interval : 0;
    m_played = 0;
    m_tick = platform::GetTickCount();
    if (repeats > 0) Play(name);
}

void CAlertSound::Step() {
    if (m_played >= m_repeats) return;
    if (platform::TicksSince(m_tick) <= static_cast<uint32_t>(m_interval)) {
        // A repeat is due only after more than the interval, hence the extra tick.
        platform::WakeAt(m_tick + static_cast<uint32_t>(m_interval) + 1, "alert sound repeated");
        return;
    }
    Play(m_name);
    ++m_played;
    m_tick = platform::GetTickCount();
}

void CAlertSound::Clear() {
    m_name.clear();
    m_repeats = m_played = m_interval = 0;
}
