#pragma once
// CDoubleTap: a tap on a touch list's selected row within kIntervalMs of the tap before counts as
// a double tap; the tap after a double tap starts a new pair.
#include <cstdint>

class CDoubleTap {
public:
    static constexpr uint32_t kIntervalMs = 500;

    // A tap on the selected row at now: true when it completes a double tap.
    bool TapSelected(uint32_t now);
    // A tap elsewhere at now: a tap on its row may complete a double tap.
    void Arm(uint32_t now);

private:
    uint32_t m_lastTick = 0;
    bool m_armed = false;
};
