/*
 * Lays out one light as a wrapped name on the left and a single editor in the remaining width. The
 * mode given at construction decides which editor is created, and the other pointer stays null.
 * Later calls test these pointers, so the owning list can treat its rows alike in both modes.
 */
#include "vistrel/home/pool/poollightrow.h"

#include "core/basinsetup.h"
#include "vistrel/home/pool/poolstagselwnd.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kLightNameFontSize = 24;
constexpr int kRightGap = 19;

}  // namespace

CPoolLightRow::CPoolLightRow(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit,
                             bool colorSetMode, int rowId)
    : CSubPanel(parent, rect, kClassDefault, model), m_circuit(circuit) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetBackColor());
    }
    CZVLabel* name = AddLabel(this, CZVRect(0, 0, kNameWidth, rect.h), circuit->GetName().c_str(), kLightNameFontSize);
    name->SetTextFormat(kTextLeftCentred);
    name->SetFlag(kFlagWrap, true);
    // A row 400 wide leaves the editor 400 - 120 - 19 = 261, starting at x 120.
    const CZVRect rest(kNameWidth, 0, rect.w - kNameWidth - kRightGap, rect.h);
    if (colorSetMode) {
        m_swatches = &AddChild<CPoolColorSwatches>(rest, model, circuit);
    } else {
        m_selector = &AddChild<CPoolStagSelWnd>(rest, model, circuit, rowId);
    }
}

// Does nothing in colour-set mode, where there is no selector. The start is stored before the
// strip is marked, so the repaint uses the new value.
void CPoolLightRow::SetStart(int start, bool redraw) {
    if (!m_selector) return;
    m_selector->SetStart(start);
    if (redraw) m_selector->MarkStrip();
}

void CPoolLightRow::OnStatusUpdate() {
    if (m_swatches) m_swatches->UpdateChecks();
    if (m_selector) m_selector->MarkStrip();
}
