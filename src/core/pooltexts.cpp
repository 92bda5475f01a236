/*
 * Turns the controller's numeric values into display texts. The wording depends on the program
 * variant, the configuration's equipment and its temperature unit, all consulted anew at each
 * call, so a changed configuration shows at once. Names of bodies and triggers come from
 * configured circuits where one matches, with fixed words as the fallback.
 */
#include "core/pooltexts.h"

#include "core/formatted.h"

namespace {

// Marks a temperature that has no reading.
constexpr int kUnknownTemp = 255;

struct TriggerText {
    uint8_t code;
    const char* text;
};

constexpr TriggerText kTriggers[] = {
    {128, "Solar Active"},
    {129, "Pool or Spa Heater Active"},
    {130, "Pool Heater Active"},
    {131, "Spa Heater Active"},
    {132, "Freeze Mode Active"},
    {133, "Heat Boost"},
    {134, "Heat Enable"},
    {155, "Pool Heater"},
    {156, "Spa Heater"},
    {157, "Either Heater"},
    {158, "Solar"},
    {159, "Freeze"},
};

}  // namespace

// The same mode can read differently by equipment: 3 is "H.Pump Only" for a monitor with flag
// 0x10000 set and "Heater" otherwise. Unlisted modes, such as 4, give "Don't Change".
std::string CPoolTexts::GetHeatModeText(int mode) const {
    const bool monitor = m_version.IsMonitor();
    if (monitor && (m_config.GetEquipmentFlags() & 0x10000)) {
        switch (mode) {
        case 0: return "Off";
        case 1: return "Hybrid";
        case 2: return "Gas Only";
        case 3: return "H.Pump Only";
        case 5: return "Dual";
        default: return "Don't Change";
        }
    }
    const bool heatPump = m_config.HasHeatPump();
    switch (mode) {
    case 0: return "Off";
    case 1: return heatPump ? "H.Pump Only" : "Solar Only";
    case 2:
        if (monitor) return heatPump ? "H.Pump Pref" : "Solar Pref";
        return heatPump ? "H.Pump Preferred" : "Solar Preferred";
    case 3: return "Heater";
    default: return "Don't Change";
    }
}

// Status 3 combines 1 and 2; 0 and unknown values both give "Off".
std::string CPoolTexts::GetHeatStatusText(int status) const {
    const bool heatPump = m_config.HasHeatPump();
    switch (status) {
    case 1: return heatPump ? "H.Pump On" : "Solar On";
    case 2: return "Heater On";
    case 3: return heatPump ? "Heater/H.P. On" : "Heater/Solar On";
    default: return "Off";
    }
}

std::string GetEnabledText(bool enabled) { return enabled ? "Enabled" : "Disabled"; }

std::string CPoolTexts::GetSolarText() const { return m_config.HasHeatPump() ? "H.Pump" : "Solar"; }

std::string CPoolTexts::GetTempText(int value) const {
    // Tested before formatting, or 255 would appear as a temperature such as "255 F".
    if (value == kUnknownTemp) return "--";
    return Formatted(m_config.IsCelsius() ? "%d C" : "%d F", value);
}

std::string CPoolTexts::GetBody0Name() const {
    const CPoolCircuit* pool = m_config.FindCircuitByFunction(2);
    if (!pool) return "Pool";
    // Only this exact name is shortened; other circuit names pass unchanged.
    return pool->GetName() == "Low Temp" ? "Low" : pool->GetName();
}

std::string CPoolTexts::GetBody1Name() const {
    const CPoolCircuit* spa = m_config.FindCircuitByFunction(1);
    if (!spa) return "Spa";
    return spa->GetName() == "High Temp" ? "High" : spa->GetName();
}

std::string CPoolTexts::GetFreezeText() const { return m_status.GetFreezeMode() ? "Yes" : "No"; }

// The fixed table is searched first, so code 132 gives "Freeze Mode Active" even if a circuit has
// device 132.
std::string CPoolTexts::GetTriggerName(uint8_t code) const {
    for (const TriggerText& trigger : kTriggers) {
        if (trigger.code == code) return trigger.text;
    }
    const CPoolCircuit* circuit = m_config.FindCircuitByDevice(code);
    return circuit ? circuit->GetName() : "None";
}
