#pragma once
// The minutes of a day: a minute of the day runs 0 .. kMinutesPerDay - 1.
inline constexpr int kMinutesPerDay = 1440;
