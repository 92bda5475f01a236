#pragma once
// What the pool controls that gateway pages can hold share: a pool model of
// their own, refreshed by asking the status every ten seconds (no
// subscription); none reacts to touches. The model's configuration holds the
// screen one query's time-out at most (CPoolConfigLink): a control built on a
// silent gateway stays empty until its page is built anew.
#include <memory>

#include "core/basinsetup.h"
#include "vistrel/home/pool/poolconfiglink.h"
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
    CPoolConfigLink m_link;
    std::unique_ptr<CBasinSetup> m_model;
};
