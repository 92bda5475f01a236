/*
 * Climbs from a window to its host's player, passing null on at either step.
 */
#include "widgets/window/audioof.h"

#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

IAudioPlayer* AudioOf(CZVWindow* window) {
    CWindowHost* host = window ? window->GetHost() : nullptr;
    return host ? host->GetAudio() : nullptr;
}
