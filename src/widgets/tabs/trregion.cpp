/*
 * Keeps a row of tabs in a band across the panel's top, as a child window that is replaced whole
 * whenever the set of tabs changes. The constructor takes the band's height from the style class;
 * BuildTabs then reads that height, the bevel, the face colour and the font size, so they take
 * effect only if set beforehand.
 */
#include "widgets/tabs/trregion.h"

#include <algorithm>
#include <utility>

#include "widgets/style/setserver.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

// The tabs stand on the body: no top edge and square top corners.
constexpr int kBodyFrame = CShadeWnd::kNoTopEdge | CShadeWnd::kNoTopLeft | CShadeWnd::kNoTopRight;

}  // namespace

CTRRegion::CTRRegion(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour, COLORREF faceColour)
    : CTRRegion(parent, rect, styleClass, backColour) {
    if (faceColour != 0) SetFaceColor(faceColour);
}

CTRRegion::CTRRegion(CZVWindow* parent, CZVRect rect, int styleClass, COLORREF backColour)
    : CRRegion(parent, rect, 0, 0, 0, 0, styleClass) {
    SetBackColor(backColour);
    if (CSetServer* style = CSetServer::Get()) {
        SetOwnTexture((style->GetFlags() & kStyleTextures) != 0);
        m_topInset = style->GetStyle(styleClass, 1);
    }
    SetFrameFlags(kBodyFrame);
}

void CTRRegion::DrawBackground(CZVDC* dc) {
    // Around the body the parent's background shows.
    const bool texture = GetOwnTexture();
    // The flag is lent to the base painter for this one call and put back after it, so the body
    // keeps its own texture setting.
    SetOwnTexture(ParentTexture());
    SetRaisedLevel(0);
    CZVWindow::DrawBackground(dc);
    SetOwnTexture(texture);
    SetRaisedLevel(1);
}

int CTRRegion::OnCommand(int id) { return m_parent ? m_parent->OnCommand(id) : 0; }

std::optional<CZVRect> CTRRegion::GetOpaqueRect() {
    // Ends above the rounded bottom corners, where the parent shows through: height 300 with
    // bottom inset 4, margin 2 and radius 10 gives 284.
    return CZVRect(m_leftInset, 0, m_width - m_leftInset - m_rightInset,
                   m_height - m_bottomInset - GetMargin() - GetCornerRadius());
}

CTabContainer* CTRRegion::GetTabs() {
    if (!m_tabs) SetTabCount(0, false, {});
    return m_tabs;
}

void CTRRegion::SetTabCount(int count, bool forceStrip, const std::vector<CTabDescriptor>& descriptors) {
    // The member is cleared before the old row is destroyed, so it never points at a dead window.
    DestroyChild(std::exchange(m_tabs, nullptr));
    BuildTabs(count, forceStrip, descriptors);
}

void CTRRegion::BuildTabs(int count, bool forceStrip, const std::vector<CTabDescriptor>& descriptors) {
    count = std::max(count, 0);
    CSetServer* style = CSetServer::Get();
    const int w = std::max(style ? style->GetStyle(GetStyleClass(), 0) : 1, 1);
    const int fit = m_width / w;
    const CZVRect band(0, 0, m_width, m_topInset + GetBevel());
    // Must come before the captions are measured, since their widths depend on this size.
    if (GetFontSize() == 0 && style) SetFontSize(style->GetStyle(GetStyleClass(), 7));
    // Used only by the pop-up row: width 600 and tab width 100 fit 6, so 10 tabs stand 5 to a row.
    int perRow = std::min(std::max(fit - 1, 3), count - 1);
    if (!descriptors.empty()) {
        int widest = 1;
        CTextMeasure measure;
        measure.SetFont(GetFontSize(), 0, 1);
        for (const CTabDescriptor& d : descriptors) widest = std::max(widest, measure.GetTextSize(d.caption).cx);
        // Real captions override the style's tab width: with width 400, widest caption 76 and
        // bevel 2, five fit, and up to five tabs get the plain strip.
        perRow = m_width / (widest + 2 * GetBevel());
        if (perRow >= count) forceStrip = 1;
    }
    CZVWindow* owner = GetParentOpaqueAncestor();
    if (count > fit && !forceStrip) {
        m_tabs = &AddChild<CPopTabRow>(band, GetStyleClass(), owner, GetBackColor(), perRow, count, "", false);
    } else {
        auto& strip = AddChild<CTabStrip>(band, GetStyleClass(), owner, GetBackColor());
        if (count > 0) strip.SetTabsPerRow(count, count);
        m_tabs = &strip;
    }
    m_tabs->SetFaceColor(GetFaceColor());
    for (const CTabDescriptor& d : descriptors)
        if (auto* tab = static_cast<CTabButton*>(m_tabs->AddTab(d.caption, d.id))) tab->SetCaptionSize(GetFontSize());
    m_tabs->SetLayoutMode(1);
}
