/*
 * Works out a panel's content area from its corner radius, bevel, margin and four insets, and
 * paints its face through a separate frame window. The first paint builds that frame from the
 * panel's current settings, and later paints reuse it, so frame flags must be set before then. A
 * margin above zero switches to a second style throughout: other insets, a ring instead of a
 * bevelled face, and a raised level of 0.
 */
#include "widgets/regions/rregion.h"

#include <algorithm>
#include <memory>

#include "platform/report.h"
#include "widgets/style/setserver.h"

namespace {

// The frame window is the region's alone: the region sets its raised level.
class CRegionFrame : public CShadeWnd {
public:
    using CShadeWnd::CShadeWnd;
    using CZVWindow::SetRaisedLevel;
};

// Narrow layout areas are caller errors, reported; the rectangle stands.
void CheckLayout(const CZVRect& r, int widthLine, int heightLine) {
    if (r.w <= 1) ReportAssert("rregion", widthLine, AssertReach::kGateway);
    if (r.h <= 1) ReportAssert("rregion", heightLine, AssertReach::kGateway);
}

}  // namespace

CRRegion::CRRegion(CZVWindow* parent, CZVRect rect, int styleClass) : CRRegion(parent, rect, 0, 0, 0, 0, styleClass) {}

CRRegion::CRRegion(CZVWindow* parent, CZVRect rect, int leftInset, int rightInset, int topInset, int bottomInset,
                   int styleClass)
    : CZVWindow(parent, rect, styleClass),
      m_leftInset(leftInset),
      m_rightInset(rightInset),
      m_topInset(topInset),
      m_bottomInset(bottomInset) {
    SetRaisedLevel(1);
    // The grey group panels are never textured.
    if (styleClass >= kClassGroupPanel && styleClass <= kClassGroupPanel3) SetOwnTexture(false);
}

CRRegion::~CRRegion() = default;

// Distance kept from the straight sides. A margin counts one extra pixel: bevel 2 and margin 3
// give 4, bevel 2 without a margin gives 2.
int CRRegion::GetEdgeInset() const {
    return GetStoredMargin() > 0 ? std::max(GetStoredBevel(), GetStoredMargin() + 1)
                                 : std::max(GetStoredBevel(), GetStoredMargin());
}

// Distance kept at the rounded ends: radius 8 and margin 3 give 12, while radius 8 and bevel 2
// without a margin give 8.
int CRRegion::GetCornerInset() const {
    return GetStoredMargin() > 0 ? GetCornerRadius() + GetStoredMargin() + 1
                                 : std::max(GetCornerRadius(), GetEdgeInset());
}

void CRRegion::GetContentRect(CZVRect* out) {
    // A square panel counts as tall.
    if (m_width > m_height)
        GetContentRectWide(out);
    else
        GetContentRectTall(out);
}

void CRRegion::GetContentRectTall(CZVRect* out) {
    const int e = GetEdgeInset();
    const int c = GetCornerInset();
    // Large corners would cost too much length, so they get the even inset instead. Below that
    // limit a 100 by 200 panel with radius 8, bevel 2 and no insets gives (2, 8, 96, 184).
    if (c > 10 && GetStoredMargin() <= 0) return GetInsetRect(out);
    *out = CZVRect(m_leftInset + e, m_topInset + c, m_width - m_leftInset - m_rightInset - 2 * e,
                   m_height - m_topInset - m_bottomInset - 2 * c);
    CheckLayout(*out, 102, 103);
}

void CRRegion::GetContentRectWide(CZVRect* out) {
    const int e = GetEdgeInset();
    const int c = GetCornerInset();
    if (c > 10 && GetStoredMargin() <= 0) return GetInsetRect(out);
    *out = CZVRect(m_leftInset + c, m_topInset + e, m_width - m_leftInset - m_rightInset - 2 * c,
                   m_height - m_topInset - m_bottomInset - 2 * e);
    CheckLayout(*out, 119, 120);
}

void CRRegion::GetInsetRect(CZVRect* out) {
    int a = GetCornerInset();
    // Half the radius is enough here because all four sides move in: radius 20 gives 10, so a 100
    // by 200 panel with bevel 2 and no insets leaves (10, 10, 80, 180). The next line keeps the
    // result from falling below the bevel or margin.
    if (a > 10) a = std::min(a, GetCornerRadius() / 2);
    a = std::max({a, GetStoredBevel(), GetStoredMargin()});
    *out = CZVRect(m_leftInset + a, m_topInset + a, m_width - m_leftInset - m_rightInset - 2 * a,
                   m_height - m_topInset - m_bottomInset - 2 * a);
    CheckLayout(*out, 141, 142);
}

void CRRegion::OnFaceColorChanged(COLORREF colour) {
    CZVWindow::SetFaceColor(colour);
    if (m_parent) SetBackColor(m_parent->GetFaceColor());
}

// Reports the parent's texture, so code that needs the panel's own setting calls GetOwnTexture.
int CRRegion::GetTexture() { return ParentTexture(); }

std::optional<CZVRect> CRRegion::GetOpaqueRect() {
    // The rounded ends along the long side are left out.
    const int r = GetCornerRadius() + GetStoredMargin();
    const int w = m_width - m_leftInset - m_rightInset;
    const int h = m_height - m_topInset - m_bottomInset;
    // With no insets, 200 by 60, radius 10 and margin 3 give r 13 and (13, 0, 174, 60).
    if (m_width > m_height) return CZVRect(m_leftInset + r, m_topInset, w - 2 * r, h);
    return CZVRect(m_leftInset, m_topInset + r, w, h - 2 * r);
}

void CRRegion::CreateFrame() {
    if (m_frame) return;
    m_frame = std::make_unique<CRegionFrame>(m_parent, CZVRect(m_x, m_y, m_width, m_height), 0);
    CShadeWnd* frame = m_frame.get();
    frame->SetTexture(GetOwnTexture());
    frame->SetFaceColor(GetFaceColor());
    frame->SetBackColor(GetBackColor());
    frame->SetCornerRadius(GetCornerRadius());
    frame->SetBevel(std::max(GetStoredMargin(), GetStoredBevel()));
    frame->SetDepth(25);
    const int flags = CSetServer::CurrentFlags();
    if (GetStoredMargin() > 0) {
        frame->SetSwap((flags & kStyleOutlineCorners) != 0);
        frame->SetPlainRects(1);
        // Replaces the panel's own texture set above, so the ring matches the parent.
        frame->SetTexture(ParentTexture());
        frame->AddFrame(m_leftInset, m_topInset, 0, 0, GetStoredMargin(), GetCornerRadius(), true, true, m_frameFlags,
                        0);
        return;
    }
    frame->AddFrame(m_leftInset, m_topInset, 0, 0, GetStoredBevel(), GetCornerRadius(), false, true, m_frameFlags, 0);
    if ((flags & kStyleOutlines) && !CSetServer::CurrentSkinsOn()) frame->SetOutlines(true, true);
}

void CRRegion::SetFrameRaisedLevel(int level) {
    if (m_frame) static_cast<CRegionFrame*>(m_frame.get())->SetRaisedLevel(level);
}

void CRRegion::OnPaint(CZVDC* dc) {
    // Has to precede PaintFrame, which saves the panel's own texture setting and puts it back.
    if (GetStoredMargin() > 0) SetTexture(false);
    CreateFrame();
    // CreateFrame is virtual, so an override may leave no frame.
    if (!m_frame) return;
    PaintFrame(dc);
    CZVWindow::OnPaint(dc);
}

void CRRegion::PaintFrame(CZVDC* dc) {
    const COLORREF face = GetFaceColor();
    const bool texture = GetOwnTexture();
    // PaintShapes is handed this panel, which for that call carries its back colour and the
    // parent's texture. Both are restored below, before OnPaint goes on to the base class.
    CZVWindow::SetFaceColor(GetBackColor());
    SetOwnTexture(ParentTexture());
    if (GetStoredMargin() > 0) {
        // Children of a margin-ringed panel lie on the base surface.
        SetFrameRaisedLevel(0);
        // Unlike the colour and texture, this is not restored: the level of 1 from the constructor
        // lasts only until the first paint.
        SetRaisedLevel(0);
    }
    m_frame->PaintShapes(dc, this);
    CZVWindow::SetFaceColor(face);
    SetOwnTexture(texture);
}
