/*
 * Sends one key press to the gateway, tagged with the audio zone read at that moment.
 */
#include "widgets/pads/keypads.h"

#include "core/messages/toolkitmessages.h"
#include "widgets/window/gateway.h"

int SendKeypadKey(CZVWindow& pad, int deviceId, int code) {
    const CGatewayFace& gateway = GatewayOf(&pad);
    gateway.Send(ZVM_UI_KEYPADKEY, {deviceId, code, gateway.GetAudioZone()});
    return 1;
}
