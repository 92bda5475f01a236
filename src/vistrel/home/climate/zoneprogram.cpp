/*
 * Moves a weekly program between the gateway's messages and its day records. A record's data bytes
 * hold four arrays of 32-bit values, one per DayField, which GetPeriod and SetPeriod address;
 * ReadDays fills them from the wire's single bytes and times, and WriteDays narrows them back into
 * the same eight-byte periods.
 */
#include "vistrel/home/climate/zoneprogram.h"

#include <algorithm>
#include <cstring>

#include "core/dayminutes.h"
#include "core/msgreader.h"

namespace {

// Bytes of one period on the wire: i32 time and four bytes.
constexpr int kPeriodBytes = 8;

// The arrays lie one after another, each kMaxPeriods long however few the program uses: with
// eight, kCool of period 2 starts at byte (1 * 8 + 2) * 4 = 40.
size_t Offset(DayField field, int period) {
    return (static_cast<size_t>(field) * kMaxPeriods + static_cast<size_t>(period)) * sizeof(int32_t);
}

bool IsPeriod(int period) { return period >= 0 && period < kMaxPeriods; }

}  // namespace

int32_t GetPeriod(const CMaskRecord& day, DayField field, int period) {
    int32_t value = 0;
    if (IsPeriod(period)) std::memcpy(&value, day.data + Offset(field, period), sizeof value);
    return value;
}

// Ignoring a period out of range is what lets ReadDays consume surplus periods without writing
// past the record.
void SetPeriod(CMaskRecord& day, DayField field, int period, int32_t value) {
    if (IsPeriod(period)) std::memcpy(day.data + Offset(field, period), &value, sizeof value);
}

CZoneProgram::CZoneProgram(int programId, int periods)
    : CBitmaskRecordList(nullptr, std::clamp(periods, 0, kMaxPeriods)), m_programId(programId) {}

int CZoneProgram::ReadDays(CZVMSG* message, int sentPeriods, bool clampTimes) {
    int32_t count = 0;
    if (!message->ReadInt(count)) return 0;
    const int periods = std::max(sentPeriods, 0);
    // The size of one record, 36 bytes for four periods, is worked out in 64 bits so that a huge
    // sentPeriods cannot overflow it.
    const CBoundCount bound = BoundCount(count, *message, 4 + int64_t{periods} * kPeriodBytes);
    for (int d = 0; d < bound.count; ++d) {
        int32_t mask = 0;
        if (!message->ReadInt(mask)) return 0;
        CMaskRecord* day = Add(mask);
        if (!day) return 0;
        for (int p = 0; p < periods; ++p) {
            int32_t time = 0;
            uint8_t cool = 0, heat = 0, fan = 0, spare = 0;
            if (!message->ReadInt(time) || !message->ReadByte(cool) || !message->ReadByte(heat) ||
                !message->ReadByte(fan) || !message->ReadByte(spare))
                return 0;
            if (clampTimes) time = std::clamp(time, 0, kMinutesPerDay);
            SetPeriod(*day, DayField::kTime, p, time);
            SetPeriod(*day, DayField::kCool, p, cool);
            SetPeriod(*day, DayField::kHeat, p, heat);
            SetPeriod(*day, DayField::kFan, p, fan);
        }
    }
    // A count that had to be cut fails the read, although the records up to the bound are stored.
    return !bound.cut;
}

void CZoneProgram::WriteDays(CZVMSG* message, bool withMasks) const {
    for (int d = 0; d < GetCount(); ++d) {
        const CMaskRecord& day = *GetAt(d);
        if (withMasks) message->WriteInt(day.mask);
        // Writes the program's own number of periods, so a day read with ten goes out with at most
        // eight.
        for (int p = 0; p < GetPeriods(); ++p) {
            message->WriteInt(GetPeriod(day, DayField::kTime, p));
            message->WriteByte(static_cast<uint8_t>(GetPeriod(day, DayField::kCool, p)));
            message->WriteByte(static_cast<uint8_t>(GetPeriod(day, DayField::kHeat, p)));
            message->WriteByte(static_cast<uint8_t>(GetPeriod(day, DayField::kFan, p)));
            message->WriteByte(uint8_t{0});
        }
    }
}
