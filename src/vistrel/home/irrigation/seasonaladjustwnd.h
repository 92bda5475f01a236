#pragma once
// CSeasonalAdjustWnd: one month's seasonal percentage on the irrigation
// page's System entry: a bar with the percentage, arrows that step it and
// the month's name; the new percentage goes to the gateway on release.
#include "vistrel/home/irrigation/seasonaladjust.h"
#include "widgets/window/zvwindow.h"

class CZV3DButton;

// A percentage moved by a button's repeat count, within 0..150.
int StepSeasonalPercent(int percent, int count, bool up);

class CSeasonalAdjustWnd : public CZVWindow {
public:
    static constexpr int kUpId = 4000;
    static constexpr int kDownId = 4001;
    static constexpr int kReleaseId = 4002;
    static constexpr int kMaxPercent = 150;
    static constexpr int kLabelHeight = 26;
    static constexpr int kButtonsHeight = 91;  // below the bar: the buttons and the month

    CSeasonalAdjustWnd(CZVWindow* parent, CZVRect rect, int month, CSeasonalAdjust* seasonal);

    void OnPaint(CZVDC* dc) override;
    int OnChildCommand(int id, int count) override;

    int GetPercent() const { return m_percent; }

private:
    void RepaintBar();

    int m_month;
    CSeasonalAdjust* m_seasonal;
    int m_percent;
    CZV3DButton* m_up = nullptr;
    CZV3DButton* m_down = nullptr;
};
