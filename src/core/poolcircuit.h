#pragma once
// One circuit of the pool controller: its record in the configuration
// answer, its state from the status, and where a changed run time goes.
#include <cstdint>
#include <string>
#include <utility>

// Where a circuit sends the run time it is given: the model of the
// controller that holds it.
class IPoolRunTimeSender {
public:
    virtual void SendRunTime(int controllerIndex, int32_t circuitId, int minutes) = 0;

protected:
    ~IPoolRunTimeSender() = default;
};

// The circuit functions the pages look circuits up by (CPoolCircuitRecord::function).
enum CircuitFunction : int {
    kSpaFunction = 1,
    kPoolFunction = 2,
    kCleanerFunction = 5,
    kDimmerFunction = 8,
    kQuarterDimmerFunction = 18,
};
// The display groups of the lights (CPoolCircuitRecord::interface).
enum CircuitGroup : int { kColorGroup = 3, kSwitchGroup = 4 };

// One circuit's record in the controller's configuration answer.
struct CPoolCircuitRecord {
    int32_t circuitId = 0;
    std::string name;
    uint8_t nameIndex = 0;
    uint8_t function = 0;   // 1 spa, 2 pool, others named by the function list
    uint8_t interface = 0;  // display group
    uint8_t flags = 0;      // bit 0: freeze protection
    uint8_t colorSet = 0;
    uint8_t colorPosition = 0;
    uint8_t colorStagger = 0;
    uint8_t deviceId = 0;
    uint16_t runTime = 0;  // minutes; 720 = no limit
};

// One circuit of the controller: its configuration record, which the
// configuration writers edit, and its state from the status.
class CPoolCircuit {
public:
    // `sender` (null: none) is where SetRunTime sends a new run time.
    CPoolCircuit(IPoolRunTimeSender* sender, int recordIndex, CPoolCircuitRecord record = {})
        : m_sender(sender), m_record(std::move(record)), m_recordIndex(recordIndex) {}

    bool IsPoolOrSpa() const { return m_record.function == kSpaFunction || m_record.function == kPoolFunction; }
    // Stores the run time and, unless controllerIndex is -1, sends it.
    void SetRunTime(int controllerIndex, int minutes);

    int32_t GetCircuitId() const { return m_record.circuitId; }
    // The position of the circuit's record in the configuration answer,
    // which fixes the function of the spa's and the pool's circuits.
    int32_t GetRecordIndex() const { return m_recordIndex; }
    void SetRecordIndex(int32_t recordIndex) { m_recordIndex = recordIndex; }
    uint8_t GetDeviceId() const { return m_record.deviceId; }
    uint16_t GetRunTime() const { return m_record.runTime; }

    const std::string& GetName() const { return m_record.name; }
    void SetName(std::string name) { m_record.name = std::move(name); }
    uint8_t GetNameIndex() const { return m_record.nameIndex; }
    void SetNameIndex(uint8_t nameIndex) { m_record.nameIndex = nameIndex; }
    uint8_t GetFunction() const { return m_record.function; }
    void SetFunction(uint8_t function) { m_record.function = function; }
    uint8_t GetInterface() const { return m_record.interface; }
    void SetInterface(uint8_t interface) { m_record.interface = interface; }
    uint8_t GetFlags() const { return m_record.flags; }
    void SetFlags(uint8_t flags) { m_record.flags = flags; }

    uint8_t GetColorSet() const { return m_record.colorSet; }
    void SetColorSet(uint8_t colorSet) { m_record.colorSet = colorSet; }
    uint8_t GetColorPosition() const { return m_record.colorPosition; }
    void SetColorPosition(uint8_t colorPosition) { m_record.colorPosition = colorPosition; }
    uint8_t GetColorStagger() const { return m_record.colorStagger; }
    void SetColorStagger(uint8_t colorStagger) { m_record.colorStagger = colorStagger; }

    // From the status: the circuit's state (-1 until the first status) and
    // its delay flag.
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    uint8_t GetDelay() const { return m_delay; }
    void SetDelay(uint8_t delay) { m_delay = delay; }

private:
    IPoolRunTimeSender* m_sender;
    CPoolCircuitRecord m_record;
    int32_t m_recordIndex;
    int32_t m_state = -1;
    uint8_t m_delay = 0;
};
