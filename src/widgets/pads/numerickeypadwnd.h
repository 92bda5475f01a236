#pragma once
// The gateway's 4 x 3 numeric keypad: each key is sent to the gateway.
#include "widgets/window/zvwindow.h"

class CNumericKeypadWnd : public CZVWindow {
public:
    static constexpr int kFirstKeyId = 11000;
    static constexpr int kCancelKeyId = 11010;
    static constexpr int kEnterKeyId = 11011;

    // keyMask bit 0x1 adds "Enter", 0x2 "Cancel"; colours, bevel and radius
    // of 0 keep the style's.
    CNumericKeypadWnd(CZVWindow* parent, CZVRect rect, int deviceId, int keyMask, COLORREF textColour,
                      COLORREF faceColour, int bevel, int radius, int fontSize);

    int OnCommand(int id) override;

private:
    // The gap between the keys of a keypad this wide.
    static int KeyGap(int width);
    // The gateway's key code of a key id; 0 for an id that is no key.
    static int KeyCode(int id);

    int m_deviceId;
};
