#pragma once
// The colour-light set-up panels of the Lights tab: for each colour light
// (interface group 3), either the colour it takes in the controller's
// colour set or its delay in the swim, the offset at which it follows the
// colour cycle. Every change goes to the gateway at once.
#include "core/typedlist.h"
#include "vistrel/shell/subpanel.h"

class CPoolStagSelWnd;
class CScrollPanel;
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

// A light's name, then its swatches or its delay selector.
class CPoolLightRow : public CSubPanel {
public:
    static constexpr int kNameWidth = 120;

    CPoolLightRow(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CPoolCircuit* circuit, bool colorSetMode,
                  int rowId);

    void SetStart(int start, int redraw);
    void OnStatusUpdate() override;

    CPoolCircuit* GetCircuit() const { return m_circuit; }

private:
    friend struct CPoolLightRowTestPeer;

    CPoolCircuit* m_circuit;
    CPoolColorSwatches* m_swatches = nullptr;
    CPoolStagSelWnd* m_selector = nullptr;
};

class CPoolLightList : public CSubPanel {
public:
    static constexpr int kFirstRowId = 2100;
    static constexpr int kLastRowId = 2199;
    static constexpr int kLoadDefaultsId = 2200;
    static constexpr int kRowHeight = 55;
    static constexpr int kRowPitch = 60;
    static constexpr int kScrollingPitch = 59;  // a pitch this small scrolls
    static constexpr int kDefaultDelay = 10;    // half seconds

    CPoolLightList(CZVWindow* parent, CZVRect rect, CBasinSetup* model, bool colorSetMode);
    ~CPoolLightList() override;

    void BuildRows();
    void UpdateStarts();
    int OnCommand(int id) override;
    void OnStatusUpdate() override;

    int GetRowCount() const { return m_rows.GetCount(); }
    CPoolLightRow* GetRow(int index) const;

private:
    friend struct CPoolLightListTestPeer;

    // Each row's start = the delays of the rows above it; rows after
    // `changed` repaint when it is 0 or more.
    void SetStarts(int changed);
    void LoadDefaults();

    CTypedList<CPoolLightRow> m_rows;  // the children
    bool m_colorSetMode;
    CScrollPanel* m_scrollPanel = nullptr;
    CZV3DButton* m_loadDefaults = nullptr;
};
