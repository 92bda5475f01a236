#pragma once
// The gateway's remote-control pad: an eight-way switch whose keys are the
// gateway's key codes, each sent to the gateway.
#include "widgets/pads/switch8way.h"
#include "widgets/window/zvwindow.h"

// Factory types of the remote keypad: 153 plain pad without corners, 156
// the full pad, 157 the round pad with corners, 158 the round pad without.
enum : int {
    kRemotePlainType = 153,
    kRemoteFullType = 156,
    kRemoteRoundType = 157,
    kRemoteRoundPlainType = 158,
};

// The second centre key, which a keypad's record may ask for.
inline constexpr int kAlternateCentreCode = 1899;

// The switch flags of a remote keypad's factory type.
int RemoteKeypadFlags(int type);

class CRemoteKeypadWnd : public CZVWindow {
public:
    // The caption is not used; alternateCentre makes the centre key 1899.
    CRemoteKeypadWnd(CZVWindow* parent, CZVRect rect, int deviceId, COLORREF textColour, COLORREF partColour,
                     int ringBevel, int extraGap, int fontSize, const CZVString& caption, bool alternateCentre,
                     int type);

    int OnCommand(int id) override;
    COLORREF GetFaceColor() const override { return m_parent ? m_parent->GetFaceColor() : CZVWindow::GetFaceColor(); }

private:
    int m_deviceId;
    int m_keys[kSwitchCommands];
    CSwitch8Way* m_switch = nullptr;
};
