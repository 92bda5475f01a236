#pragma once
// CAnalogClock: a round clock face with twelve marks and hour, minute and
// second hands (page factory type 181). The face is rendered once; the
// hands are drawn by the idle walk off screen, in the style's highlight
// colour, and the clock is marked for repaint whenever the second hand's end
// pixel moves (the second hand steps by 1/6 s) or the clock is set. A paint
// shows the hands last drawn, or the current time's before the first step: a
// repaint between two steps shows what the screen shows.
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
    int OnIdle(int busy) override;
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
    // The step may run now (shown, connected, input free); it waits
    // kSettleMs after the clock is made.
    bool MayStep();
    void Step();
    // The time the hands show: the clock's, with the seconds counted on the
    // tick counter from the minute's start.
    CZVTime CurrentTime();
    ZVPoint SecondHandEndAt(const ClockHandAngles& angles) const;
    // Renders the face with the hands at the time into the work surface;
    // false when a surface cannot be had.
    bool DrawHandsAt(const CZVTime& time);

    std::unique_ptr<CDibDC> m_face;
    uint32_t m_startTick;
    // The second hand's end as the idle step last showed it ({0, 0} before
    // the first step).
    ZVPoint m_lastEnd;
    std::unique_ptr<CDibDC> m_work;
    std::unique_ptr<CDibDC> m_hands;
    bool m_handsDrawn = false;  // the work surface holds the face with hands
    ClockHandAngles m_drawnAngles{};
    int m_drawnSecond = -1;  // the second at which the idle step last drew the hands
    int m_handWidth = 4;
    int m_markLength = 12;
    uint32_t m_secondBase;
};
