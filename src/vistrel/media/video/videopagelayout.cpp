#include "vistrel/media/video/videopagelayout.h"

#include <algorithm>
#include <array>

#include "vistrel/media/video/videosourceentry.h"

namespace {

constexpr int kCellWidth = 40;  // the picture grows in 4:3 steps of 40 x 30
constexpr int kCellHeight = 30;
constexpr int kStripRoom = 64;  // what the strip's side of the picture keeps free
constexpr int kOtherRoom = 14;
constexpr int kPortraitRoom = 60;
constexpr int kMaxStripWidth = 150;
constexpr int kMaxStripHeight = 80;
constexpr int kStripGap = 2;
// The narrowest full-screen button whose "Full" over "Screen" still reads whole: a strip too short
// for its controls shrinks the others to keep it so.
constexpr int kLeastFullScreenWidth = 40;

// Sizes of each strip control: strip below, strip beside.
constexpr std::array<std::array<int, 2>, static_cast<size_t>(VideoStripSlot::kCount)> kStripSizes = {{
    {200, 100},  // arrow pad
    {150, 50},   // - / +
    {400, 200},  // presets
    {200, 50},   // Low / Med / High
    {200, 50},   // speaker
    {70, 50},    // full screen
}};

// A full-screen button shrunk below the width its caption needs takes that width from the widest
// of the other controls (below the picture only: beside it, the button is as wide as the strip).
void KeepFullScreenReadable(std::vector<CVideoStripCell>& cells, int vertical) {
    if (vertical) return;
    auto button = std::ranges::find(cells, VideoStripSlot::kFullScreen, &CVideoStripCell::slot);
    const int least = kLeastFullScreenWidth + kStripGap;
    if (button == cells.end() || button->rect.w >= least) return;
    auto widest = std::ranges::max_element(
        cells, {}, [&](const CVideoStripCell& cell) { return &cell == &*button ? 0 : cell.rect.w; });
    const int moved = std::min(least - button->rect.w, std::max(widest->rect.w - least, 0));
    widest->rect.w -= moved;
    button->rect.w += moved;
}

bool WantsSlot(VideoStripSlot slot, int32_t controlFlags, int32_t videoFlags) {
    switch (slot) {
    case VideoStripSlot::kArrowPad: return controlFlags & kVideoArrowPad;
    case VideoStripSlot::kPlusMinus: return controlFlags & kVideoPlusMinus;
    case VideoStripSlot::kPresets: return controlFlags & kVideoPresets;
    case VideoStripSlot::kLevels: return !(videoFlags & kVideoNoLevels);
    case VideoStripSlot::kSpeaker: return controlFlags & kVideoSpeaker;
    case VideoStripSlot::kFullScreen: return !(videoFlags & kVideoNoFullScreen);
    case VideoStripSlot::kCount: break;
    }
    return false;
}

}  // namespace

CVideoPageLayout LayoutVideoPage(int width, int height, int gap) {
    CVideoPageLayout layout;
    int n = 0;
    if (width > height) {
        // The strip's side keeps its room and the gap that parts it from the picture, so a
        // picture that takes the room it leaves does not squeeze the strip below its captions.
        const int stripRoom = kStripRoom + std::max(gap, 0);
        const int below = std::max(std::min((width - kOtherRoom) / kCellWidth, (height - stripRoom) / kCellHeight), 0);
        const int beside = std::max(std::min((width - stripRoom) / kCellWidth, (height - kOtherRoom) / kCellHeight), 0);
        layout.vertical = beside > below ? 1 : 0;
        n = layout.vertical ? beside : below;
    } else {
        n = std::max(std::min((width - kPortraitRoom) / kCellWidth, (height - kPortraitRoom) / kCellHeight), 0);
    }
    layout.pictureWidth = kCellWidth * n;
    layout.pictureHeight = kCellHeight * n;
    CZVRect rest(0, 0, width, height);
    if (layout.vertical)
        layout.strip = rest.CutRight(std::min(width - layout.pictureWidth, kMaxStripWidth), gap);
    else
        layout.strip = rest.CutBottom(std::min(kMaxStripHeight, height - layout.pictureHeight - gap - 4), gap);
    layout.pictureX = std::max(2, rest.x + rest.w / 2 - layout.pictureWidth / 2);
    layout.pictureY = std::max(2, rest.y + rest.h / 2 - layout.pictureHeight / 2);
    layout.overhang = std::max(0, 2 * layout.pictureX + layout.pictureWidth - width);
    layout.video =
        CZVRect(layout.pictureX - kVideoMargin, layout.pictureY - kVideoMargin,
                layout.pictureWidth - layout.overhang + 2 * kVideoMargin, layout.pictureHeight + 2 * kVideoMargin);
    return layout;
}

std::vector<CVideoStripCell> LayoutVideoStrip(CZVRect* strip, bool vertical, int32_t controlFlags, int32_t videoFlags) {
    std::vector<CVideoStripCell> cells;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(VideoStripSlot::kCount); ++i) {
        const auto slot = static_cast<VideoStripSlot>(i);
        if (!WantsSlot(slot, controlFlags, videoFlags)) continue;
        const int size = kStripSizes[static_cast<size_t>(i)][vertical ? 1 : 0];
        cells.push_back({slot, CZVRect(0, 0, size, size)});
        sum += size;
    }
    const int length = vertical ? strip->h : strip->w;
    if (sum > length) {
        for (CVideoStripCell& cell : cells) cell.rect.w = cell.rect.w * std::max(length, 0) / sum;
        KeepFullScreenReadable(cells, vertical);
    } else if (vertical) {
        strip->y += (strip->h - sum) / 2;
        strip->h = sum;
    }
    for (CVideoStripCell& cell : cells)
        cell.rect = vertical ? strip->CutTop(cell.rect.w, kStripGap) : strip->CutRight(cell.rect.w, kStripGap);
    return cells;
}
