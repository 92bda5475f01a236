/*
 * Shows the current weather as captions with their values and refreshes them from the gateway. The
 * constructor fixes rows, columns and font size, creates the labels once and sends the first
 * request. Each readable answer then changes only the label texts and colours, after which
 * PlaceColumns fits the columns to the new texts. The entry number ties it together: it indexes
 * captions, values and texts, and with the row count it gives an entry's row and column.
 */
#include "vistrel/media/weather/weathernow.h"

#include <algorithm>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/zvtime.h"
#include "gfx/zvdc.h"
#include "vistrel/media/weather/weatherdata.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/temperatureunit.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr const char* kCaptions[CWeatherNowLayout::kEntries] = {"Current",   "Current Temp", "Wind",      "Wind Chill",
                                                                "Barometer", "Humidity",     "Dew Point", "Visibility",
                                                                "Sunrise",   "Sunset"};
// The order must match kCaptions: values are stored under these names, captions by position.
enum Entry : int {
    kCurrent,
    kCurrentTemp,
    kWind,
    kWindChill,
    kBarometer,
    kHumidity,
    kDewPoint,
    kVisibility,
    kSunrise,
    kSunset
};

CZVString OrDash(const std::string& text) { return text.empty() ? CZVString("-") : CZVString(text.c_str()); }

// The suffix follows a dash as well, so a humidity without a value reads "- %".
CZVString WithSuffix(CZVString text, const char* suffix) {
    text += suffix;
    return text;
}

}  // namespace

CWeatherNowLayout LayoutWeatherNow(int width, int height, int fontSize) {
    CWeatherNowLayout layout;
    // At 400 x 200 the width exceeds 300, so the 10 rows become 5 and the columns grow to 2,
    // enough for 10 entries. The chosen font is 200 / 5 - 2 = 38, held to 24. At 100 x 200 there
    // stay 10 rows in one column and the font is 18.
    if (width > static_cast<int>(height * 1.5)) {
        layout.rows = std::max(1, layout.rows / 2);
        while (layout.columns * layout.rows < CWeatherNowLayout::kEntries) ++layout.columns;
    }
    layout.fontSize =
        fontSize ? fontSize : std::clamp(height / layout.rows - 2, CWeatherNowWnd::kMinFont, CWeatherNowWnd::kMaxFont);
    return layout;
}

CWeatherNowWnd::CWeatherNowWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      CSocketSink(server),
      m_layout(LayoutWeatherNow(rect.w, rect.h, fontSize)) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetTextColor(kWhite);
    SetFontSize(m_layout.fontSize);
    server.RegisterSink(this);
    for (int i = 0; i < kEntries; ++i) {
        CZVRect cell = CellOf(i);
        // CutLeft hands out the left half for the caption and leaves the rest in cell for the
        // value. These halves hold until the first answer, when PlaceColumns sets the widths by
        // the texts.
        const CZVRect caption = cell.CutLeft(cell.w / 2, 0);
        m_captions[i] = AddLabelClass(this, caption, kCaptions[i], m_layout.fontSize, GetStyleClass());
        m_values[i] = AddLabelClass(this, cell, "", m_layout.fontSize, GetStyleClass());
        for (CZVLabel* label : {m_captions[i], m_values[i]}) {
            label->SetTextFormat(kTextLeftCentred);
            label->SetTextColor(kWhite);
            label->SetSmooth(1);
        }
    }
    RequestWeather();
}

CWeatherNowWnd::~CWeatherNowWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

CZVRect CWeatherNowWnd::CellOf(int entry) const {
    // With 5 rows, entry 7 lands in row 2 of column 1, both counted from 0.
    const int row = entry % m_layout.rows;
    const int column = entry / m_layout.rows;
    return CZVRect(0, 0, m_width, m_height).Row(row, m_layout.rows, 0).Column(column, m_layout.columns, 0);
}

void CWeatherNowWnd::RequestWeather() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_WEATHER_GETFORECASTQ);
    server->Send(&request);
}

void CWeatherNowWnd::OnMessage(CZVMSG* message) {
    switch (message->GetId()) {
    case ZVM_WEATHER_CHANGED: RequestWeather(); return;
    case ZVM_WEATHER_GETFORECASTA: Update(message); return;
    default: return;
    }
}

void CWeatherNowWnd::Update(CZVMSG* message) {
    message->ResetPosition();
    CWeatherData data;
    // When nothing usable was read, the labels keep their earlier texts.
    if (!data.Read(message)) return;
    int32_t sunrise = 0;
    int32_t sunset = 0;
    // Sunrise and sunset follow the days in the message, so they can be read only after data.Read
    // has passed those. Clearing sunset alone is enough to fail the test below, so a pair that was
    // read by half shows neither time.
    if (!message->ReadInt(sunrise) || !message->ReadInt(sunset)) sunset = 0;
    const bool celsius = IsCelsius(this);
    CZVString texts[kEntries];
    texts[kCurrent] = OrDash(data.conditions);
    texts[kCurrentTemp] = FormatWeatherTemperature(data.temperature, celsius);
    texts[kWind] = OrDash(data.wind);
    texts[kWindChill] = FormatWeatherTemperature(data.windChill, celsius);
    texts[kBarometer] = FormatHundredths(data.barometer);
    texts[kHumidity] = WithSuffix(FormatWeatherInt(data.humidity), " %");
    texts[kDewPoint] = FormatWeatherTemperature(data.dewPoint, celsius);
    texts[kVisibility] = WithSuffix(FormatHundredths(data.visibility), " mi");
    if (sunrise && sunset) {
        texts[kSunrise] = FormatHourMinute(sunrise).c_str();
        texts[kSunset] = FormatHourMinute(sunset).c_str();
    }
    for (int i = 0; i < kEntries; ++i) {
        // The texts are set without a repaint; the Redraw at the end shows the new texts and
        // places together.
        m_values[i]->SetText(texts[i], false);
        // Taken from the window each time, so a colour given to it after construction replaces the
        // labels' initial white.
        m_captions[i]->SetTextColor(GetTextColor());
        m_values[i]->SetTextColor(GetTextColor());
    }
    PlaceColumns();
    Redraw();
}

void CWeatherNowWnd::PlaceColumns() {
    const int columns = m_layout.columns;
    std::vector<int> captionWidth(static_cast<size_t>(columns), 0);
    std::vector<int> valueWidth(static_cast<size_t>(columns), 0);
    CTextMeasure measure;
    // The same font size as the labels, as the widths would otherwise not match what is drawn.
    measure.SetFont(m_layout.fontSize, 0, 1);
    for (int i = 0; i < kEntries; ++i) {
        const auto c = static_cast<size_t>(i / m_layout.rows);
        captionWidth[c] = std::max(captionWidth[c], measure.GetTextSize(m_captions[i]->GetText()).cx);
        valueWidth[c] = std::max(valueWidth[c], measure.GetTextSize(m_values[i]->GetText()).cx);
    }
    int sum = 0;
    for (int c = 0; c < columns; ++c) sum += captionWidth[static_cast<size_t>(c)] + valueWidth[static_cast<size_t>(c)];
    // With no text width at all there is nothing to share out, and the division below would be by
    // zero.
    if (sum <= 0) return;
    for (int c = 0; c < columns; ++c) {
        // Each width gets its share of the window: 60 and 40 in a window 300 wide become 180 and
        // 120. Texts too wide for the window shrink by the same rule. The division rounds down, so
        // a few pixels may stay free at the right.
        captionWidth[static_cast<size_t>(c)] = captionWidth[static_cast<size_t>(c)] * m_width / sum;
        valueWidth[static_cast<size_t>(c)] = valueWidth[static_cast<size_t>(c)] * m_width / sum;
    }
    int x = 0;
    for (int i = 0; i < kEntries; ++i) {
        const int row = i % m_layout.rows;
        const auto c = static_cast<size_t>(i / m_layout.rows);
        const CZVRect band = CZVRect(0, 0, m_width, m_height).Row(row, m_layout.rows, 0);
        m_captions[i]->SetRect(CZVRect(x, band.y, captionWidth[c], band.h));
        // Neighbours overlap by one pixel: a caption of 180 at x 0 puts its value at 179.
        const int valueX = x + captionWidth[c] - 1;
        m_values[i]->SetRect(CZVRect(valueX, band.y, valueWidth[c], band.h));
        // x moves on only after a column's last row, so all rows of a column start at the same
        // place.
        if (row == m_layout.rows - 1) x = valueX + valueWidth[c] - 1;
    }
}

// A font size of 0 in the arguments passes through to LayoutWeatherNow, which then chooses one.
std::unique_ptr<CZVWindow> MakeWeatherNow(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    return std::make_unique<CWeatherNowWnd>(args.parent, args.rect, *server, args.fontSize);
}
