#pragma once
// CHvacHoldPage: the "Schedule" options of a zone's main page: run the program or hold it, for
// good, until the next period or for a time the user sets, with a countdown.
#include <cstdint>

#include "vistrel/home/climate/hvacoptionpage.h"

class CRockerSwitch;

// "Run Program", "Permanent Hold", "Temporary Hold" and "Timed Hold", with
// buttons that change the time of a timed hold and a countdown.
class CHvacHoldPage final : public CHvacOptionPage {
public:
    enum : int {
        kRadioId = 1004,
        kMinusId = 1007,
        kPlusId = 1008,
        kPlusPressId = 1009,
        kMinusPressId = 1010,
        kReleaseId = 1011,
    };
    static constexpr int kMinSeconds = 15;
    static constexpr int kMaxSeconds = 14400;
    static constexpr int kTimedHold = 3;

    CHvacHoldPage(CZVWindow* parent, CZVRect rect, CThermostatZone& zone);

    void UpdateFromZone(bool animate) override;
    int OnCommand(int id) override;
    void OnTimer() override;

    // The seconds still to run of the timed hold, never below 0: as the user sets them until the
    // gateway confirms them or kConfirmWait passes, else as the zone's last status counts them.
    int RemainingSeconds() const;

protected:
    void OnLastWord(bool statusCame) override;

private:
    // The seconds of a countdown from the tick, never below 0.
    static int LeftOf(int seconds, uint32_t start);
    void EnableSteps(bool enable, bool redraw);
    // The remaining time becomes the time the user sets, counted from now.
    void TakeOverRemaining();
    void StepSeconds(int delta);
    void ShowCountdown();

    CRockerSwitch* m_rocker = nullptr;
    // When the zone's last status came: its hold seconds count down from here.
    uint32_t m_statusTick;
    // The hold seconds the user sets, counted from m_editTick; -1 when the status's count shows.
    int m_editedSeconds = -1;
    uint32_t m_editTick = 0;
};
