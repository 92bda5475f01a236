/*
 * Builds one row per colour light and keeps each row's start equal to the summed delays of the
 * rows above it. The circuits come from the model, are sorted once, and the row order then fixes
 * both the row ids and the running sum. A command carrying a row's id recomputes the starts, and a
 * status update does so before the rows refresh. The panel has a button that writes default delays
 * only when the rows show delays instead of colour sets.
 */
#include "vistrel/home/pool/poollightlist.h"

#include "core/basinsetup.h"
#include "gfx/zvdc.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kButtonBand = 30;
constexpr int kScrollBottomGap = 35;
constexpr int kScrollSideGap = 5;
constexpr int kDefaultsGap = 2;

}  // namespace

CPoolLightList::CPoolLightList(CZVWindow* parent, CZVRect rect, CBasinSetup* model, bool colorSetMode)
    : CSubPanel(parent, rect, kClassDefault, model), m_colorSetMode(colorSetMode) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetBackColor());
    }
    BuildRows();
    UpdateStarts();
    if (colorSetMode) return;
    m_loadDefaults = Add3DButtonDefault(this,
                                        CZVRect(rect.w / 2, rect.h - kButtonBand + kDefaultsGap,
                                                rect.w / 2 - kDefaultsGap, kButtonBand - 2 * kDefaultsGap),
                                        kLoadDefaultsId, kClassSmallButton, "Load Defaults");
}

CPoolLightList::~CPoolLightList() = default;

void CPoolLightList::BuildRows() {
    CPoolCircuitList lights;
    m_model->GetCircuitsByInterface(lights, kColorGroup);
    CBasinSetup::SortCircuits(lights);
    const int count = lights.GetCount();
    if (count == 0) return;
    CZVWindow* holder = this;
    int left = 0;
    int width = m_width;
    // Tests the height each row would get, after the button band is taken off. Five rows in a
    // height of 330 get 300 / 5 = 60 and fit at the fixed pitch; at 329 the division gives 59 and
    // the rows go into a scroll panel instead.
    if ((m_height - kButtonBand) / count <= kScrollingPitch) {
        m_scrollPanel = &AddChild<CScrollPanel>(CZVRect(0, 0, m_width, m_height - kScrollBottomGap));
        CZVRect client;
        m_scrollPanel->GetClientRect(&client);
        holder = m_scrollPanel;
        left = client.x + kScrollSideGap;
        width = client.w - 2 * kScrollSideGap - m_scrollPanel->GetScrollBarWidth();
    }
    int i = 0;
    for (ZVPOSITION pos = lights.GetHeadPosition(); pos; ++i) {
        CPoolCircuit* circuit = lights.GetNext(pos);
        // The id follows the row's position, so OnCommand can turn an id back into an index by
        // subtracting kFirstRowId.
        auto* row = &holder->AddChild<CPoolLightRow>(CZVRect(left, i * kRowPitch, width, kRowHeight), m_model, circuit,
                                                     m_colorSetMode, kFirstRowId + i);
        m_rows.AddTail(row);
    }
}

CPoolLightRow* CPoolLightList::GetRow(int index) const {
    ZVPOSITION pos = m_rows.FindIndex(index);
    return pos ? m_rows.GetAt(pos) : nullptr;
}

void CPoolLightList::SetStarts(int changed) {
    int start = 0;
    int i = 0;
    for (ZVPOSITION pos = m_rows.GetHeadPosition(); pos; ++i) {
        auto* row = m_rows.GetNext(pos);
        // A row's own delay does not move its own start, so only the rows below the changed one
        // repaint. With -1 no row does.
        row->SetStart(start, changed >= 0 && i > changed);
        start += row->GetCircuit()->GetColorStagger();
    }
}

void CPoolLightList::UpdateStarts() { SetStarts(-1); }

void CPoolLightList::LoadDefaults() {
    int start = 0;
    int i = 0;
    for (ZVPOSITION pos = m_rows.GetHeadPosition(); pos; ++i) {
        auto* row = m_rows.GetNext(pos);
        CPoolCircuit* circuit = row->GetCircuit();
        // The first light leads with no delay. Four lights get delays 0, 10, 10, 10 and so starts
        // 0, 0, 10, 20.
        circuit->SetColorStagger(i == 0 ? 0 : kDefaultDelay);
        m_model->SetLightParams(circuit);
        row->SetStart(start, true);
        start += circuit->GetColorStagger();
    }
}

int CPoolLightList::OnCommand(int id) {
    if (id >= kFirstRowId && id <= kLastRowId) {
        SetStarts(id - kFirstRowId);
        return 1;
    }
    if (id == kLoadDefaultsId) {
        LoadDefaults();
        return 1;
    }
    return CSubPanel::OnCommand(id);
}

void CPoolLightList::OnStatusUpdate() {
    // Starts come first so that the rows repaint their strips from the current sums.
    UpdateStarts();
    for (ZVPOSITION pos = m_rows.GetHeadPosition(); pos;) m_rows.GetNext(pos)->OnStatusUpdate();
}
