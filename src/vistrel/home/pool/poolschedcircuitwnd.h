#pragma once
// CPoolSchedCircuitWnd: the editor of one program under the program list:
// its circuit, start and stop, days, and for the pool and spa the heat
// command and set point, or for some lights the smart start. It changes the
// list row's program in place and tells the list with the changed id; the
// list stores the program on the gateway. Time and set-point steps tell it
// only when their arrow is released.
#include <vector>

#include "core/basinsetup.h"
#include "vistrel/home/pool/poolprogram.h"
#include "widgets/regions/rregion.h"
#include "widgets/window/childwindowlist.h"

class CZVCheckButton;
class CZVLabel;

class CPoolSchedCircuitWnd : public CRRegion {
public:
    enum : int {
        kCircuitDown = 1000,
        kCircuitUp = 1001,
        kStartDown = 1002,
        kStartUp = 1003,
        kStopDown = 1004,
        kStopUp = 1005,
        kReleased = 1006,
        kFirstDay = 1010,
        kAllDays = 1020,
        kHeatDown = 1021,
        kHeatUp = 1022,
        kSetPointToggle = 1023,
        kSetPointDown = 1024,
        kSetPointUp = 1025,
        kSmartStartToggle = 1026,
    };

    // program belongs to the parent's row; the parent gets changedId.
    CPoolSchedCircuitWnd(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolProgram* program, int changedId,
                         bool runOnce);

    void UpdateValues(bool redraw);
    // Every id is taken here; none goes further up.
    int OnChildCommand(int id, int count) override;

    // The program's stop: its start plus the circuit's run time.
    void SetStopFromRunTime();

private:
    friend struct CPoolSchedCircuitWndTestPeer;

    struct EditorRow {
        int row;
        const char* caption;
        int downId;
        int upId;
        int repeat;
    };
    // A caption, and a value label between two arrows when downId is set;
    // the windows join the group when one is given.
    CZVLabel* AddEditorRow(const CZVRect& area, const EditorRow& row, CChildWindowList* group);
    void AddDayButtons(const CZVRect& area);
    // Every caption and value at one size, the largest up to the rows' own at which each fits its
    // label: rows too low for it (a short screen) get smaller text, never text over the frames.
    void FitTexts();
    void Notify();
    CPoolCircuit* Circuit() const { return m_model->FindCircuitById(m_program->circuitId); }
    void ChangeCircuit(bool up);
    void StepTime(int32_t* minute, CZVLabel* label, bool up, int count);
    void PressDay(int day);
    void StepHeatCommand(bool up);
    void StepSetPoint(int delta);
    void ToggleFlag(int32_t flag);

    int m_changedId;
    bool m_runOnce;
    CZVLabel* m_circuit = nullptr;
    CZVLabel* m_start = nullptr;
    CZVLabel* m_stop = nullptr;
    CZVLabel* m_smartStart = nullptr;
    CZVLabel* m_heatCommand = nullptr;
    CZVLabel* m_setPoint = nullptr;
    CZVLabel* m_changeSetPoint = nullptr;
    CBasinSetup* m_model;
    CPoolProgram* m_program;
    CZVCheckButton* m_days[7] = {};
    CChildWindowList m_heatRows;
    CChildWindowList m_setPointRow;
    CChildWindowList m_smartStartRow;
    std::vector<CZVLabel*> m_texts;  // the rows' captions and values
};
