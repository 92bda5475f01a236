#pragma once
// The title of "/TITLE:", which the start-up sets once and the main window and the start-up read.
#include <string>

// Empty without one.
const std::string& GetTitle();
// Keeps at most kTitleLimit characters.
void SetTitle(const std::string& title);
// The title holds "Marquel": the tablet was started by the configuration or the monitor program.
bool HasMarquelTitle();
