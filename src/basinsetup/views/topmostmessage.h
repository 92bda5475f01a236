#pragma once
// A message box that stays on top, as every window of the configuration
// program tells the user what happened.
#include <string>

class QWidget;

void ShowTopmostMessage(QWidget* parent, const std::string& text);
