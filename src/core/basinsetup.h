#pragma once
// The pool controller behind the gateway, as the programs see it: one face
// over the jobs that make it up. The configuration (poolconfig.h) is loaded
// once at construction; the live status (poolstatus.h) is fed by the owner
// with every pool status message; the commands and configuration writers
// (poolcommands.h) change the controller and the model; the texts
// (pooltexts.h) show the values; the circuit lists the pages show are
// ordered by poolcircuitlist.h.
#include <cstdint>
#include <string>
#include <vector>

#include "core/gatewaylink.h"
#include "core/messages/coremessages.h"
#include "core/poolcircuitlist.h"
#include "core/poolcommands.h"
#include "core/poolconfig.h"
#include "core/poolstatus.h"
#include "core/pooltexts.h"
#include "core/poolversion.h"
#include "core/zvmsg.h"
#include "core/zvoblist.h"

class CBasinSetup : public IPoolRunTimeSender {
public:
    // Loads the controller's configuration through link at once; read
    // IsLoaded afterwards. The tablet program has no version gates and
    // ignores major and minor.
    CBasinSetup(CGatewayLink& link, ZVVariant variant, int controllerIndex, uint16_t major = 0, uint16_t minor = 0);
    virtual ~CBasinSetup();
    CBasinSetup(const CBasinSetup&) = delete;
    CBasinSetup& operator=(const CBasinSetup&) = delete;

    // Readers of the gateway's answers; 1 when every value was present.
    // The constructor uses them; owners and tests may feed them directly.
    int ReadConfig(CZVMSG& message);
    int ReadExtConfig(CZVMSG& message) { return m_config.ReadExtConfig(message); }
    // The run times of a configuration answer, taken into the circuits of the same id without a
    // word to the gateway; the rest of the model stays as it is.
    int ReadRunTimes(CZVMSG& message);
    // Accepts the status answer and the status notification, ignores others.
    int ReadStatus(CZVMSG& message) { return m_status.ReadStatus(message); }

    bool IsLoaded() const { return m_loaded; }
    bool IsVersionAtLeast(int major, int minor) const { return m_version.IsAtLeast(major, minor); }
    bool IsReady() const { return m_status.IsLink(PoolLink::kReady); }
    bool IsSynchronizing() const { return m_status.IsLink(PoolLink::kSynchronizing); }
    bool IsServiceMode() const { return m_status.IsLink(PoolLink::kServiceMode); }
    int GetFreezeFlag() const { return m_status.GetFreezeFlag(); }

    ZVVariant GetVariant() const { return m_version.GetVariant(); }
    int GetControllerIndex() const { return m_config.GetControllerIndex(); }
    int32_t GetControllerId() const { return m_config.GetControllerId(); }
    const std::string& GetControllerName() const { return m_config.GetControllerName(); }
    uint8_t GetControllerType() const { return m_config.GetControllerType(); }
    uint8_t GetControllerSubType() const { return m_config.GetControllerSubType(); }
    uint8_t GetExpansionByte() const { return m_config.GetExpansionByte(); }
    bool IsCelsius() const { return m_config.IsCelsius(); }
    uint32_t GetEquipmentFlags() const { return m_config.GetEquipmentFlags(); }
    int32_t GetTrailingValue() const { return m_config.GetTrailingValue(); }
    int32_t GetFurtherConfigValue() const { return m_config.GetFurtherConfigValue(); }
    const std::string& GetSecondText() const { return m_config.GetSecondText(); }
    int32_t GetFirmwareVersion() const { return m_config.GetFirmwareVersion(); }
    uint8_t GetLinkState() const { return m_status.GetLinkState(); }
    int32_t GetAirTemp() const { return m_status.GetAirTemp(); }
    // Body 0 (pool) or 1 (spa); null outside.
    const CPoolBody* GetBody(int body) const { return m_status.GetBody(body); }
    // True when the last status read carried the body (0 pool, 1 spa).
    bool HasBodyStatus(int body) const { return m_status.HasBodyStatus(body); }
    uint8_t GetFreezeMode() const { return m_status.GetFreezeMode(); }
    uint8_t GetRemotesEnabled() const { return m_status.GetRemotesEnabled(); }
    uint8_t GetDelayFlag(int i) const { return m_status.GetDelayFlag(i); }
    uint8_t GetPumpCircuit(int pump) const { return m_config.GetPumpCircuit(pump); }
    // The name of the circuit a pump slot names by device id: "VX900" for
    // 255, empty when no circuit has that device id.
    std::string GetPumpCircuitText(int pump) const { return m_config.GetPumpCircuitText(pump); }
    bool IsPumpVX900(int pump) const { return GetPumpCircuit(pump) == kPoolPumpVX900; }
    // The circuits with a run time (not 720) plus extra reach the program
    // limit of the controller type.
    bool IsProgramLimitReached(int extra) const { return m_config.IsProgramLimitReached(extra); }
    // Monitor program, gateway 5.1 on: pH x 100, ORP, saturation index x 100, five more.
    int32_t GetChemistry(int i) const { return m_status.GetChemistry(i); }

    // Circuits in the order of the configuration answer.
    int GetCircuitCount() const { return m_config.GetCircuitCount(); }
    CPoolCircuit* GetCircuit(int index) const { return m_config.GetCircuit(index); }
    CPoolCircuit* FindCircuitById(int id) const { return m_config.FindCircuitById(id); }
    CPoolCircuit* FindCircuitByDevice(int deviceId) const { return m_config.FindCircuitByDevice(deviceId); }
    CPoolCircuit* FindCircuitByFunction(int function) const { return m_config.FindCircuitByFunction(function); }
    void GetCircuitsByInterface(CPoolCircuitList& list, int interface) const {
        m_config.GetCircuitsByInterface(list, interface);
    }
    // Orderings of such a list (poolcircuitlist.h).
    static void MoveFunctionToFront(CPoolCircuitList& list, int function) { MovePoolFunctionToFront(list, function); }
    // Takes the list's first circuit of the function out of it.
    static void RemoveByFunction(CPoolCircuitList& list, int function) { RemovePoolFunction(list, function); }
    static void SortCircuits(CPoolCircuitList& list) { SortPoolCircuitsByColorPosition(list); }
    CPoolCircuit* NextCircuit(const CPoolCircuit* circuit) const { return m_config.NextCircuit(circuit); }
    CPoolCircuit* PrevCircuit(const CPoolCircuit* circuit) const { return m_config.PrevCircuit(circuit); }

    int GetColorCount() const { return m_config.GetColorCount(); }
    const CPoolColor* GetColor(int index) const { return m_config.GetColor(index); }
    const CPoolNameEntry* GetFunctionEntry(int index) const { return m_config.GetFunctionEntry(index); }
    std::string GetFunctionName(int index) const { return m_config.GetFunctionName(index); }
    int GetFunctionCode(int index) const { return m_config.GetFunctionCode(index); }
    std::string GetFunctionNameByCode(int code) const { return m_config.GetFunctionNameByCode(code); }
    const std::vector<std::string>& GetBuiltInNames() const { return m_config.GetBuiltInNames(); }
    const std::vector<std::string>& GetCustomNames() const { return m_config.GetCustomNames(); }
    // The name index of the first custom name: the announced size of the
    // built-in list, however many built-in names arrived.
    int GetFirstCustomNameIndex() const { return m_config.GetFirstCustomNameIndex(); }
    void ResolveCircuitNames() { m_config.ResolveCircuitNames(); }

    std::string GetHeatModeText(int mode) const { return m_texts.GetHeatModeText(mode); }
    std::string GetHeatStatusText(int status) const { return m_texts.GetHeatStatusText(status); }
    std::string GetSolarText() const { return m_texts.GetSolarText(); }
    std::string GetTempText(int value) const { return m_texts.GetTempText(value); }
    std::string GetBody0Name() const { return m_texts.GetBody0Name(); }
    std::string GetBody1Name() const { return m_texts.GetBody1Name(); }
    std::string GetFreezeText() const { return m_texts.GetFreezeText(); }
    std::string GetTriggerName(uint8_t code) const { return m_texts.GetTriggerName(code); }

    // Commands, sent without waiting.
    void SetCircuitState(CPoolCircuit* circuit, bool on) { m_commands.SetCircuitState(circuit, on); }
    // Sends the level as it is (a dimmer's percent) and stores it as the state.
    void SetCircuitLevel(CPoolCircuit* circuit, int level) { m_commands.SetCircuitLevel(circuit, level); }
    void SetColorSet(CPoolCircuit* circuit, uint8_t colorSet) { m_commands.SetColorSet(circuit, colorSet); }
    void SetLightParams(const CPoolCircuit* circuit) { m_commands.SetLightParams(circuit); }
    // One of the controller's colour-light commands (all off, sync, a show ...).
    void SendLightCommand(int command) { m_commands.SendLightCommand(command); }
    // Asked; 1 when the gateway answered.
    int CancelDelays() { return m_commands.CancelDelays(); }
    int EnableRemotes(bool enabled) { return m_commands.EnableRemotes(enabled); }

    // Configuration writers; each asks and returns 1 when the gateway answered.
    int SetLightParamsWait(CPoolCircuit* circuit, uint8_t colorPosition) {
        return m_commands.SetLightParamsWait(circuit, colorPosition);
    }
    int WriteCircuit(CPoolCircuit* circuit) { return m_commands.WriteCircuit(circuit); }
    int SetCustomName(int index, const std::string& text) { return m_commands.SetCustomName(index, text); }
    int AdjustSensor(int sensor, int delta) { return m_commands.AdjustSensor(sensor, delta); }
    int WriteConfigurationTables() { return m_commands.WriteConfigurationTables(); }

    // Byte tables, numbered 1 to 12 as they arrive.
    int GetTableCount(int table) const { return m_config.GetTableCount(table); }
    const uint8_t* GetTable(int table) const { return m_config.GetTable(table); }
    // SetTableByteN edits table N + 1; an index outside the table changes nothing.
    int SetTableByte1(int index, uint8_t value, bool write = true) {
        return m_commands.SetTableByte(2, index, value, write);
    }
    int SetTableByte2(int index, uint8_t value, bool write = true) {
        return m_commands.SetTableByte(3, index, value, write);
    }
    int SetTableByte3(int index, uint8_t value, bool write) { return m_commands.SetTableByte(4, index, value, write); }
    int SetTableByte4(int index, uint8_t value, bool write) { return m_commands.SetTableByte(5, index, value, write); }
    int SetTableByte5(int index, uint8_t value, bool write) { return m_commands.SetTableByte(6, index, value, write); }
    int SetTableByte6(int index, uint8_t value, bool write) { return m_commands.SetTableByte(7, index, value, write); }
    int SetTableByte7(int index, uint8_t value, bool write) { return m_commands.SetTableByte(8, index, value, write); }
    int SetTableByte8(int index, uint8_t value, bool write) { return m_commands.SetTableByte(9, index, value, write); }
    int SetTableByte9(int index, uint8_t value, bool write) { return m_commands.SetTableByte(10, index, value, write); }

    // Which circuit slots the controller offers in the configuration lists.
    bool IsCircuitAllowed(const CPoolCircuit* circuit) const { return m_config.IsCircuitAllowed(circuit); }
    bool HasCircuitGroup(int group) const { return m_config.HasCircuitGroup(group); }

    CGatewayLink& Link() const { return m_link; }
    // Sends a circuit's new run time to the controller.
    void SendRunTime(int controllerIndex, int32_t circuitId, int minutes) override;

private:
    CGatewayLink& m_link;
    CPoolVersion m_version;
    CPoolConfiguration m_config;
    CPoolStatus m_status;
    CPoolCommands m_commands;
    CPoolTexts m_texts;
    bool m_loaded = false;
};
