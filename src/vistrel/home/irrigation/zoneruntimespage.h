#pragma once
// The zones' run times for one program of a plant group on the irrigation
// page, under the program's start time where the page is wide enough for its
// editor. Changed base times go back to the gateway a second after the last
// touch.
#include <string>

#include "vistrel/home/irrigation/irrigationprogram.h"
#include "vistrel/home/irrigation/irrigationwriter.h"
#include "vistrel/home/irrigation/seasonaladjust.h"
#include "widgets/window/zvwindow.h"

class CColumnListWnd;

// A base time one minute longer or shorter, within 0..4 hours.
int32_t StepBaseTime(int32_t seconds, bool more);
// "%d Minutes" of the whole minutes.
std::string BaseTimeText(int32_t seconds);
// The base time scaled by the month's percentage, as a duration.
std::string ApplicationTimeText(int32_t seconds, int percent);

class CZoneRunTimesPage : public CZVWindow {
public:
    static constexpr int kMoreId = 11031;
    static constexpr int kLessId = 11032;
    static constexpr int32_t kMaxBaseTime = 14400;
    static constexpr uint32_t kWriteDelay = 1000;

    CZoneRunTimesPage(CZVWindow* parent, CZVRect rect, CIrrigationProgram* program, CIrrigationZones* zones,
                      CSeasonalAdjust* seasonal, CIrrigationWriter* writer);

    int OnCommand(int id) override;
    void OnTimer() override;

    CColumnListWnd* GetList() const { return m_list; }
    CIrrigationProgram* GetProgram() const { return m_program; }

private:
    void FillRow(int index);
    void WriteDirtyZones();

    CIrrigationProgram* m_program;
    CIrrigationZones* m_zones;
    CSeasonalAdjust* m_seasonal;
    CIrrigationWriter* m_writer;
    CColumnListWnd* m_list = nullptr;
    uint32_t m_lastChange;
    int m_percent = 0;
};
