/*
 * Implements the colour-light panels at three levels: a list owns the rows, and each row holds
 * either colour swatches or a delay selector. Pressing a swatch writes the colour index to the
 * model and then rereads it from the circuit. Delays chain through the list: a row's start is the
 * sum of the delays above it, so a change in one row is followed by a pass over all rows. Status
 * updates run from the list down to the rows, with the starts recomputed first.
 */
#include "vistrel/home/pool/poollightsetup.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "core/poolconfig.h"
#include "gfx/zvdc.h"
#include "vistrel/home/pool/poolstagselwnd.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kSwatchGap = 2;
constexpr int kSwatchFontSize = 40;
constexpr COLORREF kSwatchGrey = 0x808080;
constexpr double kSwatchTint = 0.1;
constexpr COLORREF kSwatchText = 0xFFFFFF;
constexpr int kLightNameFontSize = 24;
constexpr int kRightGap = 19;
constexpr int kButtonBand = 30;
constexpr int kScrollBottomGap = 35;
constexpr int kScrollSideGap = 5;
constexpr int kDefaultsGap = 2;

// A colour's name with each word on a line of its own.
CZVString SwatchCaption(const std::string& name) {
    std::string caption = name;
    std::replace(caption.begin(), caption.end(), ' ', '\n');
    return CZVString(caption.c_str());
}

}  // namespace

// ---- CPoolColorSwatches

CPoolColorSwatches::CPoolColorSwatches(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit)
    : CSubPanel(parent, rect, kClassDefault, model), m_circuit(circuit) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    // Limits the buttons to the ids available, 1000 to 1100, which is 101 colours. With no colours
    // the constructor returns before the division by n, leaving an empty panel.
    const int n = std::min(model->GetColorCount(), kLastId - kFirstId + 1);
    if (n == 0) return;
    // The last button needs no gap after it, so one gap is added before dividing. A width of 398
    // with 8 colours gives a pitch of 50 and buttons of 48, the last ending at 7 * 50 + 48 = 398.
    const int width = (rect.w + kSwatchGap) / n;
    for (int i = 0; i < n; ++i) {
        const CPoolColor* colour = model->GetColor(i);
        CZVCheckButton* button = AddCheckButton(this, CZVRect(i * width, 0, width - kSwatchGap, rect.h), kFirstId + i,
                                                kClassSmallButton, "");
        button->SetCheckedColor(colour->color);
        button->SetFaceColor(MixColors(kSwatchGrey, colour->color, kSwatchTint));
        button->SetTextColor(kSwatchText);
        button->SetTextFormat(kTextCentred);
        button->SetFontSize(kSwatchFontSize);
        button->SetText(SwatchCaption(colour->name), nullptr, 0);
        m_buttons.AddTail(button);
    }
    // Runs once all the captions are in place, since the fitter works on the children that exist
    // at this point.
    CCaptionFitter fitter(this);
    fitter.AddChildren(this, kClassSmallButton, -1);
    UpdateChecks();
}

CPoolColorSwatches::~CPoolColorSwatches() = default;

// Derives every check from the circuit's colour set, so at most one button is checked. A colour
// set beyond the last button leaves them all unchecked.
void CPoolColorSwatches::UpdateChecks() {
    int i = 0;
    for (ZVPOSITION pos = m_buttons.GetHeadPosition(); pos; ++i) {
        auto* button = m_buttons.GetNext(pos);
        button->SetCheck(i == m_circuit->GetColorSet(), 0, button->IsShown());
    }
}

int CPoolColorSwatches::OnCommand(int id) {
    if (id < kFirstId || id > kLastId) return CSubPanel::OnCommand(id);
    // The button's index is the colour index sent. An id in the range but past the last button
    // sends nothing, though it still counts as handled. The index is at most 100, so the cast to a
    // byte loses nothing.
    if (id - kFirstId < m_buttons.GetCount()) m_model->SetColorSet(m_circuit, static_cast<uint8_t>(id - kFirstId));
    UpdateChecks();
    return 1;
}

// ---- CPoolLightRow

CPoolLightRow::CPoolLightRow(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit,
                             bool colorSetMode, int rowId)
    : CSubPanel(parent, rect, kClassDefault, model), m_circuit(circuit) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetBackColor());
    }
    CZVLabel* name = AddLabel(this, CZVRect(0, 0, kNameWidth, rect.h), circuit->GetName().c_str(), kLightNameFontSize);
    name->SetTextFormat(kTextLeftCentred);
    name->SetFlag(kFlagWrap, 1);
    const CZVRect rest(kNameWidth, 0, rect.w - kNameWidth - kRightGap, rect.h);
    // Exactly one of the two children is created. The row id goes to the selector alone, as
    // swatches use their own ids.
    if (colorSetMode) {
        m_swatches = &AddChild<CPoolColorSwatches>(rest, model, circuit);
    } else {
        m_selector = &AddChild<CPoolStagSelWnd>(rest, model, circuit, rowId);
    }
}

// Stores the start even when the selector is hidden, so a later paint has it. The strip is painted
// straight away through a device context of its own, and only if the selector is shown.
void CPoolLightRow::SetStart(int start, int redraw) {
    if (!m_selector) return;
    m_selector->SetStart(start);
    if (redraw && m_selector->IsShown()) {
        CZVDC dc(m_selector);
        m_selector->PaintStrip(&dc);
    }
}

void CPoolLightRow::OnStatusUpdate() {
    if (m_swatches) m_swatches->UpdateChecks();
    if (m_selector && m_selector->IsShown()) {
        CZVDC dc(m_selector);
        m_selector->PaintStrip(&dc);
    }
}

// ---- CPoolLightList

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
    // The integer quotient decides the layout. Three rows in a height of 210 get 180 / 3 = 60 and
    // sit directly on this panel, while four get 45 and are placed in a scroll panel. The row
    // pitch itself stays 60 either way.
    if ((m_height - kButtonBand) / count <= kScrollingPitch) {
        m_scrollPanel = &AddChild<CScrollPanel>(CZVRect(0, 0, m_width, m_height - kScrollBottomGap));
        CZVRect client;
        m_scrollPanel->GetClientRect(&client);
        holder = m_scrollPanel;
        left = client.x + kScrollSideGap;
        // Takes the side gaps and the scroll bar off the client width so that the rows do not run
        // under the bar.
        width = client.w - 2 * kScrollSideGap - m_scrollPanel->GetScrollBarWidth();
    }
    int i = 0;
    for (ZVPOSITION pos = lights.GetHeadPosition(); pos; ++i) {
        CPoolCircuit* circuit = lights.GetNext(pos);
        // Rows may be children of the scroll panel, so m_rows is what the other methods walk,
        // whichever window holds them.
        auto* row = &holder->AddChild<CPoolLightRow>(CZVRect(left, i * kRowPitch, width, kRowHeight), m_model, circuit,
                                                     m_colorSetMode, kFirstRowId + i);
        m_rows.AddTail(row);
    }
}

// Returns null for an index with no row, which includes any index when there are no colour lights.
CPoolLightRow* CPoolLightList::GetRow(int index) const {
    ZVPOSITION pos = m_rows.FindIndex(index);
    return pos ? m_rows.GetAt(pos) : nullptr;
}

void CPoolLightList::SetStarts(int changed) {
    int start = 0;
    int i = 0;
    for (ZVPOSITION pos = m_rows.GetHeadPosition(); pos; ++i) {
        auto* row = m_rows.GetNext(pos);
        row->SetStart(start, changed >= 0 && i > changed);
        // Added after the row has taken its start, so a delay counts only for the rows below.
        // Delays of 0, 6 and 10 give starts of 0, 0 and 6.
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
        circuit->SetColorStagger(i == 0 ? 0 : kDefaultDelay);
        // The circuit must hold its new delay before it is passed on, because the call takes the
        // circuit and not the value.
        m_model->SetLightParams(circuit);
        row->SetStart(start, 1);
        start += circuit->GetColorStagger();
    }
}

int CPoolLightList::OnCommand(int id) {
    // A row id here means that row's delay has changed, and its position tells SetStarts where
    // repainting begins.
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
    UpdateStarts();
    for (ZVPOSITION pos = m_rows.GetHeadPosition(); pos;) m_rows.GetNext(pos)->OnStatusUpdate();
}
