#pragma once
// The gateway's video sources as its list names them, and the flags that say
// what each offers.
#include <cstdint>
#include <string>
#include <vector>

class CZVMSG;

// One video source of the gateway's list.
struct CVideoSourceEntry {
    std::string name;
    int32_t sourceId = 0;
    int32_t controlFlags = 0;
    int32_t videoFlags = 0;
    bool operator==(const CVideoSourceEntry&) const = default;
};

// Control flags: the controls a source offers.
enum : int32_t {
    kVideoArrowPad = 0x2,
    kVideoSpeaker = 0x8,
    kVideoPanel = 0x10,
    kVideoPlusMinus = 0x80,
    kVideoPresets = 0x100,
};

// Video flags: how the picture's quality is chosen and what the strip leaves out.
enum : int32_t {
    kVideoQualityMed = 0x4,
    kVideoQualityLow = 0x8,
    kVideoNoLevels = 0x10,
    kVideoNoFullScreen = 0x20,
    kVideoQualityByWidth = 0x40,
};

// The count and the sources as far as the message holds them; 0 when the
// count is missing or the list is cut (what was read is kept).
int ReadVideoSources(CZVMSG& message, std::vector<CVideoSourceEntry>* out);

// The quality a source's pictures are asked for in: 0 Low, 1 Med, 2 High.
int VideoQualityIndex(int32_t videoFlags, int pictureWidth);
