#pragma once
// The schedule editor of a climate zone or of a shared schedule: the day
// buttons pick a day, the day editor changes its periods, and for a zone
// the "Active Schedule:" chooser lets it follow one of the gateway's shared
// schedules or go back to a program of its own. The editor works on its own
// copy of the program it shows, so the gateway's pushes of the shared
// schedules never pull records from under it, and writes the copy back on
// the next day change, schedule change or when it closes, if it changed.
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/climate/daypartselector.h"
#include "vistrel/home/climate/hvaczone.h"
#include "vistrel/home/climate/hvaczonelist.h"
#include "vistrel/home/climate/thermostatschedulewnd.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/regions/rregion.h"

class CZVButton;
class CZVCheckButton;
class CZVLabel;

// ZVM_HVAC_SCHEDULECHANGED: the zone whose programs changed; 0 when cut short.
int ReadScheduleChanged(CZVMSG& message, int32_t* zone);

class CHvacSchedulePage : public CZVWindow, public CSocketSink {
public:
    static constexpr int kChooserHeight = 50;
    static constexpr int kDayButtonsHeight = 30;
    static constexpr int kDayButtonGap = 5;
    static constexpr int kFirstDayId = 1001;
    enum : int { kFollowId = 1010, kLeaveSharedId = 1011 };

    // Either a zone (its program at the index, or the shared schedule it
    // follows) or a shared schedule of the list.
    CHvacSchedulePage(CZVWindow* parent, CZVRect rect, CZVServer& server, CThermostatZone* zone,
                      const CHvacZone* shared, int programIndex, CHvacZoneList& list);
    ~CHvacSchedulePage() override;

    int OnCommand(int id) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;
    // Writes the program back when the day editor changed it: 0 when the gateway left it
    // unanswered, and the zone keeps the program the gateway has.
    int Save();

    // The copy the editor shows; null when there is no program.
    CHvacZone* GetProgram() const { return m_program.get(); }
    int GetDayButtonCount() const { return static_cast<int>(m_days.size()); }

private:
    friend struct CHvacSchedulePageTestPeer;

    // A copy of the program shown now: the zone's own, the shared schedule it
    // follows, or the page's shared schedule.
    void TakeProgram();
    // Rebuilds the editor on the day's record unless it shows it already.
    void SelectDay(int day, bool force);
    // The editor anew on the program shown now, on the remembered day;
    // with reload the zone's programs come again from the gateway first.
    // Edits not saved are dropped.
    void Rebuild(bool reload);
    void Subscribe();
    void UpdateDayButtons();
    // The chooser shows the shared schedule the zone follows now.
    void ShowFollowed();

    CThermostatZone* m_zone;
    int m_sharedId;  // the page's shared schedule without a zone
    int m_programIndex;
    CHvacZoneList& m_list;
    std::unique_ptr<CHvacZone> m_program;
    CThermostatScheduleWnd* m_chooser = nullptr;
    CDayPartSelector* m_editor = nullptr;
    CZVRect m_editorRect;
    std::vector<CZVCheckButton*> m_days;
};
