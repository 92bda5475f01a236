#pragma once
// CEntryPanel: a titled panel with a twelve-key entry keypad.
#include "widgets/window/zvwindow.h"

class CZVLabel;

class CEntryPanel : public CZVWindow {
public:
    static constexpr const char* kKeySound = "bleep10.wav";

    // A title band of titleHeight over a keypad whose key commands
    // (11000..11011) bubble to the parent.
    CEntryPanel(CZVWindow* parent, CZVRect rect, int styleClass, int titleHeight, int gap, int fontSize);

    // A backslash-n in the text becomes a line break.
    void SetTitle(const CZVString& text, bool redraw);

private:
    CZVLabel* m_title = nullptr;
};
