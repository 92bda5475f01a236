#pragma once
// One day of the gateway's weather forecast. Integer values are 10000 when
// the gateway has none.
#include <cstdint>
#include <string>

#include "core/zvtime.h"

class CZVMSG;

inline constexpr int32_t kNoWeatherValue = 10000;

class CForecastDay {
public:
    // Time, high, low, text; 0 at the first field that cannot be read.
    int Read(CZVMSG* message);

    CZVTime date;
    int32_t high = kNoWeatherValue;
    int32_t low = kNoWeatherValue;
    std::string text;
};
