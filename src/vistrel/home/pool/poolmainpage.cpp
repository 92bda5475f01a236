#include "vistrel/home/pool/poolmainpage.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "core/poolcircuitlist.h"
#include "gfx/icon.h"
#include "vistrel/home/pool/poolheat.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kPanelGap = 5;

enum : int { kPoolGroup = 0, kSpaGroup = 1, kFeatureGroup = 2 };

}  // namespace

CPoolMainPage::CPoolMainPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model)
    : CSubPanel(parent, rect, kClassPage, model) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CPoolCircuitList pool, spa, features;
    model->GetCircuitsByInterface(pool, kPoolGroup);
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
    const int pitch = sides ? std::min((h - featureHeight) / sides, PickByScreenHeight(kSmallScreen, 150, 200)) : 0;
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
        if (!panel || !values) continue;
        panel->UpdateFromStatus(values->temperature & 0xFF, values->heatStatus & 0xFF, values->setPoint & 0xFF,
                                values->heatMode & 0xFF);
        panel->UpdateCircuitButtons(redraw);
    }
    if (m_features) m_features->UpdateButtons(redraw);
}
