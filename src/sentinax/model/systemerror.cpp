/*
 * Turns an alarm's category and number into the name, advice and description shown to the user.
 * CSystemError chooses the category by alarmType and hands alarmValue to that category's function,
 * which for all but the fixed texts looks it up in a constant table through Pick. A number without
 * a text ends in a placeholder, and an unknown category in a fixed result, instead of a read
 * outside a table. Nothing here keeps state, so the calls can come in any order. Chlorinators and
 * pumps have a second table, of advice, under the same numbers as their names.
 */
#include "sentinax/model/systemerror.h"

#include <span>

#include "core/formatted.h"

namespace {

// Texts indexed by alarm number; `other` for a number outside the table.
std::string Pick(std::span<const char* const> texts, int32_t value, const char* other) {
    // The range is checked before the slot is read, and a null slot counts as no text, because a
    // std::string must not be built from a null pointer. Chlorinator number 8 lies inside its
    // table but is null, so it gives `other` just as -1 and 11 do.
    if (value < 0 || static_cast<size_t>(value) >= texts.size() || !texts[value]) return other;
    return texts[value];
}

// The position is the alarm number, here and in the tables below. Entries may be added at the end
// but not moved or removed: number 2 has to stay "Air Sensor".
constexpr const char* kSensorNames[] = {
    "Pool Water Temp Sensor",
    "Pool Solar Temp Sensor",
    "Air Sensor",
    "Spa Water Temp Sensor",
    "Spa Solar Temp Sensor",
    "Analog 1",
    "Analog 2",
    "Analog 3",
};

// Numbers 8 and 9 have no text.
constexpr const char* kChlorinatorNames[] = {
    "Chlorinator:  Low Flow Error",
    "Chlorinator:  Low Salt Level",
    "Chlorinator:  Very Low Salt",
    "Chlorinator:  High Current",
    "Chlorinator:  Clean Salt Cell",
    "Chlorinator:  Low Voltage",
    "Chlorinator:  Cold Water Cutoff",
    "Chlorinator:  Communication Lost",
    nullptr,
    nullptr,
    "Chlorinator:  High Salt Level",
};

// All pumps share this table; which pump it is comes from alarmType, and GetName puts it in front.
constexpr const char* kPumpNames[] = {
    "Filter Warning",     "Drive Tempurature Warning", "Priming Alarm",      "System Blocked Alarm",
    "Unknown Alarm",      "Drive Tempurature Alarm",   "Power Outage Alarm", "Over Current Alarm",
    "Over Voltage Alarm", "Communications Lost",
};

// These texts carry their own prefix, since GetName adds one only for pumps.
constexpr const char* kChemistryNames[] = {
    "pH/ORP:  No Flow",
    "pH/ORP:  pH Reading Too High",
    "pH/ORP:  pH Reading Too Low",
    "pH/ORP:  ORP Reading Too High",
    "pH/ORP:  ORP Reading Too Low",
    "pH/ORP:  Check Acid Tank",
    "pH/ORP:  Check Chlorine Tank",
    "pH/ORP:  Probe Check Fail",
    "pH/ORP:  Sanitizer Feed Locked",
    "pH/ORP:  pH Feed at Limit",
    "pH/ORP:  ORP Feed at Limit",
    "pH/ORP:  Invalid Hardware Config",
    "pH/ORP:  Marivo Communication Error",
    "pH/ORP:  Memory Errors",
    "pH/ORP:  Calibration Failed",
    "pH/ORP:  Communication Lost",
    "pH/ORP:  Water Balance Corrosive",
    "pH/ORP:  Water Balance Scaling",
};

constexpr const char* kHeatPumpNames[] = {
    "Calvetto:  High Water Temperature",
    "Calvetto:  Low Water Temperature",
    "Calvetto:  Low Water Flow",
    "Calvetto:  Relay Remote Error",
    "Calvetto:  Water Thermistor Open",
    "Calvetto:  Water Thermistor Shorted",
    "Calvetto:  Defrost Thermistor Open",
    "Calvetto:  Defrost Thermistor Shorted",
    "Calvetto:  Brownout",
    "Calvetto:  High Refrigerant Pressure",
    "Calvetto:  Low Refrigerant Pressure",
    "Calvetto:  5 Alarms in one hour",
};

// Runs parallel to kChlorinatorNames, with the same nulls at 8 and 9, so a change to one table
// needs the same change in the other. Neighbouring literals join into one string and only a comma
// ends an entry: a lost comma would merge two texts and shift every number after them.
constexpr const char* kChlorinatorAdvice[] = {
    "Check Chlorinator flow switch for blockage.  If running Vortana pump, you may need to "
    "increase the flow rate.",
    "The salt level is between 2,450ppm to 2,950ppm.  Add one bag of salt and then wait one day "
    "before checking salt level.",
    "The salt level is below 2,400ppm.  Add Salt one bag at a time until the salt level has "
    "reached 3500 PPM. Caution: Add one bag and wait 24 hours, obtain a salt reading, and if "
    "needed repeat the procedure",
    "Does not apply to Marivo; only other 3rd party chlorinators.  The chlorinator's power supply "
    "is drawing very high current which usually implies too much salt.",
    "Inspect cell blades.  Ensure no blockage or calcium build-up.  If calcium build-up exists "
    "then acid wash cell per user manual instructions.",
    "Does not apply to Marivo; only other 3rd party chlorinators.  This could indicate very high "
    "salt or a problem with the power supply.",
    "Chlorine feed is shut off due to cold water temperature.",
    "Comlink to the chlorinator has failed.",
    nullptr,
    nullptr,
    "The salt level is above 4,200ppm.  Drain 1 foot of water out of pool and refill. Repeat as "
    "necessary.",
};

// Runs parallel to kPumpNames: number 2 is the priming alarm in both.
constexpr const char* kPumpAdvice[] = {
    "The filter pressure is building to the point where a filter backwash is recommended.",
    "The pump is becoming too hot and will shut down soon.  Ensure the motor fan has adequate "
    "area for ventilation.",
    "The pump is having difficulty priming and has shut down to protect itself.  The pump will "
    "attempt to prime itself a few times.",
    "The suction of the pump has been blocked. The pump will shut off within 1 second when this "
    "happens and restart slowly and ramp up to speed after 30 seconds.",
    "There has been an unknown fault with the pump.  Please service the pump.",
    "The pump has shut down because it has become to hot.  It will restart when it cools off. "
    "Ensure the motor fan has adequate area for ventilation.",
    "The supply voltage is low.  Ensure that the pump is receiving proper supply voltage.",
    "There is excessive drive current.  Examine the fluid/mechanical system for the source of "
    "the overload.",
    "There is excessive voltage on the drive bus.  Rapid switching between speeds can cause "
    "excessive voltages on the drive's DC bus.  Ensure that the pump is receiving proper supply "
    "voltage.",
    "Marquel is unable to communicate with the pump.  Check the communication cable.",
};

// Both ends count, so types 3 to 10 are pumps 1 to 8.
bool IsPump(int32_t type) { return type >= kAlarmFirstPump && type <= kAlarmLastPump; }

}  // namespace

std::string SensorName(int32_t value) { return Pick(kSensorNames, value, "-"); }
std::string ChlorinatorAlarmName(int32_t value) { return Pick(kChlorinatorNames, value, "Chlorinator: --"); }
std::string PumpAlarmName(int32_t value) { return Pick(kPumpNames, value, "-"); }
std::string ChemistryAlarmName(int32_t value) { return Pick(kChemistryNames, value, "pH/ORP: --"); }
std::string HeatPumpAlarmName(int32_t value) { return Pick(kHeatPumpNames, value, "Calvetto: --"); }

// The number is ignored: even one that SensorName has no name for gets this advice.
std::string SensorAdvice(int32_t) {
    return "Check that the 10K sensor is present and check for open or shorted connection.";
}
std::string ChlorinatorAdvice(int32_t value) { return Pick(kChlorinatorAdvice, value, "-"); }
std::string PumpAdvice(int32_t value) { return Pick(kPumpAdvice, value, "-"); }
// Stands in for an advice table, so a chemistry or heat pump description ends in " - -".
std::string NoAdvice(int32_t) { return "-"; }

std::string CSystemError::GetName() const {
    switch (alarmType) {
    case kAlarmSystem: return SensorName(alarmValue);
    case kAlarmChlorinator: return ChlorinatorAlarmName(alarmValue);
    case kAlarmFreeze: return "Freeze Mode";
    case kAlarmChemistry: return ChemistryAlarmName(alarmValue);
    case kAlarmHeatPump: return HeatPumpAlarmName(alarmValue);
    // The pumps take up a run of eight types, so they are tested as a range after the switch.
    default: break;
    }
    // Has to come before the subtraction below: without it type 13 would be shown as pump #11.
    if (!IsPump(alarmType)) return "ERROR";
    // Type 5 with value 2 gives "Vortana Pump #3: Priming Alarm". The temporary name lives until
    // the end of the full expression, so its c_str() stays valid during the call.
    return Formatted("Vortana Pump #%d: %s", alarmType - 2, PumpAlarmName(alarmValue).c_str());
}

std::string CSystemError::GetAdvice() const {
    switch (alarmType) {
    case kAlarmSystem: return SensorAdvice(alarmValue);
    case kAlarmChlorinator: return ChlorinatorAdvice(alarmValue);
    case kAlarmFreeze: return "Air Temperature at or below 36F";
    case kAlarmChemistry:
    case kAlarmHeatPump: return NoAdvice(alarmValue);
    default: break;
    }
    // An unknown type has no advice at all, not even "-", so its description is "ERROR - ".
    return IsPump(alarmType) ? PumpAdvice(alarmValue) : std::string();
}

// The separator is added whatever the two parts hold. Type 1 with value 7 gives "Chlorinator:
// Communication Lost - Comlink to the chlorinator has failed."
std::string CSystemError::GetDescription() const { return GetName() + " - " + GetAdvice(); }
