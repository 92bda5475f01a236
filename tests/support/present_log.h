#pragma once
// The frames a headless window presents during a blocking animation, kept as they are shown
// (never a repaint made for the test), and readings of how far the animation had come in each.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/zvrect.h"
#include "platform/tablet/headlesswindow.h"
#include "support/png_image.h"
#include "support/presented_frame.h"

namespace testsupport {

// Keeps every frame the window presents while this lives.
class PresentLog {
public:
    explicit PresentLog(platform::HeadlessWindow& native) : m_native(native) {
        native.WatchPresents([this] { m_frames.push_back(PresentedFrame(m_native)); });
    }
    ~PresentLog() { m_native.WatchPresents({}); }
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;

    const std::vector<Image565>& Frames() const { return m_frames; }
    // Reads each frame, given the last one (none read when none was presented).
    std::vector<int> Read(const std::function<int(const Image565& frame, const Image565& last)>& read) const {
        std::vector<int> readings;
        for (const Image565& frame : m_frames) readings.push_back(read(frame, m_frames.back()));
        return readings;
    }

private:
    platform::HeadlessWindow& m_native;
    std::vector<Image565> m_frames;
};

// How many pixels of the frame's area (inside the frame) show the colour (RGB565).
inline int CountColour(const Image565& frame, const CZVRect& area, uint16_t colour) {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (frame.At(x, y) == colour) ++count;
    return count;
}

// The side a sliding picture comes in from.
enum class SlideFrom { kBottom, kTop, kLeft, kRight };

// How far a picture that slides in from one side of the area, to stand in the area as the last
// frame shows it, has come in the frame: the most lines of the frame at that side that show the
// picture's first lines (those at the opposite side in the last frame).
inline int IncomingExtent(const Image565& frame, const Image565& last, const CZVRect& area, SlideFrom from) {
    const bool across = from == SlideFrom::kLeft || from == SlideFrom::kRight;
    const int lines = across ? area.w : area.h;
    const int length = across ? area.h : area.w;
    // Line i of the area (from its top or left) of an image.
    const auto at = [&](const Image565& image, int line, int i) {
        return across ? image.At(area.x + line, area.y + i) : image.At(area.x + i, area.y + line);
    };
    const auto linesEqual = [&](int frameLine, int lastLine) {
        for (int i = 0; i < length; ++i)
            if (at(frame, frameLine, i) != at(last, lastLine, i)) return false;
        return true;
    };
    const bool fromEnd = from == SlideFrom::kBottom || from == SlideFrom::kRight;
    for (int m = lines; m > 0; --m) {
        bool shown = true;
        for (int r = 0; r < m && shown; ++r)
            shown = fromEnd ? linesEqual(lines - m + r, r) : linesEqual(r, lines - m + r);
        if (shown) return m;
    }
    return 0;
}

// The readings never fall and end at `whole`, and at least `midway` of them came part way
// (above 0, below whole).
inline ::testing::AssertionResult RisesPartWayTo(const std::vector<int>& readings, int whole, int midway) {
    if (readings.empty()) return ::testing::AssertionFailure() << "no frame was presented";
    int partWay = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
        if (i > 0 && readings[i] < readings[i - 1])
            return ::testing::AssertionFailure()
                   << "frame " << i << " went back from " << readings[i - 1] << " to " << readings[i];
        if (readings[i] > 0 && readings[i] < whole) ++partWay;
    }
    if (readings.back() != whole)
        return ::testing::AssertionFailure() << "the last frame came to " << readings.back() << " of " << whole;
    if (partWay < midway)
        return ::testing::AssertionFailure()
               << partWay << " of " << readings.size() << " frames came part way; at least " << midway << " expected";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
