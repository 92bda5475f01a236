/*
 * Runs a one-of-many choice as an index into a grid of cells and reports it to the parent as a
 * command. A press moves the selection at once and remembers the earlier one; a release inside the
 * region sends the group command, and a release elsewhere puts the old selection back. The first
 * paint builds the plain picture and sets a copy aside, which gets its highlight when a selection
 * first has to be shown. Nothing here discards either picture, so options have to be added before
 * that paint to appear. Painting, hit finding and the grooves all take their cells from
 * GetCellRect, which keeps them in agreement.
 */
#include "widgets/regions/rregionradio.h"

#include <algorithm>

#include "gfx/shadeedge.h"
#include "gfx/skinservices.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/windowslide.h"

namespace {

constexpr int kBlinkPause = 50;  // ms

COLORREF SelectionColor() {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetSelectionColor() : kDefaultSelectionColor;
}

}  // namespace

// Columns and rows are raised to at least 1 because both are used as divisors when a cell is
// worked out.
CRRegionRadio::CRRegionRadio(CZVWindow* parent, CZVRect rect, int styleClass, int columns, int rows, int groupCommand,
                             int outsideCommand)
    : CRRegion(parent, rect, styleClass),
      m_columns(std::max(columns, 1)),
      m_rows(std::max(rows, 1)),
      m_groupCommand(groupCommand),
      m_outsideCommand(outsideCommand) {}

CRRegionRadio::~CRRegionRadio() {
    m_options.clear();
    // Another window's overlay stays open.
    CWindowHost* host = GetHost();
    // The host would otherwise go on naming a destroyed window as its overlay.
    if (host && host->GetOverlayWindow() == this) host->SetOverlayWindow(nullptr);
}

// The order of the calls decides the place in the grid: with 3 columns the fifth option has index
// 4 and lands in column 1 of row 1, counted from 0.
void CRRegionRadio::AddOption(CZV3DButton* option, int id) { m_options.push_back({option, id}); }

// The index is not range-checked. OnPaint shows no highlight for one outside the options, so -1
// clears the choice. No command is sent from here.
void CRRegionRadio::SetSelection(int index, bool redraw) {
    if (index == m_selection) return;
    m_selection = index;
    if (redraw && IsShown()) Redraw();
}

void CRRegionRadio::GetCellRect(CZVRect* out, int column, int row) {
    const int cellW = m_width / m_columns;
    const int cellH = m_height / m_rows;
    const int x = column * cellW;
    const int y = row * cellH;
    // The last column and row reach the edges, so the cells tile the region.
    out->x = x;
    out->y = y;
    // Integer division leaves a remainder, which the last column takes: a width of 100 in 3
    // columns gives cells at 0, 33 and 66, the last one 34 wide.
    out->w = column >= m_columns - 1 ? m_width - x : cellW;
    out->h = row >= m_rows - 1 ? m_height - y : cellH;
}

CZVRect CRRegionRadio::CellOf(int index) {
    CZVRect cell;
    GetCellRect(&cell, index % m_columns, index / m_columns);
    return cell;
}

void CRRegionRadio::CreateFrame() {
    CRRegion::CreateFrame();
    if (!m_frame) {
        ReportAssert("rregionradio", 529, AssertReach::kGateway);
        return;
    }
    m_frame->SetTexture(m_frameTexture);
    SetFrameRaisedLevel(m_frameRaised);
    // Grooves between the cells; an empty region still gets a sane width.
    const int count = std::max(GetOptionCount(), 1);
    // The groove is the stored bevel, held to a quarter of the height per option but never under
    // 5. At height 120 with bevel 10, 4 options give 120 / 4 / 4 = 7; 8 options give 3, which is
    // raised to 5.
    const int g = std::max(std::min(GetStoredBevel(), m_height / count / 4), 5);
    for (int k = 0; k + 1 < m_rows; ++k) {
        const CZVRect cell = CellOf(k * m_columns);
        // The last pixel row of the upper cell. Both bands include it, one reaching g up and the
        // other g down, so no gap opens between them.
        const int y = cell.y + cell.h - 1;
        CShadeEdge* lit = m_frame->AddEdgeBounds(2, 0, y - g, m_width - 1, y);
        lit->SetCuts(12, lit->GetCutLength());
        CShadeEdge* shaded = m_frame->AddEdgeBounds(0, 0, y, m_width - 1, y + g);
        shaded->SetCuts(3, shaded->GetCutLength());
    }
    for (int row = 0; row < m_rows; ++row)
        for (int c = 1; c < m_columns; ++c) {
            // The test looks at the cell left of the groove. With 3 columns and 4 options, the
            // second row gets the groove after index 3, but not the one after the empty cell 4.
            if (row * m_columns + c - 1 >= GetOptionCount()) continue;
            CZVRect cell;
            GetCellRect(&cell, c, row);
            const int x = cell.x;
            CShadeEdge* right = m_frame->AddEdgeBounds(3, x - g, cell.y, x - 1, cell.y + cell.h - 2);
            right->SetCuts(5, right->GetCutLength());
            CShadeEdge* left = m_frame->AddEdgeBounds(1, x, cell.y, x + g - 1, cell.y + cell.h - 2);
            left->SetCuts(10, left->GetCutLength());
        }
}

void CRRegionRadio::DrawOption(int, CZV3DButton* option, CZVDC* surface, bool) { option->DrawCaption(surface, false); }

void CRRegionRadio::DrawOptionIcon(int, CZV3DButton* option, CZVDC* surface, bool, COLORREF colour) {
    option->RefreshIcon();
    option->DrawIcon(surface, colour);
}

// Draws the options into either picture, and also moves each one to its cell. A null option leaves
// its cell empty while the later ones keep their indices.
void CRRegionRadio::LayoutOptions(CDibDC* surface, bool selectedLook) {
    for (int i = 0; i < GetOptionCount(); ++i) {
        CZV3DButton* option = m_options[i].window;
        if (!option) continue;
        const CZVRect cell = CellOf(i);
        option->SetRect(cell);
        surface->SetOrigin(ToRootX(cell.x), ToRootY(cell.y));
        surface->SetColor(GetTextColor());
        surface->SetFont(GetFontSize(), 0, 1);
        const COLORREF iconColour = i == m_selection ? SelectionColor() : GetFaceColor();
        // In the selected picture an option is drawn enabled even when the region itself is
        // disabled.
        option->Enable(selectedLook ? 1 : IsEnabled(), false);
        DrawOptionIcon(i, option, surface, selectedLook, iconColour);
        if (!selectedLook) {
            DrawOption(i, option, surface, selectedLook);
            continue;
        }
        // The option belongs to its maker, so its own text colour is put back after the near-black
        // caption is drawn.
        const COLORREF text = option->GetTextColor();
        option->SetTextColor(kNearBlack);
        DrawOption(i, option, surface, selectedLook);
        option->SetTextColor(text);
    }
}

void CRRegionRadio::BuildNormalImage() {
    const int rootX = ToRootX(0);
    const int rootY = ToRootY(0);
    m_normalImage = std::make_unique<CDibDC>(m_width, m_height, rootX, rootY, true);
    m_normalImage->SetOrigin(rootX, rootY);
    DrawBackgroundRect(m_normalImage.get(), 0, 0, m_width, m_height, GetParentOpaqueAncestor());
    CRRegion::OnPaint(m_normalImage.get());
    if (CSetServer::CurrentSkinsOn() && m_frameTexture) {
        CSpanList spans;
        spans.AddRoundRect(m_width, m_height, 0, GetCornerRadius() - 1, -1);
        Skins().DrawSkinRect(m_normalImage.get(), rootX, rootY, &spans, 0);
    }
    // Copied before the options are drawn: the highlight has to go under the captions and icons,
    // which PrepareSelectedImage then draws on top of it.
    m_selectedImage = m_normalImage->Clone();
    LayoutOptions(m_normalImage.get(), false);
}

// Needs the copy made by BuildNormalImage. The highlight covers the whole panel, not one cell, so
// a later change of selection merely copies a different cell.
void CRRegionRadio::PrepareSelectedImage() {
    const int rootX = ToRootX(0);
    const int rootY = ToRootY(0);
    CSpanList spans;
    spans.AddRoundRect(m_width, m_height, 0, GetCornerRadius(), -1);
    m_selectedImage->SetOrigin(rootX, rootY);
    CDibDC highlight(m_width, m_height, 0, 0, false);
    highlight.FillRect(0, 0, 0, m_width, m_height, false);
    highlight.FillRoundRect(SelectionColor(), 0, 0, m_width, m_height, GetCornerRadius() - 1, 0);
    if (CSetServer::CurrentSkinsOn())
        m_selectedImage->OverlaySpans(&highlight, 0, 0, &spans);
    else
        m_selectedImage->BlendSpans(&highlight, 0, 0, &spans, 5);
    LayoutOptions(m_selectedImage.get(), true);
    m_selectedImage->FlushDeferredText();
    m_selectedPrepared = true;
}

void CRRegionRadio::OnPaint(CZVDC* dc) {
    if (!m_normalImage) BuildNormalImage();
    if (!m_normalImage || !m_selectedImage) return;
    dc->BitBltAll(m_normalImage.get(), 0, 0);
    if (m_selection >= 0 && m_selection < GetOptionCount()) {
        if (!m_selectedPrepared) PrepareSelectedImage();
        dc->SetOrigin(ToRootX(0), ToRootY(0));
        const CZVRect cell = CellOf(m_selection);
        // Source and target coordinates are the same because the picture covers the whole region.
        dc->BitBlt(cell.x, cell.y, m_selectedImage.get(), cell.x, cell.y, cell.w, cell.h);
    }
    MarkPainted();
}

int CRRegionRadio::OnLButtonDown(int x, int y, int keys) {
    if (!HitTest(x, y)) {
        // Returning 0 leaves the press to others; with an outside command set, the press is used
        // up here even if there is no parent to tell.
        if (m_outsideCommand < 0) return 0;
        if (m_parent) m_parent->OnCommand(m_outsideCommand);
        return 1;
    }
    if (m_options.empty() || !IsEnabled()) {
        CZVWindow::OnLButtonDown(x, y, keys);
        return 1;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    // The search stops at the last cell, so a point that no cell contains counts as that one:
    // index 3 in a 2 by 2 grid.
    int index = 0;
    while (index < m_columns * m_rows - 1 && !CellOf(index).Contains(p.x, p.y)) ++index;
    m_pressed = true;
    CZVButton::PlayClickSound();
    // Stored before the selection moves, since OnLButtonUp goes back to it if the button is
    // released outside.
    m_previousSelection = m_selection;
    if (index != m_selection) {
        m_selection = index;
        Redraw();
        return 1;
    }
    // The selected option blinks twice.
    for (int blink = 0; blink < 2; ++blink) {
        ShowBlinkFrame(-1);
        ShowBlinkFrame(m_previousSelection);
    }
    return 1;
}

void CRRegionRadio::ShowBlinkFrame(int selection) {
    m_selection = selection;
    // Shown by the paint step and presented at once; where the radio may not show frames of its
    // own, the paint step shows the selection it ends on later.
    Redraw();
    if (BeginOwnFrames(*this)) platform::Sleep(kBlinkPause);
}

int CRRegionRadio::OnLButtonUp(int x, int y, int keys) {
    if (HitTest(x, y)) {
        m_pressed = false;
        // The command goes out even if the selection is the same as before, unless the base class
        // has handled the release.
        if (!CZVWindow::OnLButtonUp(x, y, keys) && m_parent) m_parent->OnCommand(m_groupCommand);
        return 1;
    }
    if (m_pressed) {
        m_selection = m_previousSelection;
        Redraw();
    }
    m_pressed = false;
    CWindowHost* host = GetHost();
    // As the host's overlay, the region answers a release outside with the outside command;
    // otherwise it returns 0.
    if (host && host->GetOverlayWindow() == this) {
        if (m_parent) m_parent->OnCommand(m_outsideCommand);
        return 1;
    }
    return 0;
}
