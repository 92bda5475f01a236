#include "widgets/lists/scrollpanel.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kPanelBevel = 2;

}  // namespace

CScrollPanel::CScrollPanel(CZVWindow* parent, CZVRect rect) : CListWnd(parent, rect, kClassDefault, kNoCommand) {
    CSetServer* style = CSetServer::Get();
    const COLORREF face = style ? style->GetStyleColor(kClassList, 0) : 0;
    SetColors(face, face);
    // No opaque ancestor: children take their backgrounds from the window
    // behind the panel.
    SetOpaque(0);
    SetCornerRadius(0);
    SetMargin(0);
    SetBevel(kPanelBevel);
}

CScrollPanel::~CScrollPanel() = default;

void CScrollPanel::GetClientRect(CZVRect* out) {
    const int bevel = GetBevel();
    *out = CZVRect(bevel, bevel, m_width - 2 * bevel, m_height - 2 * bevel);
}

int CScrollPanel::GetClipRect(CZVWindow* w, CZVRect* out) {
    if (w == this) return 0;
    const int bevel = GetBevel();
    *out = CZVRect(ToRootX(bevel), ToRootY(bevel), m_width - 2 * bevel, m_height - 2 * bevel);
    return 1;
}

void CScrollPanel::AddChild(CZVWindow* child) {
    CZVWindow::AddChild(child);
    // Children keep their place in the content however far the panel has
    // scrolled, so the range ends at the deepest of them, not the latest.
    m_contentBottom = std::max(m_contentBottom, child->GetY() + child->GetHeight() - 1 + GetScrollPos());
    const int bevel = GetBevel();
    if (m_contentBottom <= m_height - bevel - 1) return;
    EnsureScrollBar(nullptr, false);
    if (CZVScrollBar* bar = GetListScrollBar()) {
        bar->SetRange(m_height - 2 * bevel, m_contentBottom);
        m_showScrollBar = true;
    }
}

// ---- painting

CDibDC* CScrollPanel::Background() {
    if (m_width <= 0 || m_height <= 0) return nullptr;
    if (m_background && m_background->GetRequestedWidth() == m_width && m_background->GetHeight() == m_height)
        return m_background.get();
    m_background = std::make_unique<CDibDC>(m_width, m_height, ToRootX(0), ToRootY(0), false);
    if (!m_background->GetBits()) {
        m_background.reset();
        return nullptr;
    }
    CDibDC* surface = m_background.get();
    surface->SetOrigin(ToRootX(0), ToRootY(0));
    DrawBackgroundRect(surface, 0, 0, m_width, m_height, GetParentOpaqueAncestor());
    const COLORREF edge = m_parent ? m_parent->GetFaceColor() : GetFaceColor();
    CSetServer* style = CSetServer::Get();
    if (style && style->SkinsOn() && style->DrawSkinPiece(surface, GetBackColor(), 0, 0, m_width, m_height, -1, -1))
        surface->DrawBevel(CZVRect(0, 0, m_width, m_height), GetBevel(), edge, false);
    else
        surface->FillBevelBoxStd(GetBackColor(), edge, false, 0, 0, m_width - 1, m_height - 1, GetBevel());
    return surface;
}

void CScrollPanel::Paint(CZVDC* dc, Backdrop) {
    if (!IsShown()) return;
    if (m_showScrollBar) {
        m_showScrollBar = false;
        if (CZVWindow* bar = GetScrollBar()) bar->Redraw();
    }
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    if (CDibDC* background = Background()) dc->BitBlt(0, 0, background, 0, 0, m_width, m_height);
    MarkPainted();
    const int bevel = GetBevel();
    // Within the clip the panel was given, so that a repaint of a window over a part of it
    // paints only the children under that window.
    const CZVRect inside = dc->ClipRectToDC(CZVRect(bevel, bevel, m_width - 2 * bevel, m_height - 2 * bevel));
    dc->PushClip(&inside);
    ForEachChild(GetChildren(), [&](CZVWindow* child) {
        if (child->GetY() < m_height - bevel && child->GetBottom() >= bevel) child->Paint(dc, Backdrop::kKeep);
    });
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    dc->PopClip();
}

void CScrollPanel::OnPaint(CZVDC*) {}

std::optional<CZVRect> CScrollPanel::GetOpaqueRect() { return CZVRect(0, 0, m_width, m_height); }

// ---- touch and scrolling

// The panel draws as a window of children, and scrolls and drags as a list: each handler below
// names the one of the two it means.

bool CScrollPanel::InsideBevel(int x, int y) {
    ZVPoint p;
    ToLocal(&p, x, y);
    const int bevel = GetBevel();
    return p.x >= bevel && p.x < m_width - bevel && p.y >= bevel && p.y < m_height - bevel;
}

int CScrollPanel::OnLButtonDown(int x, int y, int keys) {
    if (!IsShown() || !HitTest(x, y)) return 0;
    // Children scrolled under the bevel take no press.
    if (InsideBevel(x, y) && CZVWindow::OnLButtonDown(x, y, keys)) return 1;  // NOLINT(bugprone-parent-virtual-call)
    CListWnd::OnLButtonDown(x, y, keys);
    return 1;
}

int CScrollPanel::OnMouseMove(int x, int y, int keys) {
    if (IsDragging()) return CListWnd::OnMouseMove(x, y, keys);
    return CZVWindow::OnMouseMove(x, y, keys);  // NOLINT(bugprone-parent-virtual-call)
}

int CScrollPanel::OnLButtonUp(int x, int y, int keys) {
    if (IsDragging()) return CListWnd::OnLButtonUp(x, y, keys);
    return CZVWindow::OnLButtonUp(x, y, keys);  // NOLINT(bugprone-parent-virtual-call)
}

void CScrollPanel::OnScroll(int position) {
    const int delta = GetScrollPos() - position;
    SetScrollPos(position);
    const bool skins = CSetServer::CurrentSkinsOn();
    ForEachChild(GetChildren(), [&](CZVWindow* child) {
        child->MoveBy(0, delta);
        if (skins) child->FlushImageCache();
    });
    Redraw();
}

void CScrollPanel::ResetScroll() {
    if (GetScrollBar()) m_background.reset();
    RemoveScrollBar();
    DeleteChildren();
    SetScrollPos(0);
    m_contentBottom = -1;
    m_showScrollBar = false;
}
