#pragma once
// The colour-light set-up panels of the Lights tab: a row for each colour
// light (interface group 3), with its colour in the controller's colour set
// or its delay in the swim. Every change goes to the gateway at once.
#include "core/typedlist.h"
#include "vistrel/home/pool/poollightrow.h"
#include "vistrel/shell/subpanel.h"

class CScrollPanel;

class CZV3DButton;
class CZVCheckButton;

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
