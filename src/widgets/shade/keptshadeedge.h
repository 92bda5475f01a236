#pragma once
// CKeptShadeEdge: one shade edge (MakeShadeEdge) that a window draws at
// every paint, rendered again only when what its picture depends on changes.
// Drawing it leaves the shading depth as making it anew does.
#include <memory>
#include <optional>

#include "gfx/colour.h"
#include "gfx/shadeedge.h"
#include "gfx/shadeshape.h"
#include "gfx/zvrect.h"

class CZVDC;

class CKeptShadeEdge {
public:
    // Draws the edge of the side, rectangle, colour and cuts (kShadePlain).
    void Draw(CZVDC* dc, int side, CZVRect rect, COLORREF colour, int cuts);

private:
    // What the rendered picture depends on, the style's shading curve included.
    struct Look {
        int side;
        CZVRect rect;
        COLORREF colour;
        int cuts;
        int curve;
        bool operator==(const Look&) const = default;
    };

    std::unique_ptr<CShadeEdge> m_edge;
    std::optional<Look> m_look;
};
