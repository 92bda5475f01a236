/*
 * Decodes the gateway's weather answer into current conditions and a list of days, and turns its
 * integers into display text. Read takes the fields strictly in wire order, so a caller that wants
 * what follows the days can go on reading from the same message afterwards.
 */
#include "vistrel/media/weather/weatherdata.h"

#include "core/msgreader.h"
#include "core/zvmsg.h"

namespace {

// The shortest day on the wire: a time, two values and an empty text.
constexpr int32_t kMinDayBytes = 16 + 4 + 4 + 4;

}  // namespace

// The old days go first, so a failed read cannot leave them behind. The five leading fields are
// read only to move the position on to the conditions.
int CWeatherData::Read(CZVMSG* message) {
    m_days.clear();
    int32_t unusedValue = 0;
    std::string unusedText;
    CZVTime unusedTime;
    if (!message->ReadInt(unusedValue) || !message->ReadString(unusedText) || !message->ReadTime(unusedTime) ||
        !message->ReadTime(unusedTime) || !message->ReadString(unusedText))
        return 0;
    int32_t count = 0;
    if (!CMsgReader(*message)
             .String(conditions)
             .Int(temperature)
             .Int(humidity)
             .String(wind)
             .Int(barometer)
             .Int(dewPoint)
             .Int(windChill)
             .Int(visibility)
             .Int(count))
        return 0;
    return ReadRecords(*message, count, kMinDayBytes, [&](int32_t) {
        // A day joins the list only after it was read whole; a broken record adds nothing.
        auto day = std::make_unique<CForecastDay>();
        if (!day->Read(message)) return false;
        m_days.push_back(std::move(day));
        return true;
    });
}

const CForecastDay* CWeatherData::GetDay(int index) const {
    if (index < 0 || index >= GetDayCount()) return nullptr;
    return m_days[static_cast<size_t>(index)].get();
}

CZVString FormatWeatherTemperature(int32_t value, bool celsius) {
    if (value == kNoWeatherValue) return "-";
    CZVString text;
    // The flag chooses just the letter and converts nothing: 21 ends in "C" or "F" with the same
    // number.
    text.Format("%d\xBA %s", value, celsius ? "C" : "F");
    return text;
}

CZVString FormatWeatherInt(int32_t value) {
    if (value == kNoWeatherValue) return "-";
    CZVString text;
    text.Format("%d", value);
    return text;
}

CZVString FormatHundredths(int32_t value) {
    if (value == kNoWeatherValue) return "-";
    CZVString text;
    // 2992 becomes "29.92".
    text.Format("%0.02f", value * 0.01);
    return text;
}
