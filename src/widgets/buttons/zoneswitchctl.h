#pragma once
// The switch button of the media pages: a click sends the switch's value to
// the gateway.
#include "widgets/buttons/zv3dbutton.h"

// Factory types of the switch button.
enum : int {
    kZoneSwitchType = 169,
    kZoneSwitchPairType = 185,
};

class CZoneSwitchCtl : public CZV3DButton {
public:
    static constexpr int kClickId = 1000;

    // Type 169: value is the switch value, parameter a built-in icon kind
    // (0: none) in the colour. Type 185: value and parameter are the two
    // values it sends.
    CZoneSwitchCtl(CZVWindow* parent, CZVRect rect, int type, int value, const CZVString& caption, int fontSize,
                   int parameter, COLORREF colour);

    int OnCommand(int id) override;

private:
    int m_type;
    int m_value;
    int m_parameter;
};
