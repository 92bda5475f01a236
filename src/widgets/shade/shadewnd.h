#pragma once
// CShadeWnd: a window whose surface is made of shade shapes (rounded
// bevelled frames, shaded bands and flat fills), assembled once, rendered on
// first paint and then painted in shape order. Rounded panels, tab strips,
// list rows and the 3D buttons' faces are built with it.
#include <memory>
#include <vector>

#include "gfx/shadecorner.h"
#include "gfx/shadeedge.h"
#include "gfx/shaderect.h"
#include "gfx/shadeshape.h"
#include "widgets/window/zvwindow.h"

class CShadeWnd : public CZVWindow {
public:
    // Frame flags of AddFrame.
    enum : int {
        kNoTopEdge = 0x1,
        kNoTopLeft = 0x10,
        kNoTopRight = 0x20,
        kNoBottomLeft = 0x40,
        kNoBottomRight = 0x80,
        kHollowCorners = 0x100,
    };

    CShadeWnd(CZVWindow* parent, CZVRect rect, int styleClass);
    ~CShadeWnd() override;

    void Paint(CZVDC* dc, Backdrop backdrop) override;
    void OnPaint(CZVDC* dc) override;
    std::optional<CZVRect> GetOpaqueRect() override;
    // Renders every shape straight into the target, moved by the window's position.
    virtual void RenderShapes(CDibDC* target);

    CShadeRect* AddRect(int x1, int y1, int x2, int y2);
    CShadeEdge* AddEdge(int side, int x, int y, int w, int h);
    CShadeEdge* AddEdgeBounds(int side, int x1, int y1, int x2, int y2);
    CShadeCorner* AddCorner(int type, CZVRect rect, int circleFlags);
    void AddFrame(int left, int top, int right, int bottom, int width, int radius, bool inverted, bool fill, int flags,
                  int circleFlags);
    void MirrorShapes(bool flipX, bool flipY);
    void SetPressed(bool keepSwapped);
    void ToggleRectShapes();
    void SetOutlines(bool inner, bool outer);
    // Draws the shapes; the rectangles leave out what the children of `self` (when given) cover.
    // A corner's open pixels show what lies beneath, on the screen as on any other surface.
    void PaintShapes(CZVDC* dc, CZVWindow* self);

    void SetDepth(int depth) { m_depth = depth; }
    void SetSwap(bool swap) { m_swap = swap; }
    void SetPlainRects(bool plain) { m_plainRects = plain; }
    void SetOpaqueRect(CZVRect rect) { m_opaqueRect = rect; }

private:
    friend struct CShadeWndTestPeer;

    void AddShape(CShadeShape* shape);
    // Renders every shape not yet rendered with the window's colours.
    void PrepareShapes(CDibDC* target);

    bool m_prepared = false;
    std::vector<std::unique_ptr<CShadeShape>> m_shapes;
    int m_depth = 75;
    bool m_pressed = false;
    bool m_swap = false;
    bool m_plainRects = false;
    bool m_fillBack = false;
    CZVRect m_opaqueRect;
    // What the children cover at the last paint, kept so that a repaint allocates nothing for it.
    std::vector<CZVRect> m_childHoles;
};

// The outlines' shading depth, at which shade edges are rendered.
constexpr int kShadeEdgeDepth = 25;

// One shade edge (sides 0 top, 1 left, 2 bottom, 3 right) rendered once in
// a colour at kShadeEdgeDepth, kept to be drawn wherever it is needed
// (kShadePlain); null for an empty rectangle. Leaves the shading depth at
// kShadeEdgeDepth.
std::unique_ptr<CShadeEdge> MakeShadeEdge(int side, CZVRect rect, COLORREF colour, int cuts);
// Lays a mid-grey shade edge over the target with the overlay mix: it lights
// and shades what lies there without colouring it.
void OverlayGreyEdge(CDibDC* target, int side, CZVRect rect);

// The inner face of a bevel `inset` wide still reaches the corner's square.
int CornerFits(int radius, int inset);

// A button's margin ring and bevelled face, rendered into the target.
// depth below 0 means 25; the shading depth is 25 afterwards.
void RenderShadedFrame(CZVWindow* window, COLORREF face, CDibDC* target, int depth, bool skinned, bool plain);
