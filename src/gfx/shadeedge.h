#pragma once
// An edge of a bevelled, lit panel: a straight bevel strip whose colours come from CShadeColor,
// with its ends cut to meet the corners.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/placedshade.h"
#include "gfx/zvrect.h"

class CDibDC;
class CZVDC;

class CShadeEdge : public CPlacedShade {
public:
    // Sides 0 top, 1 left, 2 bottom, 3 right.
    CShadeEdge(int side, int x, int y, int width, int height);
    ~CShadeEdge() override;

    void Render(COLORREF face, COLORREF back, int rimWidth, bool raised, CDibDC* target) override;
    void Draw(CZVDC* dc, int mode, const std::vector<CZVRect>* clips) override;
    void Mirror(bool flipX, bool flipY, int width, int height) override;
    void Toggle(bool flipSwapped) override;

    // Cut flags 1, 2, 4, 8 and a cut length shape the strip's ends.
    void SetCuts(int flags, int length) {
        m_cutFlags = flags;
        m_cutLength = length;
    }
    int GetCutFlags() const { return m_cutFlags; }
    int GetCutLength() const { return m_cutLength; }
    CDibDC* GetSurface() { return m_surface.get(); }

private:
    friend struct CShadeEdgeTestPeer;

    bool IsVertical() const { return m_side == 1 || m_side == 3; }
    bool HasCuts() const { return m_cutFlags != 0 || m_cutLength > 0; }
    // How far line i lies from the strip's inner side, the one facing the panel's middle.
    int DepthFromInside(int i) const { return m_place < 2 ? m_rim - 1 - i : i; }
    void PaintLine(int i, uint16_t colour);
    void ClearTriangle(int bit, int k);

    std::unique_ptr<CDibDC> m_surface;
    int m_side;   // the side whose light the strip takes: a toggle gives it the opposite one
    int m_place;  // the side of the panel the strip lies on, which only a mirror changes
    int m_width;
    int m_height;
    int m_rim = 0;
    int m_cutFlags = 0;
    int m_cutLength = 0;
    bool m_skinned = false;
};
