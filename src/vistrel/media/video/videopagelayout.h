#pragma once
// Where the video page puts a source's picture and the strip of its controls.
#include <cstdint>
#include <vector>

#include "gfx/zvrect.h"

// The video window's border around its picture.
inline constexpr int kVideoMargin = 2;

// Where the picture and the control strip go in a content area (at 0, 0).
struct CVideoPageLayout {
    int pictureX = 5;
    int pictureY = 30;
    int pictureWidth = 800;
    int pictureHeight = 600;
    int overhang = 0;  // how far the picture reaches past the area's right edge
    CZVRect video;     // the window, 2 pixels around the picture
    CZVRect strip;
    int vertical = 0;  // 1: the strip stands right of the picture
};
CVideoPageLayout LayoutVideoPage(int width, int height, int gap);

// The controls of the strip, in the order they are placed.
enum class VideoStripSlot : int { kArrowPad, kPlusMinus, kPresets, kLevels, kSpeaker, kFullScreen, kCount };

struct CVideoStripCell {
    VideoStripSlot slot;
    CZVRect rect;
};
// The cells of the controls a source asks for, taken off the strip from the
// right (strip below) or the top (strip beside); the strip narrows to them
// when it stands beside and they fit.
std::vector<CVideoStripCell> LayoutVideoStrip(CZVRect* strip, bool vertical, int32_t controlFlags, int32_t videoFlags);
