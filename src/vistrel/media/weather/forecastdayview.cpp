/*
 * Builds and paints one day's tile. The constructor copies the day's values, works out the icon's
 * side from the tile and font, and asks the server for a picture of that size. The answer comes
 * back through OnMessage, and TakeIcon decodes it, fits it to the side and redraws. Painting
 * reserves the same room with or without a picture, so the texts do not move when it arrives.
 */
#include "vistrel/media/weather/forecastdayview.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "gfx/colour.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/skinservices.h"
#include "gfx/zvdc.h"
#include "platform/report.h"
#include "vistrel/media/weather/forecastday.h"
#include "widgets/style/setserver.h"
#include "widgets/window/gateway.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kBaseFont = 14;
constexpr int kLightWeight = 384;
constexpr COLORREF kLightHigh = 0x9696FF;
constexpr COLORREF kLightLow = 0xFF9696;
constexpr COLORREF kStrongHigh = 0x0000FF;
constexpr COLORREF kStrongLow = 0xFF0000;

// A COLORREF holds red in its low byte and blue in its third, so 0x0000FF is red and 0xFF0000 is
// blue.
int RedOf(COLORREF c) { return static_cast<int>(c & 0xFF); }
int BlueOf(COLORREF c) { return static_cast<int>(c >> 16 & 0xFF); }

}  // namespace

int GetForecastFontSize(CZVWindow& window) {
    CWindowHost* host = window.GetHost();
    const int screenHeight = host ? host->GetRootWindow().GetHeight() : 0;
    // A window without a host has height 0 here and takes the base font. A screen twice
    // kSmallScreen high gets 28.
    if (screenHeight <= kSmallScreen) return kBaseFont;
    return screenHeight * kBaseFont / kSmallScreen;
}

CForecastColors ForecastColorsFor(COLORREF textColor) {
    // Green does not count and red counts double: white weighs 765 and takes the light pair, while
    // black weighs 0 and pure blue 255, and both take the strong pair.
    const int weight = BlueOf(textColor) + 2 * RedOf(textColor);
    if (weight > kLightWeight) return {MixColors(textColor, kLightHigh, 0.5), MixColors(textColor, kLightLow, 0.5)};
    return {MixColors(textColor, kStrongHigh, 0.5), MixColors(textColor, kStrongLow, 0.5)};
}

// The icon size is worked out among the members, which is possible because the window base that
// GetForecastFontSize asks for its host is already built by then.
CForecastDayView::CForecastDayView(CZVWindow* parent, CZVRect rect, CZVServer& server, const CForecastDay& day,
                                   int index, COLORREF textColor, bool vertical)
    : CZVWindow(parent, rect, kClassDefault),
      CSocketSink(server),
      m_index(index),
      m_high(day.high),
      m_low(day.low),
      m_dayText(day.text),
      m_dayOfWeek(day.date.GetDayOfWeek()),
      m_iconSize(IconSizeFor(rect.w, rect.h, vertical, GetForecastFontSize(*this))),
      m_vertical(vertical) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetTextColor(textColor);
    const CForecastColors colours = ForecastColorsFor(textColor);
    m_highColor = colours.high;
    m_lowColor = colours.low;
    // Registered before the request goes out, so that the tile is already a sink when the answer
    // comes.
    server.RegisterSink(this);
    CZVMSG request(GetId(), ZVM_WEATHER_GETICONQ);
    request.WriteInt(m_index);
    request.WriteInt(m_iconSize);
    request.WriteInt(m_iconSize);
    server.Send(&request);
}

CForecastDayView::~CForecastDayView() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CForecastDayView::IconSizeFor(int width, int height, bool vertical, int fontSize) {
    int side = 0;
    if (vertical) {
        side = std::min(height, width - kStackedText);
    } else {
        // Four lines of text stay free below the icon: a 100 x 151 tile with font 14 gives min(96,
        // 95) - 4 = 91, rounded up to the even 92. A tile too small for this still gets kMinIcon.
        side = std::min(width - 4, height - 4 * fontSize) - 4;
        if (side & 1) ++side;
    }
    return std::max(side, kMinIcon);
}

void CForecastDayView::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_WEATHER_GETICONA || m_iconAnswered) return;
    // Set before the picture is examined, so an unusable first answer also counts and the tile
    // then stays without an icon.
    m_iconAnswered = true;
    TakeIcon(message);
}

void CForecastDayView::TakeIcon(CZVMSG* message) {
    message->ResetPosition();
    int32_t count = 0;
    // The picture is the bytes the gateway counted, never more than it sent.
    if (!message->ReadInt(count) || count < 0 || count > message->GetRemaining()) return;
    const uint8_t* jpeg = message->GetUnread();
    const auto size = static_cast<size_t>(count);
    int width = 0;
    int height = 0;
    if (!jpeg || !ReadJpegSize(jpeg, size, &width, &height)) {
        ReportAssert("fcdayview", 169, AssertReach::kGateway);
        return;
    }
    // The size from the JPEG header is checked before a surface of that size is allocated.
    if (!WithinPictureLimits(width, height)) return;
    auto surface = std::make_unique<CDibDC>(width, height, 0, 0, false);
    if (!surface->GetBits() || !DecodeJpegWithProgress(jpeg, size, surface->GetBits(), surface->GetWidth(),
                                                       surface->GetHeight(), 0, 0, 0, nullptr))
        return;
    // The gateway may send another size than the one asked for; the layout has room for m_iconSize
    // only.
    if (width != m_iconSize || height != m_iconSize) {
        std::unique_ptr<CDibDC> scaled(surface->ScaleNearest(m_iconSize, m_iconSize));
        if (!scaled) return;
        surface = std::move(scaled);
    }
    // Reached only with a fully decoded picture; each failure above leaves m_icon as it was.
    m_icon = std::move(surface);
    if (IsShown()) Redraw();
}

void CForecastDayView::DrawIcon(CZVDC* dc) {
    const int w = m_icon ? m_icon->GetRequestedWidth() : m_iconSize;
    const int h = m_icon ? m_icon->GetHeight() : m_iconSize;
    // A stacked tile has its icon at the left, centred in height; the other kind has it at the
    // top, centred in width.
    const int x = m_vertical ? kIconFrame : m_width / 2 - w / 2;
    const int y = m_vertical ? m_height / 2 - h / 2 : kIconFrame;
    const int f = kIconFrame;
    if (CSetServer::CurrentSkinsOn() && IsOnBaseSurface()) {
        CDibDC box(w + 2 * f, h + 2 * f, 0, 0, true);
        // The box's corners are inclusive: a 90 pixel icon has a 94 pixel box, from 0 to 93.
        box.FillBevelBoxStd(GetBackColor(), GetBackColor(), true, 0, 0, w + 2 * f - 1, h + 2 * f - 1, f);
        Skins().DrawWithSkin(dc, &box, ToRootX(x - f), ToRootY(y - f), x - f, y - f, w + 2 * f, h + 2 * f, 0);
    } else {
        dc->FillBevelBoxStd(GetFaceColor(), GetFaceColor(), true, x - f, y - f, x + w + f - 1, y + h + f - 1, f);
    }
    if (m_icon) dc->BitBlt(x, y, m_icon.get(), 0, 0, w, h);
}

void CForecastDayView::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    CZVRect rest(0, 0, m_width, m_height);
    if (m_vertical)
        rest.CutLeft(m_iconSize + 4, 1);
    else
        rest.CutTop(m_iconSize + 4, 1);
    // The name takes the first quarter of the room beside or below the icon, the values the
    // second, and the day's text the lower half.
    const CZVRect lower = rest.Row(1, 2, 0);
    const CZVRect values = rest.Row(1, 4, 0);
    const CZVRect name = rest.Row(0, 4, 0);
    const int format = GetTexture() ? (kTextCentred | kTextOnTexture) : kTextCentred;
    dc->SetFont(GetForecastFontSize(*this), 0, 1);
    dc->SetColor(GetTextColor());
    dc->DrawText(GetDayName(m_dayOfWeek).c_str(), name, format);
    // A value the gateway does not have is left out rather than drawn as 10000.
    if (m_high != kNoWeatherValue) {
        CZVRect right = values;
        right.CutLeft(values.w / 2, 0);
        right.w = std::min(right.w, kValueWidth);
        CZVString text;
        text.Format("Hi %d", m_high);
        dc->SetColor(m_highColor);
        dc->DrawText(text, right, format);
    }
    if (m_low != kNoWeatherValue) {
        CZVRect left = values.Column(0, 2, 0);
        left.w = values.w / 2;
        // The low is pushed against the middle, where the high begins: in a row 100 wide the low
        // spans 10 to 50 and the high 50 to 90.
        if (left.w > kValueWidth) {
            left.x += left.w - kValueWidth;
            left.w = kValueWidth;
        }
        CZVString text;
        text.Format("Lo %d", m_low);
        dc->SetColor(m_lowColor);
        dc->DrawText(text, left, format);
    }
    int lines = kTextLines;
    CZVString text(m_dayText.c_str());
    const CZVString wrapped = dc->WrapText(text, m_width, kWrapLookBack, &lines);
    dc->SetColor(GetTextColor());
    dc->DrawText(wrapped, CZVRect(0, lower.y, m_width, lower.h), format);
    // Drawn last, so that the icon lies over the day's text, which is centred on the whole tile
    // width.
    DrawIcon(dc);
}
