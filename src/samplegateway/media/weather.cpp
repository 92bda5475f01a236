/*
 * Builds a fixed forecast, draws day pictures and tells connected tablets at intervals that the
 * weather changed. The three request handlers keep no state: the record comes from the constant
 * day table, and a picture is drawn and encoded anew for each request. The only state that moves
 * is the due time and the tablet flag, which the pacer's step keeps between runs.
 */
#include "samplegateway/media/weather.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/slides.h"
#include "samplegateway/common/tablets.h"
#include "samplegateway/common/times.h"

namespace samplegateway {
namespace {

// Stands in a day's high and low when the day has none; it is sent to the client as it is.
constexpr int32_t kNoValue = 10000;
// 386 minutes; the sunset below is 1251.
constexpr int32_t kSunrise = 6 * 60 + 26;  // minutes after midnight
constexpr int32_t kSunset = 20 * 60 + 51;

struct Day {
    int32_t high;
    int32_t low;
    const char* text;
    bool sunny;
};
constexpr Day kDays[kForecastDays] = {{88, 71, "Partly cloudy", true},
                                      {91, 73, "Sunny and hot", true},
                                      {84, 70, "Thunderstorms likely", false},
                                      {kNoValue, kNoValue, "", false},
                                      {86, 69, "Mostly sunny", true}};

// The first forecast day: the sample house's date.
CZVTime FirstDay() {
    CZVTime day;
    day.Set(2011, 6, 0, 15, 0, 0, 0, 0);
    day.Normalize();
    return day;
}

// A sun on a blue sky, or a grey cloud on a paler one, as RGB rows.
Bytes IconPixels(bool sunny, int side) {
    // Three bytes per pixel. The factors are widened before multiplying, so the product is not
    // limited to the range of int.
    Bytes rgb(static_cast<size_t>(side) * static_cast<size_t>(side) * 3);
    const int centre = side / 2;
    const int radius = side / 3;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = x - centre, dy = y - centre;
            // Comparing squares avoids a root. With side 96 the centre is 48 and the radius 32, so
            // dx = 32, dy = 0 is the last pixel inside on that row.
            const bool inside = dx * dx + dy * dy <= radius * radius;
            uint8_t r = 70, g = 130, b = 200;
            if (sunny && inside) r = 250, g = 210, b = 40;
            if (!sunny) {
                r = 150, g = 170, b = 190;
                // A flat ellipse, wider than the sun and less tall: with radius 32 it reaches 45
                // pixels to either side (45 * 45 / 2 = 1012, within 1024) and 22 up and down (2 *
                // 22 * 22 = 968).
                const bool cloud = (dx * dx / 2 + dy * dy * 2 <= radius * radius);
                if (cloud) r = 225, g = 225, b = 230;
            }
            // Rows follow each other without gaps: with side 96, x = 2 and y = 1 start at byte (96
            // + 2) * 3 = 294.
            uint8_t* pixel = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 3];
            pixel[0] = r, pixel[1] = g, pixel[2] = b;
        }
    return rgb;
}

}  // namespace

Bytes WeatherRecord() {
    PayloadWriter out;
    const CZVTime first = FirstDay();
    out.Int(0).String("");
    WriteTime(out, first);
    WriteTime(out, first);
    out.String("");
    out.String("Partly Cloudy").Int(84).Int(62).String("SW at 8 mph").Int(2992).Int(69).Int(84).Int(1000);
    out.Int(kForecastDays);
    for (int i = 0; i < kForecastDays; ++i) {
        // A fresh copy of the first day each time, because i counts from that day and not from the
        // previous entry.
        CZVTime date = first;
        date.AddDays(i);
        WriteTime(out, date);
        out.Int(kDays[i].high).Int(kDays[i].low).String(kDays[i].text);
    }
    out.Int(kSunrise).Int(kSunset);
    return out;
}

Bytes WeatherIcon(int day, int side) {
    // The range test must come before the table access. A day outside 0..4 gets the cloud picture,
    // as do days 2 and 3.
    const bool sunny = day >= 0 && day < kForecastDays && kDays[day].sunny;
    return EncodeJpeg(side, side, IconPixels(sunny, side));
}

namespace {

// The weather's requests; the weather itself is made in code.
struct WeatherService {
    std::vector<Frame> Forecast(const Frame& request) {
        return {{request.sender, ZVM_WEATHER_GETFORECASTA, WeatherRecord()}};
    }
    std::vector<Frame> Icon(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t day = 0, width = 0, height = 0;
        // The height must be present but does not shape the picture, which is a square of the
        // width's side.
        if (!in.Int(&day) || !in.Int(&width) || !in.Int(&height) || width <= 0) return {};
        // A width of 800 gets a picture of 512 x 512.
        const Bytes jpeg = WeatherIcon(day, std::min<int32_t>(width, kMaxIconSide));
        PayloadWriter out;
        out.Int(static_cast<int32_t>(jpeg.size())).Raw(jpeg.data(), jpeg.size());
        return {{request.sender, ZVM_WEATHER_GETICONA, out}};
    }
    std::vector<Frame> Text(const Frame& request) {
        return {{request.sender, ZVM_WEATHER_GETTEXTA, PayloadWriter().String(kWeatherText)}};
    }
};

}  // namespace

void ServeWeather(Gateway& gateway, Pacer& pacer) {
    const Served<WeatherService> table[] = {
        {ZVM_WEATHER_GETFORECASTQ, &WeatherService::Forecast},
        {ZVM_WEATHER_GETICONQ, &WeatherService::Icon},
        {ZVM_WEATHER_GETTEXTQ, &WeatherService::Text},
    };
    ServeTable(gateway, std::make_shared<WeatherService>(), table);
    // The weather "changes" every ten minutes from the first step on. Only the tablets show it:
    // with none connected at the last step, the pacer need not wake for a change, and the changes
    // that passed with none are let go.
    struct Changes {
        // When the next change is due; empty until the first step has run.
        std::optional<uint32_t> next;
        bool told = false;  // a tablet was connected at the last step
    };
    auto changes = std::make_shared<Changes>();
    Gateway* to = &gateway;
    // The step runs after this function has returned, so it shares ownership of its state; the
    // gateway is held by plain pointer and must outlive the step.
    pacer.Add("the weather's change", [to, tablets = Tablets::Follow(gateway), changes](uint32_t now_ms) {
        if (!changes->next) changes->next = now_ms + kWeatherChangeMs;
        // The old flag is read before it is overwritten, since a notice depends on a tablet having
        // been there at the previous step, not just at this one.
        const bool told = changes->told;
        changes->told = tablets->Any();
        // The signed difference stays right when the millisecond counter wraps: now 5 against due
        // 4294967290 gives 11, so the change is due.
        if (static_cast<int32_t>(now_ms - *changes->next) >= 0) {
            if (told) {
                changes->next = now_ms + kWeatherChangeMs;
                to->PushFrames(tablets->Notice(ZVM_WEATHER_CHANGED, {}));
            } else {
                changes->next = NextOnGrid(*changes->next, kWeatherChangeMs, now_ms);
            }
        }
        // The due time is handed back only while a tablet is connected.
        return changes->told ? changes->next : Pacer::Due();
    });
}

}  // namespace samplegateway
