/*
 * Builds the pool tab in one of two layouts, chosen once from its width. A wide tab stacks the
 * body panels above the features; a narrow one gives every panel the same area and adds a row of
 * buttons that show one at a time. In the narrow layout the panels and their buttons are kept in
 * two lists matched by index, and a button's id gives that index. Status updates go to the panels
 * directly in both layouts, so hidden ones are kept up to date as well.
 */
#include "vistrel/home/pool/poolmainpage.h"

#include <algorithm>

#include "core/basinsetup.h"
#include "core/poolcircuitlist.h"
#include "gfx/icon.h"
#include "vistrel/home/pool/poolheat.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kPanelGap = 5;
constexpr int kViewChoiceHeight = 24;  // the row of buttons that choose the panel shown
constexpr const char* kFeaturesCaption = "Features";

enum : int { kPoolGroup = 0, kSpaGroup = 1, kFeatureGroup = 2 };

}  // namespace

CPoolMainPage::CPoolMainPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model)
    : CSubPanel(parent, rect, kClassPage, model) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CPoolCircuitList pool, spa, features;
    model->GetCircuitsByInterface(pool, kPoolGroup);
    // Leaves the body's own circuit out of its button list. A group left empty gets neither a
    // panel nor, in the narrow layout, a view button.
    CBasinSetup::RemoveByFunction(pool, kPoolFunction);
    model->GetCircuitsByInterface(spa, kSpaGroup);
    CBasinSetup::RemoveByFunction(spa, kSpaFunction);
    model->GetCircuitsByInterface(features, kFeatureGroup);

    const int w = GetWidth();
    const int h = GetHeight();
    const int larger = std::max(pool.GetCount(), spa.GetCount());
    if (w < CPoolHeatPage::kLeastSideBySideWidth) {
        // One panel at a time, each over the whole tab below the buttons that choose it.
        const int top = kViewChoiceHeight + kPanelGap;
        const CZVRect panel(0, top, w, h - top);
        // Collects the panels in display order, pool, spa, then features, leaving out those that
        // are absent. The order sets the button positions and which view opens first.
        std::vector<std::pair<CZVWindow*, std::string>> views;
        if (!pool.IsEmpty()) {
            m_heat[0] = &AddChild<CPoolHeatPage>(panel, model, 0, model->GetBody0Name(), pool, larger);
            views.emplace_back(m_heat[0], model->GetBody0Name());
        }
        if (!spa.IsEmpty()) {
            m_heat[1] = &AddChild<CPoolHeatPage>(panel, model, 1, model->GetBody1Name(), spa, larger);
            views.emplace_back(m_heat[1], model->GetBody1Name());
        }
        if (!features.IsEmpty()) {
            m_features = &AddChild<CPoolCircuitPage>(panel, model, features);
            views.emplace_back(m_features, kFeaturesCaption);
        }
        BuildViewChoice(views, kViewChoiceHeight);
    } else {
        // Counts the bodies that have a panel, so that a single one can take the whole share of
        // the height.
        const int sides = (pool.IsEmpty() ? 0 : 1) + (spa.IsEmpty() ? 0 : 1);
        int featureHeight = 0;
        if (!features.IsEmpty())
            featureHeight = features.GetCount() <= 4 ? PickByScreenHeight(*this, kSmallScreen, 120, 150)
                                                     : PickByScreenHeight(*this, kSmallScreen, 150, 200);
        // Each body gets an equal part of what the features leave, up to the cap. With h 460,
        // features 150 and two bodies the share is 310 / 2 = 155, which a cap of 150 reduces to
        // 150.
        const int pitch =
            sides ? std::min((h - featureHeight) / sides, PickByScreenHeight(*this, kSmallScreen, 150, 200)) : 0;
        int top = 0;
        if (!pool.IsEmpty()) {
            m_heat[0] = &AddChild<CPoolHeatPage>(CZVRect(0, 0, w, pitch - kPanelGap), model, 0, model->GetBody0Name(),
                                                 pool, larger);
            // Moves the spa below the pool. Without a pool panel it starts at the top.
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
    }
    // Placed after both branches so that it covers the view buttons too, which share this style
    // class.
    CCaptionFitter fitter(this);
    fitter.AddChildren(this, kClassMediumButton, -1);
}

void CPoolMainPage::BuildViewChoice(const std::vector<std::pair<CZVWindow*, std::string>>& views, int height) {
    if (views.empty()) return;
    const int count = static_cast<int>(views.size());
    // Only the gaps between buttons are taken off. A width of 310 with three views gives (310 -
    // 10) / 3 = 100, with buttons at 0, 105 and 210.
    const int width = (GetWidth() - kPanelGap * (count - 1)) / count;
    for (int i = 0; i < count; ++i) {
        const auto& [view, caption] = views[static_cast<size_t>(i)];
        m_views.push_back(view);
        m_viewButtons.push_back(AddCheckButton(this, CZVRect(i * (width + kPanelGap), 0, width, height),
                                               kFirstViewId + i, kClassMediumButton, caption.c_str()));
    }
    // Opens the first view without a redraw, as the page is still being constructed. This relies
    // on the early return above for an empty list.
    ShowView(0, false);
}

// `index` must be below the number of views, as it is used without a check. The other views are
// hidden before the chosen one is shown, since they all cover the same area.
void CPoolMainPage::ShowView(size_t index, bool redraw) {
    for (size_t i = 0; i < m_views.size(); ++i) {
        const bool chosen = i == index;
        m_viewButtons[i]->SetCheck(chosen, redraw);
        if (chosen) continue;
        m_views[i]->Show(false, false);
        m_views[i]->SetKeepHidden(true);
    }
    CZVWindow* shown = m_views[index];
    // Cleared before the Show call, as an earlier switch may have set it on this view.
    shown->SetKeepHidden(false);
    // Follows the page's own visibility, so choosing a view on a hidden page does not bring the
    // panel up.
    shown->Show(IsShown(), true);
    if (redraw) shown->Redraw();
}

int CPoolMainPage::OnCommand(int id) {
    const int view = id - kFirstViewId;
    // In the wide layout the view list is empty, so no id matches and every command goes to the
    // base class.
    if (view >= 0 && view < static_cast<int>(m_views.size())) {
        ShowView(static_cast<size_t>(view), true);
        return 1;
    }
    return CSubPanel::OnCommand(id);
}

void CPoolMainPage::OnStatusUpdate() {
    // Passed to the button updates so that they redraw only once the page has been painted.
    const int redraw = IsPaintedOnce();
    for (int body = 0; body < 2; ++body) {
        CPoolHeatPage* panel = m_heat[body];
        const CPoolBody* values = m_model->GetBody(body);
        // The model may have no values for a body, and a body without circuits has no panel;
        // either way the loop goes on to the next.
        if (!panel || !values) continue;
        panel->UpdateFromStatus(values->temperature & 0xFF, values->heatStatus & 0xFF, values->setPoint & 0xFF,
                                values->heatMode & 0xFF);
        panel->UpdateCircuitButtons(redraw);
    }
    if (m_features) m_features->UpdateButtons(redraw);
}
