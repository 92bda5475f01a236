/*
 * Sends the house-mode question and reads the answer or a change notice for a control, refusing
 * modes that the page host's list does not know.
 */
#include "vistrel/home/house/housemode.h"

#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/window/zvwindow.h"

void AskHouseMode(CZVServer& server, int sink) {
    CZVMSG ask(sink, ZVM_HOUSE_GETMODEQ);
    server.Send(&ask);
}

bool ReadHouseMode(CZVWindow& control, CZVMSG* message, int32_t* mode, int32_t* blink) {
    if (!message || (message->GetId() != ZVM_HOUSE_MODECHANGED && message->GetId() != ZVM_HOUSE_GETMODEA)) return false;
    message->ResetPosition();
    if (!CMsgReader(*message).Int(*mode).Int(*blink)) return false;
    const IPageHost* host = PageHostOf(&control);
    // Without a page host there is no list to check against, so any mode passes. A refused mode
    // has already been written to the caller's variables.
    return !host || host->GetHouseModes().Knows(*mode);
}

int RepaintsNow(CZVWindow* window) { return window->IsPaintedOnce(); }
