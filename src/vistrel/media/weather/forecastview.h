#pragma once
// CForecastView: the forecast as a row of day tiles (control type 106), or a
// column when the view is taller than wide, as many as fit, each a
// CForecastDayView.
#include <memory>

#include "core/zvserver.h"
#include "widgets/window/zvwindow.h"

struct CPageControlArgs;

// How many tiles a view of that size shows of n days, with the maximum (0:
// no limit).
int ForecastTileCount(int width, int height, int days, int maximum);

class CForecastView : public CZVWindow, public CSocketSink {
public:
    static constexpr int kType = 106;
    static constexpr int kAcrossPitch = 60;
    static constexpr int kStackedPitch = 35;

    CForecastView(CZVWindow* parent, CZVRect rect, CZVServer& server, int maximumDays);
    ~CForecastView() override;

    void OnMessage(CZVMSG* message) override;

private:
    void RequestForecast();
    void Build(CZVMSG* message);

    int m_maximumDays;
};

std::unique_ptr<CZVWindow> MakeForecastView(CPageControlArgs& args);
