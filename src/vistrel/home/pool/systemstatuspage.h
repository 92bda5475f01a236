#pragma once
// The pool page's Equipment tab: one tab per piece of pool equipment the
// controller reports ("System\nStatus" always, the chlorinator, each
// variable-speed pump), showing the chosen one.
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/shell/subpanel.h"

class CRRegion;
class CTRRegion;

class CSystemStatusPage : public CSubPanel {
public:
    enum : int { kStatusTab = 1000, kChlorinatorTab = 1001, kFirstPumpTab = 1002, kLastTab = 1010 };

    struct Tab {
        int id;
        std::string caption;
    };
    // The tabs the model's equipment flags call for, in order.
    static std::vector<Tab> TabsFor(const CBasinSetup& model);

    CSystemStatusPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server);

    // Builds the content of tab ids 1000..1010 that the page has; after any id
    // the parent is sent command 0, which asks the pool status again.
    void SelectTab(int id, bool redraw);
    int OnCommand(int id) override;
    void OnStatusUpdate() override;

    int GetSelectedTab() const { return m_selected; }

private:
    friend struct CSystemStatusPageTestPeer;

    // The page of a tab, added to the tab column's children.
    CSubPanel* MakeContent(int id, CZVRect rect);

    CZVServer& m_server;
    CTRRegion* m_tabColumn = nullptr;
    CSubPanel* m_content = nullptr;
    int m_selected = 0;
};
