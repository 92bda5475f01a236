#include "vistrel/media/music/mediatransportbar.h"

#include <algorithm>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/shadeedge.h"
#include "gfx/shaderect.h"
#include "gfx/zvdc.h"
#include "widgets/style/setserver.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kShadeDepth = 25;
// Corner kinds and edge sides of the shade shapes.
constexpr int kSunkenTopLeft = 5;
constexpr int kRaisedTopLeft = 1;
enum : int { kTopSide = 0, kLeftSide = 1, kBottomSide = 2, kRightSide = 3 };

void AddCutEdge(CShadeWnd* shade, int side, CZVRect rect, int cuts) {
    if (CShadeEdge* edge = shade->AddEdge(side, rect.x, rect.y, rect.w, rect.h)) edge->SetCuts(cuts, 0);
}

}  // namespace

CMediaTransportBar::CMediaTransportBar(CZVWindow* parent, CZVRect rect, CZVWindow* panel)
    : CRRegion(parent, rect, kClassPanel), m_panel(panel) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetTexture((CSetServer::CurrentFlags() & kStyleTextures) != 0);
}

void CMediaTransportBar::GetContentRectTall(CZVRect* out) {
    const int b = GetBevel();
    const int s = std::max(GetCornerRadius(), b);
    const int t = std::max(2 * b, s);
    *out = CZVRect(2 * b, t, m_width - 3 * b, m_height - t - s);
}

void CMediaTransportBar::CreateFrame() {
    if (m_frame) return;
    m_frame = std::make_unique<CShadeWnd>(m_parent, CZVRect(m_x, m_y, m_width, m_height), 0);
    m_frame->SetTexture(GetOwnTexture());
    m_frame->SetFaceColor(GetFaceColor());
    m_frame->SetBackColor(GetBackColor());
    m_frame->SetCornerRadius(GetCornerRadius());
    m_frame->SetBevel(std::max(GetStoredBevel(), GetStoredMargin()));
    m_frame->SetDepth(kShadeDepth);
    const int m = GetStoredBevel(), r = GetCornerRadius(), a = m + r, w = m_width, h = m_height;
    // The face, kept clear of the groove and of the panel's frame at the right and bottom.
    m_frame->AddRect(2 * m, a - 1, w - r - 1, h - m - 1);
    m_frame->AddRect(a - 1, 2 * m, w - m - 1, a - 2);
    // The groove's outer wall, then the bar's raised rim inside it.
    m_frame->AddCorner(kSunkenTopLeft, CZVRect(0, 0, a, a), 0);
    AddCutEdge(m_frame.get(), kRightSide, CZVRect(0, a, m, h - a), 1);
    AddCutEdge(m_frame.get(), kLeftSide, CZVRect(m, a, m, h - a), 2);
    AddCutEdge(m_frame.get(), kBottomSide, CZVRect(a, 0, w - a, m), 8);
    AddCutEdge(m_frame.get(), kTopSide, CZVRect(a, m, w - a, m), 2);
    m_frame->AddCorner(kRaisedTopLeft, CZVRect(m, m, a - m, a - m), 0);
}

void CMediaTransportBar::OnPaint(CZVDC* dc) {
    CRRegion::OnPaint(dc);
    // The bar reaches beyond its page over the panel's frame: a context made for the page, or
    // for a window around it, shows that part too.
    dc->NoteDrawnBeyond(GetRootArea());
}

std::optional<CZVRect> CMediaTransportBar::GetOpaqueRect() {
    const int m = GetStoredBevel(), a = m + GetCornerRadius();
    return CZVRect(2 * m, a - 1, m_width - GetCornerRadius() - 2 * m, m_height - m - a + 1);
}

void CMediaTransportBar::OnShow(bool show) {
    // Where the bar lay outside its page, over the panel's frame, nobody else repaints it: the page
    // that comes next covers only its own place. The main window is marked there (its own
    // coordinates are the root's), and the paint step shows those parts as a whole repaint paints
    // them: the panel leaves what lies outside its rounded corners to the windows below it.
    CWindowHost* host = GetHost();
    if (!show && IsShown() && host && m_parent && m_panel && m_panel->IsShown()) {
        const CZVRect page(m_parent->ToRootX(0), m_parent->ToRootY(0), m_parent->GetWidth(), m_parent->GetHeight());
        const CZVRect bar(ToRootX(0), ToRootY(0), m_width, m_height);
        for (const CZVRect& part : ::SubtractRects(bar, {page})) host->GetRootWindow().Redraw(part);
    }
    CRRegion::OnShow(show);
}
