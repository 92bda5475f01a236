/*
 * Turns the gateway's climate messages into plain row structs, and those structs into the texts a
 * status list shows. The readers share one bounded list loop and differ in the smallest record
 * size and in the fields they read. The text functions first format the set points and the room
 * value, then let the status byte overrule them, so that order matters. Nothing here keeps state:
 * blinking comes in as a parameter, and the same row and blink phase give the same texts as long
 * as the formatting does.
 */
#include "vistrel/home/climate/climaterows.h"

#include <algorithm>

#include "core/msgreader.h"
#include "vistrel/home/climate/climatemodel.h"

namespace {

// One byte carries flags, stage and mode. For 0x60 the alert bit is set, 0x60 & 0x30 gives 0x20,
// the heating stage, and the low four bits leave mode 0.
constexpr int kOverrideBit = 0x80;
constexpr int kAlertBit = 0x40;
constexpr int kStageBits = 0x30;
constexpr int kStageCooling = 0x10;
constexpr int kStageHeating = 0x20;
constexpr int kModeBits = 0x0F;
constexpr const char* kNoValueText = "--";

// Reads a counted list of rows, each at least minBytes on the wire, through
// readRow; the count is bounded by what the message holds, so a short message
// keeps the rows that fit and reads as 0, and the first row that fails stops.
template <typename Row, typename ReadRow>
int ReadList(CZVMSG* message, int64_t minBytes, std::vector<Row>* rows, ReadRow readRow) {
    // Cleared before the count is read, so a message that fails at once leaves an empty list and
    // not the rows of an earlier answer.
    rows->clear();
    int32_t count = 0;
    if (!message->ReadInt(count)) return 0;
    // With 24 bytes left and records of at least 12 bytes, a count of 5 is held to 2, so a wrong
    // count can't drive the loop or the memory it takes.
    const CBoundCount bound = BoundCount(count, *message, minBytes);
    for (int32_t i = 0; i < bound.count; ++i) {
        Row row;
        // The half-read row is dropped; only rows whose fields were all read reach the list.
        if (!readRow(row)) return 0;
        rows->push_back(std::move(row));
    }
    // A cut count reports 0 even though each row that fitted was read. Callers that can use a
    // partial list may ignore the result.
    return !bound.cut;
}

// A status byte value; the byte 0xFF (read signed: -1) is no value.
CZVString ByteValue(int8_t value, CZVString (*format)(int)) {
    return value == -1 ? CZVString(kNoValueText) : format(value);
}

// A hold code outside 0 to 3 gives an empty text, so the program column stays blank.
const char* HoldText(int hold) {
    switch (hold) {
    case 0: return "Run";
    case 1: return "Perm Hold";
    case 2: return "Temp Hold";
    case 3: return "Timed Hold";
    default: return "";
    }
}

// "<active>" when the stage is the mode's own, else "<mode>".
const char* Staged(int stage, int activeStage, const char* active, const char* idle) {
    return stage == activeStage ? active : idle;
}

// How a kind of row words its modes. A mode without words (null) shows no status.
struct CModeWording {
    const char* heatActive;
    const char* heatMode;
    const char* emergencyActive;
    const char* emergencyMode;
    const char* coolActive;
    const char* coolMode;
    const char* autoCooling;
    const char* autoHeating;
    bool blanksUnusedSetPoints;  // a mode shows only the set points it works to
};

constexpr CModeWording kThermostatWording = {"Heat Active",        "Heat Mode",          "Emg.Heat Active",
                                             "Emg.Heat Mode",      "Cool Active",        "Cool Mode",
                                             "Auto (Cool Active)", "Auto (Heat Active)", true};
constexpr CModeWording kHumidistatWording = {
    "Humidify Active",          "Humidify Mode",          nullptr, nullptr, "Dehumidify Active", "Dehumidify Mode",
    "Auto (Dehumidify Active)", "Auto (Humidify Active)", false};

// The mode's status text; unused set points blanked where the wording asks.
void ApplyMode(int status, const CModeWording& words, CStatusRowTexts* t) {
    // The stage is compared as masked bits, not shifted, so it must be matched against the kStage
    // constants as they stand.
    const int stage = status & kStageBits;
    const bool blank = words.blanksUnusedSetPoints;
    switch (status & kModeBits) {
    case kModeOff:
        t->status = "Off";
        // An empty text differs from "--": blank means the mode does not use the set point, "--"
        // means there is no value.
        if (blank) t->low = t->high = "";
        break;
    case kModeHeat:
        t->status = Staged(stage, kStageHeating, words.heatActive, words.heatMode);
        if (blank) t->high = "";
        break;
    case kModeEmergencyHeat:
        // The humidistat wording leaves both emergency texts null. Leaving here keeps a null
        // pointer from being assigned to the status text.
        if (!words.emergencyMode) break;
        t->status = Staged(stage, kStageHeating, words.emergencyActive, words.emergencyMode);
        if (blank) t->high = "";
        break;
    case kModeCool:
        t->status = Staged(stage, kStageCooling, words.coolActive, words.coolMode);
        if (blank) t->low = "";
        break;
    case kModeAuto:
        // Automatic mode can run either way, so the stage decides the words. Stage bits 0x00 and
        // 0x30 match neither and read as "Auto Mode".
        t->status = stage == kStageCooling   ? words.autoCooling
                    : stage == kStageHeating ? words.autoHeating
                                             : "Auto Mode";
        break;
    default: break;
    }
}

// The status, fan and flag of a thermostat or humidistat row. Not ready wins over the
// override: nothing the row shows is current.
void ApplyStatus(int status, int fan, bool blinkOn, const CModeWording& words, CStatusRowTexts* t) {
    // Under an override the mode is not applied at all, so the set points that it would have
    // blanked stay visible.
    if (status & kOverrideBit)
        t->status = "Network Override";
    else
        ApplyMode(status, words, t);
    t->fan = fan ? "On" : "Off";
    // Must come after the override and the fan text, since it overwrites both. The program column
    // is left to the thermostat's own function, as humidistats have none.
    if ((status & kModeBits) == kModeNotReady) {
        t->status = "Not Ready";
        t->low = t->value = t->high = t->fan = kNoValueText;
    }
    // The flag follows blinkOn, so a row with the alert bit set alternates between 1 and 0 as the
    // caller changes the phase, even when the row is not ready.
    t->flagged = (status & kAlertBit) && blinkOn ? 1 : 0;
}

}  // namespace

int ReadClimateZones(CZVMSG* message, int32_t* historyFlag, std::vector<CClimateZoneEntry>* zones) {
    zones->clear();
    if (!message->ReadInt(*historyFlag)) return 0;
    // The 12 bytes are two integers of 4 bytes each and 4 for the shortest string. The minimum
    // must follow the fields read here: too large a value would cut lists that are complete.
    return ReadList(message, 12, zones, [message](CClimateZoneEntry& zone) {
        return message->ReadInt(zone.zoneId) && message->ReadString(zone.name) && message->ReadInt(zone.flags);
    });
}

int ReadClimateDevices(CZVMSG* message, std::vector<CClimateDevice>* devices) {
    return ReadList(message, 8, devices, [message](CClimateDevice& device) {
        return message->ReadString(device.name) && message->ReadInt(device.zoneId);
    });
}

int ReadClimateIcons(CZVMSG* message, std::vector<CClimateIcon>* icons) {
    return ReadList(message, 12, icons, [message](CClimateIcon& icon) {
        // The last integer is not kept, but it has to be read so that the next record starts at
        // the right place.
        int32_t dropped = 0;
        return message->ReadInt(icon.zoneId) && message->ReadString(icon.name) && message->ReadInt(dropped);
    });
}

int ReadThermostatRows(CZVMSG* message, std::vector<CThermostatRowValues>* rows) {
    return ReadList(message, 12, rows, [message](CThermostatRowValues& row) {
        // Eight single bytes and one integer make the 12 bytes of a record. The two dropped bytes
        // keep the schedule id aligned with its place in the message.
        uint8_t dropped = 0;
        return message->ReadByte(row.room) && message->ReadByte(row.heat) && message->ReadByte(row.cool) &&
               message->ReadByte(row.status) && message->ReadByte(row.fan) && message->ReadByte(row.hold) &&
               message->ReadByte(dropped) && message->ReadByte(dropped) && message->ReadInt(row.scheduleId);
    });
}

int ReadHumidistatRows(CZVMSG* message, std::vector<CHumidistatRowValues>* rows) {
    return ReadList(message, 5, rows, [message](CHumidistatRowValues& row) {
        return message->ReadByte(row.room) && message->ReadByte(row.humidify) && message->ReadByte(row.dehumidify) &&
               message->ReadByte(row.status) && message->ReadByte(row.fan);
    });
}

int ReadSensorRows(CZVMSG* message, std::vector<CSensorRowValues>* rows) {
    return ReadList(message, 12, rows, [message](CSensorRowValues& row) {
        return message->ReadString(row.name) && message->ReadInt(row.value) && message->ReadInt(row.flags);
    });
}

int ReadOutsideTemperature(CZVMSG* message, int32_t* value) { return message->ReadInt(*value); }

CStatusRowTexts ThermostatRowTexts(const CThermostatRowValues& row, bool blinkOn) {
    CStatusRowTexts t;
    t.low = ByteValue(row.heat, FormatTemperature);
    t.value = ByteValue(row.room, FormatTemperature);
    t.high = ByteValue(row.cool, FormatTemperature);
    t.program = HoldText(row.hold);
    // Runs after the three value texts are set, because it may blank them or replace them with
    // "--".
    ApplyStatus(row.status, row.fan, blinkOn, kThermostatWording, &t);
    if ((row.status & kModeBits) == kModeNotReady) t.program = kNoValueText;
    return t;
}

CStatusRowTexts HumidistatRowTexts(const CHumidistatRowValues& row, bool blinkOn) {
    CStatusRowTexts t;
    t.low = ByteValue(row.humidify, FormatPercent);
    t.value = ByteValue(row.room, FormatPercent);
    t.high = ByteValue(row.dehumidify, FormatPercent);
    ApplyStatus(row.status, row.fan, blinkOn, kHumidistatWording, &t);
    return t;
}

CZVString SensorValueText(const CSensorRowValues& row) {
    return row.flags & kSensorPercent ? FormatPercent(row.value) : FormatTemperature(row.value);
}
