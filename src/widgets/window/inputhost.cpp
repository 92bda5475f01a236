/*
 * Looks up the input face through the window's host, null without one.
 */
#include "widgets/window/inputhost.h"

#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

CInputHost* InputHostOf(CZVWindow* window) {
    CWindowHost* host = window ? window->GetHost() : nullptr;
    return host ? &host->GetInputHost() : nullptr;
}
