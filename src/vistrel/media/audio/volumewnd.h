#pragma once
// CVolumeWnd: a volume from 0 to 100 set with a two-arrow rocker. In the bar
// form the rocker is a gauge that fills with the highlight colour up to the
// value, under a line with the value; in the rocker form it is a plain
// rocker that can also pass each press and release of its arrows on, so
// that the gateway ramps the volume itself. An optional "Mute" button sits
// below. A tap moves the value by 1, holding an arrow ramps it faster and
// faster, the remote volume keys move it by 5; each change the user makes
// is reported to the parent as the control's command id.
#include <cstdint>

#include "widgets/buttons/rockerswitch.h"
#include "widgets/window/gateway.h"

class CVolumeBarPanel;
class CZVCheckButton;

// How far a held arrow has moved the value t ms after its press (0 below
// 250 ms): a quadratic rise over the first two seconds, then 40 a second.
int VolumeRampStep(uint32_t t);

class CVolumeWnd : public CZVWindow {
public:
    enum : int {
        kUpPressed = 8500,
        kUpReleased = 8501,
        kDownPressed = 8502,
        kDownReleased = 8503,
        kMuteClicked = 8504,
    };
    // Remote key codes the shell passes to the focus window.
    enum : int { kRemoteVolumeUp = 1000, kRemoteVolumeDown = 1001 };
    static constexpr int kTimerMs = 20;
    static constexpr int kRemoteStep = 5;

    // A Mute strip height of 0 or less makes no Mute button.
    CVolumeWnd(CZVWindow* parent, CZVRect rect, int styleClass, int commandId, int gap, int muteHeight, bool rockerForm,
               bool compact);
    ~CVolumeWnd() override;

    // A value from outside; while an arrow is held it waits for the release.
    void SetValue(int value, bool muted, bool redraw);
    int GetValue() const { return m_value; }
    bool IsMuted() const;
    void SetForwardCommands(int upPressed, int upReleased, int downPressed, int downReleased);

    int OnCommand(int id) override;
    void OnTimer() override;
    void OnKeyDown(int code, int flags) override;
    void OnKeyUp(int code, int flags) override;
    void OnShow(bool shown) override;

    CZVCheckButton* GetMuteButton() const { return m_mute; }

private:
    void Press(int id);
    void Release();
    void Report();
    // The focus window becomes none, when it is this control.
    void ReleaseFocus();
    // While an arrow is held, the live video of the control's tree drops frames; once it is let
    // go, the video catches up before it runs at full speed.
    void ThrottleVideo();
    void EndVideoThrottle();

    int m_commandId;
    int m_value = 0;
    int m_direction = -1;
    int m_pending = -1;
    bool m_pendingMuted = false;
    CVolumeBarPanel* m_barPanel = nullptr;
    CRockerSwitch* m_rocker = nullptr;
    uint32_t m_pressTick = 0;
    int m_rampStart = 0;
    bool m_restart = true;
    CZVCheckButton* m_mute = nullptr;
    bool m_rockerForm;
    int m_forward[4] = {0, 0, 0, 0};
    bool m_compact;
    // The gateway face whose video the held arrow throttles; null while none is held.
    CGatewayFace* m_throttled = nullptr;
};
