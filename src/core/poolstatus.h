#pragma once
// The pool controller's live status, fed with every pool status message:
// the link state, the air and the bodies of water, the circuits' states and
// the chemistry block the monitor reads.
#include <array>
#include <cstdint>

#include "core/poolconfig.h"
#include "core/poolversion.h"
#include "core/zvmsg.h"

// The live values of one body of water (0 pool, 1 spa).
struct CPoolBody {
    int32_t temperature = 0;
    int32_t heatStatus = 0;  // 0 off, 1 solar or heat pump, 2 heater, 3 both
    int32_t setPoint = 0;
    int32_t heatMode = 0;
    int32_t extra = 0;  // monitor program, gateway 5.1 on
    uint8_t setPointMin = 0;
    uint8_t setPointMax = 0;
};

inline constexpr int kPoolChemistryCount = 8;

// The controller's link to the gateway as the pool status carries it; a status may carry a value
// that is none of these.
enum class PoolLink : uint8_t { kNone = 0, kReady = 1, kSynchronizing = 2, kServiceMode = 3 };

// The sensor readings AdjustSensor corrects: 0 air, 1 pool, 2 spa.
using CPoolSensorReadings = std::array<int32_t, 3>;

class CPoolStatus {
public:
    // The circuits of `config` take the states the status carries.
    CPoolStatus(const CPoolVersion& version, CPoolConfiguration& config) : m_version(version), m_config(config) {}

    // Accepts the status answer and the status notification, ignores others;
    // 1 when every value was present.
    int ReadStatus(CZVMSG& message);
    // The bodies' set point ranges, as the configuration gives them.
    void SetSetPointRanges(const std::array<CPoolSetPointRange, 2>& ranges);
    void SetLinkState(PoolLink state) { m_linkState = static_cast<uint8_t>(state); }

    // The link state as the status carried it.
    uint8_t GetLinkState() const { return m_linkState; }
    bool IsLink(PoolLink state) const { return m_linkState == static_cast<uint8_t>(state); }
    int32_t GetAirTemp() const { return m_airTemp; }
    // Body 0 (pool) or 1 (spa); null outside.
    const CPoolBody* GetBody(int body) const;
    // True when the last status read carried the body (0 pool, 1 spa).
    bool HasBodyStatus(int body) const;
    uint8_t GetFreezeMode() const { return m_freezeMode; }
    // From gateway 3.378 the freeze byte of the status; before, an air
    // temperature at freezing.
    int GetFreezeFlag() const;
    uint8_t GetRemotesEnabled() const { return m_remotesEnabled; }
    uint8_t GetDelayFlag(int i) const { return i >= 0 && i < 3 ? m_delayFlags[static_cast<size_t>(i)] : 0; }
    // Monitor program, gateway 5.1 on: pH x 100, ORP, saturation index x 100, five more.
    int32_t GetChemistry(int i) const;

    CPoolSensorReadings GetSensorReadings() const;
    void SetSensorReadings(const CPoolSensorReadings& readings);

private:
    int ReadBody(CZVMSG& message, bool store);
    int ReadCircuitStatus(CZVMSG& message);

    const CPoolVersion& m_version;
    CPoolConfiguration& m_config;
    uint8_t m_linkState = 0;
    uint8_t m_freezeMode = 0;
    uint8_t m_remotesEnabled = 0;
    std::array<uint8_t, 3> m_delayFlags{};
    int32_t m_airTemp = 0;
    std::array<CPoolBody, 2> m_bodies{};
    std::array<bool, 2> m_bodyRead{};
    std::array<int32_t, kPoolChemistryCount> m_chemistry{0, 0, 255, 0, 0, 0, 0, 0};
};
