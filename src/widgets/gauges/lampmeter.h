#pragma once
// CLampMeter: a row of round lamps in four colour groups, lit from the left
// up to a value (the intercom panel, the internet radio and the pump pages).
#include <array>
#include <memory>

#include "widgets/window/zvwindow.h"

class CZV3DButton;

class CLampMeter : public CZVWindow {
public:
    static constexpr int kGroups = 4;

    CLampMeter(CZVWindow* parent, CZVRect rect, int count0, int count1, int count2, int count3);
    ~CLampMeter() override;

    void OnPaint(CZVDC* dc) override;

    int GetCount(int group) const { return group >= 0 && group < kGroups ? m_counts[group] : 0; }
    // New colours: the lamps are made again in them and the meter is marked for repaint. The
    // colours it has already mark nothing: a caller that sets them again and again (on each status
    // it takes) never keeps the paint step busy.
    void SetGroupColors(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3);
    // The number of lit lamps; with redraw the meter is marked for repaint when the number changed.
    void SetValue(int lit, bool redraw);

private:
    friend struct CLampMeterTestPeer;

    // Lamps every step pixels, each step - 1 wide; nothing when there are none.
    void DrawLamps(CZVDC* dc);
    CZV3DButton* Lamp(int group, int lit, int width);

    std::array<int, kGroups> m_counts;
    int m_value = 0;
    std::array<COLORREF, kGroups> m_colours = {200, 0xC8C8, 0xC800, 0xC80000};
    std::array<std::unique_ptr<CZV3DButton>, kGroups> m_lit;
    std::array<std::unique_ptr<CZV3DButton>, kGroups> m_unlit;
};
