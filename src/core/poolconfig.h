#pragma once
// The pool controller's configuration as the gateway reports it: the
// controller's identity, its circuits, colours and names, and its byte
// tables. Loaded once through the gateway link; the status reader and the
// configuration writers change it afterwards.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/gatewaylink.h"
#include "core/messages/coremessages.h"
#include "core/poolcircuit.h"
#include "core/poolcircuitlist.h"
#include "core/poolversion.h"
#include "core/zvmsg.h"
#include "core/zvoblist.h"

struct CPoolColor {
    std::string name;
    uint32_t color = 0;
};

struct CPoolNameEntry {
    std::string name;
    int32_t code = 0;
};

// The set point range of one body of water, from the configuration.
struct CPoolSetPointRange {
    uint8_t min = 0;
    uint8_t max = 0;
};

inline constexpr int kPoolTableCount = 12;  // the monitor program reads a twelfth
inline constexpr int kPoolTableMax = 1000;
inline constexpr int kPoolPumpCount = 8;
inline constexpr uint8_t kPoolPumpVX900 = 255;
inline constexpr uint16_t kPoolNoRunTime = 720;

class CPoolConfiguration {
public:
    // `sender` is where the circuits send their run times.
    CPoolConfiguration(const CPoolVersion& version, IPoolRunTimeSender* sender, int controllerIndex);
    ~CPoolConfiguration();
    CPoolConfiguration(const CPoolConfiguration&) = delete;
    CPoolConfiguration& operator=(const CPoolConfiguration&) = delete;

    // Asks the controller's configuration through link and reads it; 1 when
    // the model can be used.
    int Load(CGatewayLink& link);
    // Readers of the gateway's answers; 1 when every value was present.
    int ReadConfig(CZVMSG& message);
    int ReadExtConfig(CZVMSG& message);

    int GetControllerIndex() const { return m_controllerIndex; }
    int32_t GetControllerId() const { return m_controllerId; }
    const std::string& GetControllerName() const { return m_controllerName; }
    uint8_t GetControllerType() const { return m_controllerType; }
    uint8_t GetControllerSubType() const { return m_controllerSubType; }
    uint8_t GetExpansionByte() const { return m_expansion; }
    bool IsCelsius() const { return m_celsius != 0; }
    uint32_t GetEquipmentFlags() const { return m_equipmentFlags; }
    bool HasHeatPump() const { return (m_equipmentFlags & 0x2) != 0; }
    int32_t GetTrailingValue() const { return m_trailingValue; }
    int32_t GetFurtherConfigValue() const { return m_furtherConfigValue; }
    const std::string& GetSecondText() const { return m_secondText; }
    int32_t GetFirmwareVersion() const { return m_firmwareVersion; }
    // The set point ranges of body 0 (pool) and 1 (spa).
    const std::array<CPoolSetPointRange, 2>& GetSetPointRanges() const { return m_setPointRanges; }
    uint8_t GetPumpCircuit(int pump) const;
    // The name of the circuit a pump slot names by device id: "VX900" for
    // 255, empty when no circuit has that device id.
    std::string GetPumpCircuitText(int pump) const;
    // The circuits with a run time (not 720) plus extra reach the program
    // limit of the controller type.
    bool IsProgramLimitReached(int extra) const;

    // Circuits in the order of the configuration answer.
    int GetCircuitCount() const { return static_cast<int>(m_circuits.size()); }
    CPoolCircuit* GetCircuit(int index) const;
    CPoolCircuit* FindCircuitById(int id) const;
    CPoolCircuit* FindCircuitByDevice(int deviceId) const;
    CPoolCircuit* FindCircuitByFunction(int function) const;
    void GetCircuitsByInterface(CPoolCircuitList& list, int interface) const;
    CPoolCircuit* NextCircuit(const CPoolCircuit* circuit) const;
    CPoolCircuit* PrevCircuit(const CPoolCircuit* circuit) const;
    // Which circuit slots the controller offers in the configuration lists.
    bool IsCircuitAllowed(const CPoolCircuit* circuit) const;
    bool HasCircuitGroup(int group) const;

    int GetColorCount() const { return static_cast<int>(m_colors.size()); }
    const CPoolColor* GetColor(int index) const;
    const CPoolNameEntry* GetFunctionEntry(int index) const;
    std::string GetFunctionName(int index) const;
    int GetFunctionCode(int index) const;
    std::string GetFunctionNameByCode(int code) const;
    const std::vector<std::string>& GetBuiltInNames() const { return m_builtInNames; }
    const std::vector<std::string>& GetCustomNames() const { return m_customNames; }
    // The name index of the first custom name: the announced size of the
    // built-in list, however many built-in names arrived.
    int GetFirstCustomNameIndex() const { return m_builtInTotal; }
    // The name a name index gives: built-in names first, custom names after
    // the announced built-in total, "None" past both.
    std::string ResolveName(uint8_t nameIndex) const;
    void ResolveCircuitNames();
    // Replaces custom name index (when it exists) and renames the circuits.
    void SetCustomName(int index, const std::string& text);

    // Byte tables, numbered 1 to 12 as they arrive.
    int GetTableCount(int table) const;
    const uint8_t* GetTable(int table) const;
    // Stores a byte of table 2 to 10; table 5 also gives the Celsius flag.
    // An index outside the table changes nothing and gives 0.
    int SetTableByte(int table, int index, uint8_t value);
    // Tables 2 to 9, and 10 from gateway 4.0, each as its count and its
    // bytes zero-filled to a multiple of 4; false when one is too long.
    bool WriteTables(CZVMSG& request) const;

private:
    int LoadExtended(CGatewayLink& link);
    int LoadBuiltInNames(CGatewayLink& link);
    int ReadTable(CZVMSG& message, int table);
    int ReadCircuit(CZVMSG& message, int recordIndex);
    int ReadColor(CZVMSG& message);

    const CPoolVersion& m_version;
    IPoolRunTimeSender* m_sender;
    int32_t m_controllerIndex;
    int32_t m_controllerId = -1;
    uint8_t m_celsius = 0;
    int32_t m_trailingValue = 127;
    int32_t m_furtherConfigValue = 0;
    uint32_t m_equipmentFlags = 0;
    std::array<CPoolSetPointRange, 2> m_setPointRanges{};
    std::vector<std::unique_ptr<CPoolCircuit>> m_circuits;
    std::vector<CPoolColor> m_colors;
    std::string m_controllerName = "General";
    uint8_t m_controllerType = 0;
    uint8_t m_controllerSubType = 0;
    uint8_t m_expansion = 0;
    std::array<uint8_t, kPoolPumpCount> m_pumpCircuits{};
    // The announced size of the built-in list: the boundary between built-in
    // and custom name indices, even when fewer names arrived.
    int m_builtInTotal = 0;
    std::vector<std::string> m_builtInNames;
    std::vector<std::string> m_customNames;
    std::vector<CPoolNameEntry> m_functionNames;
    std::array<std::vector<uint8_t>, kPoolTableCount> m_tables;
    int32_t m_firmwareVersion = 0;
    std::string m_secondText;
};

// A request of the pool messages with the given values.
std::unique_ptr<CZVMSG> MakePoolRequest(ZVVariant variant, uint16_t id, std::initializer_list<int32_t> ints);
// The byte at index, or 0 outside 0..count-1.
uint8_t GetByteAt(const uint8_t* table, int count, int index);
