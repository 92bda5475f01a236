#pragma once
// The feature circuits of the pool page's Main tab, twenty buttons to a
// page, with arrows to the other pages.
#include "core/poolcircuitlist.h"
#include "vistrel/home/pool/poolbuttons.h"
#include "vistrel/shell/subpanel.h"
#include "widgets/regions/rregion.h"

class CBasinSetup;
class CZV3DButton;

// The feature circuits, twenty buttons to a page, with arrows to the
// other pages; a panel too narrow for five buttons to a row of readable
// width has fewer to a row, and four rows to a page, and its name fitted
// beside the arrows.
class CPoolCircuitPage : public CRRegion {
public:
    static constexpr int kNextId = 1000;
    static constexpr int kPreviousId = 1001;
    static constexpr int kPerPage = 20;
    static constexpr int kHeaderHeight = 32;
    static constexpr int kMaxCellWidth = 225;
    static constexpr int kLeastCellWidth = 70;

    CPoolCircuitPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, const CPoolCircuitList& circuits);

    int OnCommand(int id) override;
    void OnTimer() override { m_shown.Blink(); }

    void LayoutButtons(int first, bool redraw);
    void UpdateButtons(bool redraw) { m_shown.ShowStates(redraw); }

    const CCircuitButtons& GetShown() const { return m_shown; }
    CZV3DButton* GetNext() const { return m_next; }

private:
    friend struct CPoolCircuitPageTestPeer;

    void Turn(int delta);

    CBasinSetup* m_model;
    CPoolCircuitList m_all;  // not owned: the model's circuits
    CCircuitButtons m_shown;
    int m_first = 0;
    int m_perRow = 1;  // set by the constructor
    int m_perPage = kPerPage;
    CZV3DButton* m_next = nullptr;
    CZV3DButton* m_previous = nullptr;
};
