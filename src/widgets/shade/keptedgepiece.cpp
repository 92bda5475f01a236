#include "widgets/shade/keptedgepiece.h"

#include "gfx/shadepoly.h"
#include "widgets/shade/shadewnd.h"

void CKeptEdgePiece::Draw(CZVDC* dc, int side, CZVRect rect, COLORREF colour, int cuts) {
    const Look look{side, rect, colour, cuts, GetShadeCurve()};
    if (m_look != look) {
        m_piece = MakeEdgePiece(side, rect, colour, cuts);
        m_look = look;
    }
    // As a piece made anew: what is drawn next finds the depth the same.
    SetShadeDepth(kEdgePieceDepth);
    if (m_piece) m_piece->Draw(dc, kShadePlain, nullptr, nullptr);
}
