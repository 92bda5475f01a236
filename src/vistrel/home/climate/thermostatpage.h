#pragma once
// CThermostatPage: the panel of one period of a thermostat program's day: its
// start time, cooling and heating set points and fan mode, each with a rocker
// that steps it in the day record. Each step is sent to the parent.
#include <vector>

#include "core/zvserver.h"
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/dayperiods.h"
#include "vistrel/home/climate/zoneprogram.h"
#include "widgets/window/zvwindow.h"

class CZVLabel;

class CThermostatPage : public CZVWindow {
public:
    static constexpr int kChangedId = 1000;  // sent to the parent after every step
    enum : int {
        kEarlierId = 1000,
        kLaterId = 1001,
        kCoolDownId = 1002,
        kCoolUpId = 1003,
        kHeatDownId = 1004,
        kHeatUpId = 1005,
        kFanPreviousId = 1008,
        kFanNextId = 1009,
    };
    // Set points are held to these, in Fahrenheit, whatever the unit.
    static constexpr int kLowestSetPoint = 40;
    static constexpr int kHighestSetPoint = 90;
    static constexpr int kSetPointGap = 2;
    static constexpr int kMinimumPeriod = 60;  // minutes
    static constexpr int kTimeStep = 15;

    CThermostatPage(CZVWindow* parent, CZVRect rect, const CZVString& name, COLORREF face, CMaskRecord& day, int index,
                    const CPeriodOptions& options);

    int OnCommand(int id) override;

    // The ring of panels of the day.
    void SetNeighbours(CThermostatPage* previous, CThermostatPage* next) {
        m_previous = previous;
        m_next = next;
    }
    int GetStart() const { return GetPeriod(m_day, DayField::kTime, m_index); }

private:
    friend struct CThermostatPageTestPeer;

    // The row's caption and value label, and its rocker unless read-only.
    CZVLabel* AddRow(CZVRect row, const CZVString& caption, int valueSize, COLORREF valueColour, int first, int second,
                     int firstIcon, int secondIcon, COLORREF iconColour);
    // The step of the command on the record; false when it is refused.
    bool Step(int id);
    bool MoveStart(int delta);
    int Fahrenheit(int value) { return ToFahrenheit(IsCelsius(this), value); }
    int Value(DayField field) const { return GetPeriod(m_day, field, m_index); }
    void Fill(bool redraw);

    CMaskRecord& m_day;
    int m_index;
    CPeriodOptions m_options;
    CZVLabel* m_time = nullptr;
    CZVLabel* m_cool = nullptr;
    CZVLabel* m_heat = nullptr;
    CZVLabel* m_fan = nullptr;
    std::vector<CZVLabel*> m_captions;  // while the panel is built
    CThermostatPage* m_previous = this;
    CThermostatPage* m_next = this;
};
