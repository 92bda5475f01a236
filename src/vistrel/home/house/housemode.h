#pragma once
// The house mode as the gateway tells it, which the mode buttons and the mode
// line both follow: they ask for it once and then read every change announced.
#include "core/zvserver.h"

class CZVWindow;

// Asks the gateway for the house mode, answered to `sink`.
void AskHouseMode(CZVServer& server, int sink);

// The mode of a house-mode notice or answer; false for other messages.
bool ReadHouseMode(CZVMSG* message, int32_t* mode, int32_t* blink);

// A change is drawn at once only where the window was drawn before and
// input reaches the tree.
int RepaintsNow(CZVWindow* window);
