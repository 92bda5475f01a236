// The making and ending of a CZVWindow, its enabling, and its painting: the repaint marks, the
// paint of a window and its children, the background that skips what opaque descendants cover, and
// the fills. The class's other parts stand in files of their own, named after what they hold:
// windowtree.cpp, windowgeometry.cpp, windowinput.cpp, windowlook.cpp, windowidle.cpp,
// windowscrollbar.cpp and highlight.cpp; its slides are CWindowSlide's (windowslide.h).
#include "widgets/window/zvwindow.h"

#include <algorithm>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "gfx/toldcuttext.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "widgets/window/inplacepaint.h"
#include "widgets/window/windowroot.h"
#include "widgets/window/windowstyle.h"

namespace {

// The clip of a context in root coordinates, when it has one.
std::optional<CZVRect> RootClip(CZVDC* dc) {
    std::optional<CZVRect> clip = dc->GetClipRect();
    if (clip) {
        int x = 0, y = 0;
        dc->GetDeviceOrigin(&x, &y);
        clip->Offset(x, y);
    }
    return clip;
}

// Tells the root that the window and every window below it go.
void ForgetTree(CWindowRoot& root, CZVWindow& window) {
    root.ForgetWindow(&window);
    std::vector<CZVWindow*> children;
    for (CZVWindow* child : window.GetChildren()) children.push_back(child);
    for (CZVWindow* child : children) ForgetTree(root, *child);
}

// Whether a window of w x h with its top left at (x, y) in root coordinates meets the root
// rectangle `clip`.
bool WindowMeetsClip(const CZVRect& clip, int x, int y, int w, int h) {
    return !(x + w < clip.x || y + h < clip.y || x > clip.x + clip.w - 1 || y > clip.y + clip.h - 1);
}

// The rectangles that the shown descendants of w cover completely, in w's coordinates moved by
// (dx, dy). Where each child stands on the screen, from the window's own place there: a child below
// the root stands at its offset in its parent, but an overlay's window listed first among the
// root's children has a parent of its own, and the root's children stand moved by its view shift.
void CollectChildrenOpaqueRects(CZVWindow& w, int dx, int dy, std::vector<CZVRect>& holes) {
    ForEachChild(w.GetChildren(), [&](CZVWindow* child) {
        if (w.GetParent() && child->GetParent() == &w)
            CZVWindow::CollectOpaqueRects(child, dx + child->GetX(), dy + child->GetY(), holes);
        else
            CZVWindow::CollectOpaqueRects(child, child->ToRootX(0) - w.ToRootX(0) + dx,
                                          child->ToRootY(0) - w.ToRootY(0) + dy, holes);
    });
}

bool SkinsOn() {
    CWindowStyle* style = CWindowStyle::Get();
    return style && style->SkinsOn();
}

}  // namespace

CZVWindow::CZVWindow(CZVWindow* parent, CZVRect rect, int styleClass)
    : m_parent(parent),
      m_x(rect.x),
      m_y(rect.y),
      m_width(rect.w),
      m_height(rect.h),
      m_styleClass(styleClass),
      m_shown(parent ? parent->m_shown : true),
      m_texture(parent ? parent->m_texture : false),
      m_backColor(parent ? parent->GetFaceColor() : 0),
      m_timer(platform::GetTickCount()) {
    const int barWidth = CWindowStyle::CurrentTables().style[kClassScrollBar][kStyleWidth];
    m_scrollBarWidth = barWidth >= 10 && barWidth <= 100 ? barWidth : 20;
    ApplyStyle(CWindowStyle::CurrentTables());
    if (m_margin == 255) m_margin = 0;
    if (m_bevel == 255) m_bevel = 0;
    ClampShape();
}

CZVWindow::~CZVWindow() {
    // A walk of this window's or of its parent's children that called out into the tree touches
    // nothing of the window from here on.
    m_presence->alive = false;
    m_highlight.Release();
    // The children go off the tree before they are destroyed: the root above hears of them all
    // now. A window at the top of its tree has none to tell.
    if (CWindowRoot* root = m_parent ? m_parent->TreeRoot() : nullptr) ForgetTree(*root, *this);
    DeleteChildren();
    if (m_scrollTarget) m_scrollTarget->m_scrollBar = nullptr;
    if (m_scrollBar) {
        // A bar without its window is of no use. While the parent itself is
        // being torn down (no parent link) its list deletes the bar.
        m_scrollBar->m_scrollTarget = nullptr;
        if (m_parent) m_parent->DestroyChild(m_scrollBar);
    }
    if (m_parent) m_parent->RemoveChild(this);
    m_presence->listedIn = nullptr;
}

bool CWindowRoot::PaintBlockedFor(CZVWindow* window) {
    CWindowRoot* root = window ? window->TreeRoot() : nullptr;
    return root && root->IsPaintBlocked(window);
}

// ---- enable

void CZVWindow::Enable(bool enable, bool redraw) {
    if (enable != m_enabled) {
        m_enabled = enable;
        // Marked, it is shown as a whole repaint draws it: a sibling painted after it that
        // overlaps it stays over it.
        // A running highlight shows over the new look, added by the paint.
        if (redraw && m_repaintOnEnable) Redraw();
    }
    WalkChildren([enable, redraw](CZVWindow* child) { child->Enable(enable, redraw); });
}

// ---- painting

void CZVWindow::Paint(CZVDC* dc, Backdrop backdrop) {
    std::optional<CZVRect> clip = dc ? RootClip(dc) : std::nullopt;
    // An owed repaint is paid by a whole paint that reaches the screen, never by one made on a
    // surface of its own (the tree beneath a closing overlay, a slide's next picture), of which
    // only a part may be shown.
    if (!clip && (!dc || dc == Shell().GetScreen())) DropRepaintMark();
    if (!m_shown) return;
    // Where the window stands, found once: each look walks up the tree.
    const int rootX = ToRootX(0), rootY = ToRootY(0);
    if (clip && !WindowMeetsClip(*clip, rootX, rootY, m_width, m_height)) {
        // A child may reach past the window (a page's tab row runs on under the menu's bevel): what
        // the children put within the clip is painted as a paint of the whole tree puts it there.
        PaintChildren(dc, &*clip);
        dc->SetOrigin(rootX, rootY);
        return;
    }
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    dc->SetOrigin(rootX, rootY);
    if (backdrop == Backdrop::kFill) DrawBackground(dc);
    OnPaint(dc);
    m_paintedOnce = true;
    PaintChildren(dc);
    dc->SetOrigin(rootX, rootY);
    PaintHighlight(dc);
}

bool CZVWindow::ReachesInto(const CZVRect& clip) {
    if (!m_shown) return false;
    const int rootX = ToRootX(0), rootY = ToRootY(0);
    if (WindowMeetsClip(clip, rootX, rootY, m_width, m_height)) return true;
    CZVRect met;
    clip.Intersect(&met, PaintedReachAt(rootX, rootY));
    return met.w > 0 && met.h > 0;
}

CZVRect CZVWindow::GetPaintedReach() { return PaintedReachAt(ToRootX(0), ToRootY(0)); }

CZVRect CZVWindow::PaintedReachAt(int rootX, int rootY) {
    int left = rootX, top = rootY;
    int right = left + m_width - 1, bottom = top + m_height - 1;
    for (CZVWindow* child : m_children) {
        if (!child->m_shown) continue;
        // A child below the root stands at its offset from this window; the root's children (moved
        // by its view shift) and an overlay's window (listed here, with a parent of its own) are
        // placed on their own.
        const bool atOffset = m_parent && child->m_parent == this;
        CZVRect part =
            atOffset ? child->PaintedReachAt(rootX + child->m_x, rootY + child->m_y) : child->GetPaintedReach();
        if (CZVRect held; GetClipRect(child, &held)) held.Intersect(&part, part);
        if (part.w <= 0 || part.h <= 0) continue;
        left = std::min(left, part.x);
        top = std::min(top, part.y);
        right = std::max(right, part.x + part.w - 1);
        bottom = std::max(bottom, part.y + part.h - 1);
    }
    return RectFromCorners(left, top, right, bottom);
}

bool CZVWindow::IsPaintedWholeIn(CZVDC* dc) {
    const std::optional<CZVRect> clip = dc ? RootClip(dc) : std::nullopt;
    if (!clip) return true;
    const CZVRect area = GetRootArea();
    CZVRect met;
    clip->Intersect(&met, area);
    return met == area;
}

bool CZVWindow::IsClippedAwayIn(CZVDC* dc) {
    const std::optional<CZVRect> clip = dc ? RootClip(dc) : std::nullopt;
    if (!clip) return false;
    CZVRect met;
    clip->Intersect(&met, GetPaintedReach());
    return met.w <= 0 || met.h <= 0;
}

CZVDC* CZVWindow::PaintContext(CZVDC* dc, std::unique_ptr<CZVDC>* own) {
    if (dc) return dc;
    *own = std::make_unique<CZVDC>(this);
    return own->get();
}

void CZVWindow::PaintChildren(CZVDC* dc, const CZVRect* reaching) {
    ForEachChild(m_children, [dc, reaching](CZVWindow* child) {
        if (reaching && !child->ReachesInto(*reaching)) return;
        if (!IsShownInPlace(*child)) return child->Paint(dc, Backdrop::kKeep);
        // The tree around the window shown in place is painted quietly; the window tells its texts.
        CToldCutText told;
        child->Paint(dc, Backdrop::kKeep);
    });
}

void CZVWindow::Redraw() { MarkPart(std::nullopt); }

void CZVWindow::Redraw(const CZVRect& part) {
    if (part.w > 0 && part.h > 0) MarkPart(part);
}

void CZVWindow::MarkPart(const std::optional<CZVRect>& part) {
    if (m_repaintMark.IsMarked()) {
        m_repaintMark.Mark(part);
        return;
    }
    CWindowRoot* root = TreeRoot();
    if (!root) return;
    m_repaintMark.Mark(part);
    root->QueueRepaint(*this);
}

bool CZVWindow::IsShownInRootTree() { return m_shown && TreeRoot(); }

void CZVWindow::CollectOpaqueRects(CZVWindow* w, int dx, int dy, std::vector<CZVRect>& holes) {
    if (!w->m_shown) return;
    if (std::optional<CZVRect> rect = w->GetOpaqueRect()) {
        rect->Offset(dx, dy);
        holes.push_back(*rect);
        return;
    }
    CollectChildrenOpaqueRects(*w, dx, dy, holes);
}

namespace {

// The first hole that shares more than an edge with r; null when none.
const CZVRect* FindOverlap(const CZVRect& r, const std::vector<CZVRect>& holes) {
    for (const CZVRect& hole : holes) {
        if (r.x < hole.x + hole.w - 1 && hole.x < r.x + r.w - 1 && r.y < hole.y + hole.h - 1 && hole.y < r.y + r.h - 1)
            return &hole;
    }
    return nullptr;
}

// Splits the first region from `from` on that a hole overlaps into the parts
// around the hole, appended at the end; the index of the split region, or
// none when no region from there on meets a hole. The regions before that
// index meet no hole, and no later split changes them: a next call may go
// on from the index.
std::optional<size_t> SplitFirstOverlap(std::vector<CZVRect>& regions, const std::vector<CZVRect>& holes, size_t from) {
    for (size_t i = from; i < regions.size(); ++i) {
        const CZVRect* hole = FindOverlap(regions[i], holes);
        if (!hole) continue;
        const CZVRect r = regions[i];
        regions.erase(regions.begin() + static_cast<ptrdiff_t>(i));
        const int top = std::max(r.y, hole->y);
        const int bottom = std::min(r.y + r.h, hole->y + hole->h);  // exclusive
        const int left = std::max(r.x, hole->x);
        const int right = std::min(r.x + r.w, hole->x + hole->w);  // exclusive
        if (top > r.y) regions.emplace_back(r.x, r.y, r.w, top - r.y);
        if (bottom < r.y + r.h) regions.emplace_back(r.x, bottom, r.w, r.y + r.h - bottom);
        if (left > r.x) regions.emplace_back(r.x, top, left - r.x, bottom - top);
        if (right < r.x + r.w) regions.emplace_back(right, top, r.x + r.w - right, bottom - top);
        return i;
    }
    return std::nullopt;
}

}  // namespace

void CZVWindow::SubtractHoles(std::vector<CZVRect>& regions, const std::vector<CZVRect>& holes) {
    size_t from = 0;
    while (const std::optional<size_t> split = SplitFirstOverlap(regions, holes, from)) from = *split;
}

std::vector<CZVRect> CZVWindow::UncoveredRegions(int width) {
    // Kept from one call to the next: a repaint collects the holes without allocating.
    static thread_local std::vector<CZVRect> holes;
    holes.clear();
    // The descendants' only: the window's own opaque rectangle is what its background and paint
    // cover, not what they may leave out.
    if (m_shown) CollectChildrenOpaqueRects(*this, 0, 0, holes);
    std::vector<CZVRect> regions{CZVRect(0, 0, width, m_height)};
    SubtractHoles(regions, holes);
    return regions;
}

void CZVWindow::DrawBackground(CZVDC* dc) {
    int width = m_width;
    if (dc->IsPixelSurface()) width = (width + 3) & ~3;
    if (m_texture && m_backColor == 0) return;
    const std::vector<CZVRect> regions = UncoveredRegions(width);
    const bool skins = SkinsOn() && (IsOnBaseSurface() || (m_parent && m_parent->IsOnBaseSurface()));
    if (skins || m_texture) {
        for (const CZVRect& r : regions) {
            if (!(skins && FillFromSkin(dc, m_backColor, r.x, r.y, r.w, r.h, -1)))
                dc->FillRect(m_backColor, r.x, r.y, r.w, r.h, m_texture);
        }
        return;
    }
    dc->FillRects(m_backColor, regions);
}

bool CZVWindow::FillFromSkin(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level) {
    CWindowStyle* style = CWindowStyle::Get();
    return style && style->DrawSkinPiece(dc, colour, x, y, w, h, level, 0);
}

void CZVWindow::DrawBackgroundRect(CZVDC* dc, int x, int y, int w, int h, CZVWindow* owner) {
    if (owner && owner->PaintChildBackground(dc, this, x, y, w, h)) return;
    CWindowStyle* style = CWindowStyle::Get();
    if (style && style->SkinsOn()) {
        CWindowHost* host = owner ? nullptr : GetHost();
        CZVWindow* judge = owner ? owner : host ? &host->GetRootWindow() : nullptr;
        const bool raised = judge && !judge->IsOnBaseSurface();
        const bool plain = raised && (style->GetSkinLevel() <= 8 || style->IsTextureReady());
        if (!plain) {
            if (CDibDC* image = style->GetSkinImage()) {
                if (m_backColor == 0) {
                    dc->BitBlt(x, y, image, ToRootX(x), ToRootY(y), w, h);
                    return;
                }
                const int level = owner && raised && style->GetSkinLevel() > 8 ? 2 : -1;
                if (FillFromSkin(dc, m_backColor, x, y, w, h, level)) return;
            }
        }
    }
    dc->FillRect(m_backColor, x, y, w, h, owner && owner->m_texture);
}

void CZVWindow::FillColor(CZVDC* dc, COLORREF colour, int x, int y, int w, int h) {
    CWindowStyle* style = CWindowStyle::Get();
    if (style && style->SkinsOn() && IsOnBaseSurface()) {
        if (CDibDC* image = style->GetSkinImage()) {
            if (colour == 0) {
                dc->BitBlt(x, y, image, ToRootX(x), ToRootY(y), w, h);
                return;
            }
            if (FillFromSkin(dc, colour, x, y, w, h, -1)) return;
        }
    }
    dc->FillRect(colour, x, y, w, h, false);
}

void CZVWindow::EraseChildArea(CZVWindow* child) {
    if (!child) {
        ReportAssert("zvwindow", 368, AssertReach::kGateway);
        return;
    }
    if (!m_shown) return;
    // The child's rectangle and its bar's, no more: the pixels beside them are a sibling's or this
    // window's own (a rounded panel's bevel around its content), which the repaint leaves alone.
    const int barWidth = child->m_scrollBar ? child->m_scrollBarWidth : 0;
    Redraw(CZVRect(child->m_x, child->m_y, child->m_width + barWidth, child->m_height));
}
