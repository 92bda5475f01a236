/*
 * Puts the page's zone in front of a tuner command, sends it through the page's gateway and
 * returns Send's result.
 */
#include "vistrel/media/tuner/tunersend.h"

#include "core/messages/mediamessages.h"
#include "widgets/window/gateway.h"

int SendTunerCommand(CAudioSourcePage* page, int code, int argument, int fourth) {
    return page->GetGateway().Send(ZVM_AUDIO_SOURCECOMMAND, {page->GetZone(), code, argument, fourth},
                                   static_cast<uint16_t>(page->GetOwnerSinkId()));
}
