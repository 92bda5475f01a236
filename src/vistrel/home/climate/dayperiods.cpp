/*
 * Turns the values of a day record into the texts shown for them and measures time forward around
 * the clock; nothing here keeps state.
 */
#include "vistrel/home/climate/dayperiods.h"

#include "core/dayminutes.h"
#include "vistrel/home/climate/climatemodel.h"

CZVString FormatPeriodTime(int minutes) {
    minutes %= kMinutesPerDay;  // 1440, the end of the day, is midnight
    int hours = minutes / 60;
    const char* suffix = hours > 11 ? " PM" : " AM";
    // The suffix is settled by now, so folding is harmless: 0 becomes 12 AM and 13 becomes 1 PM.
    if (hours == 0) hours = 12;
    if (hours > 12) hours -= 12;
    CZVString text;
    text.Format("%d:%02d %s", hours, minutes % 60, suffix);
    return text;
}

CZVString FormatFanMode(int mode, int capabilities) {
    switch (mode) {
    case 0: return "AUTO";
    case 1: return (capabilities & kZoneFanSpeeds) ? "MED" : "ON";
    case 3: return "HIGH";
    case 4: return "LOW";
    default: return "--";
    }
}

CZVString PeriodName(int periods, int index) {
    static const char* const kNames[][4] = {
        {"All"}, {"Day", "Night"}, {"Day", "Evening", "Night"}, {"Morning", "Day", "Evening", "Night"}};
    // Also keeps out the null pointers that pad the shorter rows.
    if (periods < 1 || periods > kNamedPeriods || index < 0 || index >= periods) return "";
    return kNames[periods - 1][index];
}

int MinutesAfter(int from, int to) {
    const int gap = to - from;
    // From 1320 to 360 gives -960 + 1440 = 480; equal times give 0.
    return gap < 0 ? gap + kMinutesPerDay : gap;
}
