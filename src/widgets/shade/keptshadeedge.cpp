#include "widgets/shade/keptshadeedge.h"

#include "gfx/shadecolor.h"
#include "gfx/shadeshape.h"
#include "widgets/shade/shadewnd.h"

void CKeptShadeEdge::Draw(CZVDC* dc, int side, CZVRect rect, COLORREF colour, int cuts) {
    const Look look{side, rect, colour, cuts, GetShadeCurve()};
    if (m_look != look) {
        m_edge = MakeShadeEdge(side, rect, colour, cuts);
        m_look = look;
    }
    // As an edge made anew: what is drawn next finds the depth the same.
    SetShadeDepth(kShadeEdgeDepth);
    if (m_edge) m_edge->Draw(dc, kShadePlain, nullptr);
}
