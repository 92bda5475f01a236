#pragma once
// CWindowSlide: the blocking transitions of a window, which move its pixels on the screen: slides
// that move a band of them and draw only the stripe that opens from an incoming picture, and the
// morph that moves the edges of a rectangle. Each runs on the tick clock and holds the main thread
// until it is done, so each shows every frame it draws at once, just the areas that frame changed.
// Each first asks whether its frames may show now (CPaintHost::MayPresentOwnFrames): where they
// may not, it shows none and leaves the window marked, for the paint step to show its end state.
// Where they may, it first shows what the tree marked for repaint (ShowMarkedBeforeFrames); the
// window's tree paints into pictures made off the screen meanwhile (its host's offscreen paint).
#include "gfx/zvrect.h"
#include "widgets/window/easing.h"
#include "widgets/window/slidecallback.h"

class CDibDC;
class CZVDC;
class CZVWindow;

// Before the first frame of a blocking transition of the window: runs the paint step of the
// window's host and presents what it showed. The transition moves and presents the screen's pixels
// itself, which must first show what the tree has marked since the last step (a button's released
// face after the press that started the transition); never a forced repaint.
void ShowMarkedBeforeFrames(CZVWindow& window);
// Whether the window may show frames of its own now (CPaintHost::BeginOwnFrames): false for a
// window outside a host's tree.
bool BeginOwnFrames(CZVWindow& window);

class CWindowSlide {
public:
    // Whether the slide shows what the window's tree marked for repaint before its first frame
    // (ShowMarkedBeforeFrames), or leaves it to the caller: a slide that goes on with the motion of
    // the one before it, or whose tree already stands where it ends while the screen shows it as it
    // stood (the caller shows the whole tree at the end).
    enum class Marked { kShowFirst, kLeave };

    // A slide of the window's pixels, showing the window's own frames.
    explicit CWindowSlide(CZVWindow& window, Marked marked = Marked::kShowFirst)
        : CWindowSlide(window, window, marked) {}
    // A slide of the window's pixels that shows the frames of `shownBy`, a window drawn over all of
    // them (a view shown over the whole screen, which slides the screen's pixels): whether the
    // frames may show is asked of `shownBy`.
    CWindowSlide(CZVWindow& window, CZVWindow& shownBy, Marked marked = Marked::kShowFirst)
        : m_window(window), m_shownBy(shownBy), m_marked(marked) {}

    // Each transition returns false when its frames may not show now: it showed none, and the
    // window is marked for the paint step to show as its tree stands.

    // Moves a band of the window (the window less the insets) sideways, right for a positive
    // distance, and draws the uncovered columns from the incoming surface.
    bool Horizontal(int distance, unsigned duration, CDibDC* incoming, int leftInset, int rightInset, int topInset,
                    int bottomInset);
    // The same vertically, down for a positive distance, at the easing's pace. The callback, when
    // given, draws after each step (with its argument) and tells what else it drew; a slide that
    // may not show its frames calls it never.
    bool Vertical(int distance, unsigned duration, CDibDC* incoming, int leftInset, int rightInset, int topInset,
                  int bottomInset, CSlideCallback* callback, int callbackArgument, Easing easing);
    // Moves the edges of a rectangle from `from` to `to`, filling what opens from the image (the
    // window's size).
    bool Morph(int duration, CZVRect from, CZVRect to, CDibDC* image);

private:
    // Which edge of a band moves: the left or top one, or the right or bottom one.
    enum class Edge { kLeading, kTrailing };
    // Whether the frames may show now; when they may not, the window is marked for the paint step.
    // When they may, what the tree marked is shown first, as m_marked says.
    bool BeginFrames();
    // One moving edge of a morph frame: band is the window's area, (amountX, amountY) the edge's
    // whole travel. Returns the edge's new offset; *changed gets the area of the window the step
    // moved or drew (empty when none).
    int ScrollContents(CZVDC* dc, CDibDC* image, CZVRect band, int progress, int amountX, int amountY,
                       int previousOffset, Edge edge, CZVRect* changed);

    CZVWindow& m_window;
    CZVWindow& m_shownBy;
    Marked m_marked;
};
