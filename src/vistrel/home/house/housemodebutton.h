#pragma once
// CHouseModeButton: one house mode's button (types 101-103 for modes 0-2,
// 133-139 for modes 3-9); the buttons of a page act as radio buttons, each
// checked while its mode is the house's and blinking when the gateway says
// so. A pressed button shows checked at once; when the gateway has not
// answered within one query's time-out it shows again what the gateway last
// said, and the gateway counts as silent until it speaks. It asks for the
// mode once, again whenever the gateway speaks after a silence (it may have
// taken a press and lost only its word), and follows every change announced.
#include "core/zvserver.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/window/unconfirmedchange.h"

class CHouseModeButton : public CZVCheckButton, public CSocketSink {
public:
    CHouseModeButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text, int fontSize,
                     COLORREF textColour, COLORREF faceColour, int mode);
    ~CHouseModeButton() override;

    // The button's own command (its mode) sets the house mode.
    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

private:
    friend struct CHouseModeButtonTestPeer;

    // Checked and blinking as the gateway's mode and blink say.
    void ShowHouseMode(int32_t mode, int32_t blink);

    int m_mode;
    // The mode and blink the gateway last reported; -1 before it has.
    int32_t m_reportedMode = -1;
    int32_t m_reportedBlink = 0;
    // A press waiting for the gateway's word.
    CUnconfirmedChange m_press;
};
