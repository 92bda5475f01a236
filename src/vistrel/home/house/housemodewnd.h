#pragma once
// CHouseModeWnd (type 104): the line "House is in <mode> Mode". It asks for
// the mode once, again whenever the gateway speaks after a silence (a button
// may have set the mode and the gateway lost only its word), and follows
// every change the gateway announces.
#include "core/zvserver.h"
#include "widgets/text/zvlabel.h"

class CHouseModeWnd : public CZVLabel, public CSocketSink {
public:
    CHouseModeWnd(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CHouseModeWnd() override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}
    void OnHeardAgain() override;
};
