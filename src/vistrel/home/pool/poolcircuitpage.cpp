/*
 * Lays out a list of circuits as check buttons, one page at a time, under a header with a name and
 * two page arrows. The constructor works out how many buttons fit a row and a page; LayoutButtons
 * then builds the buttons from a given first circuit, and Turn calls it again with another one.
 * OnCommand takes arrow presses to Turn and circuit button presses to the model.
 */
#include "vistrel/home/pool/poolcircuitpage.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "gfx/icon.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kPanelShape = 10;
constexpr int kPageArrowWidth = 60;
constexpr int kPageArrowHeight = 30;
constexpr int kPageArrowBevel = 2;
constexpr int kNameWidth = 250;
constexpr int kNameHeight = 30;
constexpr int kNameFontSize = 24;
constexpr int kPerRow = 5;

// Copies the pointers only; both lists then refer to the same circuits.
void CopyList(const CPoolCircuitList& from, CPoolCircuitList* to) {
    for (CPoolCircuit* circuit : from) to->AddTail(circuit);
}

}  // namespace

CPoolCircuitPage::CPoolCircuitPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model,
                                   const CPoolCircuitList& circuits)
    : CRRegion(parent, rect, kClassPanel), m_model(model) {
    SetCornerRadius(kPanelShape);
    SetSpacing(kPanelShape);
    SetBevel(kPanelShape);
    CopyList(circuits, &m_all);
    CZVRect c;
    GetContentRect(&c);
    // Content 300 wide gives 300 / 70 = 4 buttons to a row and, with four rows, 16 to a page; from
    // 350 on it is 5 and 20.
    m_perRow = std::clamp(c.w / kLeastCellWidth, 1, kPerRow);
    m_perPage = m_perRow * (kPerPage / kPerRow);
    // The name gives up room for the arrows only when there is more than one page.
    const int nameRoom = m_all.GetCount() > m_perPage ? c.w - 2 * kPageArrowWidth : c.w;
    const int nameWidth = std::min(kNameWidth, nameRoom);
    CZVLabel* name =
        AddLabel(this, CZVRect(c.x, c.y, nameWidth, kNameHeight), model->GetControllerName().c_str(), kNameFontSize);
    name->SetTextColor(ScaleColor(0.25, GetFaceColor()));
    if (nameWidth < kNameWidth) {
        CCaptionFitter fitter(this);
        fitter.AddWindow(name);
        fitter.Apply(kNameFontSize);
    }
    const int right = c.x + c.w;
    m_previous = AddImageButton(this, CZVRect(right - 2 * kPageArrowWidth, c.y, kPageArrowWidth, kPageArrowHeight),
                                kPreviousId, kClassMediumButton, kStockLeft, ScaleColor(0.75, GetFaceColor()));
    m_next = AddImageButton(this, CZVRect(right - kPageArrowWidth, c.y, kPageArrowWidth, kPageArrowHeight), kNextId,
                            kClassMediumButton, kStockRight, ScaleColor(0.75, GetFaceColor()));
    for (CZV3DButton* arrow : {m_previous, m_next}) arrow->SetBevel(kPageArrowBevel);
    // Needs both arrows and the row and page sizes, so it comes after them.
    LayoutButtons(0, false);
    SetTimer(CCircuitButtons::kBlinkInterval);
}

void CPoolCircuitPage::LayoutButtons(int first, bool redraw) {
    for (int i = 0; i < m_shown.GetCount(); ++i) {
        CZVCheckButton* button = m_shown.GetButton(i);
        if (redraw) EraseChildArea(button);
        DestroyChild(button);
    }
    // Drops the entries of the buttons just destroyed before new ones are added.
    m_shown.Clear();
    m_first = first;
    const int total = m_all.GetCount();
    CZVRect c;
    GetContentRect(&c);
    const CZVRect area(c.x, c.y + kHeaderHeight, c.w, c.h - kHeaderHeight);
    const int count = std::clamp(total - first, 0, m_perPage);
    m_previous->Show(first > 0, true);
    m_next->Show(first + count < total, true);
    m_previous->SetKeepHidden(1);
    m_next->SetKeepHidden(1);
    if (count == 0) return;
    int columns = m_perRow;
    int rows = m_perPage / m_perRow;
    // A single page shrinks the grid to what is there: 7 circuits at 5 to a row take 2 rows. With
    // several pages the full grid stays, so the buttons of a short last page keep the size of the
    // others.
    if (total <= m_perPage) {
        columns = std::min(count, m_perRow);
        rows = (count + m_perRow - 1) / m_perRow;
    }
    // Each cell includes a gap of 2, and the added 2 makes up for the gap the last column does not
    // need: 498 wide and 5 columns give cells of 100 and buttons of 98, the last ending at 498.
    int cellWidth = (area.w + 2) / columns;
    if (columns < m_perRow) cellWidth = std::min(cellWidth, kMaxCellWidth);
    const int cellHeight = (area.h + 2) / rows;
    ZVPOSITION pos = m_all.FindIndex(first);
    for (int i = 0; i < count && pos; ++i) {
        CPoolCircuit* circuit = m_all.GetNext(pos);
        const CZVRect cell(area.x + (i % columns) * cellWidth, area.y + (i / columns) * cellHeight, cellWidth - 2,
                           cellHeight - 2);
        CZVCheckButton* button =
            AddCheckButton(this, cell, CCircuitButtons::kFirstId + i, kClassMediumButton, circuit->GetName().c_str());
        button->Show(IsShown(), true);
        m_shown.Add(circuit, button);
    }
}

void CPoolCircuitPage::Turn(int delta) {
    LayoutButtons(std::max(0, m_first + delta), true);
    // The new buttons need their states set; no redraw yet, as the whole page is drawn once below.
    UpdateButtons(false);
    if (IsShown()) Redraw();
}

int CPoolCircuitPage::OnCommand(int id) {
    if (id == kNextId || id == kPreviousId) {
        Turn(id == kNextId ? m_perPage : -m_perPage);
        return 1;
    }
    if (CPoolCircuit* circuit = m_shown.FindByCommand(id)) {
        m_model->SetCircuitState(circuit, m_shown.FindButton(circuit)->GetCheck());
        return 1;
    }
    return CRRegion::OnCommand(id);
}
