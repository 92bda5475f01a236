/*
 * Shows one of three schedule windows under a row of inner tabs. SelectType does all the
 * switching, for the constructor's first tab and for OnCommand alike: it destroys the old inner
 * window and builds the new one, so nothing kept only in a window outlives a change of tab.
 */
#include "vistrel/home/pool/scheduletypepage.h"

#include <utility>

#include "vistrel/home/pool/pooladvschedwnd.h"
#include "vistrel/home/pool/poolruntime.h"
#include "widgets/tabs/trregion.h"
#include "widgets/window/styleclass.h"

CScheduleTypePage::CScheduleTypePage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server)
    : CSubPanel(parent, rect, kClassPage, model), m_server(server) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_region = &AddChild<CTRRegion>(CZVRect(0, 0, rect.w, rect.h), kClassPanel, 0);
    m_region->SetBackColor(m_region->GetFaceColor());
    m_region->SetTabCount(3, true,
                          {{"Schedule", kScheduleTab}, {"Run-Once", kRunOnceTab}, {"Egg Timer", kEggTimerTab}});
    SelectType(kScheduleTab, false);
}

void CScheduleTypePage::SelectType(int id, bool redraw) {
    // An id outside the tabs leaves the current window in place, though OnCommand still returns 1.
    if (id < kScheduleTab || id > kEggTimerTab) return;
    if (m_inner) {
        // Erasing needs the old window, so it precedes the destruction.
        if (redraw) m_region->EraseChildArea(m_inner);
        m_region->DestroyChild(std::exchange(m_inner, nullptr));
    }
    CZVRect rect;
    m_region->GetContentRect(&rect);
    if (id == kEggTimerTab)
        m_inner = &m_region->AddChild<CPoolRunTimeWnd>(rect, m_model, m_server);
    else
        m_inner = &m_region->AddChild<CPoolAdvSchedWnd>(rect, m_model, m_server, id == kRunOnceTab ? 1 : 0);
    m_region->GetTabs()->Select(id - kScheduleTab, 0);
    if (redraw) m_inner->Redraw();
}

int CScheduleTypePage::OnCommand(int id) {
    SelectType(id, true);
    return 1;
}
