#pragma once
// A colour light (interface group 3) in the colour-light set-up panels: its
// name, then its swatches or its delay in the swim, the offset at which it
// follows the colour cycle.
#include "vistrel/home/pool/poolcolorswatches.h"
#include "vistrel/shell/subpanel.h"

class CPoolStagSelWnd;

class CPoolCircuit;

// A light's name, then its swatches or its delay selector.
class CPoolLightRow : public CSubPanel {
public:
    static constexpr int kNameWidth = 120;

    CPoolLightRow(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit, bool colorSetMode,
                  int rowId);

    void SetStart(int start, bool redraw);
    void OnStatusUpdate() override;

    CPoolCircuit* GetCircuit() const { return m_circuit; }

private:
    friend struct CPoolLightRowTestPeer;

    CPoolCircuit* m_circuit;
    CPoolColorSwatches* m_swatches = nullptr;
    CPoolStagSelWnd* m_selector = nullptr;
};
