#pragma once
// CImagePagerWnd: a picture window (CDibWnd) with a bar of Prev, Del and
// Next buttons, shown on a touch, that page through the pictures the
// gateway holds.
#include <cstdint>

#include "widgets/pictures/dibwnd.h"

class CZV3DButton;

class CImagePagerWnd : public CDibWnd {
public:
    enum : int { kPrevId = 1000, kDeleteId = 1001, kNextId = 1002 };
    static constexpr uint32_t kBarShown = 5000;

    CImagePagerWnd(CZVWindow* parent, CZVRect rect, int styleClass, int margin, int itemId);

    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnCommand(int id) override;
    void OnTimer() override;

private:
    void ShowBar();
    void HideBar();

    bool m_pagerPressed = false;
    bool m_barShown = false;
    int m_margin;
    int m_itemId;
    CZV3DButton* m_buttons[3] = {};
    uint32_t m_shownTick = 0;
};
