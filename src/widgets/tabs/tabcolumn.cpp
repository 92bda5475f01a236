#include "widgets/tabs/tabcolumn.h"

#include <algorithm>
#include <memory>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/quietcuttext.h"
#include "gfx/shadecolor.h"
#include "gfx/shadecorner.h"
#include "gfx/shadeshape.h"
#include "gfx/zvdc.h"
#include "platform/report.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/windowhost.h"

namespace {

// The marker pieces: sunken corners, bottom-right above the selected tab
// and top-right below it.
constexpr int kUpperMarker = 7;
constexpr int kLowerMarker = 6;

}  // namespace

CTabColumn::CTabColumn(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour)
    : CTabContainer(parent, rect, styleClass) {
    SetOpaque(0);
    if (styleClass != kClassDefault && CSetServer::Get()) {
        m_tabHeight = CSetServer::Get()->GetStyle(styleClass, 1);
        if (m_tabHeight < 1) ReportAssert("TabColumn", 53, AssertReach::kGateway);
    }
    if (CSetServer::CurrentSkinsOn()) backColour = OpaqueScreenColor(backColour);
    SetBackColor(backColour);
}

CTabColumn::~CTabColumn() = default;

CZVWindow* CTabColumn::GetOpaqueAncestor() {
    return CSetServer::CurrentCompactLayout() ? this : CZVWindow::GetOpaqueAncestor();
}

std::optional<CZVRect> CTabColumn::GetOpaqueRect() {
    if (CSetServer::CurrentCompactLayout()) return CZVRect(0, 0, m_width, m_height);
    return std::nullopt;
}

void CTabColumn::RemoveAllTabs() {
    while (!m_tabs.IsEmpty()) DestroyChild(m_tabs.RemoveHead());
}

CZVWindow* CTabColumn::AddTab(CZVString caption, int id) {
    const int i = m_tabs.GetCount();
    const int top = CSetServer::CurrentCompactLayout() ? m_titleHeight : GetSpacing();
    auto& tab = AddChildTo<CTabButton>(*this, CZVRect(0, top + i * m_tabHeight, m_width - GetBevel(), m_tabHeight), id,
                                       GetStyleClass(), 1);
    tab.SetCacheKey(GetCacheKey());
    if (auto* first = TabAt(m_tabs, 0)) tab.SetLookSource(first);
    tab.Show(IsShown(), false);
    if (i == 0 && CSetServer::CurrentCompactLayout()) tab.SetPositionKind(kTabCompactFirst);
    if (!caption.IsEmpty()) tab.SetText(caption, false);
    tab.SetFontSize(GetFontSize());
    m_tabs.AddTail(&tab);
    return &tab;
}

int CTabColumn::OnCommand(int id) {
    int i = 0;
    for (ZVPOSITION pos = m_tabs.GetHeadPosition(); pos; ++i) {
        auto* tab = m_tabs.GetNext(pos);
        if (tab->GetCommandId() != id) continue;
        if (i == m_selected) {
            if (m_containerCommand != kNoCommand && m_parent) m_parent->OnCommand(m_containerCommand);
            return 1;
        }
        Select(i, 1);
        return m_parent ? m_parent->OnCommand(id) : 0;
    }
    return 0;
}

void CTabColumn::Select(int index, bool redraw) {
    if (index == m_selected) return;
    CTabButton* old = TabAt(m_tabs, m_selected);
    m_selected = index;
    if (old) old->ReleaseHighlight();
    if (!redraw || !IsShown()) return;
    // Only the bands around the old and the new tab change: each tab with
    // its neighbours and the marker pieces that reach past it.
    CTabButton* now = TabAt(m_tabs, m_selected);
    if (!old || !now) {
        Redraw();
        return;
    }
    for (CTabButton* tab : {old, now}) {
        const int reach = m_tabHeight + GetSpacing() + 1;
        const int top = std::max(tab->GetY() - reach, 0);
        const int bottom = std::min(tab->GetY() + tab->GetHeight() + reach, m_height);
        Redraw(CZVRect(0, top, m_width, bottom - top));
    }
}

void CTabColumn::Paint(CZVDC* dc, Backdrop backdrop) {
    // A repaint in place elsewhere on the screen shows none of the column: it draws nothing.
    if (m_width <= 0 || m_height <= 0 || !IsShown() || IsClippedAwayIn(dc)) return;
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    PaintBackground(dc);
    if (CSetServer::CurrentCompactLayout() && m_titleHeight > 0) {
        dc->SetFont(GetFontSize(), 0, 1);
        dc->SetColor(GetCaptionColour(GetTextColor()));
        dc->DrawText(m_title, CZVRect(0, 0, m_width - GetBevel(), m_titleHeight), kTextCentred);
    }
    CZVWindow::Paint(dc, Backdrop::kKeep);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    DrawTitle(dc, 0, m_height);
    DrawSelectionMarker(dc);
    (void)backdrop;
}

void CTabColumn::DrawTitle(CZVDC* dc, int top, int bottom) {
    const int bevel = GetBevel();
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (bevel <= 0 || bottom <= top) return;
    // The page's left bevel: lit like the left side of a raised panel.
    m_titleEdge.Draw(dc, 1, CZVRect(m_width - bevel, top, bevel, bottom - top), GetFaceColor(), 0);
}

void CTabColumn::DrawMarkerCorner(CZVDC* dc, int kind, int x, int y, int size) {
    CShadeCorner corner(kind, size, x, y, 0);
    // Only the bent edge: the tabs beside it show through.
    corner.noOuterFill = true;
    corner.noInnerFill = true;
    SetShadeDepth(kShadeEdgeDepth);  // as the shade edges
    corner.Render(GetFaceColor(), GetBackColor(), GetBevel(), true, nullptr);
    corner.Draw(dc, kShadePlain, nullptr);
}

void CTabColumn::DrawSelectionMarker(CZVDC* dc) {
    if (CSetServer::CurrentCompactLayout()) return;
    CTabButton* tab = TabAt(m_tabs, m_selected);
    const int bevel = GetBevel();
    const int spacing = GetSpacing();
    if (!tab || spacing + bevel <= 0 || m_tabHeight + 2 * spacing <= 0) return;
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    // The edge bends into the selected tab above and below it, so that the
    // tab runs on into the page.
    const int size = bevel + spacing + 1;
    const int x = m_width - spacing - bevel - 1;
    const int bottom = tab->GetY() + tab->GetHeight();
    if (tab == TabAt(m_tabs, 0)) {
        m_markerTopEdge.Draw(dc, 0, CZVRect(m_width - bevel - 1, 0, bevel + 1, bevel), GetFaceColor(), 0);
    } else {
        DrawMarkerCorner(dc, kUpperMarker, x, tab->GetY() - spacing - 1, size);
    }
    DrawMarkerCorner(dc, kLowerMarker, x, bottom - bevel + 1, size);
    // The tab's face runs on over its right bevel; what of its caption lay there is drawn again
    // over the fill alone, as a smooth caption drawn twice over itself would come out darker.
    const CZVRect band(m_width - bevel - 1, tab->GetY() + bevel, bevel, std::max(tab->GetHeight() - 2 * bevel, 0));
    dc->FillRectRect(tab->GetFaceColor(), band, false);
    const CZVRect clip = dc->ClipRectToDC(band);
    dc->PushClip(&clip);
    dc->SetOrigin(tab->ToRootX(0), tab->ToRootY(0));
    {
        // Only the part of the caption in the band: the tab told whether the whole fits.
        CQuietCutText quiet;
        tab->DrawCaption(dc, false);
    }
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    dc->PopClip();
}

// ---- the compact background

bool CTabColumn::IsMainMenu() {
    CWindowHost* host = GetHost();
    return host && host->GetMainMenu() == this;
}

// The compact layout's captions lie on the column's own background: the style's colour where it
// reads there, else one that does.
COLORREF CTabColumn::GetCaptionColour(COLORREF own) {
    CSetServer* style = CSetServer::Get();
    if (!CSetServer::CurrentCompactLayout() || !style) return own;
    return ReadableTextColor(IsMainMenu() ? own : style->GetStyleColor(kClassPanel, 1), CompactColour());
}

COLORREF CTabColumn::CompactColour() {
    CSetServer* style = CSetServer::Get();
    return IsMainMenu() || !style ? GetFaceColor() : style->GetStyleColor(kClassPanel, 0);
}

void CTabColumn::MakeCompactBackground() {
    m_background = std::make_unique<CDibDC>(m_width, m_height, ToRootX(0), ToRootY(0), true);
    CDibDC* bg = m_background.get();
    bg->SetOrigin(ToRootX(0), ToRootY(0));
    CSetServer* style = CSetServer::Get();
    if (CDibDC* skin = style ? style->GetSkinImage() : nullptr)
        bg->BitBlt(0, 0, skin, ToRootX(0), ToRootY(0), m_width, m_height);
    else
        bg->FillRect(GetBackColor(), 0, 0, m_width, m_height, false);
    const bool menu = IsMainMenu();
    const COLORREF colour = CompactColour();
    if (!FillFromSkin(bg, colour, 0, 0, m_width, m_height, kTabSkinLevel))
        bg->FillRect(colour, 0, 0, m_width, m_height, false);
    const int bevel = GetBevel();
    if (!menu || bevel <= 0) return;
    OverlayGreyEdge(bg, 1, CZVRect(0, 0, bevel, m_height));
    OverlayGreyEdge(bg, 3, CZVRect(m_width - 2 * bevel, 0, bevel, m_height));
}

void CTabColumn::PaintBackground(CZVDC* dc) {
    if (CSetServer::CurrentCompactLayout() &&
        (!m_background || m_background->GetRequestedWidth() != m_width || m_background->GetHeight() != m_height))
        MakeCompactBackground();
    if (!CSetServer::CurrentCompactLayout() || !m_background) {
        for (const CZVRect& r : UncoveredRegions(m_width)) FillBackColor(dc, r.x, r.y, r.w, r.h);
        return;
    }
    CTabButton* first = TabAt(m_tabs, 0);
    CTabButton* last = TabAt(m_tabs, m_tabs.GetCount() - 1);
    if (!first) {
        dc->BitBlt(0, 0, m_background.get(), 0, 0, m_width, m_height);
        return;
    }
    const int top = std::clamp(first->GetY(), 0, m_height);
    const int bottom = std::clamp(last->GetY() + last->GetHeight(), 0, m_height);
    if (top > 0) dc->BitBlt(0, 0, m_background.get(), 0, 0, m_width, top);
    if (bottom < m_height) dc->BitBlt(0, bottom, m_background.get(), 0, bottom, m_width, m_height - bottom);
}

int CTabColumn::PaintChildBackground(CZVDC* dc, CZVWindow* child, int x, int y, int w, int h) {
    if (!CSetServer::CurrentCompactLayout() || !m_background || !dc || !child) return 0;
    const int sx = child->ToRootX(0) - ToRootX(0) + x;
    const int sy = child->ToRootY(0) - ToRootY(0) + y;
    dc->BitBlt(x, y, m_background.get(), sx, sy, w, h);
    return 1;
}
