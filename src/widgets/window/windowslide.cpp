// The blocking transitions of a window (CWindowSlide).
#include <algorithm>
#include <cstdlib>

#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "widgets/window/easing.h"
#include "widgets/window/painthost.h"
#include "widgets/window/windowslide.h"
#include "widgets/window/zvwindow.h"

namespace {

// While a transition of the window runs, buttons keep drawing blended (the no-blend setting is
// ignored) in the window's tree.
class TransitionScope {
public:
    explicit TransitionScope(CZVWindow& sliding) : m_host(PaintHostOf(&sliding)) {
        if (m_host) m_host->SetOffscreenPaint(true);
    }
    ~TransitionScope() {
        if (m_host) m_host->SetOffscreenPaint(false);
    }
    // A copy's destructor would end the blended drawing while the slide is still running.
    TransitionScope(const TransitionScope&) = delete;
    TransitionScope& operator=(const TransitionScope&) = delete;

private:
    CPaintHost* m_host;
};

// The distance covered after t of duration ms at the easing's pace (64-bit so
// that long slides cannot overflow).
int64_t EasedPosition(int64_t distance, int64_t duration, int64_t t, Easing easing) {
    t = std::min(t, duration);
    // Scaled so that t * t * k / 200000 covers half the distance in half the time. For distance
    // 100 in 200 ms k is 1000, giving 12 at 50 ms, 50 at 100 ms and 88 at 150 ms. The duration
    // must not be 0, which the callers rule out.
    int64_t k = distance * 400000 / (duration * duration);
    // A single curve over the whole duration needs half the factor of one that must reach the
    // middle by half time.
    if (easing != Easing::kSpeedUpThenSlowDown) k /= 2;
    const int64_t rest = duration - t;
    if (easing == Easing::kSpeedUp) return std::min(distance, t * t * k / 200000);
    if (easing == Easing::kSlowDown || t >= duration / 2)
        return t >= duration ? distance : distance - rest * rest * k / 200000;
    return t * t * k / 200000;
}

// The band a slide moves: the window less its insets, the side insets held
// inside the window.
CZVRect SlideBand(int width, int height, int* leftInset, int* rightInset, int topInset, int bottomInset) {
    *leftInset = std::clamp(*leftInset, 0, width);
    *rightInset = std::clamp(*rightInset, 0, width);
    // The clamped side insets also go back to the caller through the pointers, because its blits
    // must use the same values as the band.
    return CZVRect(*leftInset, topInset, width - *leftInset - *rightInset, height - topInset - bottomInset);
}

// Moves a slide of distance pixels along on the tick clock: each step gets
// how far to move now and how far it had moved before, moves the band and
// returns what else it drew (empty: nothing); the frame is shown at once.
template <typename Step>
void RunSlide(CZVDC& dc, const CZVRect& band, int distance, unsigned duration, Easing easing, Step step) {
    const uint32_t start = platform::GetTickCount();
    int moved = 0;
    while (moved < distance) {
        const int64_t t = platform::TicksSince(start);
        // The position comes from the clock, not from a count of frames, so a late frame catches
        // up with a larger step: with 12 pixels moved and position 50, the next step is 38.
        const int position = static_cast<int>(EasedPosition(distance, duration, t, easing));
        // Keeps a step from going backwards or past the distance.
        const int now = std::clamp(position - moved, 0, distance - moved);
        // Less than a pixel is due: waiting a millisecond keeps the loop from spinning and from
        // presenting an unchanged frame.
        if (now == 0) {
            platform::Sleep(1);
            continue;
        }
        const CZVRect frame[] = {band, step(now, moved)};
        dc.PresentNow(frame);
        // Counted only after the step, which needs the distance moved before it to find its stripe
        // of the incoming image.
        moved += now;
    }
}

// Moves the window's pixels inside the band of a slide by (dx, dy).
void ShiftBand(CZVDC& dc, const CZVRect& band, int dx, int dy) {
    dc.ScrollArea(band.x, band.y, band.w, band.h, dx, dy);
}

}  // namespace

void ShowMarkedBeforeFrames(CZVWindow& window) {
    if (CPaintHost* host = PaintHostOf(&window)) host->PaintMarkedAndPresent();
}

// A window without a paint host may not present frames of its own, so the answer is false.
bool BeginOwnFrames(CZVWindow& window) {
    CPaintHost* host = PaintHostOf(&window);
    return host && host->BeginOwnFrames(window);
}

// Asks whether the transition may run. If not, the window is marked for an ordinary repaint and
// the caller gives up with false, having moved no pixels.
bool CWindowSlide::BeginFrames() {
    CPaintHost* host = PaintHostOf(&m_window);
    if (!host || !host->MayPresentOwnFrames(m_shownBy)) {
        m_window.Redraw();
        return false;
    }
    // A slide shifts the pixels already there, so windows still waiting for repaint would
    // otherwise be carried along with their old look.
    if (m_marked == Marked::kShowFirst) ShowMarkedBeforeFrames(m_window);
    return true;
}

// Progress in thousandths: 250 ms of 1000 give 125. The first test also keeps a duration of 0 away
// from the division in EasedPosition.
int EasedProgress(int64_t duration, int64_t t) {
    if (t >= duration) return 1000;
    return static_cast<int>(std::min<int64_t>(1000, EasedPosition(1000, duration, t, Easing::kSpeedUpThenSlowDown)));
}

// Blocks until the slide is over. A positive distance moves the band right and lets the incoming
// image in from the left; a negative one does the reverse. With no distance or no duration it
// returns true without drawing, and false means that the host did not allow the frames.
bool CWindowSlide::Horizontal(int distance, unsigned duration, CDibDC* incoming, int leftInset, int rightInset,
                              int topInset, int bottomInset) {
    if (distance == 0 || duration == 0) return true;
    if (!BeginFrames()) return false;
    const CZVRect band =
        SlideBand(m_window.GetWidth(), m_window.GetHeight(), &leftInset, &rightInset, topInset, bottomInset);
    const int d = std::abs(distance);
    const TransitionScope transition(m_window);
    CZVDC dc(&m_window);
    RunSlide(dc, band, d, duration, Easing::kSpeedUpThenSlowDown, [&](int step, int moved) {
        if (distance > 0) {
            ShiftBand(dc, band, step, 0);
            // The image enters with its right end first. With a requested width of 800, no right
            // inset and 100 pixels already moved, a step of 20 copies columns 680 to 699 into the
            // gap at the band's left.
            if (incoming)
                dc.BitBlt(band.x, band.y, incoming, incoming->GetRequestedWidth() - step - moved - rightInset, topInset,
                          step, band.h);
        } else {
            ShiftBand(dc, band, -step, 0);
            // Here the image enters with its left end first: after 100 pixels a step of 20 copies
            // the columns from leftInset + 100 into the gap on the right.
            if (incoming)
                dc.BitBlt(m_window.GetWidth() - step - rightInset, band.y, incoming, leftInset + moved, topInset, step,
                          band.h);
        }
        return CZVRect();
    });
    return true;
}

// The same slide along the other axis, down for a positive distance, with a choice of easing and
// an optional callback that draws along with each step. Image columns start at leftInset, but its
// rows are counted from the image's own top or bottom, without the insets.
bool CWindowSlide::Vertical(int distance, unsigned duration, CDibDC* incoming, int leftInset, int rightInset,
                            int topInset, int bottomInset, CSlideCallback* callback, int callbackArgument,
                            Easing easing) {
    if (distance == 0 || duration == 0) return true;
    if (!BeginFrames()) return false;
    const CZVRect band =
        SlideBand(m_window.GetWidth(), m_window.GetHeight(), &leftInset, &rightInset, topInset, bottomInset);
    const int d = std::abs(distance);
    const TransitionScope transition(m_window);
    CZVDC dc(&m_window);
    RunSlide(dc, band, d, duration, easing, [&](int step, int moved) {
        if (distance > 0) {
            ShiftBand(dc, band, 0, step);
            if (incoming)
                dc.BitBlt(band.x, band.y, incoming, leftInset, incoming->GetHeight() - step - moved, band.w, step);
        } else {
            ShiftBand(dc, band, 0, -step);
            if (incoming)
                dc.BitBlt(band.x, m_window.GetHeight() - step - bottomInset, incoming, leftInset, moved, band.w, step);
        }
        if (!callback) return CZVRect();
        // The callback gets the distance including this step, and the rectangle it returns is
        // presented in the same frame as the band.
        const CZVRect drawn = callback->OnSlideStep(&dc, moved + step, d, callbackArgument);
        // The callback may have moved the drawing origin, and the next step's shift and blit count
        // from the window's corner.
        dc.SetOrigin(m_window.ToRootX(0), m_window.ToRootY(0));
        return drawn;
    });
    return true;
}

// Moves one edge of a Morph and the pixels between it and its border to where they belong at this
// progress. It returns the new offset, which the caller must pass back as previousOffset in the
// next step.
int CWindowSlide::ScrollContents(CZVDC* dc, CDibDC* image, CZVRect band, int progress, int amountX, int amountY,
                                 int previousOffset, Edge moving, CZVRect* changed) {
    *changed = CZVRect();
    if (progress > 1000) {
        ReportAssert("zvwindow", 2766, AssertReach::kGateway);
        progress = 1000;
    }
    // An edge that does not move has two zero amounts: it counts as vertical and leaves at the
    // delta test, with changed still empty.
    const bool horizontal = amountX != 0;
    const int amount = horizontal ? amountX : amountY;
    // Worked out from the whole amount each time, so that rounding does not add up over the steps.
    const int offset = amount * progress / 1000;
    const int delta = offset - previousOffset;
    if (delta == 0) return offset;
    const int start = horizontal ? band.x : band.y;
    const int end = start + (horizontal ? band.w : band.h);
    // The pixels between the border and the edge move with the edge; the
    // stripe that opens (behind the edge, or at the border when the edge
    // moves away from it) shows the image at the same place.
    int areaFrom, areaTo, stripeFrom, stripeTo;
    // A leading band ends at the moving edge. For a band from 0 to 100 not yet moved, delta -10
    // scrolls 0 to 100 and opens 90 to 100, while delta 10 scrolls 0 to 110 and opens 0 to 10.
    if (moving == Edge::kLeading) {
        const int edge = end + previousOffset;
        areaFrom = start;
        areaTo = std::max(edge, edge + delta);
        stripeFrom = delta < 0 ? edge + delta : start;
        stripeTo = delta < 0 ? edge : start + delta;
    } else {
        // A trailing band starts at the moving edge. For a band from 200 to 300, delta 10 scrolls
        // 200 to 300 and opens 200 to 210, while delta -10 scrolls 190 to 300 and opens 290 to
        // 300.
        const int edge = start + previousOffset;
        areaFrom = std::min(edge, edge + delta);
        areaTo = end;
        stripeFrom = delta > 0 ? edge : end + delta;
        stripeTo = delta > 0 ? edge + delta : end;
    }
    const int limit = horizontal ? m_window.GetWidth() : m_window.GetHeight();
    areaFrom = std::clamp(areaFrom, 0, limit);
    areaTo = std::clamp(areaTo, 0, limit);
    stripeFrom = std::clamp(stripeFrom, 0, limit);
    stripeTo = std::clamp(stripeTo, 0, limit);
    *changed = horizontal ? CZVRect(areaFrom, band.y, areaTo - areaFrom, band.h)
                          : CZVRect(band.x, areaFrom, band.w, areaTo - areaFrom);
    // The scroll comes before the blit; the other way round it would carry the fresh stripe away.
    if (horizontal) {
        dc->ScrollArea(areaFrom, band.y, areaTo - areaFrom, band.h, delta, 0);
        if (image) dc->BitBlt(stripeFrom, band.y, image, stripeFrom, band.y, stripeTo - stripeFrom, band.h);
    } else {
        dc->ScrollArea(band.x, areaFrom, band.w, areaTo - areaFrom, 0, delta);
        if (image) dc->BitBlt(band.x, stripeFrom, image, band.x, stripeFrom, band.w, stripeTo - stripeFrom);
    }
    return offset;
}

// Grows or shrinks a rectangle along one axis by pushing the pixels outside it ahead of its two
// edges, with the image showing in what opens. It blocks until done.
bool CWindowSlide::Morph(int duration, CZVRect from, CZVRect to, CDibDC* image) {
    if (duration <= 0) return true;
    if (!BeginFrames()) return false;
    const int width = m_window.GetWidth();
    const int height = m_window.GetHeight();
    // Equal heights choose the horizontal axis; otherwise only the vertical positions of from and
    // to are used for the movement.
    const bool horizontal = from.h == to.h;
    // Each edge has its own travel: from x 100, width 50 to x 80, width 120 moves the first edge
    // by -20 and the second by 50.
    const int first = horizontal ? to.x - from.x : to.y - from.y;
    const int second = horizontal ? (to.x + to.w) - (from.x + from.w) : (to.y + to.h) - (from.y + from.h);
    // The bands between each moving edge and its border, where the edges start.
    const CZVRect firstBand = horizontal ? CZVRect(0, 0, from.x, height) : CZVRect(0, 0, width, from.y);
    const CZVRect secondBand = horizontal ? CZVRect(from.x + from.w, 0, width - from.x - from.w, height)
                                          : CZVRect(0, from.y + from.h, width, height - from.y - from.h);
    const TransitionScope transition(m_window);
    CZVDC dc(&m_window);
    // The lines the rectangle starts on, between the bands, show the image from the first frame.
    const CZVRect opening = horizontal ? CZVRect(from.x, 0, from.w, height) : CZVRect(0, from.y, width, from.h);
    if (image && opening.w > 0 && opening.h > 0) {
        dc.BitBlt(opening.x, opening.y, image, opening.x, opening.y, opening.w, opening.h);
        dc.PresentNow(opening);
    }
    // The clock starts after the opening frame, so the time spent showing that is not taken from
    // the movement.
    const uint32_t start = platform::GetTickCount();
    int firstOffset = 0;
    int secondOffset = 0;
    for (;;) {
        // Read once for both edges, so that they stand at the same moment of the movement in each
        // frame.
        const int progress = EasedProgress(duration, platform::TicksSince(start));
        CZVRect frame[2];
        const int a = ScrollContents(&dc, image, firstBand, progress, horizontal ? first : 0, horizontal ? 0 : first,
                                     firstOffset, Edge::kLeading, &frame[0]);
        const int b = ScrollContents(&dc, image, secondBand, progress, horizontal ? second : 0, horizontal ? 0 : second,
                                     secondOffset, Edge::kTrailing, &frame[1]);
        const bool movedNothing = a == firstOffset && b == secondOffset;
        if (!movedNothing) dc.PresentNow(frame);
        firstOffset = a;
        secondOffset = b;
        // Tested after drawing, so the step at 1000 is still shown; there the offsets equal the
        // full travel and the edges stand exactly on the target.
        if (progress >= 1000) break;
        if (movedNothing) platform::Sleep(1);
    }
    return true;
}
