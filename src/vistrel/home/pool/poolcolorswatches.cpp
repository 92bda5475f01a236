/*
 * Shows the model's colours side by side as check buttons and sets the circuit's colour set to the
 * one pressed. A button's place in the row, its command id less kFirstId and the colour set number
 * are the same index, which the constructor, UpdateChecks and OnCommand rely on.
 */
#include "vistrel/home/pool/poolcolorswatches.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "core/poolconfig.h"
#include "gfx/zvdc.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kSwatchGap = 2;
constexpr int kSwatchFontSize = 40;
constexpr COLORREF kSwatchGrey = 0x808080;
constexpr double kSwatchTint = 0.1;
constexpr COLORREF kSwatchText = 0xFFFFFF;

// A colour's name with each word on a line of its own.
CZVString SwatchCaption(const std::string& name) {
    std::string caption = name;
    std::replace(caption.begin(), caption.end(), ' ', '\n');
    return CZVString(caption.c_str());
}

}  // namespace

CPoolColorSwatches::CPoolColorSwatches(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit)
    : CSubPanel(parent, rect, kClassDefault, model), m_circuit(circuit) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    // At most 101 colours, as the ids 1000 and 1100 are both usable.
    const int n = std::min(model->GetColorCount(), kLastId - kFirstId + 1);
    // No colours would mean a division by zero below; the panel then stays empty and UpdateChecks
    // has nothing to walk.
    if (n == 0) return;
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
        button->SetText(SwatchCaption(colour->name), false);
        m_buttons.AddTail(button);
    }
    CCaptionFitter fitter(this);
    fitter.AddChildren(this, kClassSmallButton, -1);
    UpdateChecks();
}

CPoolColorSwatches::~CPoolColorSwatches() = default;

void CPoolColorSwatches::UpdateChecks() {
    int i = 0;
    for (ZVPOSITION pos = m_buttons.GetHeadPosition(); pos; ++i) {
        auto* button = m_buttons.GetNext(pos);
        // A colour set beyond the buttons leaves them all unchecked.
        button->SetCheck(i == m_circuit->GetColorSet(), button->IsShown());
    }
}

int CPoolColorSwatches::OnCommand(int id) {
    if (id < kFirstId || id > kLastId) return CSubPanel::OnCommand(id);
    // An id in the range without a button is still consumed, but sends nothing to the model.
    if (id - kFirstId < m_buttons.GetCount()) m_model->SetColorSet(m_circuit, static_cast<uint8_t>(id - kFirstId));
    // Takes the checks from the circuit's colour set, whatever the pressed button shows.
    UpdateChecks();
    return 1;
}
