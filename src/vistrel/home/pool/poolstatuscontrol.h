#pragma once
// What the pool controls that gateway pages can hold share: a pool model of
// their own, refreshed by asking the status every ten seconds (no
// subscription); none reacts to touches. The model's configuration holds the
// screen one query's time-out at most (CPoolConfigLink): a configuration that
// comes later loads the model as it comes, and the control builds its face
// anew in place, with the last status, without asking again.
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
    void OnConnect(bool) override {}

    void RequestStatus();
    CBasinSetup& GetModel() { return *m_model; }

protected:
    // Builds the control's windows from the model's configuration, in place of those built before.
    virtual void BuildFace() = 0;
    // Shows the model's status.
    virtual void ShowStatus() = 0;
    // Builds the face and starts the poll once the derived control stands.
    void Start();

    int m_bevelType;

private:
    // The configuration's answer. One that comes after the load stopped waiting for it loads a
    // model in place of the empty one; the face is built anew and shown.
    void OnConfiguration(const CZVMSG& answer);

    CPoolConfigLink m_link;
    std::unique_ptr<CBasinSetup> m_model;
    std::unique_ptr<CZVMSG> m_lastStatus;  // the gateway's last status, whole
    bool m_started = false;
};
