/*
 * Builds button outlines with one rounded end or corner out of rectangles, corners and edges in a
 * shade window. Each family of shapes is laid out in one orientation only, and BuildEndShape
 * mirrors the result for the other kinds. ShapeAsJoinedPart picks such kinds for the buttons of a
 * bar, and CArrowButton takes its direction as its shape kind.
 */
#include "widgets/buttons/arrowbutton.h"

#include <algorithm>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/shadeedge.h"
#include "platform/report.h"
#include "widgets/buttons/buttonface.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"

namespace {

// The rounded end at the bottom (kind 1) or, mirrored, at the top (kind 0).
void AddVerticalEnd(CShadeWnd* s, int W, int H, int b, int a) {
    // A straight piece remains between the two corners only if they do not meet: W 60 and a 20
    // leave a piece from 20 to 39, while W 40 and a 20 leave none.
    const bool straight = 2 * a < W;
    s->AddRect(0, 0, W - b - 1, H - a);
    if (straight) s->AddRect(a, H - a - 1, W - a - 1, H - b - 1);
    if (a > 0) {
        s->AddCorner(3, {W - a, H - a, a, a}, 0);
        s->AddCorner(0, {0, H - a, a, a}, 0);
    }
    s->AddEdgeBounds(0, 0, 0, W - 1, b);
    if (CShadeEdge* e = s->AddEdgeBounds(1, 0, 0, b, H - a)) e->SetCuts(8, 0);
    if (CShadeEdge* e = s->AddEdgeBounds(3, W - b - 1, 0, W - 1, H - a)) e->SetCuts(4, 0);
    // The last edge gets cuts only for a bevel wider than the radius, by the difference: b 8 and a
    // 5 give 3.
    if (straight)
        if (CShadeEdge* e = s->AddEdgeBounds(2, a, H - b - 1, W - a - 1, H - 1); e && b > a) e->SetCuts(0, b - a);
}

// The rounded end at the right (kind 3) or, mirrored, at the left (kind 2).
void AddHorizontalEnd(CShadeWnd* s, int W, int H, int b, int a) {
    // Same layout as the vertical end with the axes swapped, so here the height decides whether a
    // straight piece remains between the corners.
    const bool straight = 2 * a < H;
    s->AddRect(0, 0, W - a, H - b - 1);
    if (straight) s->AddRect(W - a - 1, a, W - b - 1, H - a - 1);
    if (a > 0) {
        s->AddCorner(2, {W - a, 0, a, a}, 0);
        s->AddCorner(3, {W - a, H - a, a, a}, 0);
    }
    s->AddEdgeBounds(1, 0, 0, b, H - 1);
    if (CShadeEdge* e = s->AddEdgeBounds(0, 0, 0, W - a, b)) e->SetCuts(1, 0);
    if (CShadeEdge* e = s->AddEdgeBounds(2, 0, H - b - 1, W - a, H - 1)) e->SetCuts(4, 0);
    if (straight)
        if (CShadeEdge* e = s->AddEdgeBounds(3, W - b - 1, a, W - 1, H - a - 1); e && b > a) e->SetCuts(0, b - a);
}

// One rounded corner at the lower right; the caller mirrors it into place.
void AddRoundedCorner(CShadeWnd* s, int W, int H, int b, int R) {
    // Keeps the corner from reaching into the bevel on the opposite side: W 40, b 15 and R 30 give
    // 25, so the corner starts at x = 15. A bevel wider than the button gives 0 and no corner is
    // added.
    const int h = std::max(std::min(R, W - b), 0);
    s->AddRect(b, b, W - b - 1, H - h - 1);
    s->AddRect(b, H - h - 1, W - h - 1, H - b - 1);
    if (h > 0) s->AddCorner(3, {W - h, H - h, h, h}, 0);
    s->AddEdgeBounds(2, 0, H - b - 1, W - h - 1, H - 1);
    s->AddEdgeBounds(3, W - b - 1, 0, W - 1, H - h - 1);
    if (CShadeEdge* e = s->AddEdgeBounds(0, 0, 0, W - 1, b)) e->SetCuts(2, 0);
    if (CShadeEdge* e = s->AddEdgeBounds(1, 0, 0, b, H - 1)) e->SetCuts(10, 0);
}

}  // namespace

void BuildEndShape(CZV3DButton* button, int kind, CShadeWnd* shade) {
    if (!button || !shade) return;
    // Checked before the shade window is touched, so an unknown kind leaves its bevel, margin and
    // depth as they were.
    if (kind < 0 || kind > 7) {
        ReportAssert("arrowbutton", 213, AssertReach::kGateway);
        return;
    }
    const int W = button->GetWidth(), H = button->GetHeight();
    const int b = button->GetBevel(), R = button->GetCornerRadius();
    const int depth = button->GetShadeDepth();
    shade->SetBevel(b);
    shade->SetMargin(button->GetMargin());
    // A negative depth means the button sets none, and 25 is used.
    shade->SetDepth(depth < 0 ? 25 : depth);
    const int a = EndShapeRadius(kind, W, H, R);
    switch (kind) {
    case 0:
    case 1:
        AddVerticalEnd(shade, W, H, b, a);
        // Mirroring comes after the shapes are added, since it works on what the window already
        // holds.
        if (kind == 0) shade->MirrorShapes(false, true);
        break;
    case 2:
    case 3:
        AddHorizontalEnd(shade, W, H, b, a);
        if (kind == 2) shade->MirrorShapes(true, false);
        break;
    default:
        AddRoundedCorner(shade, W, H, b, R);
        // The corner is built at the lower right, which is kind 7 and needs no mirroring. Kind 4
        // flips sideways to the lower left, 6 flips upwards to the upper right, and 5 does both to
        // reach the upper left.
        shade->MirrorShapes(kind == 4 || kind == 5, kind == 5 || kind == 6);
        break;
    }
}

void ShapeAsJoinedPart(CZV3DButton* button, int index, int count, bool horizontal) {
    if (!button || count < 2) return;
    if (index == 0)
        button->SetShapeKind(horizontal ? 2 : 0);
    else if (index == count - 1)
        button->SetShapeKind(horizontal ? 3 : 1);
    else
        button->SetCornerRadius(0);
}

CArrowButton::CArrowButton(CZVWindow* parent, CZVRect rect, int direction, int command, int styleClass)
    : CZV3DButton(parent, rect, command, styleClass) {
    SetShapeKind(direction);
    SetFontSize(m_height / 2);
    SetMargin(0);
}

void CArrowButton::RenderFace(bool pressed) {
    // With skins on, the pressed face is left to the base class, and the bevel is not limited on
    // this path.
    if (pressed && CSetServer::CurrentSkinsOn()) {
        CZV3DButton::RenderFace(pressed);
        return;
    }
    // A bevel wider than half the rounded end would overlap itself.
    const int c = (m_shapeKind == 0 || m_shapeKind == 1 ? m_width : m_height) / 2 - 1;
    // For a top end 30 wide, c is 14 and a bevel above 13 is cut to 13; very small buttons end at
    // 0. The change is stored in the button, so it also holds for later faces.
    if (GetStoredBevel() > c - 1) SetBevel(std::max(c - 1, 0));
    MaybeOwned<CDibDC>& image = FaceSlot(pressed);
    // A button that borrows its look, or already has this face, draws nothing.
    if (m_lookSource || image) return;
    std::unique_ptr<CDibDC> made = RenderShape(pressed ? GetPressedColor() : GetFaceColor(), false);
    if (!made) return;
    ApplySkin(made.get());
    image.Own(std::move(made));
}
