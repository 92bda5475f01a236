/*
 * Paints a straight bevel strip line by line into an RGB565 surface and later copies that surface
 * to a drawing context. Render has to come first: it makes the surface, takes the line colours
 * from the lit side and hands them to PaintLine, which skips the cut ends and records the painted
 * spans. Draw does nothing without a surface, and lays a texture along those spans when the strip
 * has cuts. Mirror and Toggle change only fields, so the pixels follow at the next Render.
 */
#include "gfx/shadeedge.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "gfx/pixelrow.h"
#include "gfx/shadecolor.h"
#include "gfx/skinservices.h"
#include "gfx/spanlist.h"
#include "gfx/zvdc.h"

// The mask keeps both sides within 0 to 3, which kCutCorners relies on for its index.
CShadeEdge::CShadeEdge(int side, int x, int y, int width, int height)
    : CPlacedShade(kEdge, x, y), m_side(side & 3), m_place(side & 3), m_width(width), m_height(height) {}

CShadeEdge::~CShadeEdge() = default;

// The rim width of an edge is its strip's thickness.
void CShadeEdge::Render(COLORREF face, COLORREF back, int /*rimWidth*/, bool raised, CDibDC* target) {
    if (m_width <= 0 || m_height <= 0) return;
    m_rim = IsVertical() ? m_width : m_height;
    if (!m_surface) {
        if (target) {
            m_surface = std::make_unique<CDibDC>(target, CZVRect(m_x, m_y, m_width, m_height), nullptr, nullptr);
        } else {
            m_surface = std::make_unique<CDibDC>(m_width, m_height, 0, 0, false);
            // The lines cover the whole strip; only the cuts leave pixels out.
            if (HasCuts())
                for (int row = 0; row < m_height; ++row) m_surface->FillSpan(kTransparent565, 0, m_width - 1, row);
        }
        // Without pixels the surface is dropped, and Draw then returns early on the null pointer.
        if (!m_surface->GetBits()) {
            m_surface.reset();
            return;
        }
    }
    // A new region on each render keeps out the spans of an earlier one. Its direction must match
    // PaintLine, which adds columns for a vertical strip and rows otherwise.
    if (IsVertical())
        m_surface->NewVerticalRegion();
    else
        m_surface->NewRegion();
    const int w = m_rim;
    const uint16_t base = ToRgb565(swapped ? back : face);
    const int across = IsVertical() ? m_surface->GetRequestedWidth() : m_surface->GetHeight();
    CShadeColor colour;
    if (!raised) {
        colour.Set(base, 0, w, true);
        uint16_t flat = 0;
        switch (m_side) {
        case 0: flat = colour.Shade(3, 0, w, 2); break;
        case 1: flat = colour.Shade(1, w, 0, 2); break;
        case 2: flat = colour.Shade(2, 0, 1, 2); break;
        default: flat = colour.Shade(2, 1, 0, 2); break;
        }
        for (int i = 0; i < std::min(w, across); ++i) PaintLine(i, flat);
    } else {
        colour.Set(base, 0, w, false);
        const int n = std::min(w, across);
        const int a0 = w >= 2 ? 0 : (m_side < 2 ? -1 : 1);
        const int first = m_side < 2 ? 0 : n - 1;
        for (int i = 0; i < n; ++i) {
            const int kind = i == first && w > 1 ? 1 : 0;
            uint16_t c = 0;
            // On a strip 4 thick the argument that varies with i runs from -3 to 0 for sides 0 and
            // 1, and from 0 to 3 for sides 2 and 3.
            switch (m_side) {
            case 0: c = colour.Shade(2, a0, i + 1 - m_surface->GetHeight(), kind); break;
            case 1: c = colour.Shade(2, i + 1 - w, a0, kind); break;
            case 2: c = colour.Shade(4, a0, i, kind); break;
            default: c = colour.Shade(4, i, a0, kind); break;
            }
            if (w == 1 && m_side < 2) c = colour.Shade(2, -4, -1, 0);  // a highlight line
            PaintLine(i, c);
        }
    }
    // Clearing would write the key colour into the target's picture; PaintLine has already left
    // the cut pixels as the target had them.
    if (target) return;
    const int k = std::min(m_width, m_height);
    for (int bit = 1; bit <= 8; bit <<= 1)
        if (m_cutFlags & bit) ClearTriangle(bit, k);
    if (m_cutLength > 0) {
        // The corners of the strip's inner side.
        static constexpr int kCutCorners[4] = {1 | 2, 8 | 2, 4 | 8, 4 | 1};
        for (int bit = 1; bit <= 8; bit <<= 1)
            if (kCutCorners[m_place] & bit) ClearTriangle(bit, m_cutLength);
    }
}

void CShadeEdge::PaintLine(int i, uint16_t colour) {
    const int w = m_rim;
    // A cut length mitres the strip's ends on its inner side, the innermost line cut most, so that
    // the strips meeting at a corner cover it together whatever the light or the colours exchanged.
    const int depth = DepthFromInside(i);
    // With a cut length of 4 the innermost line loses 3 pixels at each end, the next ones 2 and 1,
    // and the rest none.
    const int cut = m_cutLength > depth + 1 ? m_cutLength - depth - 1 : 0;
    int start = cut, end = cut;
    const int length = IsVertical() ? m_surface->GetHeight() : m_surface->GetRequestedWidth();
    if (!IsVertical()) {
        if (m_cutFlags & 1) start = std::max(start, i);
        if (m_cutFlags & 4) start = std::max(start, w - i - 1);
        if (m_cutFlags & 2) end = std::max(end, i);
        if (m_cutFlags & 8) end = std::max(end, w - i - 1);
    } else {
        if (m_cutFlags & 1) end = std::max(end, w - i - 1);
        if (m_cutFlags & 4) start = std::max(start, w - i - 1);
        if (m_cutFlags & 2) end = std::max(end, i);
        if (m_cutFlags & 8) start = std::max(start, i);
    }
    if (length - end - start <= 0) return;
    if (HasCuts()) {
        if (IsVertical())
            m_surface->GetRegion()->Add(i, start, length - end - start);
        else
            m_surface->GetRegion()->Add(start, i, length - end - start);
    }
    uint16_t* pixel = m_surface->GetPixelAddress(IsVertical() ? i : start, IsVertical() ? start : i);
    if (!pixel) return;
    if (!IsVertical()) {
        pixelrow::Fill(pixel, length - end - start, colour);
        return;
    }
    // The step is the row length of the memory the surface lies in, counted in pixels, not the
    // strip's own width.
    const ptrdiff_t step = m_surface->GetParentRowLength();
    for (int p = start; p < length - end; ++p, pixel += step) *pixel = colour;
}

// Clears k - 1 pixels in the corner's outermost row and one fewer in each row after it: 3, 2, 1
// for k = 4. The bounds checks allow a k larger than the strip.
void CShadeEdge::ClearTriangle(int bit, int k) {
    const int w = m_surface->GetRequestedWidth(), h = m_surface->GetHeight();
    const bool bottom = bit == 1 || bit == 2, right = bit == 2 || bit == 8;
    for (int line = 0; line < k - 1; ++line) {
        const int row = bottom ? h - 1 - line : line;
        if (row < 0 || row >= h) continue;
        for (int p = 0; p < k - 1 - line; ++p) {
            const int col = right ? w - 1 - p : p;
            if (col >= 0 && col < w) *m_surface->GetPixelAddress(col, row) = kTransparent565;
        }
    }
}

void CShadeEdge::Draw(CZVDC* dc, int mode, const std::vector<CZVRect>* /*clips*/) {
    if (!dc || !m_surface) return;
    int screenY = 0;
    const int screenX = DevicePosition(dc, &screenY);
    CSkinServices& skins = Skins();
    const int w = m_surface->GetRequestedWidth(), h = m_surface->GetHeight();
    if (mode == kShadeSkinned) {
        // The skin goes into the surface itself, so m_skinned keeps a second draw from laying it
        // again.
        if (!m_skinned) skins.DrawWithSkin(m_surface.get(), m_surface.get(), screenX, screenY, 0, 0, w, h, 0);
        m_skinned = true;
        if (HasCuts())
            skins.DrawImage(dc, m_surface.get(), m_x, m_y, w, h, kTransparent565);
        else
            dc->BitBlt(m_x, m_y, m_surface.get(), 0, 0, w, h);
        return;
    }
    const bool themedSkin = skins.HasSkinTexture() && dc->AllowsThemedFills();
    if (!HasCuts()) {
        if (themedSkin && mode == kShadeTextured && !m_skinned) {
            skins.DrawSkinImage(m_surface.get(), m_surface.get(), screenX, screenY, nullptr, 8);
            m_skinned = true;
        }
        dc->BitBlt(m_x, m_y, m_surface.get(), 0, 0, IsVertical() ? m_rim : w, h);
        return;
    }
    // The texture goes onto a copy, so the strip stays bare for the next draw. Following the
    // region's spans leaves the cut pixels at the key colour, which DrawImage skips.
    if (themedSkin && mode == kShadeTextured) {
        std::unique_ptr<CDibDC> copy(m_surface->Clone());
        skins.DrawSkinRect(copy.get(), screenX, screenY, copy->GetRegion(), 8);
        skins.DrawImage(dc, copy.get(), m_x, m_y, w, h, kTransparent565);
        return;
    }
    skins.DrawImage(dc, m_surface.get(), m_x, m_y, w, h, kTransparent565);
}

void CShadeEdge::Mirror(bool flipX, bool flipY, int width, int height) {
    auto swapBits = [this](int a, int b) {
        const bool hasA = m_cutFlags & a, hasB = m_cutFlags & b;
        m_cutFlags = (m_cutFlags & ~(a | b)) | (hasA ? b : 0) | (hasB ? a : 0);
    };
    // In an area 100 wide, a strip 5 wide at x = 0 moves to 95. Only a vertical strip changes
    // sides here, but the left and right cut flags trade places for both directions.
    if (flipX) {
        m_x = width - m_x - m_width;
        if (IsVertical()) {
            m_side ^= 2;
            m_place ^= 2;
        }
        swapBits(1, 2);
        swapBits(4, 8);
    }
    if (flipY) {
        m_y = height - m_y - m_height;
        if (!IsVertical()) {
            m_side ^= 2;
            m_place ^= 2;
        }
        swapBits(1, 4);
        swapBits(2, 8);
    }
}

// The strip stays where it is, so m_place and the cuts are kept and only the light moves to the
// opposite side.
void CShadeEdge::Toggle(bool flipSwapped) {
    if (flipSwapped) swapped = !swapped;
    m_side ^= 2;
}
