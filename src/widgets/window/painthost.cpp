/*
 * Finds a window's paint face through its tree's host, answering null if either is missing.
 */
#include "widgets/window/painthost.h"

#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

CPaintHost* PaintHostOf(CZVWindow* window) {
    CWindowHost* host = window ? window->GetHost() : nullptr;
    return host ? &host->GetPaintHost() : nullptr;
}
