/*
 * Formats climate readings as text and converts Celsius to Fahrenheit.
 */
#include "vistrel/home/climate/climatemodel.h"

CZVString FormatTemperature(int value) {
    CZVString text;
    text.Format("%d\xB0", value);
    return text;
}

CZVString FormatPercent(int value) {
    CZVString text;
    text.Format("%d %%", value);
    return text;
}

int ToFahrenheit(bool celsius, int value) {
    if (!celsius) return value;
    // 1.8f lies just below 1.8, so 5 gives 8.9999998, cut to 8, and the result is 40.
    return 32 + static_cast<int>(value * static_cast<double>(1.8f));
}
