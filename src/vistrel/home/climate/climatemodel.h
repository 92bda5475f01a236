#pragma once
// The climate model's shared values: the unknown value, the zone's capability bits and the
// system modes, and the temperature unit with the formatters every climate page uses. The model
// itself is a zone (thermostatzone.h) with its weekly programs (zoneprogram.h), and the gateway's
// shared schedules that several zones can follow (hvaczone.h, hvaczonelist.h).
#include "core/dayminutes.h"
#include "core/zvserver.h"
#include "gfx/zvstring.h"
#include "vistrel/shell/temperatureunit.h"

// A value that is not known (temperatures, set points, outside value).
inline constexpr int kNoClimateValue = 10000;
// A value the gateway reported: not negative and not kNoClimateValue.
inline bool IsKnownClimateValue(int value) { return value >= 0 && value != kNoClimateValue; }
// The same in the one-byte values of the status lists and the outside temperature.
inline constexpr int kNoClimateByte = 255;
inline constexpr int kMaxPeriods = 8;

// Capability bits of a zone.
enum : int {
    kZoneAutoMode = 0x01,
    kZoneEmergencyHeat = 0x02,
    kZoneCelsiusDial = 0x10,
    kZoneFanSpeeds = 0x20,
    kZoneSync = 0x40,
};

// System modes.
enum : int { kModeOff = 0, kModeHeat = 1, kModeEmergencyHeat = 2, kModeCool = 3, kModeAuto = 4, kModeNotReady = 5 };

// ---- temperatures (IsCelsius: vistrel/shell/temperatureunit.h)
// "%d" and the degree sign (Windows-1252).
CZVString FormatTemperature(int value);
CZVString FormatPercent(int value);
// A Celsius value in Fahrenheit (32 + value x 1.8 with the 1.8 of single
// precision, cut toward zero); the value itself in Fahrenheit.
int ToFahrenheit(bool celsius, int value);
