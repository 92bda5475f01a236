#include "vistrel/shell/temperatureunit.h"

#include "core/messages/climatemessages.h"
#include "core/zvquery.h"
#include "widgets/window/gateway.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kCelsiusUnit = 1;

}  // namespace

// Answers from the unit kept in the gateway face of the window's tree, and queries the gateway
// only while that unit is still -1.
bool IsCelsius(CZVWindow* window) {
    CWindowHost* host = window ? window->GetHost() : nullptr;
    if (!host) return false;
    CGatewayFace& gateway = host->GetGateway();
    CZVServer* server = gateway.GetServer();
    if (gateway.GetTemperatureUnit() == -1 && server) {
        CZVQuery query(*server);
        int32_t unit = 0;
        // A failed query stores nothing: the unit stays -1, the comparison below gives false, and
        // the next call asks again.
        if (query.QueryInt(unit, ZVM_HVAC_GETOPTIONQ)) gateway.SetTemperatureUnit(unit);
    }
    return gateway.GetTemperatureUnit() == kCelsiusUnit;
}
