#pragma once
// CAnalogClock: a round clock face with twelve marks and hour, minute and
// second hands (page factory type 181). The face is rendered once; the idle
// walk takes the time the hands show once a second and marks the clock for
// repaint, as it does when the clock is set, and the paint draws the hands
// off screen in the style's highlight colour. A paint shows the hands at the
// last step's time, or at the current time before the first step: a repaint
// between two steps shows what the screen shows. Beneath a pop-up the clock
// goes on; where the tree may not paint, the paint step keeps its mark.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/zvtime.h"
#include "widgets/window/zvwindow.h"

class CDibDC;

// Hand kinds.
enum : int {
    kSecondHand,
    kMinuteHand,
    kHourHand,
};

// The hands' angles in degrees, anticlockwise from 3 o'clock.
struct ClockHandAngles {
    int second;
    int minute;
    int hour;
};
ClockHandAngles HandAnglesAt(const CZVTime& time);

class CAnalogClock : public CZVWindow {
public:
    static constexpr uint32_t kSettleMs = 20;

    CAnalogClock(CZVWindow* parent, CZVRect rect);
    ~CAnalogClock() override;

    void OnPaint(CZVDC* dc) override;
    // Once its face is built, a paint copies the whole face over the clock's area.
    std::optional<CZVRect> GetOpaqueRect() override;
    IdleResult OnIdle(bool busy) override;
    void OnShow(bool show) override;
    // The clock was set: the next paint step shows the hands at the new time.
    void ShowNewTime();

private:
    friend struct CAnalogClockTestPeer;

    int GetDialRadius() const { return std::min(m_width, m_height) / 2 - GetBevel(); }
    int HandX(double angle, int length) const;
    int HandY(double angle, int length) const;
    // The hand's thickness, from the hand width.
    int HandThickness(int kind) const;
    void BuildFace();
    void DrawMark(CDibDC* surface, int degrees);
    void DrawHand(double angle, int endX, int endY, int kind);
    void DrawHandAt(int degrees, int length, int kind);
    // The step may run now (shown, connected, the menu not held); it waits
    // kSettleMs after the clock is made.
    bool MayStep();
    // Takes the time the hands show next and marks the clock when they move.
    void Step();
    // Renders the hands at the last step's time, or at the current time
    // before a step or after the clock was set.
    void DrawHands();
    // The time the hands show: the clock's, with the seconds counted on the
    // tick counter from the minute's start.
    CZVTime CurrentTime();
    ZVPoint SecondHandEndAt(const ClockHandAngles& angles) const;
    // Renders the face with the hands at the time into the work surface;
    // false when a surface cannot be had.
    bool DrawHandsAt(const CZVTime& time);

    std::unique_ptr<CDibDC> m_face;
    uint32_t m_startTick;
    // The second hand's end as a paint last showed it for a step ({0, 0}
    // before the first).
    ZVPoint m_lastEnd;
    // The time the last step took for the hands; none before the first step
    // and after the clock was set.
    std::optional<CZVTime> m_stepTime;
    std::unique_ptr<CDibDC> m_work;
    std::unique_ptr<CDibDC> m_hands;
    bool m_handsDrawn = false;  // the work surface holds the face with hands
    ClockHandAngles m_drawnAngles{};
    int m_drawnSecond = -1;  // the second of the last step's time
    int m_handWidth = 4;
    int m_markLength = 12;
    uint32_t m_secondBase;
};
