/*
 * Keeps masks from piling up on a picture by laying them over unmasked pixels each time. Ensure
 * must run before Reapply or SetWhole, which both work on the clean copy and the blender.
 */
#include "vistrel/media/video/videomasks.h"

#include <cstdint>
#include <cstring>

void CVideoMasks::Ensure(CDibDC& picture) {
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (!m_clean) {
        m_clean = std::make_unique<CDibDC>(w, h, 0, 0, false);
        m_clean->BitBlt(0, 0, &picture, 0, 0, w, h);
    }
    if (!m_blender) m_blender = std::make_unique<CBlender>(w, h);
}

void CVideoMasks::Reapply(CDibDC& picture, CZVRect area) {
    // The copy comes first: taken after Apply, it would hold the masks too.
    m_clean->BitBlt(area.x, area.y, &picture, area.x, area.y, area.w, area.h);
    m_blender->Apply(&picture, area.x, area.y, area.w, area.h);
}

void CVideoMasks::SetWhole(CDibDC& picture, CDibDC& mask) {
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    std::memcpy(picture.GetBits(), m_clean->GetBits(), sizeof(uint16_t) * static_cast<size_t>(w) * h);
    m_blender->SetMask(&mask, 0, 0, 0, 0, w, h);
    m_blender->Apply(&picture, 0, 0, w, h);
}
