/*
 * Draws a button that fills a corner beside a round pad, with the pad's circle cut out of it. All
 * geometry is worked out for one orientation, with the outer corner at the upper left and the
 * circle towards the lower right, and is then mirrored for the other kinds. RenderFace collects
 * rims, corners and face areas in a shade window, renders them into a bitmap and stores that as
 * the face; the text and icon areas follow the same circle.
 */
#include "widgets/buttons/cornerbtn.h"

#include <algorithm>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/shadeedge.h"
#include "gfx/shadepoly.h"
#include "gfx/skinservices.h"
#include "gfx/speed.h"
#include "gfx/zvdc.h"
#include "platform/report.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kGlossWave = 0x4;

// Kind 5 is the orientation the shape is built in. Kind 6 flips it to the upper right, 4 to the
// lower left, and 7 does both for the lower right.
bool FlipsX(int kind) { return kind == 6 || kind == 7; }
bool FlipsY(int kind) { return kind == 4 || kind == 7; }

}  // namespace

CCornerButton::CCornerButton(CZVWindow* parent, CZVRect rect, int command, int styleClass, int cornerKind,
                             int circleRadius, int centreX, int centreY)
    : CZV3DButton(parent, rect, command, styleClass),
      m_circleRadius(circleRadius),
      m_centreX(centreX),
      m_centreY(centreY) {
    SetShapeKind(cornerKind);
    // An odd width is rounded up to the next even one, so 61 becomes 62.
    if (m_width & 1) ++m_width;
}

CZVRect CCornerButton::MirrorRect(CZVRect rect) {
    rect.Mirror(FlipsX(m_shapeKind), FlipsY(m_shapeKind), m_width, m_height);
    return rect;
}

// Finds the room left of the circle for a band one font size high. Half the chord at height reach
// gives the circle's left edge: radius 50, centre (100, 100) and reach 60 give d = 40, k = 30 and
// an edge at x = 70. Above the circle the root is held at 0, so the band ends at the centre's x or
// at the right rim, whichever comes first.
CZVRect CCornerButton::BandRect(int top, int reach) {
    const int b = std::max(GetBevel(), GetMargin());
    const int f = GetFontSize();
    const int d = m_centreY - reach;
    const int k = ISqrt(std::max(m_circleRadius * m_circleRadius - d * d, 0));
    const int x1 = std::min(m_centreX - k, m_width - b);
    CZVRect area(b, top, x1 - b + 1, f + 1);
    // One pixel of air on each side, unless the band is too small to spare it.
    if (area.w > 2 && area.h > 2) area = CZVRect(area.x + 1, area.y + 1, area.w - 2, area.h - 2);
    return area;
}

void CCornerButton::GetInnerRect(CZVRect* out) {
    // Set even when no rectangle is asked for.
    SetTextFormat(kTextCentred);
    if (!out) return;
    const int b = std::max(GetBevel(), GetMargin());
    *out = MirrorRect(BandRect(b, GetFontSize() + b));
}

void CCornerButton::GetIconRect(CZVRect* out) {
    if (!out) return;
    const int b = std::max(GetBevel(), GetMargin());
    CZVRect area = BandRect(b + GetFontSize(), 2 * GetFontSize() + b);
    // A single character leaves the icon to share its band, so the icon moves up by one font size.
    if (GetText().GetLength() == 1) area.y -= GetFontSize();
    *out = MirrorRect(area);
}

// Finds where the circle, made smaller by the bevel, crosses the button's right and bottom sides.
// The outline is relative to the centre, so the sides are moved into its coordinates, and the
// first matching point counts. A side the circle does not cross keeps -1, which yields the
// centre's coordinate plus 1.
void CCornerButton::PadReach(int bevel, int* rightY, int* bottomX) {
    CPointList outline;
    BuildCircleOutline(&outline, m_circleRadius - bevel, false);
    int dy = -1, dx = -1;
    for (int i = 0; i < outline.GetCount(); ++i) {
        if (dy < 0 && outline.GetX(i) == m_centreX - m_width) dy = outline.GetY(i);
        if (dx < 0 && outline.GetY(i) == m_centreY - m_height) dx = outline.GetX(i);
    }
    *rightY = m_centreY - dy;
    *bottomX = m_centreX - dx;
}

void CCornerButton::RenderFace(bool pressed) {
    SetTextFormat(kTextCentred);
    // The old face goes first, so a failed allocation leaves no outdated picture behind.
    ReplaceFaceImage(pressed, nullptr);
    auto face = std::make_unique<CDibDC>(m_width, m_height, 0, 0, false);
    if (!face->GetBits()) {
        ReportAssert("cornerbtn", 66, AssertReach::kGateway);
        return;
    }
    if (!IsSuppliedShape()) ClampShape();
    const int W = m_width, H = m_height, r = m_circleRadius, cx = m_centreX, cy = m_centreY;
    const int margin = GetMargin();
    // A margin together with a bevel means square outer corners; this has to precede the
    // computation of E below.
    if (margin > 0 && GetBevel() > 0) SetCornerRadius(0);
    COLORREF c = GetFaceColor();
    // Bright colours darken and dark ones brighten, so the press shows either way: 200, 200, 100
    // sums to 500 and is halved, while 60, 60, 60 sums to 180 and is doubled.
    if (pressed) c = ScaleColor(ColorRed(c) + ColorGreen(c) + ColorBlue(c) > 400 ? 0.5 : 2.0, c);

    const int e = std::max(GetBevel(), margin);
    CShadeWnd shade(nullptr, CZVRect(0, 0, W, H), 0);
    shade.SetBevel(e);
    m_styleBits |= k3DSkinned;
    // Colour 0 marks what is not part of the button; the skin region at the end leaves it out.
    face->FillRect(0, 0, 0, W, H, false);

    // The ring around the pad circle; its inside stays transparent.
    const int m = margin > 0 ? 3 * e / 10 : 0;
    shade.AddCorner(5, {cx - r - m, cy - r - m, r, r}, 0)->noInnerFill = true;

    int Yr = 0, Xb = 0;
    PadReach(e, &Yr, &Xb);
    // A radius smaller than the rim counts as square, and a larger one must fit the shorter of the
    // two sides: radius 20, e 6, Xb 40 and Yr 22 give 16.
    const int E = std::max(std::min({GetCornerRadius() < e ? 0 : GetCornerRadius(), Xb - e, Yr - e}), 0);
    const struct {
        int side, x1, y1, x2, y2;
    } sides[] = {
        {0, E, 0, W - 1, e - 1}, {1, 0, E, e - 1, H - 1}, {3, W - e, 0, W - 1, Yr - 1}, {2, 0, H - e, Xb - 2, H - 1}};
    for (const auto& s : sides)
        if (CShadeEdge* edge = shade.AddEdgeBounds(s.side, s.x1, s.y1, s.x2, s.y2)) edge->SetCuts(0, e);
    if (E > 0) {
        shade.AddCorner(1, {0, 0, E, E}, 0);
        shade.AddEdgeBounds(0, E, 0, 2 * E, e - 1);
        shade.AddEdgeBounds(1, 0, E, e - 1, 2 * E);
    }
    const bool ring = margin > 0;
    if (ring) {
        // The face inside the rims only: the rims, mitred where they meet, cover the rest.
        face->FillRect(c, e, e, W - 2 * e, H - 2 * e, false);
        // This fill goes straight to the bitmap, which MirrorShapes does not reach, so its
        // rectangle is mirrored here.
        const CZVRect pad = MirrorRect(CZVRect(cx - r - m, cy - r - m, 2 * r, 2 * r));
        face->FillRoundRect(0, pad.x, pad.y, pad.w, pad.h, r, 0);
        shade.SetPressed(true);
    } else {
        // The face is laid out as two arms, one down to the bottom side and one across to the
        // right side. An arm no longer than two rims has no face area to fill.
        if (Xb > 2 * e) {
            if (E > 0) {
                shade.AddRect(e, E, E, H - 1 - e);
                shade.AddRect(E, e, Xb - e - 1, H - 1 - e);
            } else {
                shade.AddRect(e, e, Xb - e, H - e - 1);
            }
        }
        if (Yr > 2 * e) {
            if (E > 0) {
                shade.AddRect(E, e, W - 1 - e, E);
                shade.AddRect(e, E, W - 1 - e, Yr - e - 1);
            } else {
                shade.AddRect(e, e, W - e - 1, Yr - e - 1);
            }
        }
    }
    // All shapes have to be in the window by now, as they are mirrored together.
    shade.MirrorShapes(FlipsX(m_shapeKind), FlipsY(m_shapeKind));
    shade.SetDepth(25);
    shade.SetColors(c, GetBackColor());
    shade.RenderShapes(face.get());
    SetShadeDepth(25);

    const uint16_t key = ring ? ToRgb565(GetFaceColor()) : 0;
    WithStyleFlags(0, kGlossWave, [&] { face->ApplyGloss(0, 0, 0, key, 0); });
    if (ring && GetTexture() && CSetServer::CurrentSkinsOn()) {
        // The region leaves out colour 0, so the skin stays off the pad circle cleared above.
        face->MakeRegionExcludingColor(0);
        CZVWindow* opaque = GetOpaqueAncestor();
        Skins().DrawSkinRect(face.get(), ToRootX(0), ToRootY(0), face->GetRegion(),
                             opaque && !opaque->IsOnBaseSurface() ? 8 : 0);
    }
    // Stored only once finished; RenderFace gives up ownership here.
    ReplaceFaceImage(pressed, std::move(face));
}
