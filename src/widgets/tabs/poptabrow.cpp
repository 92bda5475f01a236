#include "widgets/tabs/poptabrow.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/shadeshape.h"
#include "platform/report.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/menucolumn.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/painthost.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowslide.h"

namespace {

// The window that the window's tree fills the screen with, or null outside a host's tree.
CZVWindow* ScreenOf(CZVWindow& window) {
    CWindowHost* host = window.GetHost();
    return host ? &host->GetRootWindow() : nullptr;
}

constexpr int kSlideMs = 250;
constexpr int kMinArrowWidth = 35;
constexpr COLORREF kGrey = 0x808080;
// The shading depth of the frame line.
constexpr int kFrameDepth = 25;

// The drop-down's panel: an option of its own for each tab of the strip, showing the tab's caption,
// so that the strip's tabs stay where they stand.
class CTabPanel : public CRRegionRadio {
public:
    using CRRegionRadio::CRRegionRadio;

    void ListTabs(CTabStrip& strip) {
        for (int i = 0; i < strip.GetTabCount(); ++i) {
            auto* tab = dynamic_cast<CTabButton*>(strip.GetTab(i));
            m_tabOptions.push_back(tab ? tab->MakeOption() : nullptr);
            AddOption(m_tabOptions.back().get(), i);
        }
    }

    void DrawOption(int, CZV3DButton* option, CZVDC* surface, bool) override {
        static_cast<CTabButton*>(option)->DrawCaptionAsOption(surface);
    }

private:
    std::vector<std::unique_ptr<CTabButton>> m_tabOptions;
};

}  // namespace

CPopTabRow::CPopTabRow(CZVWindow* parent, CZVRect rect, int styleClass, CZVWindow* owner, COLORREF backColour,
                       int tabsPerRow, int count, const CZVString&, bool dropDown)
    : CTabContainer(parent, rect, styleClass) {
    SetBackColor(backColour);
    const int bevel = GetBevel();
    const int q = bevel / 4;
    CZVRect r;
    GetClientRect(&r);
    const int styleHeight = CSetServer::Get() ? CSetServer::Get()->GetStyle(styleClass, 1) : 0;
    // The buttons' places are cut off the row first; they follow the strip in the children.
    CZVRect left, right, button;
    if (!dropDown) {
        const int a = ArrowWidthFor(styleHeight, bevel);
        right = r.CutRight(a, q);
        left = r.CutLeft(a, q);
        if (styleClass == kClassTabRow) right.x -= q;
    } else {
        button = r.CutRight(r.w / (std::max(tabsPerRow, 0) + 1), 0);
        button.x += q;
        if (!CSetServer::CurrentCompactLayout()) button.Deflate(bevel / 2, 0);
    }
    m_strip = &AddChild<CTabStrip>(r, styleClass, owner, backColour);
    m_strip->SetTabsPerRow(tabsPerRow, count);
    m_strip->SetLeftEndStyle(2);
    m_strip->SetRightEndStyle(2);
    m_strip->SetStacked(0);
    m_strip->SetNotifyCommand(kStripChanged);
    if (styleClass == kClassTabRow) m_strip->SetLeftEndStyle(dropDown ? 0 : 1);
    if (!dropDown) {
        m_left = &AddChild<CZV3DButton>(left, kPageLeft, styleClass);
        m_right = &AddChild<CZV3DButton>(right, kPageRight, styleClass);
        m_left->SetIconName("TRANSPORT\\ICON32_LEFT_ARROW_GREEN", kIconKeepLayout);
        m_right->SetIconName("TRANSPORT\\ICON32_RIGHT_ARROW_GREEN", kIconKeepLayout);
        m_left->SetShadeDepth(25);
        m_right->SetShadeDepth(25);
    } else {
        m_dropDown = &AddChild<CZV3DButton>(button, kDropDown, styleClass);
        m_dropDown->SetIconName("TRANSPORT\\ICON32_DOWN_ARROW_GREEN", kIconKeepLayout);
    }
    for (CZV3DButton* button : {m_left, m_right, m_dropDown})
        if (button) ConfigureButton(button);
}

CPopTabRow::~CPopTabRow() { DropPanel(); }

int CPopTabRow::ArrowWidthFor(int styleHeight, int bevel) { return std::max(styleHeight - bevel, kMinArrowWidth); }

int CPopTabRow::ArrowWidth(int styleClass) {
    return ArrowWidthFor(CSetServer::CurrentStyle(styleClass, kStyleHeight),
                         std::max(CSetServer::CurrentStyle(styleClass, kStyleBevel), 0));
}

int CPopTabRow::WidthForOneTab(int styleClass) {
    // Each arrow is cut off the row with a quarter bevel's gap beside it.
    const int gap = std::max(CSetServer::CurrentStyle(styleClass, kStyleBevel), 0) / 4;
    return 2 * (ArrowWidth(styleClass) + gap) + std::max(CSetServer::CurrentStyle(styleClass, kStyleWidth), 1);
}

void CPopTabRow::ConfigureButton(CZV3DButton* button) {
    const int bevel = GetBevel();
    button->SetBackColor(0);
    button->SetStyleBit(k3DSkinned | k3DBaseSurface, true);
    button->SetFaceColor(GetFaceColor());
    button->SetTexture(false);
    button->SetBevel(bevel);
    const int styleHeight = CSetServer::Get() ? CSetServer::Get()->GetStyle(GetStyleClass(), 1) : m_height;
    CZVRect rect(button->GetX(), 0, button->GetWidth(), 0);
    if (CSetServer::CurrentCompactLayout() && GetStyleClass() == kClassTabRow) {
        button->SetCornerRadius(1);
        rect.y = bevel;
        rect.h = m_height - bevel;
    } else {
        const bool mode2 = m_strip->GetLayoutMode() == 2;
        int c = std::min(m_height, styleHeight) - bevel;
        if (mode2) c -= bevel;
        const int g = mode2 ? 3 * bevel / 2 : 0;
        const int e = mode2 ? m_height - 1 : m_height - bevel;
        rect.y = (g + e) / 2 - c / 2;
        rect.h = std::max(c, 0);
    }
    button->SetRect(rect);
    if (m_strip->GetOpaqueAncestor() != ScreenOf(*this)) button->SetStyleBit(k3DOnRaisedPanel, true);
    if (CSetServer::CurrentSkinsOn()) {
        button->SetStyleBit(k3DSkinned, true);
        button->SetBackColor(0);
    }
}

void CPopTabRow::SetFaceColor(COLORREF colour) {
    CZVWindow::SetFaceColor(colour);
    m_strip->SetFaceColor(colour);
}

void CPopTabRow::Select(int index, bool redraw) {
    ShowTabPage(false, -1);
    m_strip->Select(index, redraw);
}

int CPopTabRow::OnCommand(int id) { return OnChildCommand(id, 1); }

int CPopTabRow::OnChildCommand(int id, int) {
    switch (id) {
    case kPageLeft:
    case kPageRight: {
        if (id == kPageLeft)
            m_strip->PageLeft();
        else
            m_strip->PageRight();
        UpdateArrows(true);
        CZV3DButton* arrow = id == kPageLeft ? m_left : m_right;
        if (arrow && arrow->IsPressed()) CZVButton::PlayClickSound();
        break;
    }
    case kStripChanged: UpdateArrows(true); break;
    case kPanelClosed: ShowTabPage(false, -1); break;
    case kPanelPicked: {
        int i = m_panel ? m_panel->GetSelection() : -1;
        if (i >= m_strip->GetTabCount()) i = -1;
        ShowTabPage(false, i);
        if (i >= 0 && m_strip->GetSelectedTab() != m_strip->GetTab(i)) {
            m_strip->Select(i, 1);
            auto* tab = static_cast<CTabButton*>(m_strip->GetSelectedTab());
            if (tab && m_parent) m_parent->OnCommand(tab->GetCommandId());
        }
        break;
    }
    case kDropDown: ShowTabPage(!m_open, -1); break;
    default: break;
    }
    CZVWindow::OnCommand(id);
    return 1;
}

void CPopTabRow::SetButtonEnabled(CZV3DButton* button, bool enabled, bool redraw) {
    if (!button || button->IsEnabled() == enabled) return;
    // With skins the face colour tells the state: it changes before the repaint that shows it.
    if (CSetServer::CurrentSkinsOn() && m_strip->GetOpaqueAncestor() == ScreenOf(*this)) {
        button->FreeImages();
        button->SetFaceColor(enabled ? GetFaceColor() : kGrey);
    }
    button->Enable(enabled, redraw);
}

void CPopTabRow::UpdateArrows(bool redraw) {
    SetButtonEnabled(m_left, m_strip->GetFirstVisible() > 0, redraw);
    SetButtonEnabled(m_right, m_strip->GetTabsAfter() > 0, redraw);
    SetButtonEnabled(m_dropDown, m_strip->GetSelectedTab() != nullptr, redraw);
}

void CPopTabRow::GetPanelGrid(int* perRow, int* rows) {
    const int count = m_strip->GetTabCount();
    CZVWindow* screen = ScreenOf(*this);
    const int screenWidth = screen ? screen->GetWidth() : m_width;
    int p = screenWidth / std::max(m_strip->GetTabWidth(), 1);
    p = std::max(std::min(p, CSetServer::CurrentCompactLayout() ? m_strip->GetVisibleCount() : count), 1);
    int n = (count + p - 1) / p;
    if (!CSetServer::CurrentCompactLayout())
        while (p > 1 && (p - 1) * n >= count) --p;
    *perRow = p;
    *rows = n;
}

bool CPopTabRow::EndViewShift() {
    if (!m_shiftsView) return false;
    m_shiftsView = false;
    if (CWindowHost* host = GetHost()) host->SetViewShift(0);
    return true;
}

void CPopTabRow::DropPanel() {
    m_captured.reset();
    if (!m_panel) return;
    CWindowHost* host = GetHost();
    if (host && host->GetOverlayWindow() == m_panel) host->SetOverlayWindow(nullptr);
    // The screen shows the tree moved up: the next idle pass paints it where it stands again.
    if (EndViewShift() && host) host->GetRootWindow().Redraw();
    DestroyChild(std::exchange(m_panel, nullptr));
    m_open = false;
    m_strip->SetLayoutDirty();
}

CPopTabRow::SlideShift CPopTabRow::SlideStepShift(int part, int moved, int above, int below, int stripDistance) {
    SlideShift shift{0, 0};
    if (part == kOpenBelow) shift.dy = -moved;
    if (part == kCloseBelow) shift.dy = moved - below;
    const int d = part == kOpenBelow ? above : part == kCloseAbove ? below : 0;
    const int total = above + below;
    const int g = total > 0 ? static_cast<int>(int64_t{stripDistance} * (moved + d) / total) : 0;
    shift.offset = part == kCloseBelow || part == kCloseAbove ? stripDistance - g : g;
    return shift;
}

CZVRect CPopTabRow::OnSlideStep(CZVDC* dc, int moved, int, int part) {
    const SlideShift shift = SlideStepShift(part, moved, m_rowsAbove, m_rowsBelow, m_stripDistance);
    m_strip->SetRect(CZVRect(m_strip->GetX(), m_stripY + shift.dy, m_strip->GetWidth(), m_strip->GetHeight()));
    m_strip->DragLayout(dc, shift.offset, false, true);
    // The strip, in the coordinates of the main window that slides.
    CZVRect drawn = m_strip->GetRootArea();
    if (CZVWindow* screen = ScreenOf(*this)) drawn.Offset(-screen->ToRootX(0), -screen->ToRootY(0));
    return drawn;
}

void CPopTabRow::MeasureRows(int selected, int perRow, int rows) {
    const int rowStep = std::max(m_height - GetBevel(), 1);
    const int row = std::clamp(selected, 0, std::max(m_strip->GetTabCount() - 1, 0)) / std::max(perRow, 1);
    m_rowsAbove = row * rowStep;
    m_rowsBelow = std::max(rows - row - 1, 0) * rowStep;
}

namespace {

// A band of rows of a surface, as a surface of its own.
std::unique_ptr<CDibDC> RowsOf(CDibDC* source, int y, int height) {
    if (!source || height <= 0) return nullptr;
    const int width = source->GetRequestedWidth();
    auto band = std::make_unique<CDibDC>(width, height, 0, 0, true);
    band->BitBlt(0, 0, source, 0, y, width, height);
    return band;
}

}  // namespace

bool CPopTabRow::SlideCompact(bool open, CDibDC* aboveRows, CDibDC* belowRows) {
    CZVWindow* screen = ScreenOf(*this);
    const bool both = m_rowsAbove > 0 && m_rowsBelow > 0;
    const unsigned ms = both ? kSlideMs / 2 : kSlideMs;
    // Two parts run as one motion: the first speeds up, the second slows down.
    const Easing first = both ? Easing::kSpeedUp : Easing::kSpeedUpThenSlowDown;
    const Easing second = both ? Easing::kSlowDown : Easing::kSpeedUpThenSlowDown;
    // The first part moves only the screen above the row; the second everything.
    const int aboveBand = screen->GetHeight() - ToRootY(0);
    m_stripY = m_strip->GetY();
    // The second part goes on with the first one's motion. Where the screen may not show frames
    // now, neither part calls this row's OnSlideStep: the strip stays where it rests, and the
    // screen, marked, shows it there at the paint step.
    CWindowSlide secondPart(*screen, CWindowSlide::Marked::kLeave);
    bool firstShown = false;
    bool secondShown = false;
    if (open) {
        firstShown = CWindowSlide(*screen).Vertical(-m_rowsAbove, ms, aboveRows, m_panelX, 0, 0, aboveBand, this,
                                                    kOpenAbove, first);
        secondShown = secondPart.Vertical(-m_rowsBelow, ms, belowRows, m_panelX, 0, 0, 0, this, kOpenBelow, second);
    } else {
        firstShown =
            CWindowSlide(*screen).Vertical(m_rowsBelow, ms, belowRows, m_panelX, 0, 0, 0, this, kCloseBelow, first);
        secondShown =
            secondPart.Vertical(m_rowsAbove, ms, aboveRows, m_panelX, 0, 0, aboveBand, this, kCloseAbove, second);
    }
    m_strip->SetRect(CZVRect(m_strip->GetX(), m_stripY, m_strip->GetWidth(), m_strip->GetHeight()));
    m_strip->DropSlideSurface();
    return firstShown && secondShown;
}

void CPopTabRow::SlideBack(CWindowHost& host) {
    const int height = -host.GetViewShift();
    EndViewShift();
    DropPanel();
    host.GetPaintHost().SlideTreeBackDown(0, height, m_panelX, kSlideMs);
}

void CPopTabRow::ShowTabPage(bool open, int index) {
    if ((open != 0) == m_open) return;
    CWindowHost* host = GetHost();
    CZVWindow* screen = host ? &host->GetRootWindow() : nullptr;
    if (!open) {
        if (!m_panel) ReportAssert("poptabrow", 702, AssertReach::kGateway);
        if (host) host->SetOverlayWindow(nullptr);
        if (m_captured && host && CSetServer::CurrentCompactLayout()) {
            if (index >= 0) {
                // The strip comes back showing the page of the picked tab.
                const int v = m_strip->GetVisibleCount();
                m_strip->SetFirstVisible(v * (index / v));
                int perRow = 1, rows = 1;
                GetPanelGrid(&perRow, &rows);
                MeasureRows(index, perRow, rows);
                m_stripDistance = 0;
            }
            const std::unique_ptr<CDibDC> above = RowsOf(m_captured.get(), 0, m_rowsAbove);
            const std::unique_ptr<CDibDC> below = RowsOf(m_captured.get(), m_rowsAbove, m_rowsBelow);
            SlideCompact(false, above.get(), below.get());
            if (m_strip->IsShown()) m_strip->Redraw();
            if (index >= 0) m_strip->EnsureVisible(index, false);
        } else {
            // The strip shows the picked tab before the screen slides back, where the tree stands now.
            if (index >= 0) m_strip->EnsureVisible(index, false);
            if (m_shiftsView && host) SlideBack(*host);
        }
        DropPanel();
        return;
    }
    // Nothing to list, or no screen to slide on.
    if (!host || m_strip->GetTabCount() == 0) return;
    int perRow = 1;
    int rows = 1;
    GetPanelGrid(&perRow, &rows);
    const bool compact = CSetServer::CurrentCompactLayout();
    const int rowStep = std::max(m_height - GetBevel(), 1);
    const int panelHeight = std::min(rows * rowStep, screen->GetHeight());
    const int x0 = compact ? std::max(ToRootX(0), 0) : 0;
    const int panelWidth = compact ? std::min(m_strip->GetWidth(), screen->GetWidth() - x0) : screen->GetWidth() - x0;
    if (panelWidth <= 0 || panelHeight <= 0) return;
    m_panelX = x0;
    if (compact) {
        // The band that leaves the screen at the top, which the close slides back; the row
        // itself stands in for the selected row of the panel.
        m_captured = std::make_unique<CDibDC>(screen->GetWidth(), std::max(panelHeight - rowStep, 1), 0, 0, true);
        CZVDC dc(screen);
        dc.CaptureTo(m_captured.get(), 0, 0);
    } else {
        // The panel slides the whole screen up by its height and stands below it: the tree is
        // drawn, updated and touched there while it is open. The panel's place counts the shift.
        host->SetViewShift(-panelHeight);
        m_shiftsView = true;
    }
    CZVRect panelRect(x0 - ToRootX(0), screen->GetHeight() - panelHeight - ToRootY(0), panelWidth, panelHeight);
    auto& panel = AddChild<CTabPanel>(panelRect, GetStyleClass(), perRow, rows, kPanelPicked, kPanelClosed);
    panel.ListTabs(*m_strip);
    m_panel = &panel;
    m_panel->SetCornerRadius(0);
    m_panel->SetFrameRaised(0);
    if (!CSetServer::CurrentSkinsOn()) m_panel->SetBackColor(0);
    const int selected = m_strip->GetSelectedTab() ? m_strip->GetSelectedIndex() : -1;
    m_panel->SetSelection(selected, false);
    // The panel as it will stand at the bottom of the screen, the full screen wide.
    CDibDC surface(screen->GetWidth(), panelHeight, 0, screen->GetHeight() - panelHeight, true);
    if (compact) {
        surface.SetOrigin(ToRootX(0), ToRootY(0));
        const int right = panelRect.x + panelWidth;
        DrawBackgroundRect(&surface, right, panelRect.y, screen->GetWidth() - x0 - panelWidth, panelHeight,
                           m_strip->GetOpaqueAncestor());
    }
    m_panel->Paint(&surface, Backdrop::kFill);
    if (compact) {
        MeasureRows(std::max(selected, 0), perRow, rows);
        m_stripDistance = -(m_strip->GetWidth() * m_strip->GetPageOffset() / m_strip->GetVisibleCount());
        const std::unique_ptr<CDibDC> above = RowsOf(&surface, 0, m_rowsAbove);
        const std::unique_ptr<CDibDC> below = RowsOf(&surface, m_rowsAbove + rowStep, m_rowsBelow);
        // The slide's last frame is finished with the panel drawn where it stands; a slide that
        // showed no frames leaves the panel to the paint step, with the rest of the screen.
        if (SlideCompact(true, above.get(), below.get())) {
            CZVDC dc(screen);
            dc.BitBlt(x0, screen->GetHeight() - panelHeight, &surface, x0, 0, panelWidth, panelHeight);
        }
    } else {
        host->GetPaintHost().SetOffscreenPaint(true);
        CWindowSlide(*screen).Vertical(-panelHeight, kSlideMs, &surface, x0, 0, 0, 0, nullptr, 0,
                                       Easing::kSpeedUpThenSlowDown);
        host->GetPaintHost().SetOffscreenPaint(false);
        // The slide moved the screen's pixels, the skin behind the tree with them: the paint step
        // shows the screen as the tree moved up paints it, the panel below it.
        screen->Redraw();
    }
    host->SetOverlayWindow(m_panel);
    m_open = true;
}

void CPopTabRow::OnShow(bool) { DropPanel(); }

void CPopTabRow::Paint(CZVDC* dc, Backdrop backdrop) {
    if (!IsShown()) return;
    // An open panel stays open: the row's children paint it as it stands.
    std::unique_ptr<CZVDC> own;
    dc = PaintContext(dc, &own);
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    const int bevel = GetBevel();
    const bool flat = m_strip->GetLayoutMode() == 1;
    const int top = flat ? 0 : bevel;
    CZVWindow* owner = m_strip->GetOpaqueAncestor();
    DrawBackgroundRect(dc, 0, top, m_strip->GetX(), m_height - bevel, owner);
    const int stripRight = m_strip->GetX() + m_strip->GetWidth();
    DrawBackgroundRect(dc, stripRight, top, m_width - stripRight, m_height - bevel, owner);
    DrawFrameLine(dc);
    // The arrows take the strip's state before the children paint them into dc, which may be a
    // frame the screen gets only afterwards: a repaint of their own would be covered by it.
    if (!m_arrowsUpdated) {
        m_arrowsUpdated = true;
        UpdateArrows(false);
    }
    CZVWindow::Paint(dc, Backdrop::kKeep);
    (void)backdrop;
}

void CPopTabRow::DrawFrameLine(CZVDC* dc) {
    const int bevel = GetBevel();
    if (bevel <= 0 || m_width <= 0 || m_height < bevel) return;
    const bool flat = m_strip->GetLayoutMode() == 1;
    const int v = flat ? m_height - bevel : 0;
    CZVWindow* owner = m_strip->GetOpaqueAncestor();
    CDibDC frame(m_width, m_height, ToRootX(0), ToRootY(0), true);
    frame.SetOrigin(ToRootX(0), ToRootY(0));
    frame.FillRect(GetBackColor(), 0, v, m_width, bevel, false);
    CShadeWnd line(nullptr, CZVRect(0, v, m_width, bevel), 0);
    line.SetColors(GetFaceColor(), GetBackColor());
    line.SetDepth(kFrameDepth);
    line.SetBevel(bevel);
    const bool leftCorner = m_leftEnd == 0;
    const bool rightCorner = flat && m_rightEnd == 0;
    // The rounded ends stand on what lies behind the row.
    if (leftCorner) DrawBackgroundRect(&frame, 0, v, bevel, bevel, owner);
    if (rightCorner) DrawBackgroundRect(&frame, m_width - bevel, v, bevel, bevel, owner);
    const int left = leftCorner ? bevel : 0;
    const int right = rightCorner ? bevel : 0;
    if (flat) {
        // The row stands on its line: rounded up at both ends.
        if (leftCorner) line.AddCorner(1, {0, 0, bevel, bevel}, 0);
        if (rightCorner) line.AddCorner(2, {m_width - bevel, 0, bevel, bevel}, 0);
        line.AddEdgeBounds(0, left, 0, m_width - right - 1, bevel - 1);
    } else {
        // The row hangs from its line, which bends down at the left.
        if (leftCorner) line.AddCorner(0, {0, 0, bevel, bevel}, 0);
        line.AddEdgeBounds(2, left, 0, m_width - 1, bevel - 1);
    }
    line.RenderShapes(&frame);
    dc->BitBlt(0, v, &frame, 0, v, m_width, bevel);
    CMenuColumn* menu = FindMenuColumn(*this);
    if (m_strip->GetLayoutMode() != 2 || !menu || !menu->FillsColumn()) return;
    // Beside the strip the line runs on in the back colour to the menu.
    const int stripRight = m_strip->GetX() + m_strip->GetWidth();
    const CZVRect gaps[] = {{0, m_height - bevel, m_strip->GetX(), bevel},
                            {stripRight, m_height - bevel, m_width - stripRight, bevel}};
    for (const CZVRect& gap : gaps)
        if (const auto edge = MakeShadeEdge(2, gap, GetBackColor(), 0)) edge->Draw(dc, kShadePlain, nullptr);
}
