/*
 * Builds bevelled surfaces from a list of rectangles, edges and corners. The Add calls append
 * shapes, the first paint renders them with the window's colours, and painting then draws them in
 * the order they were added, so later shapes lie on top. RenderShapes takes a shorter path and
 * renders straight into a given bitmap, which RenderShadedFrame uses with two temporary windows to
 * compose a button. The shading depth is state shared with the drawing engine, so it is set before
 * shapes are rendered or drawn. Outline and pressed changes reach just the shapes already in the
 * list, so they come after the shapes are added.
 */
#include "widgets/shade/shadewnd.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/shadecorner.h"
#include "gfx/shadeedge.h"
#include "gfx/shadeshape.h"
#include "gfx/skinservices.h"
#include "gfx/speed.h"
#include "widgets/style/setserver.h"

namespace {

bool IsCornerOrEdge(const CShadeShape& shape) {
    return shape.kind == CShadeShape::kCorner || shape.kind == CShadeShape::kEdge;
}

}  // namespace

CShadeWnd::CShadeWnd(CZVWindow* parent, CZVRect rect, int styleClass) : CZVWindow(parent, rect, styleClass) {
    // The parent's colours are copied at this moment; a window made without a parent needs
    // SetColors from its maker, as RenderShadedFrame does.
    if (parent) {
        SetColors(parent->GetFaceColor(), parent->GetBackColor());
    }
    SetRaisedLevel(1);
}

CShadeWnd::~CShadeWnd() = default;

void CShadeWnd::Paint(CZVDC* dc, Backdrop /*backdrop*/) { CZVWindow::Paint(dc, Backdrop::kKeep); }

void CShadeWnd::OnPaint(CZVDC* dc) {
    PaintShapes(dc, this);
    CZVWindow::OnPaint(dc);
}

std::optional<CZVRect> CShadeWnd::GetOpaqueRect() {
    // Small areas are not reported: 100 by 100 gives 10000 and passes, 99 by 101 gives 9999 and
    // does not. The product is taken in 64 bits so that large sides cannot overflow.
    if (int64_t{m_opaqueRect.w} * m_opaqueRect.h > 9999) return m_opaqueRect;
    return std::nullopt;
}

// The list takes ownership. The pointers that the Add methods return are for adjusting a shape and
// must not be deleted by the caller.
void CShadeWnd::AddShape(CShadeShape* shape) {
    if (shape) m_shapes.emplace_back(shape);
}

CShadeRect* CShadeWnd::AddRect(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return nullptr;
    auto* rect = new CShadeRect(x1, y1, x2, y2);
    AddShape(rect);
    return rect;
}

// An empty strip adds nothing and returns null, so callers whose sizes can shrink to zero have to
// check the result.
CShadeEdge* CShadeWnd::AddEdge(int side, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto* edge = new CShadeEdge(side, x, y, w, h);
    AddShape(edge);
    return edge;
}

CShadeEdge* CShadeWnd::AddEdgeBounds(int side, int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return nullptr;
    // The bounds are inclusive: 0 to 9 becomes a width of 10.
    return AddEdge(side, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

CShadeCorner* CShadeWnd::AddCorner(int type, CZVRect rect, int circleFlags) {
    // Corners are square: the width serves as the size and the rectangle's height is not used.
    auto* corner = new CShadeCorner(type, rect.w, rect.x, rect.y, circleFlags);
    AddShape(corner);
    return corner;
}

// Compares the inner radius with half the chord at that height. Radius 10 and inset 4 give 6 < 8,
// which fits; inset 2 gives 8 < 6, which does not.
int CornerFits(int radius, int inset) {
    const int d = radius - inset;
    return d < ISqrt(std::max(radius * radius - d * d, 0));
}

// Insets l, t, r and b place the frame, d is the bevel's width and e the corner radius. The fill
// is added first, then the corners, then the straight strips, so the bevel paints over the fill.
void CShadeWnd::AddFrame(int l, int t, int r, int b, int d, int e, bool inverted, bool fill, int flags,
                         int circleFlags) {
    const int W = m_width, H = m_height;
    // An inverted frame has its radius measured to the inner side of the bevel, so its corners
    // extend d further.
    const int h = inverted ? e + d : e;
    const bool sunkenVariant = inverted && (CSetServer::CurrentFlags() & kStyleOutlineCorners);
    const bool hasTL = !(flags & kNoTopLeft), hasTR = !(flags & kNoTopRight);
    const bool hasBL = !(flags & kNoBottomLeft), hasBR = !(flags & kNoBottomRight);
    if (fill) {
        if (CornerFits(e, d) || inverted) {
            AddRect(l + d, t + d, W - r - d, H - b - d);
        } else {
            // Where one rectangle would show through the rounding, the fill is split into three
            // bands, with the top and bottom ones kept clear of the corners. For W 100, H 40, d 2,
            // e 10 and no insets, the top band spans columns 10 to 89 in rows 2 to 9 and the
            // middle one starts at row 10.
            const int reachTL = hasTL ? h : d, reachTR = hasTR ? h : d;
            const int reachBL = hasBL ? h : d, reachBR = hasBR ? h : d;
            AddRect(l + reachTL, t + d, W - reachTR - r - 1, t + h - 1);
            AddRect(l + reachBL, H - h - b - 1, W - reachBR - r - 1, H - d - b - 1);
            AddRect(l + d, t + h, W - r - d - 1, H - b - h - 1);
        }
    }
    if (h > 1) {
        // One pixel more than the bend, so the strips, which begin at h, overlap the corner
        // instead of leaving a seam.
        const int size = h + 1;
        const int right = W - r - size, bottom = H - b - size;
        const struct {
            bool present;
            int raised, sunken, x, y;
        } corners[4] = {
            {hasTL, 1, 5, l, t}, {hasTR, 2, 6, right, t}, {hasBL, 0, 4, l, bottom}, {hasBR, 3, 7, right, bottom}};
        for (const auto& c : corners) {
            if (!c.present) continue;
            CShadeCorner* corner = AddCorner(sunkenVariant ? c.sunken : c.raised, {c.x, c.y, size, size}, circleFlags);
            if (flags & kHollowCorners) corner->noOuterFill = corner->noInnerFill = true;
        }
    }
    const int across = W - 2 * h - l - r, down = H - 2 * h - t - b;
    std::vector<CShadeEdge*> edges;
    auto add = [&edges](CShadeEdge* edge) {
        if (edge) edges.push_back(edge);
    };
    // Sunken shading comes from giving each strip the side number of its opposite, matching the
    // sunken corner types. This path returns before the toggle at the end, which would reverse the
    // shading again.
    if (sunkenVariant) {
        add(AddEdge(3, l, t + h, d, down));
        add(AddEdge(1, W - r - d, t + h, d, down));
        add(AddEdge(2, l + h, t, across, d));
        add(AddEdge(0, l + h, H - b - d, across, d));
        return;
    }
    // Without a top corner the strip starts at the frame's top and grows by h, so its lower end
    // stays where it was.
    add(AddEdge(1, l, hasTL ? t + h : t, d, hasTL ? down : down + h));
    add(AddEdge(3, W - r - d, hasTR ? t + h : t, d, hasTR ? down : down + h));
    add(AddEdge(2, l + h, H - b - d, across, d));
    if (!(flags & kNoTopEdge)) add(AddEdge(0, l + h, t, across, d));
    // The strips meet beside a corner only where the bevel reaches past it, and are mitred there:
    // the corners of an inverted frame take the bevel's whole depth, and a cut would leave a hole.
    if (d > h)
        for (CShadeEdge* edge : edges) edge->SetCuts(edge->GetCutFlags(), d - e);
    // Toggles the whole window, including shapes added before this frame.
    if (inverted) SetPressed(false);
}

void CShadeWnd::MirrorShapes(bool flipX, bool flipY) {
    for (auto& shape : m_shapes) shape->Mirror(flipX, flipY, m_width, m_height);
}

// With keepSwapped the shapes are toggled but the window's own pressed state, which picks the
// colour order in PrepareShapes, is left alone.
void CShadeWnd::SetPressed(bool keepSwapped) {
    if (!keepSwapped) m_pressed = !m_pressed;
    for (auto& shape : m_shapes) shape->Toggle(keepSwapped);
}

void CShadeWnd::ToggleRectShapes() {
    for (auto& shape : m_shapes)
        if (shape->kind == CShadeShape::kRect) shape->Toggle(true);
}

void CShadeWnd::SetOutlines(bool inner, bool outer) {
    for (auto& shape : m_shapes) {
        shape->innerOutline = inner;
        shape->outerOutline = outer;
    }
}

void CShadeWnd::PrepareShapes(CDibDC* target) {
    COLORREF c = GetFaceColor(), b = GetBackColor();
    if (m_pressed) std::swap(c, b);
    for (auto& shape : m_shapes) {
        // Swap acts on top of pressed: with both set, corners and edges get face and back in their
        // original order while rectangles get them reversed.
        const bool swapped = m_swap && IsCornerOrEdge(*shape);
        shape->Render(swapped ? b : c, swapped ? c : b, GetBevel(), !m_pressed, target);
    }
    m_prepared = true;
}

void CShadeWnd::PaintShapes(CZVDC* dc, CZVWindow* self) {
    if (!dc) return;
    if (m_fillBack) dc->FillRect(GetBackColor(), 0, 0, m_width, m_height, false);
    // Has to precede PrepareShapes, since rendering uses the current depth.
    SetShadeDepth(m_depth);
    if (!m_prepared) PrepareShapes(nullptr);
    std::vector<CZVRect>& clips = m_childHoles;
    clips.clear();
    // Areas covered by opaque children are collected so that the flat fills can leave them out;
    // edges and corners are drawn in full.
    if (self)
        for (CZVWindow* child : self->GetChildren()) CollectOpaqueRects(child, child->GetX(), child->GetY(), clips);
    const bool skinned = IsOnBaseSurface() && CSetServer::CurrentSkinsOn();
    for (auto& shape : m_shapes) {
        const bool isRect = shape->kind == CShadeShape::kRect;
        int mode = kShadePlain;
        // A texture takes precedence over the skin. Rectangles exempted by m_plainRects still get
        // the skin if one is in use.
        if (GetTexture() && !(isRect && m_plainRects))
            mode = kShadeTextured;
        else if (skinned)
            mode = kShadeSkinned;
        shape->Draw(dc, mode, isRect ? &clips : nullptr);
    }
}

void CShadeWnd::RenderShapes(CDibDC* target) {
    if (!target) return;
    if (m_fillBack) target->FillRect(GetBackColor(), m_x, m_y, m_width, m_height, false);
    SetShadeDepth(m_depth);
    // Shapes hold window coordinates, so they are moved to the window's place in the target and
    // back again, leaving the list as it was.
    for (auto& shape : m_shapes) shape->Offset(m_x, m_y);
    PrepareShapes(target);
    for (auto& shape : m_shapes) shape->Offset(-m_x, -m_y);
}

void RenderShadedFrame(CZVWindow* window, COLORREF face, CDibDC* target, int depth, bool skinned, bool plain) {
    if (!window || !target) return;
    if (depth < 0) depth = 25;
    const int M = window->GetMargin(), B = window->GetBevel();
    const int W = window->GetWidth(), H = window->GetHeight();
    const int flags = CSetServer::CurrentFlags();
    const bool skinsOn = CSetServer::CurrentSkinsOn();
    int R = window->GetCornerRadius();
    const CZVRect area(0, 0, W, H);
    if (M > 0) {
        CShadeWnd ring(nullptr, area, 0);
        // Limits the radius to what fits inside the margin: for 100 by 30 with margin 4, (30 - 8 +
        // 2) / 2 = 12. The face below uses the reduced value too, so ring and face keep the same
        // curve.
        R = std::min(R, (std::min(W, H) - 2 * M + 2) / 2);
        ring.SetColors(window->GetBackColor(), window->GetBackColor());
        ring.SetDepth(depth);
        ring.SetBevel(M);
        ring.AddFrame(0, 0, 0, 0, M, R, true, false, CShadeWnd::kHollowCorners, 0);
        ring.SetOutlines(false, false);
        ring.RenderShapes(target);
        if (!plain && window->GetTexture() && (flags & kStyleOutlineCorners) && !skinned)
            Skins().DrawSkinImage(target, target, window->ToRootX(0), window->ToRootY(0), nullptr, 0);
    }
    // Rendered after the ring and inset by the margin, so the face lies within it.
    CShadeWnd faceWnd(nullptr, area, 0);
    faceWnd.SetColors(face, window->GetBackColor());
    faceWnd.SetDepth(depth);
    faceWnd.SetBevel(B);
    faceWnd.AddFrame(M, M, M, M, B, R, false, true, 0, 0);
    if (M == 0 && !skinsOn) faceWnd.SetOutlines(true, false);
    faceWnd.RenderShapes(target);
    if (skinned && skinsOn) {
        CZVWindow* parent = window->GetParent();
        Skins().DrawWithSkin(target, target, window->ToRootX(0), window->ToRootY(0), 0, 0, target->GetRequestedWidth(),
                             target->GetHeight(), parent && !parent->IsOnBaseSurface() ? 8 : 0);
    }
    SetShadeDepth(25);
}

std::unique_ptr<CShadeEdge> MakeShadeEdge(int side, CZVRect rect, COLORREF colour, int cuts) {
    if (rect.w <= 0 || rect.h <= 0) return nullptr;
    auto edge = std::make_unique<CShadeEdge>(side, rect.x, rect.y, rect.w, rect.h);
    edge->SetCuts(cuts, 0);
    // CKeptShadeEdge sets this same depth when it reuses an edge, so a change here has to be made
    // there as well.
    SetShadeDepth(kShadeEdgeDepth);
    edge->Render(colour, colour, 0, true, nullptr);
    return edge;
}

void OverlayGreyEdge(CDibDC* target, int side, CZVRect rect) {
    constexpr COLORREF kMidGrey = 0x808080;
    // Made at the origin and placed by the overlay call, so the position plays no part in the
    // rendering.
    const std::unique_ptr<CShadeEdge> edge = MakeShadeEdge(side, CZVRect(0, 0, rect.w, rect.h), kMidGrey, 0);
    if (!target || !edge || !edge->GetSurface()) return;
    target->OverlayRect(edge->GetSurface(), 0, 0, rect.x, rect.y, rect.w, rect.h);
}
