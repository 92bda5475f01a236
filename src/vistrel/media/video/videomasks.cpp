#include "vistrel/media/video/videomasks.h"

#include <cstdint>
#include <cstring>

void CVideoMasks::Ensure(int w, int h) {
    if (!m_clean) m_clean = std::make_unique<CDibDC>(w, h, 0, 0, false);
    if (!m_blender) m_blender = std::make_unique<CBlender>(w, h);
}

void CVideoMasks::Reapply(CDibDC& picture, CZVRect area) {
    m_clean->BitBlt(area.x, area.y, &picture, area.x, area.y, area.w, area.h);
    m_blender->Apply(&picture, area.x, area.y, area.w, area.h);
}

void CVideoMasks::SetWhole(CDibDC& picture, CDibDC& mask) {
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    std::memcpy(m_clean->GetBits(), picture.GetBits(), sizeof(uint16_t) * static_cast<size_t>(w) * h);
    m_blender->SetMask(&mask, 0, 0, 0, 0, w, h);
    m_blender->Apply(&picture, 0, 0, w, h);
}

void CVideoMasks::Replace(CDibDC& picture, CDibDC& mask, CZVRect area, int maskX, int maskY) {
    picture.BitBlt(area.x, area.y, m_clean.get(), area.x, area.y, area.w, area.h);
    m_blender->SetMask(&mask, area.x, area.y, maskX, maskY, area.w, area.h);
    m_blender->Apply(&picture, area.x, area.y, area.w, area.h);
}
