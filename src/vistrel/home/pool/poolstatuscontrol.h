#pragma once
// What the pool controls that gateway pages can hold share: a pool model of
// their own, refreshed by asking the status every ten seconds (no
// subscription); none reacts to touches.
#include <memory>

#include "core/basinsetup.h"
#include "core/serverlink.h"
#include "widgets/window/zvwindow.h"

// What both controls share: the model, the sink and the status poll.
class CPoolStatusControl : public CZVWindow, public CSocketSink {
public:
    static constexpr int kPollInterval = 10000;  // ms

    CPoolStatusControl(CZVWindow* parent, CZVRect rect, CZVServer& server, COLORREF textColour, int bevelType);
    ~CPoolStatusControl() override;

    int OnLButtonDown(int, int, int) override { return 0; }
    int OnLButtonUp(int, int, int) override { return 0; }
    void OnTimer() override { RequestStatus(); }
    void OnMessage(CZVMSG* message) override;
    void OnConnect(int) override {}

    void RequestStatus();
    CBasinSetup& GetModel() { return *m_model; }

protected:
    // Shows the model's status.
    virtual void ShowStatus() = 0;
    // Starts the poll once the derived control stands.
    void Start();

    int m_bevelType;

private:
    CServerLink m_link;
    std::unique_ptr<CBasinSetup> m_model;
};
