#pragma once
// The house mode as the gateway tells it, which the mode buttons and the mode
// line both follow: they ask for it once and then read every change announced.
#include "core/zvserver.h"

class CZVWindow;

// Asks the gateway for the house mode, answered to `sink`.
void AskHouseMode(CZVServer& server, int sink);

// The mode of a house-mode notice or answer that `control` shows; false for other messages, and for
// a mode outside the house's list of modes (IHouseModeNames::Knows), which the control drops.
bool ReadHouseMode(CZVWindow& control, CZVMSG* message, int32_t* mode, int32_t* blink);

// A change is drawn at once only where the window was drawn before and
// input reaches the tree.
int RepaintsNow(CZVWindow* window);
