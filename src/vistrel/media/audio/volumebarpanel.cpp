#include "vistrel/media/audio/volumebarpanel.h"

#include "vistrel/media/audio/volumebar.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kFitStart = 40;

void FitAlone(CZVWindow* owner, CZVLabel* label) {
    CCaptionFitter fitter(owner);
    fitter.AddWindow(label);
    fitter.Apply(kFitStart);
}

}  // namespace

CVolumeBarPanel::CVolumeBarPanel(CZVWindow* parent, CZVRect rect, int styleClass, bool compact)
    : CZVWindow(parent, rect, styleClass) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CZVRect rest;
    GetClientRect(&rest);
    const int f = GetFontSize();
    if (compact) {
        auto* title = &AddChild<CZVLabel>(rest.CutTop(f, 0), "Volume", styleClass);
        FitAlone(this, title);
    }
    m_valueLabel = &AddChild<CZVLabel>(rest.CutTop(f * 10 / 6, 0), compact ? "100%" : "Volume 100%", styleClass);
    FitAlone(this, m_valueLabel);
    if (CSetServer::CurrentSkinsOn()) m_valueLabel->SetTexture(true);
    m_bar = &AddChild<CVolumeBar>(rest, styleClass, -1, -1, compact ? 1 : 0);
}

void CVolumeBarPanel::SetLevel(int value, bool muted, bool redraw) {
    CZVString text;
    if (muted)
        text = "Mute";
    else
        text.Format(m_bar->IsVertical() ? "%d%%" : "Volume %d%%", value);
    if (!(m_valueLabel->GetText() == text)) {
        m_valueLabel->SetText(text, false);
        if (redraw) m_valueLabel->Redraw();
    }
    m_bar->SetLevel(value, redraw);
}
