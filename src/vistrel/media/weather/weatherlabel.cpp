/*
 * Shows one weather text supplied by the gateway, and registers the makers of the weather
 * controls. The label starts empty, signs up as a sink and asks for its text; the answer replaces
 * the text, and a change notice makes it ask again.
 */
#include "vistrel/media/weather/weatherlabel.h"

#include <string>

#include "core/messages/mediamessages.h"
#include "vistrel/media/weather/forecastview.h"
#include "vistrel/media/weather/weathernow.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CWeatherLabel::CWeatherLabel(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVLabel(parent, rect, "", kClassPage), CSocketSink(server) {
    if (parent) SetBackColor(parent->GetFaceColor());
    SetTextColor(kWhite);
    // Registered before asking, so the label is already a sink when the answer comes.
    server.RegisterSink(this);
    RequestText();
}

CWeatherLabel::~CWeatherLabel() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CWeatherLabel::RequestText() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_WEATHER_GETTEXTQ);
    server->Send(&request);
}

void CWeatherLabel::OnMessage(CZVMSG* message) {
    switch (message->GetId()) {
    case ZVM_WEATHER_CHANGED: RequestText(); return;
    case ZVM_WEATHER_GETTEXTA: {
        message->ResetPosition();
        std::string text;
        // A text that cannot be read leaves the label as it was.
        if (!message->ReadString(text)) return;
        SetText(text.c_str(), true);
        return;
    }
    default: return;
    }
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeWeatherLabel(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    // The label is built on a server reference, so without a server there is no control.
    if (!server) return nullptr;
    auto label = std::make_unique<CWeatherLabel>(args.parent, args.rect, *server);
    // A size or colour of 0 keeps what the constructor set, which for the text colour is white.
    if (args.fontSize) label->SetFontSize(args.fontSize);
    if (args.textColor) label->SetTextColor(args.textColor);
    return label;
}

void RegisterWeatherControls() {
    static constexpr CControlMakerRow kControls[] = {
        {CWeatherNowWnd::kType, MakeWeatherNow, kSkipCommon},
        {CForecastView::kType, MakeForecastView, kSkipCommon},
        {CWeatherLabel::kType, MakeWeatherLabel, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
