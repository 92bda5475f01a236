#pragma once
// The pool page's Schedule tab: the inner tabs "Schedule" and "Run-Once"
// (each a CPoolAdvSchedWnd) and "Egg Timer" (the circuits' run times).
#include "core/zvserver.h"
#include "vistrel/shell/subpanel.h"

class CTRRegion;

class CScheduleTypePage : public CSubPanel {
public:
    enum : int { kScheduleTab = 1030, kRunOnceTab = 1031, kEggTimerTab = 1032 };

    CScheduleTypePage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server);

    // Ids 1030..1032: replaces the inner window.
    void SelectType(int id, bool redraw);
    int OnCommand(int id) override;

    CTRRegion* GetRegion() const { return m_region; }

private:
    friend struct CScheduleTypePageTestPeer;

    CZVServer& m_server;
    CTRRegion* m_region = nullptr;
    CZVWindow* m_inner = nullptr;
};
