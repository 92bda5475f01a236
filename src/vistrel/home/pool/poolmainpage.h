#pragma once
// The Main tab of the pool page: a heat panel for each body with circuits
// of its own beside its pool or spa circuit, and the page of feature
// circuits below them. A tab too narrow for a heat panel's controls beside
// its circuits shows one of them at a time, under a row of buttons that
// choose which.
#include <string>
#include <utility>
#include <vector>

#include "vistrel/home/pool/poolcircuitpage.h"
#include "vistrel/shell/subpanel.h"

class CPoolHeatPage;
class CZVCheckButton;

class CPoolMainPage : public CSubPanel {
public:
    // The first of the buttons that choose the panel shown where one shows at a time.
    static constexpr int kFirstViewId = 1600;

    CPoolMainPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model);

    int OnCommand(int id) override;
    void OnStatusUpdate() override;

private:
    friend struct CPoolMainPageTestPeer;

    // A button above the panels for each one, the first panel shown.
    void BuildViewChoice(const std::vector<std::pair<CZVWindow*, std::string>>& views, int height);
    void ShowView(size_t index, bool redraw);

    CPoolHeatPage* m_heat[2] = {nullptr, nullptr};
    CPoolCircuitPage* m_features = nullptr;
    // Where one panel shows at a time: the panels and the buttons that choose them.
    std::vector<CZVWindow*> m_views;
    std::vector<CZVCheckButton*> m_viewButtons;
};
