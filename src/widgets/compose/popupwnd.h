#pragma once
// CPopupWnd: the plain pop-up panel shown as an overlay, with a "Done" title
// bar that closes the overlay; a press outside the panel closes it too.
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "widgets/window/zvwindow.h"

// The "Done" button of the title bar.
inline constexpr int kCommandPopupDone = 9900;

class CPopupWnd : public CZVWindow {
public:
    static constexpr int kMargin = 15;
    static constexpr int kTitleHeight = 45;
    static constexpr int kDefaultButtonWidth = 180;

    CPopupWnd(CZVWindow* parent, CZVRect rect, int styleClass);

    void GetClientRect(CZVRect* out) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnCommand(int id) override;

    void AddTitleBar(const CZVString& caption, int buttonWidth);
};
