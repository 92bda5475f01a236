#include "widgets/gauges/analogclock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "platform/wake.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/menucolumn.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kFaceDepth = 25;
// The second hand's angle moves one degree for each 1/6 s.
constexpr int kMsPerSecondStep = 166;

double Radians(int degrees) { return degrees * std::numbers::pi / 180.0; }

// Milliseconds into the current minute.
uint32_t IntoMinute(const CZVTime& time) {
    return static_cast<uint32_t>(time.GetSecond() * 1000 + time.GetMilliseconds());
}

// Milliseconds from the base of the clock's seconds to now, counted round the tick counter's range:
// a base before tick 0 (a minute begun before the counter started, or before it wrapped) is still
// whole seconds behind the tick that begins each of its seconds.
uint32_t SinceSecondBase(uint32_t base) { return platform::GetTickCount() - base; }

// Whether a finger is down on the menu of the tree the clock stands in.
bool MenuPressed(CZVWindow& clock) {
    CMenuColumn* menu = FindMenuColumn(clock);
    return menu && menu->GetPressState();
}

// A raised shaded frame over the rectangle, rendered into the surface.
void RenderBump(CDibDC* surface, CZVRect rect, int border, int radius, COLORREF colour) {
    CShadeWnd bump(nullptr, rect, 0);
    bump.SetBevel(border);
    bump.SetColors(colour, 0);
    bump.SetDepth(kFaceDepth);
    bump.AddFrame(0, 0, 0, 0, border, radius, false, true, 0, 0);
    bump.RenderShapes(surface);
}

}  // namespace

ClockHandAngles HandAnglesAt(const CZVTime& time) {
    return ClockHandAngles{90 - time.GetMilliseconds() / kMsPerSecondStep - time.GetSecond() * 6,
                           90 - time.GetMinute() * 6, 90 - time.GetHour() * 30 - time.GetMinute() / 2};
}

CAnalogClock::CAnalogClock(CZVWindow* parent, CZVRect rect)
    : CZVWindow(parent, rect, kClassDefault), m_startTick(platform::GetTickCount()) {
    TakeParentFace();
    SetCornerRadius(4);
    SetBevel(4);
    SetFontSize(12);
    // The second base is the start of the current minute, so that the
    // second hand is right from its first step.
    m_secondBase = m_startTick - IntoMinute(CZVTime());
}

CAnalogClock::~CAnalogClock() = default;

// The hands turn about the whole pixel at the middle of the face.
int CAnalogClock::HandX(double angle, int length) const {
    const int centreX = m_width / 2;
    return static_cast<int>(std::cos(angle) * length + centreX);
}

int CAnalogClock::HandY(double angle, int length) const {
    const int centreY = m_height / 2;
    return static_cast<int>(centreY - std::sin(angle) * length);
}

int CAnalogClock::HandThickness(int kind) const {
    switch (kind) {
    case kSecondHand: return std::clamp(m_handWidth / 2, 1, 4);
    case kMinuteHand: return std::clamp(m_handWidth, 1, 6);
    default: return std::clamp(2 * m_handWidth, 1, 8);
    }
}

void CAnalogClock::BuildFace() {
    m_handWidth = (GetFontSize() - 4) / 2;
    m_markLength = (GetFontSize() - 4) * 3 / 2;
    m_face = std::make_unique<CDibDC>(m_width, m_height, ToRootX(0), ToRootY(0), false);
    if (!m_face->GetBits()) {
        m_face.reset();
        return;
    }
    m_face->SetThemedFills(true);
    DrawBackgroundRect(m_face.get(), 0, 0, m_width, m_height, m_parent);
    const int texture = GetTexture();
    SetOwnTexture(true);
    RenderShadedFrame(this, GetFaceColor(), m_face.get(), kFaceDepth, false, true);
    SetOwnTexture(texture);

    const int cx = m_width / 2, cy = m_height / 2, r = GetDialRadius();
    const int hw = m_handWidth, border = std::min(GetBevel(), hw), radius = std::min(GetCornerRadius(), hw);
    const int across = 2 * hw + 1, along = m_markLength + 1;
    for (const CZVRect& mark :
         {CZVRect(cx - hw, cy - r, across, along), CZVRect(cx - hw, cy + r - along, across, along),
          CZVRect(cx - r, cy - hw, along, across), CZVRect(cx + r - along, cy - hw, along, across)})
        RenderBump(m_face.get(), mark, border, radius, GetFaceColor());
    for (int degrees = 30; degrees < 360; degrees += 30)
        if (degrees % 90) DrawMark(m_face.get(), degrees);
}

void CAnalogClock::DrawMark(CDibDC* surface, int degrees) {
    const int distance = GetDialRadius() - m_markLength / 2;
    const int x = HandX(Radians(degrees), distance), y = HandY(Radians(degrees), distance);
    const int d = 2 * m_handWidth;
    if (d > 0) RenderBump(surface, CZVRect(x - d / 2, y - d / 2, d, d), std::max(d / 4, 1), d / 2, GetFaceColor());
}

void CAnalogClock::OnPaint(CZVDC* dc) {
    MarkPainted();
    if (!m_face) BuildFace();
    if (!m_face) return;
    // The face with the hands at the last step's time, so that a repaint shows what the screen shows
    // until the next step; a clock not yet stepped, or set since, shows them at the current time.
    if (!m_handsDrawn) DrawHands();
    CDibDC* shown = m_handsDrawn ? m_work.get() : m_face.get();
    dc->BitBlt(0, 0, shown, 0, 0, m_width, m_height);
}

std::optional<CZVRect> CAnalogClock::GetOpaqueRect() {
    if (!m_face) return std::nullopt;
    return CZVRect(0, 0, m_width, m_height);
}

void CAnalogClock::OnShow(bool show) {
    if (show) return;
    m_work.reset();
    m_hands.reset();
    m_handsDrawn = false;
    m_stepTime.reset();
}

void CAnalogClock::ShowNewTime() {
    m_handsDrawn = false;
    m_stepTime.reset();
    Redraw();
}

bool CAnalogClock::MayStep() { return IsShown() && GatewayOf(this).IsConnected() && !MenuPressed(*this); }

IdleResult CAnalogClock::OnIdle(bool busy) {
    const IdleResult answer = CZVWindow::OnIdle(busy);
    if (answer == IdleResult::kWindowGone || !MayStep()) return answer;
    if (platform::TicksSince(m_startTick) < kSettleMs) {
        platform::WakeAt(m_startTick + kSettleMs, "analog clock settled");
        return answer;
    }
    Step();
    // The next step is due when the clock's next second begins.
    platform::WakeAt(m_secondBase + (SinceSecondBase(m_secondBase) / 1000 + 1) * 1000, "analog clock second");
    return answer;
}

CZVTime CAnalogClock::CurrentTime() {
    CZVTime now;
    const uint32_t ms = SinceSecondBase(m_secondBase);
    if (static_cast<uint32_t>(now.GetSecond()) < ms / 1000) {
        m_secondBase = platform::GetTickCount() - IntoMinute(now);  // a new minute began
    } else {
        now.SetSecond(static_cast<int>(ms / 1000));
        now.SetMilliseconds(static_cast<int>(ms % 1000));
    }
    return now;
}

ZVPoint CAnalogClock::SecondHandEndAt(const ClockHandAngles& angles) const {
    const int length = GetDialRadius() - m_markLength / 2 - m_markLength;
    const double angle = Radians(angles.second);
    return ZVPoint{HandX(angle, length), HandY(angle, length)};
}

bool CAnalogClock::DrawHandsAt(const CZVTime& time) {
    if (!m_face) return false;
    if (!m_work) m_work = std::make_unique<CDibDC>(m_width, m_height, 0, 0, false);
    if (!m_hands) m_hands = std::make_unique<CDibDC>(m_width, m_height, 0, 0, false);
    if (!m_work->GetBits() || !m_hands->GetBits()) {
        m_work.reset();
        m_hands.reset();
        m_handsDrawn = false;
        return false;
    }
    const ClockHandAngles angles = HandAnglesAt(time);
    const int length = GetDialRadius() - m_markLength / 2;
    const ZVPoint end = SecondHandEndAt(angles);
    m_work->BitBlt(0, 0, m_face.get(), 0, 0, m_width, m_height);
    m_hands->FillRect(0, 0, 0, m_width, m_height, false);
    DrawHand(Radians(angles.second), end.x, end.y, kSecondHand);
    DrawHandAt(angles.minute, length * 8 / 10, kMinuteHand);
    DrawHandAt(angles.hour, length / 2, kHourHand);
    m_hands->MakeRegionExcludingColor(0);
    m_hands->SmoothEdges(m_hands.get());
    m_work->OverlaySpans(m_hands.get(), 0, 0, m_hands->GetRegion());
    m_handsDrawn = true;
    return true;
}

void CAnalogClock::Step() {
    if (!m_face) return;
    const CZVTime now = CurrentTime();
    const ClockHandAngles angles = HandAnglesAt(now);
    // The hands move once a second; the minute and hour hands also jump when the clock is set.
    const bool moved =
        now.GetSecond() != m_drawnSecond || angles.minute != m_drawnAngles.minute || angles.hour != m_drawnAngles.hour;
    if (m_stepTime && !moved) return;
    m_stepTime = now;
    m_drawnAngles = angles;
    m_drawnSecond = now.GetSecond();
    m_handsDrawn = false;
    Redraw();
}

void CAnalogClock::DrawHands() {
    if (!m_stepTime) {
        DrawHandsAt(CurrentTime());
        return;
    }
    if (DrawHandsAt(*m_stepTime)) m_lastEnd = SecondHandEndAt(HandAnglesAt(*m_stepTime));
}

void CAnalogClock::DrawHandAt(int degrees, int length, int kind) {
    const double angle = Radians(degrees);
    DrawHand(angle, HandX(angle, length), HandY(angle, length), kind);
}

void CAnalogClock::DrawHand(double angle, int endX, int endY, int kind) {
    const int d = HandThickness(kind);
    const CSetServer* style = CSetServer::Get();
    const COLORREF colour = style ? style->GetSelectionColor() : kHighlightColor;
    const uint16_t pixel = std::max<uint16_t>(ToRgb565(colour), 1);
    const int cx = m_width / 2, cy = m_height / 2;
    m_hands->FillRoundRect(colour, endX - d / 2, endY - d / 2, d, d, d / 2, 0);
    m_hands->FillRoundRect(colour, cx - d / 2, cy - d / 2, d, d, d / 2, 0);
    const int dx = endX - cx, dy = endY - cy;
    const bool horizontal = std::abs(dx) > std::abs(dy);
    const double across = horizontal ? std::abs(std::cos(angle)) : std::abs(std::sin(angle));
    const int n = across > 0 ? static_cast<int>(d / across) : d;
    const int longer = std::max(std::abs(dx), std::abs(dy)), shorter = horizontal ? dy : dx;
    for (int i = 0; i < n; ++i) {
        const int shift = i - n / 2;
        for (int k = 0; k <= longer; ++k) {
            const int along = (horizontal ? (dx < 0 ? -k : k) : (dy < 0 ? -k : k));
            const int side = longer ? k * shorter / longer + shift : shift;
            const int x = cx + (horizontal ? along : side), y = cy + (horizontal ? side : along);
            if (x >= 0 && y >= 0 && x < m_width && y < m_height) *m_hands->GetPixelAddress(x, y) = pixel;
        }
    }
}
