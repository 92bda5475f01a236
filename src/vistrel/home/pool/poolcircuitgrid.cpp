/*
 * Plans a grid of circuit names, builds one framed label per circuit and colours the labels by the
 * circuits' states. BuildFace replaces the labels, sized by PlanGrid, and records each with its
 * circuit's id; ShowStatus walks those pairs and looks the circuits up in the model again.
 * Cleaner, pool and spa circuits get no label.
 */
#include "vistrel/home/pool/poolcircuitgrid.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "gfx/zvdc.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kCircuitGroups = 5;   // interface groups 0..4 hold shown circuits
constexpr int kMaxCellRatio = 100;  // width x 10 / height

}  // namespace

// Starts with one column and adds columns until a cell's width x 10 / height is at most 100. For
// 40 cells in 800 x 400, one column gives 800, two give 200 and three give 14 rows of 266 x 28, or
// 95, which ends the search.
CPoolCircuitGrid::Grid CPoolCircuitGrid::PlanGrid(int count, int width, int height) {
    if (count <= 0 || width <= 0 || height <= 0) return {};
    Grid grid{1, count, width, std::max(1, height / count)};
    while (grid.cellWidth * 10 / grid.cellHeight > kMaxCellRatio) {
        ++grid.columns;
        grid.rows = grid.columns >= count ? 1 : (count + grid.columns - 1) / grid.columns;
        grid.cellWidth = std::max(1, width / grid.columns);
        // The floor of 1 keeps the loop condition from dividing by zero; the check after the loop
        // takes the plain quotients, where a cell that is too small still shows as 0.
        grid.cellHeight = std::max(1, height / grid.rows);
    }
    // A cell of less than a pixel cannot show a name.
    if (height / grid.rows < 1 || width / grid.columns < 1) return {};
    return grid;
}

CPoolCircuitGrid::CPoolCircuitGrid(CZVWindow* parent, CZVRect rect, CZVServer& server, COLORREF textColour,
                                   int maxFontSize, int bevelType)
    : CPoolStatusControl(parent, rect, server, textColour, bevelType), m_maxFontSize(maxFontSize) {
    // Called from this constructor because virtual calls made in the base constructor would not
    // reach this class's overrides.
    Start();
}

void CPoolCircuitGrid::BuildFace() {
    for (const auto& [id, label] : m_labels) DestroyChild(label);
    m_labels.clear();
    CBasinSetup& model = GetModel();
    CPoolCircuitList circuits;
    for (int group = 0; group < kCircuitGroups; ++group) model.GetCircuitsByInterface(circuits, group);
    const Grid grid = PlanGrid(circuits.GetCount(), GetWidth(), GetHeight());
    if (grid.columns == 0) return;
    const int fontSize = std::min(m_maxFontSize, GetHeight() * 9 / grid.rows / 10);
    for (int function : {kCleanerFunction, kPoolFunction, kSpaFunction})
        CBasinSetup::RemoveByFunction(circuits, function);
    int index = 0;
    for (ZVPOSITION pos = circuits.GetHeadPosition(); pos; ++index) {
        CPoolCircuit* circuit = circuits.GetNext(pos);
        // Cells fill down each column first: with 14 rows, index 15 lands in column 1, row 1.
        const CZVRect cell((index / grid.rows) * grid.cellWidth, (index % grid.rows) * grid.cellHeight, grid.cellWidth,
                           grid.cellHeight);
        CZVLabel* label = AddLabel(this, cell, circuit->GetName().c_str(), fontSize);
        label->SetBevelType(1);
        label->SetFlag(kFlagFramed, true);
        label->SetTextFormat(kTextCentred);
        label->SetTextColor(GetTextColor());
        CCaptionFitter fitter(label);
        fitter.AddWindow(label);
        fitter.Apply(fontSize);
        m_labels.emplace_back(circuit->GetCircuitId(), label);
    }
}

void CPoolCircuitGrid::ShowStatus() {
    const COLORREF highlight = CSetServer::Get() ? CSetServer::Get()->GetSelectionColor() : kHighlightColor;
    for (const auto& [id, label] : m_labels) {
        // An id the model does not know counts as off.
        const CPoolCircuit* circuit = GetModel().FindCircuitById(id);
        const bool on = circuit && circuit->GetState() != 0;
        label->SetFaceColor(on ? highlight : GetFaceColor());
        label->SetTextColor(on ? 0 : GetTextColor());
        if (label->IsShown()) label->Redraw();
    }
}

std::unique_ptr<CZVWindow> MakePoolCircuitGrid(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    if (!server) return nullptr;
    return std::make_unique<CPoolCircuitGrid>(args.parent, args.rect, *server, args.textColor, args.fontSize,
                                              args.bevelType);
}
