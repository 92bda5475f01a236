#pragma once
// What the day editor's period panels, its graph and the editor share: the
// options of a period, how its time, fan mode and name read, and the
// colours of the cooling and heating values.
#include "gfx/colour.h"
#include "gfx/zvstring.h"

// What a period panel shows and may change.
struct CPeriodOptions {
    bool hasHeat = true;
    bool hasCool = true;
    bool hasFan = true;
    int timeRow = 1;
    int followsShared = 0;  // read-only: no rockers
    int capabilities = 0;
};

// "%d:%02d %s" with " AM" or " PM": 750 reads "12:30  PM", 0 and 1440 "12:00  AM".
CZVString FormatPeriodTime(int minutes);
// "AUTO", "MED" (with the fan speeds) or "ON", "HIGH", "LOW", else "--".
CZVString FormatFanMode(int mode, int capabilities);
// "All"; "Day", "Night"; ...; empty beyond four periods.
CZVString PeriodName(int periods, int index);

// The periods a day's names are given for; more are left unnamed and untinted.
inline constexpr int kNamedPeriods = 4;
// The share of the period's style colour in its panel's face and its graph block.
inline constexpr double kPeriodTintShare = 0.2;
// The cooling and heating set points are tinted with these.
inline constexpr COLORREF kCoolColour = 0xFF0000;
inline constexpr COLORREF kHeatColour = 0x0000FF;
// The share of the tint in a set point's text colour.
inline constexpr double kValueTint = 0.25;
// The widest time a period's start shows.
inline constexpr const char* kTimeTemplate = "55:55 PM";

// Minutes from `from` forward to `to`, across midnight.
int MinutesAfter(int from, int to);
