#pragma once
// The climate schedule page of the main menu: one tab per shared schedule.
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/climate/hvaczonelist.h"
#include "vistrel/shell/pbase.h"

class CTRRegion;

class CClimateSchedulePage final : public CPageBase {
public:
    static constexpr int kPageId = 5004;
    static constexpr int kFirstTab = 1000;
    static constexpr int kLastTab = 1100;

    CClimateSchedulePage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CClimateSchedulePage() override;

    int OnCommand(int id) override;
    // The shared schedules come by the page's subscription: when none came within one query's
    // time-out, the page says that the gateway does not answer (CPageBase::NoteUnanswered).
    IdleResult OnIdle(bool busy) override;

    CTRRegion* GetRegion() const { return m_region; }

private:
    friend struct CClimateSchedulePageTestPeer;

    // One tab per shared schedule the list holds now.
    void BuildTabs();
    // Whether the list's schedules or names differ from the tabs'.
    bool TabsChanged() const;

    CHvacZoneList m_schedules;
    CTRRegion* m_region = nullptr;
    CZVWindow* m_content = nullptr;
    std::vector<int> m_tabSchedules;  // the shared schedule id of each tab
    std::vector<CZVString> m_tabNames;
    int m_shownSchedule = -1;
    uint32_t m_builtTick;
    bool m_schedulesCame = false;
};
