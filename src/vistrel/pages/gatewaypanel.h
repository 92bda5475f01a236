#pragma once
// Areas the gateway fills with its own controls. CGatewayPanel: a plain
// panel whose controls the gateway sends for a panel id. CEntryPanel: a
// titled panel with a twelve-key entry keypad.
#include "core/zvmsg.h"
#include "widgets/window/zvwindow.h"

class CGatewayPanel : public CZVWindow {
public:
    // Loads nothing: a subclass loads its own list.
    static constexpr int kNoPanel = 0x7FFF;

    // Asks the gateway for the panel's controls at once (a blocking,
    // cached query); a failed query leaves the panel empty.
    CGatewayPanel(CZVWindow* parent, CZVRect rect, int styleClass, int panelId, int argument);

    // Builds a count-prefixed list of control records, each value scaled
    // to the panel's size on its own.
    void LoadControls(CZVMSG* message);

protected:
    int m_fontOverride = 0;  // 0: each record's own font size
};

class CZVLabel;

class CEntryPanel : public CZVWindow {
public:
    static constexpr const char* kKeySound = "bleep10.wav";

    // A title band of titleHeight over a keypad whose key commands
    // (11000..11011) bubble to the parent.
    CEntryPanel(CZVWindow* parent, CZVRect rect, int styleClass, int titleHeight, int gap, int fontSize);

    // A backslash-n in the text becomes a line break.
    void SetTitle(const CZVString& text, int redraw);
    CZVLabel* GetTitle() const { return m_title; }

private:
    CZVLabel* m_title = nullptr;
};
