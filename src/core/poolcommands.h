#pragma once
// What the pool model tells the controller: commands sent without waiting,
// and the configuration writers, which ask and change the model only once
// the gateway has answered.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/gatewaylink.h"
#include "core/poolconfig.h"
#include "core/poolstatus.h"
#include "core/poolversion.h"

class CPoolCommands {
public:
    CPoolCommands(const CPoolVersion& version, CGatewayLink& link, CPoolConfiguration& config, CPoolStatus& status)
        : m_version(version), m_link(link), m_config(config), m_status(status) {}

    // Commands, sent without waiting.
    // Switches the circuit on or off: sends and stores 1 or 0.
    void SetCircuitState(CPoolCircuit* circuit, bool on);
    // Sends the level as it is (a dimmer's percent) and stores it as the state.
    void SetCircuitLevel(CPoolCircuit* circuit, int level);
    void SetColorSet(CPoolCircuit* circuit, uint8_t colorSet);
    void SetLightParams(const CPoolCircuit* circuit);
    // One of the controller's colour-light commands (all off, sync, a show ...).
    void SendLightCommand(int command);
    // Asked; 1 when the gateway answered.
    int CancelDelays();
    int EnableRemotes(bool enabled);

    // Configuration writers; each asks and returns 1 when the gateway answered.
    int SetLightParamsWait(CPoolCircuit* circuit, uint8_t colorPosition);
    int WriteCircuit(CPoolCircuit* circuit);
    int SetCustomName(int index, const std::string& text);
    int AdjustSensor(int sensor, int delta);
    int WriteConfigurationTables();
    // Stores a byte of table 2 to 10 and, when write is set, writes the tables.
    int SetTableByte(int table, int index, uint8_t value, bool write);

private:
    std::unique_ptr<CZVMSG> Request(uint16_t id, std::initializer_list<int32_t> ints) const;
    int AskAnswered(CZVMSG& request) { return m_link.Ask(request, kDefaultQueryTimeout) != nullptr; }

    const CPoolVersion& m_version;
    CGatewayLink& m_link;
    CPoolConfiguration& m_config;
    CPoolStatus& m_status;
};
