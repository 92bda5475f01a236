#pragma once
// The times of the sample gateway's history answers: read from a request,
// written in full or packed.
#include <cstdint>
#include <optional>

#include "core/zvtime.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

// A history answer covers at most this many days: of a longer range it gets the last days only,
// so that the answer stays small.
inline constexpr int kMaxHistoryDays = 62;

// A full time (eight 16-bit fields); nothing when it is short or no date.
std::optional<CZVTime> ReadTime(PayloadReader& in);
void WriteTime(PayloadWriter& out, const CZVTime& time);
// Six bytes: year - 2000, weekday x 16 + month, day, hour, minute, second.
void WritePackedTime(PayloadWriter& out, const CZVTime& time);
// A time in March 2026, the month the sample house's messages and calls fall in.
CZVTime SampleMonthTime(int day, int hour, int minute);

}  // namespace samplegateway
