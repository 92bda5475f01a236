#pragma once
// A sliding pop-up of a whole run, opened and closed through the window's input: every frame the
// tablet presents meanwhile (never a repaint made for the test) is read across the pop-up's
// rectangle as it is presented, and each must show the pop-up's own pixels wherever the pop-up
// stands, its "Done" among them, and the page beneath beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/zvrect.h"
#include "platform/tablet/headlesswindow.h"
#include "support/mainwnd_peer.h"
#include "support/overlay_peer.h"
#include "support/png_image.h"
#include "support/presented_frame.h"
#include "support/shell_fixture.h"
#include "widgets/compose/overlay.h"

namespace vistreltest {

// Where a sliding pop-up stands: its rectangle and its "Done" button's (on the screen), whether it
// grows across (from a column) or down (from a row), and the width of the shadow beside its edges.
struct PopUpPlace {
    CZVRect panel;
    CZVRect done;
    bool across = true;
    int shadow = 0;
};

// One frame read along the pop-up's growth, line by line (the columns of a pop-up that grows
// across, the rows of one that grows down): each line's pixels within the band of the "Done" button
// and the rest of them within the pop-up's rectangle, each kept as a hash; and when it came.
struct PopUpFrame {
    std::vector<uint64_t> band;
    std::vector<uint64_t> rest;
    int pass = 0;               // the pass of the main loop that presented it
    bool eventsWaiting = true;  // whether the touch's release still waited in the window's queue
    bool overlayOpen = false;
};

inline PopUpFrame ReadPopUpFrame(const testsupport::Image565& frame, const PopUpPlace& place) {
    const CZVRect& r = place.panel;
    const int lines = place.across ? r.w : r.h;
    const int first = place.across ? r.x : r.y;
    const int crossFrom = place.across ? r.y : r.x;
    const int crossTo = crossFrom + (place.across ? r.h : r.w);
    const int bandFrom = place.across ? place.done.y : place.done.x;
    const int bandTo = bandFrom + (place.across ? place.done.h : place.done.w);
    PopUpFrame read;
    for (int line = first; line < first + lines; ++line) {
        uint64_t band = 1469598103934665603ULL, rest = band;
        for (int cross = crossFrom; cross < crossTo; ++cross) {
            const uint16_t pixel = place.across ? frame.At(line, cross) : frame.At(cross, line);
            uint64_t& hash = cross >= bandFrom && cross < bandTo ? band : rest;
            hash = (hash ^ pixel) * 1099511628211ULL;
        }
        read.band.push_back(band);
        read.rest.push_back(rest);
    }
    return read;
}

// What the frames of a pop-up's slide are checked against: the pop-up as it stands whole, the page
// beneath it, and, for a closing, the pop-up with its "Done" held pressed (null for an opening).
struct PopUpLooks {
    const PopUpFrame* whole;
    const PopUpFrame* page;
    const PopUpFrame* pressed;
};

// Checks the frames of a pop-up's opening or closing, from `from` to `to` (indexes into `frames`).
// In each frame the pop-up stands over a span of lines: those that show it where the page shows
// otherwise. Every line of the span shows the pop-up as it stands whole, but for its "Done", which
// shows as neither the page nor the press; every line farther than the shadow from the span shows
// the page. The span grows (opening) or shrinks (closing) frame by frame; `partWay` gets how many
// frames showed it part way.
inline ::testing::AssertionResult PopUpFramesShowIt(const std::vector<PopUpFrame>& frames, size_t from, size_t to,
                                                    const PopUpLooks& looks, const PopUpPlace& place, int* partWay) {
    const PopUpFrame& whole = *looks.whole;
    const PopUpFrame& page = *looks.page;
    const bool opening = !looks.pressed;
    const int lines = static_cast<int>(whole.band.size());
    const int doneFrom = place.across ? place.done.x - place.panel.x : place.done.y - place.panel.y;
    const int doneTo = doneFrom + (place.across ? place.done.w : place.done.h);
    int before = opening ? 0 : lines;
    *partWay = 0;
    for (size_t i = from; i <= to; ++i) {
        const PopUpFrame& f = frames[i];
        const auto fail = [&](const std::string& what, int line) {
            return ::testing::AssertionFailure()
                   << (opening ? "opening" : "closing") << " frame " << i - from << " of " << to - from + 1 << ": "
                   << what << " at line " << line << " of the pop-up's " << lines;
        };
        // Where the pop-up shows: a line whose pixels show it, where the page shows otherwise.
        int low = lines, high = -1;
        for (int l = 0; l < lines; ++l)
            if ((f.rest[l] == whole.rest[l] && whole.rest[l] != page.rest[l]) ||
                (f.band[l] == whole.band[l] && whole.band[l] != page.band[l])) {
                low = std::min(low, l);
                high = std::max(high, l);
            }
        for (int l = low; l <= high; ++l) {
            if (f.rest[l] != whole.rest[l]) return fail("the pop-up shows a hole or another picture", l);
            if (l < doneFrom || l >= doneTo) {
                if (f.band[l] != whole.band[l]) return fail("the pop-up's title shows another picture", l);
            } else if (whole.band[l] != page.band[l] && f.band[l] == page.band[l]) {
                return fail("\"Done\" shows the page beneath", l);
            } else if (looks.pressed && f.band[l] == looks.pressed->band[l] && f.band[l] != whole.band[l]) {
                return fail("\"Done\" shows pressed", l);
            }
        }
        const auto pageAt = [&](int l) { return f.band[l] == page.band[l] && f.rest[l] == page.rest[l]; };
        const int shadow = place.shadow;
        int otherLow = lines, otherHigh = -1;
        for (int l = 0; l < lines; ++l) {
            if (pageAt(l) || (high >= 0 && l >= low - shadow && l <= high + shadow)) continue;
            if (high >= 0) return fail("beside the pop-up the page does not show", l);
            otherLow = std::min(otherLow, l);
            otherHigh = std::max(otherHigh, l);
        }
        // Before it shows a line, only the shadow of its anchor lies over the page.
        if (otherHigh - otherLow > 2 * shadow + 1) return fail("the page does not show", otherHigh);
        const int shown = high < 0 ? 0 : high - low + 1;
        if (opening ? shown < before : shown > before)
            return fail("the pop-up went from " + std::to_string(before) + " lines to " + std::to_string(shown), low);
        if (shown > 0 && shown < lines) ++*partWay;
        before = shown;
    }
    if (before != (opening ? lines : 0))
        return ::testing::AssertionFailure()
               << (opening ? "opened" : "closed") << " to " << before << " of " << lines << " lines";
    return ::testing::AssertionSuccess();
}

// The frames the tablet presents from Start on, read across the pop-up's place, the first being the
// frame shown as it began. The window watched goes with the run, and its watch with it: a run that
// ends before Stop leaves nothing behind.
class PopUpFrameLog {
public:
    void Start(const TestHost& host, const PopUpPlace& place) {
        m_place = place;
        m_frames.clear();
        Keep(host);
        host.native->WatchPresents([this, &host] { Keep(host); });
    }
    static void Stop(const TestHost& host) { host.native->WatchPresents({}); }

    const std::vector<PopUpFrame>& Frames() const { return m_frames; }
    const PopUpPlace& Place() const { return m_place; }
    // The first and the last frame of the pass that took the touch's release (the last frame alone
    // when none did).
    std::pair<size_t, size_t> ReleasePass() const {
        for (size_t i = 0; i < m_frames.size(); ++i)
            if (!m_frames[i].eventsWaiting) {
                size_t last = i;
                while (last + 1 < m_frames.size() && m_frames[last + 1].pass == m_frames[i].pass) ++last;
                return {i, last};
            }
        return {m_frames.size() - 1, m_frames.size() - 1};
    }

private:
    void Keep(const TestHost& host) {
        PopUpFrame frame = ReadPopUpFrame(PresentedFrame(host), m_place);
        frame.pass = host.passes;
        frame.eventsWaiting = host.native->PendingEvents() > 0;
        frame.overlayOpen = host.Window() && CMainWndTestPeer::Overlay(*host.Window());
        m_frames.push_back(std::move(frame));
    }

    PopUpPlace m_place;
    std::vector<PopUpFrame> m_frames;
};

// What a pop-up's slide steps found.
struct PopUpSlideSeen {
    ::testing::AssertionResult closing = ::testing::AssertionFailure() << "it never closed";
    ::testing::AssertionResult opening = ::testing::AssertionFailure() << "it never opened again";
    int closingPartWay = 0;  // the frames that showed it shrunk part way
    int openingPartWay = 0;  // the frames that showed it grown part way
};

// How many frames of a closing, and of an opening, must show the pop-up part way at least.
inline constexpr int kPopUpPartWayFrames = 10;

// What a run of PopUpSlideSteps must have seen: the pop-up closed and opened again whole, each
// over at least kPopUpPartWayFrames frames that showed it part way.
inline ::testing::AssertionResult ShrankAndGrewWhole(const PopUpSlideSeen& seen) {
    if (!seen.closing) return ::testing::AssertionFailure() << "closing: " << seen.closing.message();
    if (!seen.opening) return ::testing::AssertionFailure() << "opening: " << seen.opening.message();
    if (seen.closingPartWay < kPopUpPartWayFrames || seen.openingPartWay < kPopUpPartWayFrames)
        return ::testing::AssertionFailure()
               << "it showed part way in " << seen.closingPartWay << " frames of the closing and "
               << seen.openingPartWay << " of the opening, of at least " << kPopUpPartWayFrames;
    return ::testing::AssertionSuccess();
}

// Where the window stands on the screen, or nothing.
inline std::optional<CZVRect> ScreenAreaOf(CZVWindow* window) {
    return window ? std::optional<CZVRect>(window->GetRootArea()) : std::nullopt;
}

// How a pop-up is opened, and its opener brought back after it closed. Its opener is touched at
// its middle; with `holdStepMs` above 0 the press is held, the clock moving on that much a pass,
// until the pop-up opens, and the finger comes up where it went down then. `between` are the
// steps that bring the opener back after the closing (none where it shows still).
struct PopUpOpening {
    int holdStepMs = 0;
    std::vector<SampleHouseRun::Step> between;
};

// The steps that open a sliding pop-up through the window's input, close it with a touch on its
// "Done", and open it anew from its opener: the frames of the closing and of the second opening
// are checked (PopUpFramesShowIt), the second opening's place being the first's. `ready` tells
// when the tablet stands still (every answer in), `opener` where the control that opens the
// pop-up stands on the screen (nothing while none shows), and `done` finds the pop-up's "Done".
inline std::vector<SampleHouseRun::Step> PopUpSlideSteps(
    testsupport::VirtualClock& clock, const std::function<bool(const SampleHouseRun::Pass&)>& ready,
    const std::function<std::optional<CZVRect>(const SampleHouseRun::Pass&)>& opener,
    const std::function<CZVWindow*(CZVWindow& popUp)>& done, PopUpSlideSeen& seen, PopUpOpening opening = {}) {
    auto log = std::make_shared<PopUpFrameLog>();
    auto place = std::make_shared<PopUpPlace>();
    // The opener's touch through the window's input, once it shows with the tablet still and no
    // pop-up open; with `keep` the frames are kept from then on. A held press comes up on the pass
    // that shows the pop-up open, and the step ends there.
    const auto open = [=, &clock](bool keep) {
        auto pressed = std::make_shared<std::optional<std::pair<int, int>>>();
        return [=, &clock](const SampleHouseRun::Pass& pass) {
            platform::HeadlessWindow& native = *pass.host.native;
            if (*pressed) {
                if (!pass.window.GetOverlayWindow()) {
                    clock.Advance(opening.holdStepMs);
                    return false;
                }
                native.QueueMouse(platform::kWmLButtonUp, (*pressed)->first, (*pressed)->second, 0);
                return true;
            }
            const std::optional<CZVRect> area = opener(pass);
            if (!area || !ready(pass) || pass.window.GetOverlayWindow()) return false;
            const int x = area->x + area->w / 2, y = area->y + area->h / 2;
            if (keep) log->Start(pass.host, *place);
            if (opening.holdStepMs <= 0) {
                testsupport::QueueTouchAt(clock, native, x, y);
                return true;
            }
            clock.Advance(1000);  // a second after the touch before, as a user's
            native.QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
            *pressed = std::make_pair(x, y);
            return false;
        };
    };
    std::vector<SampleHouseRun::Step> steps = {
        open(false),
        // Open and darkened beside it: the frames from here show it whole first.
        [=, &clock](const SampleHouseRun::Pass& pass) {
            CZVWindow* popUp = pass.window.GetOverlayWindow();
            const COverlay* overlay = CMainWndTestPeer::Overlay(pass.window);
            CZVWindow* button = popUp ? done(*popUp) : nullptr;
            if (!button || !overlay || !ready(pass)) return false;
            *place = {popUp->GetRootArea(), button->GetRootArea(), popUp->GetWidth() < pass.window.GetWidth(),
                      COverlayTestPeer::ShadowWidth(*overlay)};
            testsupport::QueueTouch(clock, *pass.host.native, *button);
            log->Start(pass.host, *place);
            return true;
        },
        // Closed: the last frame of the pass that closed it shows the page beneath.
        [=, &seen](const SampleHouseRun::Pass& pass) {
            if (pass.window.GetOverlayWindow() || !ready(pass)) return false;
            PopUpFrameLog::Stop(pass.host);
            const std::vector<PopUpFrame>& frames = log->Frames();
            // Before the release, the frames show "Done" pressed.
            const auto [release, end] = log->ReleasePass();
            seen.closing = PopUpFramesShowIt(frames, release, end,
                                             {&frames.front(), &frames[end], &frames[release > 0 ? release - 1 : 0]},
                                             log->Place(), &seen.closingPartWay);
            return true;
        },
    };
    steps.insert(steps.end(), opening.between.begin(), opening.between.end());
    steps.push_back(open(true));
    // Open again: the growth starts from the last frame before the pop-up was there and ends with
    // the last of the pass that opened it.
    steps.push_back([=, &seen](const SampleHouseRun::Pass& pass) {
        const std::vector<PopUpFrame>& frames = log->Frames();
        size_t start = 0;
        while (start + 1 < frames.size() && !frames[start + 1].overlayOpen) ++start;
        if (!CMainWndTestPeer::Overlay(pass.window) || start + 1 == frames.size()) return false;
        PopUpFrameLog::Stop(pass.host);
        size_t end = start + 1;
        while (end + 1 < frames.size() && frames[end + 1].pass == frames[start + 1].pass) ++end;
        seen.opening = PopUpFramesShowIt(frames, start, end, {&frames[end], &frames[start], nullptr}, log->Place(),
                                         &seen.openingPartWay);
        return true;
    });
    return steps;
}

}  // namespace vistreltest
