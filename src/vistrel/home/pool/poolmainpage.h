#pragma once
// The Main tab of the pool page: a heat panel for each body with circuits
// of its own beside its pool or spa circuit, and the page of feature
// circuits below them.
#include "vistrel/home/pool/poolcircuitpage.h"
#include "vistrel/shell/subpanel.h"

class CPoolHeatPage;

class CPoolMainPage : public CSubPanel {
public:
    CPoolMainPage(CZVWindow* parent, CZVRect rect, CBasinSetup* model);

    void OnStatusUpdate() override;

private:
    friend struct CPoolMainPageTestPeer;

    CPoolHeatPage* m_heat[2] = {nullptr, nullptr};
    CPoolCircuitPage* m_features = nullptr;
};
