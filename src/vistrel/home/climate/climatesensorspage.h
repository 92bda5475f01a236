#pragma once
// The climate sensors page of the main menu: the overview of every
// thermostat and humidistat, the sensors and the outside temperature.
#include "core/zvserver.h"
#include "vistrel/shell/pbase.h"

class CTRRegion;
class CZVLabel;

class CClimateSensorsPage : public CPageBase, public CSocketSink {
public:
    static constexpr int kPageId = 5003;
    static constexpr int kOverviewTab = 1100;
    static constexpr int kSensorsTab = 1101;
    static constexpr int kPollInterval = 5000;  // ms

    CClimateSensorsPage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CClimateSensorsPage() override;

    int OnCommand(int id) override;
    void OnTimer() override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

private:
    friend struct CClimateSensorsPageTestPeer;

    void AskOutsideTemperature();
    void ShowTab(int id, bool redraw);

    CTRRegion* m_region = nullptr;
    CZVLabel* m_outside = nullptr;
    CZVWindow* m_content = nullptr;
};
