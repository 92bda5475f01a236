/*
 * Shows one of three panels behind a set of tabs. The constructor opens the seasonal tab without a
 * redraw; later tab commands go through OnCommand to Open, which destroys the old panel before it
 * builds the next. The seasonal object is borrowed and must outlive the page.
 */
#include "vistrel/home/irrigation/irrigationsystem.h"

#include <algorithm>
#include <utility>

#include "vistrel/home/irrigation/irrigationhistory.h"
#include "vistrel/home/irrigation/irrigationmanual.h"
#include "vistrel/home/irrigation/seasonaladjustwnd.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kColumnGap = 5;
constexpr int kColumnShift = 2;
// In the tab order of SetTabCount: Open passes an id's index here to Select, so kHistoryId picks
// tab 1.
constexpr int kTabIds[] = {CIrrigationPage::kSeasonalId, CIrrigationPage::kHistoryId, CIrrigationPage::kManualId};

}  // namespace

CIrrigationPage::CIrrigationPage(CZVWindow* parent, CZVRect rect, CSeasonalAdjust* seasonal)
    : CTRRegion(parent, rect, kClassPanel, parent ? parent->GetFaceColor() : 0), m_seasonal(seasonal) {
    SetTabCount(3, true, {{"Seasonal Adjustments", kSeasonalId}, {"History", kHistoryId}, {"Manual", kManualId}});
    Open(kSeasonalId, 0);
}

CZVWindow* CIrrigationPage::MakeSeasonalPanel(CZVRect rect) {
    auto& panel = AddChild<CZVWindow>(rect, GetStyleClass());
    panel.SetFaceColor(GetFaceColor());
    const int column = rect.w / 12;
    // A panel 600 wide has columns of 50: cells 45 wide at x 2, 52 and so on to 552.
    CZVRect cell(kColumnShift, 0, column - kColumnGap, rect.h);
    for (int month = 1; month <= 12; ++month, cell.x += column)
        panel.AddChild<CSeasonalAdjustWnd>(cell, month, m_seasonal);
    return &panel;
}

int CIrrigationPage::OnCommand(int id) {
    if (std::find(std::begin(kTabIds), std::end(kTabIds), id) != std::end(kTabIds)) Open(id, 1);
    return 1;
}

void CIrrigationPage::Open(int id, bool redraw) {
    CZVRect rect;
    GetContentRectTall(&rect);
    // m_content is null from here on, so a tab that builds no panel keeps no pointer to the
    // destroyed one.
    DestroyChild(std::exchange(m_content, nullptr));
    if (CTabContainer* tabs = GetTabs())
        tabs->Select(static_cast<int>(std::find(std::begin(kTabIds), std::end(kTabIds), id) - std::begin(kTabIds)),
                     redraw);
    // Without a server the history and manual tabs stay empty.
    CZVServer* server = m_seasonal->GetServer();
    if (id == kSeasonalId)
        m_content = MakeSeasonalPanel(rect);
    else if (id == kHistoryId && server)
        m_content = &AddChild<CIrrigationHistoryPage>(rect, *server);
    else if (id == kManualId && server)
        m_content = &AddChild<CIrrigationManualPage>(rect, *server);
    if (!m_content) {
        if (redraw) Redraw();
        return;
    }
    if (redraw) m_content->Redraw();
}
