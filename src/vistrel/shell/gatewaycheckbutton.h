#pragma once
// CGatewayCheckButton: the check button of control types 123, 173 and 175
// that mirrors a gateway state and (123, 173) sets it. A state it sent that
// the gateway does not report within CUnconfirmedChange::kConfirmWait gives
// way to the state it reported last; the state is asked for when the button
// is made and whenever the gateway speaks after a silence.
#include "core/zvserver.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/window/unconfirmedchange.h"

class CGatewayCheckButton : public CZVCheckButton, public CSocketSink {
public:
    enum : int { kCheckState = 123, kDeviceState = 173, kDeviceStateShown = 175 };

    CGatewayCheckButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text, int fontSize,
                        COLORREF textColour, COLORREF faceColour, int objectId, bool readOnly, int type);
    ~CGatewayCheckButton() override;

    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    IdleResult OnIdle(bool busy) override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

private:
    // The message carries this button's kind of state.
    int Takes(uint16_t id) const;
    void AskState();

    int m_objectId;
    bool m_readOnly;
    int m_type;
    bool m_reported = false;  // the state the gateway reported last
    CUnconfirmedChange m_sent;
};
