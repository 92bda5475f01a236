#pragma once
// CPoolRunTimeWnd: the egg timers of the pool's circuits, each circuit with
// the time after which the controller switches it off again. "More" and
// "Less" on the selected row change it and send it at once; a run time that
// no notice confirms within CUnconfirmedChange::kConfirmWait goes back to the
// gateway's last word; whenever the gateway speaks after a silence the run
// times are asked for again (it may have taken one and lost only its word),
// with the configuration that carries them. Run times count against the controller's program
// limit with the programs of both types.
#include <cstdint>
#include <map>
#include <string>

#include "core/basinsetup.h"
#include "core/zvserver.h"
#include "widgets/window/unconfirmedchange.h"
#include "widgets/window/zvwindow.h"

class CColumnListWnd;

class CPoolRunTimeWnd : public CZVWindow, public CSocketSink {
public:
    static constexpr int kMoreId = 1000;
    static constexpr int kLessId = 1001;
    static constexpr int kListId = 1002;
    static constexpr int kDontStop = 1620;  // any run time from 1440 on: never switched off

    CPoolRunTimeWnd(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server);
    ~CPoolRunTimeWnd() override;

    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;
    void OnMessage(CZVMSG* message) override;

    // "Don't Stop", "%d Minutes", "1 Hour %d Minutes" or "%d Hours %d Minutes".
    static std::string RunTimeText(int minutes);
    // The run time after one "More" (more set) or "Less".
    static int StepRunTime(int minutes, bool more);

    CColumnListWnd* GetList() const { return m_list; }
    int GetProgramCount() const { return m_programCount; }

private:
    void Fill();
    void CountPrograms(CZVServer& server);
    void UpdateRowsEnabled();
    void Step(bool more);
    void AskRunTimes();
    // The rows anew from the model.
    void ShowRunTimes();

    CBasinSetup* m_model;
    CColumnListWnd* m_list = nullptr;
    int m_programCount = 0;
    // The run times of the circuits stepped since the gateway last spoke of them, as it gave them.
    std::map<int32_t, int> m_reported;
    CUnconfirmedChange m_sent;
};
