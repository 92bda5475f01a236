#pragma once
#include <span>
#include <vector>

#include "platform/tablet/tabletwindow.h"

// The areas of a frame drawn since its last present: overlapping or touching
// areas are kept as one, and more than kMaxAreas become one rectangle around
// them all.
class CDrawnAreas {
public:
    static constexpr int kMaxAreas = 16;

    // Adds an area, cut to the frame of width x height; empty ones are ignored.
    void Add(platform::ScreenRect area, int width, int height);
    void Clear() { m_areas.clear(); }
    bool IsEmpty() const { return m_areas.empty(); }
    std::span<const platform::ScreenRect> Areas() const { return m_areas; }

private:
    std::vector<platform::ScreenRect> m_areas;
};
