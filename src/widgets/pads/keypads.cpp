#include "widgets/pads/keypads.h"

#include "core/messages/toolkitmessages.h"
#include "widgets/window/gateway.h"

int SendKeypadKey(int deviceId, int code) {
    SendToGateway(ZVM_UI_KEYPADKEY, {deviceId, code, GetCurrentAudioZone()});
    return 1;
}
