#pragma once
// COverlayTestPeer: what the tests read of an overlay that the program never asks it: where it
// placed its anchor and sides, and how far the darkening has come.
#include <memory>
#include <utility>

#include "gfx/dibdc.h"
#include "gfx/zvrect.h"
#include "widgets/compose/overlay.h"

struct COverlayTestPeer {
    // The darkening step shown (-1 before the overlay is drawn; kDimFrames - 1 at the end).
    static int Frame(const COverlay& overlay) { return overlay.m_frame; }
    static int AnchorX(const COverlay& overlay) { return overlay.m_anchorX; }
    static int ShadowWidth(const COverlay& overlay) { return overlay.m_shadow; }
    // The line the panel grows out of.
    static CZVRect StartRect(const COverlay& overlay) { return overlay.m_start; }
    static CZVRect StripRect(COverlay& overlay, int index) {
        CZVRect strip;
        overlay.GetStripRect(&strip, index);
        return strip;
    }
    static void SetSideImage(COverlay& overlay, int index, bool dim, std::unique_ptr<CDibDC> surface) {
        overlay.SetSideImage(index, dim, std::move(surface));
    }
    static CDibDC* DimSideImage(const COverlay& overlay, int index) { return overlay.m_dim[index].get(); }
};
