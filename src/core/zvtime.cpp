/*
 * Does arithmetic, comparison and formatting on a local time kept as separate calendar fields.
 * Differences and ordering convert the fields to a 64-bit count through the platform layer;
 * arithmetic does too, then converts the sum back into fields. Equality and the text forms read
 * the fields directly. Weekdays are stored with Sunday as 0 but handed out with Monday as 0, which
 * is how the name tables are indexed.
 */
#include "core/zvtime.h"

#include "core/dayminutes.h"
#include "core/formatted.h"
#include "platform/report.h"

// Shared by the whole process and added to the machine's clock in SetNow. It is atomic so that one
// thread may change it while others read the time.
std::atomic<int32_t> g_nClockOffsetMinutes{0};

namespace {

// An index outside the table, negative ones included, gives the fallback text instead of reading
// past the array.
std::string Name(const char* const* names, int count, int index, const char* unknown) {
    return index >= 0 && index < count ? names[index] : unknown;
}

// Adds with a check, so that a sum outside int64_t fails instead of wrapping.
bool AddChecked(int64_t a, int64_t b, int64_t& sum) { return !__builtin_add_overflow(a, b, &sum); }
bool MulChecked(int64_t a, int64_t b, int64_t& product) { return !__builtin_mul_overflow(a, b, &product); }

}  // namespace

// ---- CZVTime

CZVTime::CZVTime() { SetNow(1); }

// Stores the fields as given, cut to 16 bits, without a range check or Normalize. Here dayOfWeek
// is the stored form, Sunday 0, unlike the argument of SetDayOfWeek.
void CZVTime::Set(int year, int month, int dayOfWeek, int day, int hour, int minute, int second, int ms) {
    m_time.year = static_cast<uint16_t>(year);
    m_time.month = static_cast<uint16_t>(month);
    m_time.dayOfWeek = static_cast<uint16_t>(dayOfWeek);
    m_time.day = static_cast<uint16_t>(day);
    m_time.hour = static_cast<uint16_t>(hour);
    m_time.minute = static_cast<uint16_t>(minute);
    m_time.second = static_cast<uint16_t>(second);
    m_time.milliseconds = static_cast<uint16_t>(ms);
}

// The argument is a switch, not an amount: when it is nonzero, the global offset is added.
void CZVTime::SetNow(int offset) {
    m_time = platform::GetLocalTime();
    if (offset) AddMinutes(g_nClockOffsetMinutes.load());
}

// Hour 0 gives 12, 13 gives 1, and 24 gives 12, which GetAmPm matches by calling hour 24 AM.
int CZVTime::GetHour12() const {
    if (m_time.hour == 0) return 12;
    return m_time.hour > 12 ? m_time.hour - 12 : m_time.hour;
}

// Stored Sunday 0 becomes 6 and stored Monday 1 becomes 0; SetDayOfWeek is the inverse.
int CZVTime::GetDayOfWeek() const { return m_time.dayOfWeek == 0 ? 6 : m_time.dayOfWeek - 1; }

void CZVTime::SetDayOfWeek(int dayOfWeek) {
    m_time.dayOfWeek = static_cast<uint16_t>(dayOfWeek == 6 ? 0 : dayOfWeek + 1);
}

// Normalizes at once, as SetMonth and SetDay do, so the order of several calls matters: each new
// value is judged against the other fields as they stand, such as day 31 while the month is still
// April. When the fields cannot be converted the result is 0 and the new value stays stored.
int CZVTime::SetYear(int year) {
    m_time.year = static_cast<uint16_t>(year);
    return Normalize();
}

int CZVTime::SetMonth(int month) {
    m_time.month = static_cast<uint16_t>(month);
    return Normalize();
}

int CZVTime::SetDay(int day) {
    m_time.day = static_cast<uint16_t>(day);
    return Normalize();
}

// The round trip rewrites the fields from the converted value. The second conversion runs only if
// the first succeeded, so fields that cannot be converted are left as they are.
int CZVTime::Normalize() {
    uint64_t value = 0;
    return platform::LocalTimeToValue(m_time, value) && platform::ValueToLocalTime(value, m_time) ? 1 : 0;
}

int CZVTime::AddMilliseconds(int64_t ms) { return AddUnits(ms, CZVTimeSpan::kUnitsPerMs); }

int CZVTime::AddSeconds(int64_t seconds) { return AddUnits(seconds, CZVTimeSpan::kUnitsPerSecond); }

// The checks keep fixed line numbers: the gateway's logs know them by these.
int CZVTime::AddUnits(int64_t count, uint64_t unit) {
    // Adding nothing succeeds without a conversion, so the fields stay exactly as they were and
    // invalid ones are not reported here.
    if (count == 0) return 1;
    uint64_t value = 0;
    if (!platform::LocalTimeToValue(m_time, value)) {
        ReportAssert("zvtime", 695, AssertReach::kGateway);
        return 0;
    }
    // Calendar values stay below 2^63, so signed arithmetic that does not
    // overflow is exact.
    int64_t units = 0;
    int64_t sum = 0;
    // The order matters: each step uses the result of the one before, and m_time is handed over
    // for writing only once the sum is known to be in range. A negative count moves back in time;
    // a sum below zero would lie before the start of the calendar count and become a huge value
    // when cast to unsigned.
    if (!MulChecked(count, static_cast<int64_t>(unit), units) || !AddChecked(static_cast<int64_t>(value), units, sum) ||
        sum < 0 || !platform::ValueToLocalTime(static_cast<uint64_t>(sum), m_time)) {
        ReportAssert("zvtime", 702, AssertReach::kGateway);
        return 0;
    }
    return 1;
}

// Converts both times even when the first fails, so each bad one is reported under its own line
// number. The values may be compared only when this returns true.
bool CZVTime::Compare(const CZVTime& other, int firstLine, int secondLine, uint64_t& mine, uint64_t& theirs) const {
    const bool first = platform::LocalTimeToValue(m_time, mine);
    if (!first) ReportAssert("zvtime", firstLine, AssertReach::kGateway);
    const bool second = platform::LocalTimeToValue(other.m_time, theirs);
    if (!second) ReportAssert("zvtime", secondLine, AssertReach::kGateway);
    return first && second;
}

// The span holds a magnitude and a separate sign: 10:00 minus 10:05 is five minutes marked
// negative. Subtracting the smaller from the larger keeps the unsigned difference from wrapping.
// If either time cannot be converted, the result is a default span and nothing is reported.
CZVTimeSpan CZVTime::operator-(const CZVTime& other) const {
    CZVTimeSpan span;
    uint64_t mine = 0;
    uint64_t theirs = 0;
    if (!platform::LocalTimeToValue(m_time, mine) || !platform::LocalTimeToValue(other.m_time, theirs)) return span;
    if (mine >= theirs) {
        span.SetValue(static_cast<int64_t>(mine - theirs));
    } else {
        span.SetValue(static_cast<int64_t>(theirs - mine));
        span.SetNegative(true);
    }
    return span;
}

// False also when either time cannot be converted, as with the other three ordering operators. So
// a false result does not prove that the opposite comparison holds.
bool CZVTime::operator<(const CZVTime& other) const {
    uint64_t mine = 0;
    uint64_t theirs = 0;
    return Compare(other, 627, 632, mine, theirs) && mine < theirs;
}

bool CZVTime::operator<=(const CZVTime& other) const {
    uint64_t mine = 0;
    uint64_t theirs = 0;
    return Compare(other, 553, 558, mine, theirs) && mine <= theirs;
}

bool CZVTime::operator>(const CZVTime& other) const {
    uint64_t mine = 0;
    uint64_t theirs = 0;
    return Compare(other, 590, 595, mine, theirs) && mine > theirs;
}

bool CZVTime::operator>=(const CZVTime& other) const {
    uint64_t mine = 0;
    uint64_t theirs = 0;
    return Compare(other, 516, 521, mine, theirs) && mine >= theirs;
}

// Compares the fields without converting them, so invalid times can be equal, and times that
// differ only in the stored weekday are not.
bool CZVTime::operator==(const CZVTime& other) const {
    const platform::LocalTime& a = m_time;
    const platform::LocalTime& b = other.m_time;
    return a.year == b.year && a.month == b.month && a.dayOfWeek == b.dayOfWeek && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.milliseconds == b.milliseconds;
}

std::string CZVTime::GetDayName() const { return ::GetDayName(GetDayOfWeek()); }
std::string CZVTime::GetDayNameShort() const { return ::GetDayNameShort(GetDayOfWeek()); }
std::string CZVTime::GetMonthName() const { return ::GetMonthName(m_time.month); }
std::string CZVTime::GetMonthNameShort() const { return ::GetMonthNameShort(m_time.month); }

std::string CZVTime::GetAmPm() const { return m_time.hour < 12 || m_time.hour == 24 ? "AM" : "PM"; }

std::string CZVTime::FormatTime() const { return Formatted("%d:%02d %s", GetHour12(), GetMinute(), GetAmPm().c_str()); }

std::string CZVTime::FormatTimeSeconds() const {
    return Formatted("%d:%02d:%02d %s", GetHour12(), GetMinute(), GetSecond(), GetAmPm().c_str());
}

bool CZVTime::IsDaylightTime() { return platform::IsDaylightTime(); }

// Works on its own copy, so the caller's time stays unchanged.
CZVTime PlusMinutes(CZVTime time, int64_t minutes) {
    time.AddMinutes(minutes);
    return time;
}

CZVTime PlusSeconds(CZVTime time, int64_t seconds) {
    time.AddSeconds(seconds);
    return time;
}

CZVTime Midnight(CZVTime time) {
    time.SetHour(0);
    time.SetMinute(0);
    time.SetSecond(0);
    time.SetMilliseconds(0);
    return time;
}

// Between 1 and 1000, never 0: at 250 ms it gives 750, and exactly on a second it gives the full
// 1000.
uint32_t MsToNextSecond(const CZVTime& time) { return 1000 - static_cast<uint32_t>(time.GetMilliseconds() % 1000); }

uint32_t MsToNextMinute(const CZVTime& time) {
    // Counts from 59 because MsToNextSecond already covers the second in progress: at 58 s and 250
    // ms this is 750 + 1000, or 1750.
    return MsToNextSecond(time) + 1000 * static_cast<uint32_t>(59 - time.GetSecond() % 60);
}

// ---- free functions

std::string GetDayName(int dayOfWeek) {
    static constexpr const char* kNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
    return Name(kNames, 7, dayOfWeek, "Unknown");
}

std::string GetDayNameShort(int dayOfWeek) {
    static constexpr const char* kNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return Name(kNames, 7, dayOfWeek, "???");
}

std::string GetMonthName(int month) {
    static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1, so month 0 becomes index -1 and gives the fallback.
    return Name(kNames, 12, month - 1, "Unknown");
}

std::string GetMonthNameShort(int month) {
    static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return Name(kNames, 12, month - 1, "???");
}

// The largest nonzero unit picks the form, and smaller ones are shown even when zero: 3725 gives
// "1 Hour, 2 Min, 5 Sec", 60 gives "1 Minute, 0 Sec". Negative input counts as 0.
std::string FormatDuration(int seconds) {
    if (seconds < 0) seconds = 0;
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    const int s = seconds % 60;
    if (h >= 2) return Formatted("%d Hours, %d Min, %d Sec", h, m, s);
    if (h == 1) return Formatted("%d Hour, %d Min, %d Sec", h, m, s);
    if (m >= 2) return Formatted("%d Minutes, %d Sec", m, s);
    if (m == 1) return Formatted("%d Minute, %d Sec", m, s);
    if (seconds == 1) return "1 Second";
    return Formatted("%d Seconds", seconds);
}

std::string FormatDurationMs(int ms) {
    if (ms < 0) ms = 0;
    return Formatted("%s, %d msec", FormatDuration(ms / 1000).c_str(), ms % 1000);
}

namespace {

std::string FormatMinuteOfDay(int minuteOfDay, const char* format, const char* am, const char* pm) {
    minuteOfDay %= kMinutesPerDay;
    // The remainder keeps the sign of a negative input, so a day is added: -30 becomes 1410, which
    // is 11:30 in the evening.
    if (minuteOfDay < 0) minuteOfDay += kMinutesPerDay;
    int hour = minuteOfDay / 60;
    const char* suffix = am;
    if (hour > 11) {
        hour -= 12;
        suffix = pm;
    }
    // Midnight and noon both arrive here as 0 and are shown as 12; the suffix tells them apart.
    if (hour == 0) hour = 12;
    return Formatted(format, hour, minuteOfDay % 60, suffix);
}

}  // namespace

std::string FormatHourMinute(int minuteOfDay) { return FormatMinuteOfDay(minuteOfDay, "%d:%02d %s", " AM", " PM"); }

// For example, 545 gives "9:05a" and 780 gives "1:00p".
std::string FormatHourMinuteShort(int minuteOfDay) { return FormatMinuteOfDay(minuteOfDay, "%d:%02d%s", "a", "p"); }

void SleepMs(uint32_t ms) { platform::Sleep(ms); }
