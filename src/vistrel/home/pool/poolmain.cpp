/*
 * Builds the pool tab from up to three stacked panels: one for each body that has circuits, and a
 * paged panel of feature buttons along the bottom. The page sorts the circuits into these groups
 * and sizes the panels from what is left, then passes each status update on to them. The feature
 * panel keeps the full circuit list but creates buttons for one page at a time. Turning a page
 * destroys those buttons and lays out new ones, then a press is matched to its circuit through the
 * list of shown buttons.
 */
#include "vistrel/home/pool/poolmain.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "core/poolconfig.h"
#include "gfx/icon.h"
#include "vistrel/home/pool/poolheat.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kPanelShape = 10;
constexpr int kArrowWidth = 60;
constexpr int kArrowHeight = 30;
constexpr int kArrowBevel = 2;
constexpr int kNameWidth = 250;
constexpr int kNameHeight = 30;
constexpr int kNameFontSize = 24;
constexpr int kPerRow = 5;
constexpr int kPanelGap = 5;

enum : int { kPoolGroup = 0, kSpaGroup = 1, kFeatureGroup = 2 };

// Copies the pointers only, so both lists refer to the same circuits.
void CopyList(const CPoolCircuitList& from, CPoolCircuitList* to) {
    for (CPoolCircuit* circuit : from) to->AddTail(circuit);
}

}  // namespace

// ---- CPoolCircuitPage

CPoolCircuitPage::CPoolCircuitPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model,
                                   const CPoolCircuitList& circuits)
    : CRRegion(parent, rect, kClassPanel), m_model(model) {
    SetCornerRadius(kPanelShape);
    SetSpacing(kPanelShape);
    SetBevel(kPanelShape);
    CopyList(circuits, &m_all);
    CZVRect c;
    GetContentRect(&c);
    CZVLabel* name =
        AddLabel(this, CZVRect(c.x, c.y, kNameWidth, kNameHeight), model->GetControllerName().c_str(), kNameFontSize);
    name->SetTextColor(ScaleColor(0.25, GetFaceColor()));
    const int right = c.x + c.w;
    m_previous = AddImageButton(this, CZVRect(right - 2 * kArrowWidth, c.y, kArrowWidth, kArrowHeight), kPreviousId,
                                kClassMediumButton, kStockLeft, ScaleColor(0.75, GetFaceColor()));
    m_next = AddImageButton(this, CZVRect(right - kArrowWidth, c.y, kArrowWidth, kArrowHeight), kNextId,
                            kClassMediumButton, kStockRight, ScaleColor(0.75, GetFaceColor()));
    for (CZV3DButton* arrow : {m_previous, m_next}) arrow->SetBevel(kArrowBevel);
    // Needs both arrows to exist already, because the layout shows or hides them.
    LayoutButtons(0, 0);
    SetTimer(CCircuitButtons::kBlinkInterval);
}

// Rebuilds the page starting at circuit `first`. Old buttons are erased while they still have an
// area, then destroyed, and the list is cleared so that it holds no pointer to a destroyed button.
void CPoolCircuitPage::LayoutButtons(int first, int redraw) {
    for (int i = 0; i < m_shown.GetCount(); ++i) {
        CZVCheckButton* button = m_shown.GetButton(i);
        if (redraw) EraseChildArea(button);
        DestroyChild(button);
    }
    m_shown.Clear();
    m_first = first;
    const int total = m_all.GetCount();
    CZVRect c;
    GetContentRect(&c);
    const CZVRect area(c.x, c.y + kHeaderHeight, c.w, c.h - kHeaderHeight);
    // A `first` at or past the end gives a count of 0, which leaves the page without buttons and
    // returns before the divisions below.
    const int count = std::clamp(total - first, 0, kPerPage);
    m_previous->Show(first > 0, 1);
    m_next->Show(first + count < total, 1);
    m_previous->SetKeepHidden(1);
    m_next->SetKeepHidden(1);
    if (count == 0) return;
    int columns = kPerRow;
    int rows = kPerPage / kPerRow;
    // When everything fits on one page the grid shrinks to the circuits present: 3 make one row of
    // 3, and 7 would make (7 + 4) / 5 = 2 rows of 5 columns. With several pages the full grid is
    // kept, so buttons have the same size on a short last page.
    if (total <= kPerPage) {
        columns = std::min(count, kPerRow);
        rows = (count + kPerRow - 1) / kPerRow;
    }
    // Cells are 2 apart and the last needs no gap, hence the 2 added first. An area 498 wide with
    // 5 columns gives cells of 100 and buttons of 98, ending at 498. With fewer columns the width
    // is capped so that a few buttons do not stretch across the panel.
    int cellWidth = (area.w + 2) / columns;
    if (columns < kPerRow) cellWidth = std::min(cellWidth, kMaxCellWidth);
    const int cellHeight = (area.h + 2) / rows;
    ZVPOSITION pos = m_all.FindIndex(first);
    for (int i = 0; i < count && pos; ++i) {
        CPoolCircuit* circuit = m_all.GetNext(pos);
        const CZVRect cell(area.x + (i % columns) * cellWidth, area.y + (i / columns) * cellHeight, cellWidth - 2,
                           cellHeight - 2);
        CZVCheckButton* button =
            AddCheckButton(this, cell, CCircuitButtons::kFirstId + i, kClassMediumButton, circuit->GetName().c_str());
        button->Show(IsShown(), 1);
        m_shown.Add(circuit, button);
    }
}

// Stops at the first circuit when going back. The new buttons take their states before the single
// redraw of the panel.
void CPoolCircuitPage::Turn(int delta) {
    LayoutButtons(std::max(0, m_first + delta), 1);
    UpdateButtons(0);
    if (IsShown()) Redraw(1);
}

int CPoolCircuitPage::OnCommand(int id) {
    if (id == kNextId || id == kPreviousId) {
        Turn(id == kNextId ? kPerPage : -kPerPage);
        return 1;
    }
    if (CPoolCircuit* circuit = m_shown.FindByCommand(id)) {
        // The state requested is the button's check at the time of the command.
        m_model->SetCircuitState(circuit, m_shown.FindButton(circuit)->GetCheck());
        return 1;
    }
    return CRRegion::OnCommand(id);
}

// ---- CPoolMainPage

CPoolMainPage::CPoolMainPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model)
    : CSubPanel(parent, rect, kClassPage, model) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CPoolCircuitList pool, spa, features;
    model->GetCircuitsByInterface(pool, kPoolGroup);
    // Circuits with the body's own function get no button in its panel. If no others remain, the
    // group is empty and the panel is not created.
    CBasinSetup::RemoveByFunction(pool, kPoolFunction);
    model->GetCircuitsByInterface(spa, kSpaGroup);
    CBasinSetup::RemoveByFunction(spa, kSpaFunction);
    model->GetCircuitsByInterface(features, kFeatureGroup);

    const int w = GetWidth();
    const int h = GetHeight();
    const int sides = (pool.IsEmpty() ? 0 : 1) + (spa.IsEmpty() ? 0 : 1);
    int featureHeight = 0;
    if (!features.IsEmpty())
        featureHeight = features.GetCount() <= 4 ? PickByScreenHeight(kSmallScreen, 120, 150)
                                                 : PickByScreenHeight(kSmallScreen, 150, 200);
    // Shares the height above the features between the bodies, up to a cap. With h 520, features
    // 200 and two bodies, each gets 160 under a cap of 200. The test on `sides` avoids dividing by
    // zero.
    const int pitch = sides ? std::min((h - featureHeight) / sides, PickByScreenHeight(kSmallScreen, 150, 200)) : 0;
    // Both body panels are given the larger of the two circuit counts, not their own.
    const int larger = std::max(pool.GetCount(), spa.GetCount());
    int top = 0;
    if (!pool.IsEmpty()) {
        m_heat[0] = &AddChild<CPoolHeatPage>(CZVRect(0, 0, w, pitch - kPanelGap), model, 0, model->GetBody0Name(), pool,
                                             larger);
        top = pitch;
    }
    if (!spa.IsEmpty()) {
        m_heat[1] = &AddChild<CPoolHeatPage>(CZVRect(0, top, w, pitch - kPanelGap), model, 1, model->GetBody1Name(),
                                             spa, larger);
    }
    if (!features.IsEmpty()) {
        // Anchored to the bottom edge, so height the body panels do not use stays between them and
        // the features.
        m_features =
            &AddChild<CPoolCircuitPage>(CZVRect(0, h - featureHeight, w + 1, featureHeight + 1), model, features);
    }
    CCaptionFitter fitter(this);
    fitter.AddChildren(this, kClassMediumButton, -1);
}

void CPoolMainPage::OnStatusUpdate() {
    const int redraw = IsPaintedOnce();
    for (int body = 0; body < 2; ++body) {
        CPoolHeatPage* panel = m_heat[body];
        const CPoolBody* values = m_model->GetBody(body);
        // Skips a body that has no panel or no values, without holding up the other one.
        if (!panel || !values) continue;
        // Passes only the low byte of each value: 0x152 would arrive as 0x52.
        panel->UpdateFromStatus(values->temperature & 0xFF, values->heatStatus & 0xFF, values->setPoint & 0xFF,
                                values->heatMode & 0xFF);
        panel->UpdateCircuitButtons(redraw);
    }
    if (m_features) m_features->UpdateButtons(redraw);
}
