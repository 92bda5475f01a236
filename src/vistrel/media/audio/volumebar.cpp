#include "vistrel/media/audio/volumebar.h"

#include "gfx/dibdc.h"
#include "gfx/skinservices.h"
#include "widgets/style/setserver.h"

namespace {

// The inside of the gauge lets this much of the highlight through.
constexpr uint8_t kCoverSkinnedWithMargin = 80;
constexpr uint8_t kCoverSkinned = 128;
constexpr uint8_t kCoverPlain = 225;
constexpr COLORREF kOuterMark = 0xFFFFFF;
constexpr COLORREF kInnerMark = 0x808080;

// under mixed towards over by a / 255, channel by channel.
uint16_t Blend565(uint16_t under, uint16_t over, int a) {
    const auto mix = [a](int u, int o) { return (u * (255 - a) + o * a) / 255; };
    const int r = mix(under >> 11, over >> 11);
    const int g = mix((under >> 5) & 0x3F, (over >> 5) & 0x3F);
    const int b = mix(under & 0x1F, over & 0x1F);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

}  // namespace

CVolumeBar::CVolumeBar(CZVWindow* parent, CZVRect rect, int styleClass, int firstId, int lastId, bool vertical)
    : CRockerSwitch(parent, rect, styleClass, firstId, lastId, vertical, 2), m_isVertical(vertical) {}

void CVolumeBar::SetLevel(int level, bool redraw) {
    if (level == m_level) return;
    m_level = level;
    // The faces carry the gauge: they are drawn again with the new level.
    for (int i = 0; i < GetSegmentCount(); ++i) GetSegment(i)->FreeImages();
    if (redraw) Redraw();
}

void CVolumeBar::Paint(CZVDC* dc, Backdrop backdrop) {
    if (m_level < 0) return;
    CRockerSwitch::Paint(dc, backdrop);
}

void CVolumeBar::BuildMask() {
    const int w = m_width, h = m_height;
    if (w <= 0 || h <= 0) return;
    CZV3DButton* whole = CreateWholeButton();
    const int r = whole ? whole->GetCornerRadius() : GetCornerRadius();
    const int m = whole ? whole->GetMargin() : GetMargin();
    CDibDC shape(w, h, 0, 0, false);
    if (!shape.GetBits()) return;
    shape.FillRect(0, 0, 0, w, h, false);
    shape.FillRoundRect(kOuterMark, 0, 0, w, h, r, 0);
    shape.FillRoundRect(kInnerMark, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, std::max(r - m - 1, 0), 0);
    const uint8_t inside =
        CSetServer::CurrentSkinsOn() ? (m >= 1 ? kCoverSkinnedWithMargin : kCoverSkinned) : kCoverPlain;
    const uint16_t outer = ToRgb565(kOuterMark), inner = ToRgb565(kInnerMark);
    m_mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t mark = *shape.GetPixelAddress(x, y);
            m_mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = mark == outer   ? 255
                                                                                               : mark == inner ? inside
                                                                                                               : 0;
        }
}

bool CVolumeBar::IsFilled(int x, int y) const {
    if (m_isVertical) return y >= m_height - m_height * m_level / 100;
    return x < m_width * m_level / 100;
}

void CVolumeBar::DecorateSegment(CRockerSwitchButton* segment, CDibDC* face, bool) {
    if (m_level < 0 || !face || !face->GetBits()) return;
    if (m_mask.size() != static_cast<size_t>(m_width) * static_cast<size_t>(std::max(m_height, 0))) BuildMask();
    if (m_mask.empty()) return;
    const uint16_t highlight = ToRgb565(kHighlightColor);
    const int w = std::min(segment->GetWidth(), face->GetRequestedWidth());
    const int h = std::min(segment->GetHeight(), face->GetHeight());
    for (int y = 0; y < h; ++y) {
        const int by = segment->GetY() + y;
        if (by < 0 || by >= m_height) continue;
        uint16_t* row = face->GetPixelAddress(0, y);
        for (int x = 0; x < w; ++x) {
            const int bx = segment->GetX() + x;
            if (bx < 0 || bx >= m_width || !IsFilled(bx, by)) continue;
            const uint8_t cover =
                m_mask[static_cast<size_t>(by) * static_cast<size_t>(m_width) + static_cast<size_t>(bx)];
            if (cover) row[x] = Blend565(row[x], highlight, cover);
        }
    }
}
