#pragma once
// A colour light's colour in the controller's colour set: one check button
// per colour of the model, the light's colour set checked. Every change goes
// to the gateway at once.
#include "core/typedlist.h"
#include "vistrel/shell/subpanel.h"

class CPoolCircuit;
class CZV3DButton;
class CZVCheckButton;

// One check button per colour of the model; the light's colour set is checked.
class CPoolColorSwatches : public CSubPanel {
public:
    static constexpr int kFirstId = 1000;
    static constexpr int kLastId = 1100;

    CPoolColorSwatches(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit);
    ~CPoolColorSwatches() override;

    int OnCommand(int id) override;
    void UpdateChecks();

private:
    friend struct CPoolColorSwatchesTestPeer;

    CPoolCircuit* m_circuit;
    CTypedList<CZVCheckButton> m_buttons;  // the children
};
