#include "vistrel/home/house/housemode.h"

#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "widgets/window/zvwindow.h"

void AskHouseMode(CZVServer& server, int sink) {
    CZVMSG ask(sink, ZVM_HOUSE_GETMODEQ);
    server.Send(&ask);
}

bool ReadHouseMode(CZVMSG* message, int32_t* mode, int32_t* blink) {
    if (!message || (message->GetId() != ZVM_HOUSE_MODECHANGED && message->GetId() != ZVM_HOUSE_GETMODEA)) return false;
    message->ResetPosition();
    return static_cast<bool>(CMsgReader(*message).Int(*mode).Int(*blink));
}

int RepaintsNow(CZVWindow* window) { return window->IsPaintedOnce(); }
