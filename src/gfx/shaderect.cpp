/*
 * Cuts holes out of a rectangle and fills what is left in one flat colour. Render only stores the
 * colours, and Draw does the cutting afresh each time, so it needs no surface but does need an
 * earlier Render for its colours.
 */
#include "gfx/shaderect.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "gfx/shadeshape.h"
#include "gfx/skinservices.h"

void SubtractRectsInto(CZVRect rect, std::span<const CZVRect> holes, std::vector<CZVRect>& pieces,
                       std::vector<CZVRect>& spare) {
    // The holes must not lie in pieces or spare, since both are overwritten while the holes are
    // read.
    pieces.clear();
    if (rect.w > 0 && rect.h > 0) pieces.push_back(rect);
    for (const CZVRect& hole : holes) {
        spare.clear();
        for (const CZVRect& p : pieces) {
            CZVRect cut;
            p.Intersect(&cut, hole);
            // A hole that misses the piece leaves it whole. Otherwise a 10 x 10 piece at (0,0)
            // with a hole of 4 x 5 at (2,3) becomes 10 x 3 above, 10 x 2 below, 2 x 5 left and 4 x
            // 5 right, none overlapping.
            if (cut.w <= 0 || cut.h <= 0) {
                spare.push_back(p);
                continue;
            }
            // Above and below the hole across the piece, then beside it.
            const CZVRect parts[4] = {{p.x, p.y, p.w, cut.y - p.y},
                                      {p.x, cut.y + cut.h, p.w, p.y + p.h - cut.y - cut.h},
                                      {p.x, cut.y, cut.x - p.x, cut.h},
                                      {cut.x + cut.w, cut.y, p.x + p.w - cut.x - cut.w, cut.h}};
            for (const CZVRect& part : parts)
                if (part.w > 0 && part.h > 0) spare.push_back(part);
        }
        pieces.swap(spare);
    }
}

std::vector<CZVRect> SubtractRects(CZVRect rect, const std::vector<CZVRect>& holes) {
    std::vector<CZVRect> pieces, spare;
    SubtractRectsInto(rect, holes, pieces, spare);
    return pieces;
}

void CShadeRect::Render(COLORREF face, COLORREF back, int /*rimWidth*/, bool /*raised*/, CDibDC* target) {
    m_face = face;
    m_back = back;
    if (target) Draw(target, kShadePlain, nullptr);
}

void CShadeRect::Draw(CZVDC* dc, int mode, const std::vector<CZVRect>* clips) {
    if (!dc) return;
    // Chosen at the draw, so a toggle shows without another Render.
    const COLORREF colour = swapped ? m_back : m_face;
    // Kept from one draw to the next: a repaint cuts its rectangles without allocating.
    static thread_local std::vector<CZVRect> pieces, spare;
    SubtractRectsInto(m_rect, clips ? std::span<const CZVRect>(*clips) : std::span<const CZVRect>(), pieces, spare);
    for (const CZVRect& piece : pieces) {
        if (mode == kShadeSkinned)
            Skins().DrawSkinPiece(dc, colour, piece.x, piece.y, piece.w, piece.h, -1, false);
        else
            dc->FillRect(colour, piece.x, piece.y, piece.w, piece.h, mode == kShadeTextured);
    }
}
