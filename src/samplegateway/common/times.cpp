/*
 * Converts times between CZVTime and two wire forms: eight 16-bit fields, read and written in the
 * same order, and six packed bytes. A time that is read comes back only after it has been
 * normalized.
 */
#include "samplegateway/common/times.h"

#include "core/zvbytes.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

namespace {

constexpr int kPackedYearBase = 2000;
constexpr int kSampleYear = 2026;
constexpr int kSampleMonth = 3;

}  // namespace

std::optional<CZVTime> ReadTime(PayloadReader& in) {
    uint8_t bytes[CZVTime::kRecordFields * sizeof(uint16_t)];
    if (!in.Raw(bytes, sizeof bytes)) return std::nullopt;
    uint16_t fields[CZVTime::kRecordFields];
    // Least significant byte first: the bytes EA 07 give 0x07EA, the year 2026.
    for (int i = 0; i < CZVTime::kRecordFields; ++i) fields[i] = LoadLE<uint16_t>(bytes + sizeof(uint16_t) * i);
    CZVTime time;
    // The weekday sent, fields[2], is dropped and 0 is set in its place.
    time.Set(fields[0], fields[1], 0, fields[3], fields[4], fields[5], fields[6], fields[7]);
    if (!time.Normalize()) return std::nullopt;
    return time;
}

void WriteTime(PayloadWriter& out, const CZVTime& time) {
    for (int field : {time.GetYear(), time.GetMonth(), time.GetDayOfWeek(), time.GetDay(), time.GetHour(),
                      time.GetMinute(), time.GetSecond(), time.GetMilliseconds()})
        out.Short(static_cast<uint16_t>(field));
}

void WritePackedTime(PayloadWriter& out, const CZVTime& time) {
    // One byte holds the years 2000 to 2255: 2026 is written as 26.
    out.Byte(static_cast<uint8_t>(time.GetYear() - kPackedYearBase));
    // The weekday takes the high four bits and the month the low four: weekday 2 in March gives
    // 0x23.
    out.Byte(static_cast<uint8_t>(time.GetDayOfWeek() << 4 | time.GetMonth()));
    for (int field : {time.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond()})
        out.Byte(static_cast<uint8_t>(field));
}

CZVTime SampleMonthTime(int day, int hour, int minute) {
    CZVTime time;
    time.Set(kSampleYear, kSampleMonth, 0, day, hour, minute, 0, 0);
    return time;
}

}  // namespace samplegateway
