#pragma once
// CIrrigationPage: the System entry of the irrigation page: the monthly
// seasonal percentages (CSeasonalAdjustWnd, one bar per month), the watering
// history and the manual runs of single zones, one tab each.
#include "vistrel/home/irrigation/seasonaladjust.h"
#include "widgets/tabs/trregion.h"

class CIrrigationPage : public CTRRegion {
public:
    static constexpr int kManualId = 1000;
    static constexpr int kHistoryId = 1001;
    static constexpr int kSeasonalId = 1002;

    CIrrigationPage(CZVWindow* parent, CZVRect rect, CSeasonalAdjust* seasonal);

    int OnCommand(int id) override;

private:
    void Open(int id, bool redraw);
    CZVWindow* MakeSeasonalPanel(CZVRect rect);

    CSeasonalAdjust* m_seasonal;
    CZVWindow* m_content = nullptr;
};
