/*
 * Moves a level between 0 and kLevels and keeps a background for the skinned levels. Step works
 * from the level and tick that Start recorded, so irregular calls do not change the pace, and a
 * fade reversed midway goes on from where it was.
 */
#include "widgets/lists/listfade.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kFadeMs = 500;

}  // namespace

CListFade::CListFade() : m_tick(platform::GetTickCount()) {}

CListFade::~CListFade() = default;

void CListFade::Start(bool fadeIn) {
    m_startLevel = m_level;
    m_direction = fadeIn ? 1 : -1;
    m_tick = platform::GetTickCount();
}

int CListFade::Step() {
    if (m_direction == 0) return 0;
    // 250 ms into a fade this gives 250 * 8 / 500 = 4 levels.
    const int64_t steps = static_cast<int64_t>(platform::TicksSince(m_tick)) * kLevels / kFadeMs;
    int64_t level = m_startLevel + m_direction * steps;
    if (level > kLevels - 1) level = kLevels;
    if ((CSetServer::CurrentFlags() & kStyleGradualFade) || m_direction <= 0)
        m_level = static_cast<int>(std::max<int64_t>(level, 0));
    else
        m_level = kLevels;
    // The fade ends here, but this call still reports the last change; the next returns 0 at once.
    if ((m_direction > 0 && m_level > kLevels - 1) || (m_direction < 0 && m_level <= 0)) m_direction = 0;
    return m_level != m_drawnLevel;
}

CDibDC* CListFade::Background(int width, int height, int rootX, int rootY, const std::function<void(CDibDC*)>& draw) {
    std::unique_ptr<CDibDC>& image = m_backgrounds[static_cast<size_t>(std::clamp(m_level, 0, kLevels - 1))];
    // A new height or root position alone keeps the cached picture; DropBackgrounds discards it.
    if (image && image->GetRequestedWidth() != width) image.reset();
    if (!image) {
        image = std::make_unique<CDibDC>(width, height, rootX, rootY, false);
        image->SetOrigin(rootX, rootY);
        draw(image.get());
    }
    return image.get();
}

void CListFade::DropBackgrounds() {
    for (auto& image : m_backgrounds) image.reset();
}
