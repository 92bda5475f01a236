/*
 * Shows the gateway's weather forecast as a strip of day tiles and keeps it current. The
 * constructor registers the view as a sink and sends a request; the answer comes in through
 * OnMessage, which drops the old tiles and lets Build make new ones from the message. A change
 * notice only starts another request, so the tiles on screen stay until its answer arrives.
 */
#include "vistrel/media/weather/forecastview.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "platform/report.h"
#include "vistrel/media/weather/forecastdayview.h"
#include "vistrel/media/weather/weatherdata.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

// A square view counts as across. At 300 x 50 with 7 days and no maximum the pitch is 60, so 300 /
// 60 = 5 tiles fit and 5 are shown; at 100 x 210 the pitch is 35 and 6 fit. A maximum of 0 or less
// sets no limit, and a negative day count ends as 0.
int ForecastTileCount(int width, int height, int days, int maximum) {
    const int pitch = height > width ? CForecastView::kStackedPitch : CForecastView::kAcrossPitch;
    int count = days;
    const int fit = std::max(width, height) / pitch;
    if (count >= fit) count = fit;
    if (maximum > 0 && count >= maximum) count = maximum;
    return std::max(count, 0);
}

// Only the low byte of maximumDays is kept: 0x105 limits the view to 5 days, 0x100 sets no limit.
CForecastView::CForecastView(CZVWindow* parent, CZVRect rect, CZVServer& server, int maximumDays)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      CSocketSink(server),
      m_maximumDays(maximumDays & 0xFF) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    server.RegisterSink(this);
    RequestForecast();
}

CForecastView::~CForecastView() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CForecastView::RequestForecast() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_WEATHER_GETFORECASTQ);
    server->Send(&request);
}

void CForecastView::OnMessage(CZVMSG* message) {
    switch (message->GetId()) {
    case ZVM_WEATHER_CHANGED: RequestForecast(); return;
    case ZVM_WEATHER_GETFORECASTA: {
        // The days are built anew; the mark repaints the view with its background, which covers
        // where a day that is gone stood.
        DeleteChildren();
        Build(message);
        Redraw();
        return;
    }
    default: return;
    }
}

void CForecastView::Build(CZVMSG* message) {
    if (!m_children.IsEmpty()) ReportAssert("fcview", 97, AssertReach::kGateway);
    CZVServer* server = GetServer();
    message->ResetPosition();
    CWeatherData data;
    // OnMessage has already deleted the old tiles, so leaving here shows an empty view.
    if (!server || !data.Read(message) || data.GetDayCount() == 0) return;
    const bool vertical = m_height > m_width;
    const int count = ForecastTileCount(m_width, m_height, data.GetDayCount(), m_maximumDays);
    const CZVRect client(0, 0, m_width, m_height);
    for (int i = 0; i < count; ++i) {
        const CForecastDay* day = data.GetDay(i);
        // Cells are cut by i and count, so a day that is null leaves a gap and the others keep
        // their places.
        if (!day) continue;
        const CZVRect cell = vertical ? client.Row(i, count, 1) : client.Column(i, count, 1);
        auto& tile = AddChild<CForecastDayView>(cell, *server, *day, i, GetTextColor(), vertical);
        tile.Show(IsShown(), true);
    }
}

std::unique_ptr<CZVWindow> MakeForecastView(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    auto view = std::make_unique<CForecastView>(args.parent, args.rect, *server, args.parameter);
    if (args.textColor) view->SetTextColor(args.textColor);
    return view;
}
