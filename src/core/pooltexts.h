#pragma once
// The texts the programs show for the pool controller's values: heat modes
// and states, temperatures in the controller's unit, the bodies' names,
// freeze mode and the trigger codes of macros and special lights.
#include <cstdint>
#include <string>

#include "core/poolconfig.h"
#include "core/poolstatus.h"
#include "core/poolversion.h"

class CPoolTexts {
public:
    CPoolTexts(const CPoolVersion& version, const CPoolConfiguration& config, const CPoolStatus& status)
        : m_version(version), m_config(config), m_status(status) {}

    std::string GetHeatModeText(int mode) const;
    std::string GetHeatStatusText(int status) const;
    std::string GetSolarText() const;
    // "%d C" or "%d F" by the controller's unit; "--" for a value not read.
    std::string GetTempText(int value) const;
    std::string GetBody0Name() const;
    std::string GetBody1Name() const;
    std::string GetFreezeText() const;
    std::string GetTriggerName(uint8_t code) const;

private:
    const CPoolVersion& m_version;
    const CPoolConfiguration& m_config;
    const CPoolStatus& m_status;
};

// "Enabled" or "Disabled".
std::string GetEnabledText(bool enabled);
