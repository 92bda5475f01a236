#pragma once
// CPoolControlPage: main-menu page 5010, the pool and spa. It owns the pool
// model of controller 0, follows the controller's status as a subscribed
// sink, shows one tab window at a time (Main, Lights, Schedule, History,
// Equipment, as the controller's feature flags allow) and covers the page
// with the status box while the controller's link is not ready. The model's
// configuration is waited for without holding the screen (CPoolConfigLink);
// a model that could not load is built again on the page's own timer, which
// backs off and waits while the gateway is silent: the page is never built
// anew for it. A change sent that no status confirms in time gives way to the
// pool's last status again, and the gateway counts as silent until it speaks:
// then the page asks for the status again, since the gateway may have taken
// the change and lost only its word, and loads a model whose retry waited.
#include <cstdint>
#include <memory>

#include "core/basinsetup.h"
#include "vistrel/home/pool/poolconfiglink.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/subpanel.h"

class IPageHost;

class CPoolControlPage : public CPageBase, public CSocketSink {
public:
    static constexpr int kPageId = 5010;
    enum : int { kMainTab = 1000, kLightsTab = 1001, kScheduleTab = 1002, kHistoryTab = 1003, kEquipmentTab = 1004 };
    static constexpr uint32_t kFirstRetry = 2000;  // ms; doubles up to kLastRetry
    static constexpr uint32_t kLastRetry = 60000;

    CPoolControlPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CPoolControlPage() override;

    int OnCommand(int id) override;
    void OnTimer() override;
    // A change the gateway left unconfirmed: the controls show its last status again.
    IdleResult OnIdle(bool busy) override;
    void Rebuild() override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;
    void OnHeardAgain() override;

    // Builds the tab's window for ids 1000..1004; any other id asks the
    // status again (with show) while a status window exists.
    void SelectTab(int id, bool show);

    CBasinSetup* GetModel() const { return m_model.get(); }

private:
    friend struct CPoolControlPageTestPeer;

    void Subscribe(uint16_t id);
    void RequestStatus();
    void BuildModel();
    void CreatePoolTabs();
    // The window of a tab, added to the children.
    CZVWindow* MakeTabWindow(int id, CZVRect rect);
    // Shows the tab's window in place of the one before, which drew within `before`.
    void InstallTabWindow(CZVWindow* window, bool show, const CZVRect& before);
    void DeleteTabWindow();
    // The configuration's answer, after the load stopped waiting for it: loaded on the timer.
    void OnConfiguration(CZVMSG& message);
    void OnStatus(CZVMSG& message);
    // The status kept from the gateway's last word, read into the model and shown again.
    void ShowLastStatus();
    void OnRunTime(CZVMSG& message);
    void OnSubPageUpdate(CZVMSG& message);

    CPoolConfigLink m_link;
    CZVWindow* m_tabWindow = nullptr;
    CSubPanel* m_statusWindow = nullptr;  // the tab window, unless History
    std::unique_ptr<CBasinSetup> m_model;
    std::unique_ptr<CZVMSG> m_lastStatus;  // the gateway's last status, whole
    int m_controllerIndex = 0;
    bool m_historyActive = false;
    bool m_firstStatus = true;
    int m_selectedTab = kMainTab;
    uint32_t m_retryInterval = kFirstRetry;
    // A retry of the model came while the gateway was silent: it is made when the gateway speaks.
    bool m_retryWaits = false;
};

// The page's maker for the shell's registry.
std::unique_ptr<CZVWindow> MakePoolControlPage(IPageHost& host, int command, CZVRect rect);
