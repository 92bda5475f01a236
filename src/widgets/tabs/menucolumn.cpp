/*
 * Reaches the menu through the window's host; a menu of another class gives null.
 */
#include "widgets/tabs/menucolumn.h"

#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

CMenuColumn* FindMenuColumn(CZVWindow& window) {
    CWindowHost* host = window.GetHost();
    return host ? dynamic_cast<CMenuColumn*>(host->GetMainMenu()) : nullptr;
}
