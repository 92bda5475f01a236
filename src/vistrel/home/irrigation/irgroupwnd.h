#pragma once
// A plant group on the irrigation page: one tab per program over the zones'
// run times for that program (CZoneRunTimesPage), and the group's watering
// days below (CWateringDaysPage); a window too low for both has the watering
// days on a tab of their own after the programs'. Changed base times go back
// to the gateway at the latest when the window closes.
#include "vistrel/home/irrigation/irrigationprogram.h"
#include "vistrel/home/irrigation/irrigationwriter.h"
#include "vistrel/home/irrigation/seasonaladjust.h"
#include "vistrel/home/irrigation/zoneruntimespage.h"
#include "widgets/window/zvwindow.h"

class CTRRegion;
class CWateringDaysPage;

// The last program tab opened, shared by every plant group.
int GetLastIrrigationProgram();
void SetLastIrrigationProgram(int index);

class CIrGroupWnd : public CZVWindow {
public:
    static constexpr int kFirstProgram = 3000;
    static constexpr int kLastProgram = 3100;
    static constexpr int kNoPeriodsId = -1;
    static constexpr int kDaysTabId = 3101;
    static constexpr const char* kDaysTabText = "Days";
    // The least height the watering days show whole in below the programs' tabs.
    static constexpr int kLeastDaysHeight = 100;

    CIrGroupWnd(CZVWindow* parent, CZVRect rect, CPlantGroup* group, const CIrrigationPrograms& programs,
                CSeasonalAdjust* seasonal, CIrrigationWriter* writer);
    ~CIrGroupWnd() override;

    int OnCommand(int id) override;

    CTRRegion* GetRegion() const { return m_region; }
    CZoneRunTimesPage* GetCurrentPage() const { return m_page; }

private:
    friend struct CIrGroupWndTestPeer;

    void LoadZones();
    void OpenProgram(int index, bool redraw);
    void OpenDays(bool redraw);
    // The room of the page the selected tab shows.
    void PageRect(CZVRect* rect);
    // Closes the page the selected tab shows.
    void CloseTabPage();

    CIrrigationZones m_zones;
    CPlantGroup* m_group;
    const CIrrigationPrograms& m_programs;
    CSeasonalAdjust* m_seasonal;
    CIrrigationWriter* m_writer;
    CTRRegion* m_region = nullptr;
    CZoneRunTimesPage* m_page = nullptr;
    CWateringDaysPage* m_days = nullptr;
    bool m_daysTabbed = false;
};
