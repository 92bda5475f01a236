#pragma once
// CZoneProgram: one weekly program of a zone, its day records and their periods, read from and
// written to the gateway's messages.
#include <cstdint>

#include "core/zvmsg.h"
#include "vistrel/home/climate/climatemodel.h"
#include "widgets/lists/maskrecords.h"

// The per-period arrays of a day record, kept in the record's data bytes.
enum class DayField : int { kTime = 0, kCool = 1, kHeat = 2, kFan = 3 };
int32_t GetPeriod(const CMaskRecord& day, DayField field, int period);
void SetPeriod(CMaskRecord& day, DayField field, int period, int32_t value);

// One weekly program: the house modes it applies to (as a mask), its
// periods per day (0..8) and its day records (each with a mask of days,
// bit 0 Monday .. 6 Sunday, 7 holiday).
class CZoneProgram : public CBitmaskRecordList {
public:
    // Periods outside 0..8 are held to that range.
    CZoneProgram(int programId, int periods);

    int GetProgramId() const { return m_programId; }
    int GetPeriods() const { return GetValue(); }
    // Reads D day records of the program's layout: per record the mask,
    // then per period {i32 time, byte cool, byte heat, byte fan, byte}.
    // sentPeriods is the P of the wire: periods past 8 are read and
    // dropped. Times are held to 0..1440 when clampTimes is set. 0 at the
    // first failed read; what was read stays.
    int ReadDays(CZVMSG* message, int sentPeriods, bool clampTimes);
    // Writes the records' periods, with or without the day masks.
    void WriteDays(CZVMSG* message, bool withMasks) const;

private:
    int m_programId;
};
