#include "vistrel/media/audio/volumewnd.h"

#include <algorithm>

#include "platform/clock.h"
#include "vistrel/media/audio/volumebar.h"
#include "vistrel/media/audio/volumebarpanel.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kMuteFontSize = 12;
// The style value of the button class that gives the arrows' upper touch margin.
constexpr int kArrowTouchMarginValue = 7;
constexpr uint32_t kRampDelayMs = 250;
constexpr uint32_t kRampBendMs = 2000;
constexpr int kRampAtBend = 45;

}  // namespace

int VolumeRampStep(uint32_t t) {
    if (t < kRampDelayMs) return 0;
    if (t <= kRampBendMs) {
        // t x (0.00000875 t + 0.005), in whole numbers.
        const int64_t ms = t;
        return static_cast<int>(ms * (875 * ms + 500000) / 100000000);
    }
    return kRampAtBend + static_cast<int>((int64_t{t} - kRampBendMs) * 4 / 100);
}

// ---- the control

CVolumeWnd::CVolumeWnd(CZVWindow* parent, CZVRect rect, int styleClass, int commandId, int gap, int muteHeight,
                       bool rockerForm, bool compact)
    : CZVWindow(parent, rect, styleClass), m_commandId(commandId), m_rockerForm(rockerForm), m_compact(compact) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVRect rest;
    GetClientRect(&rest);
    if (muteHeight > 0) {
        m_mute = &AddChild<CZVCheckButton>(rest.CutBottom(muteHeight, gap), kMuteClicked, kClassSmallButton);
        m_mute->SetFontSize(kMuteFontSize);
        m_mute->SetStyleBit(k3DBaseSurface, true);
        m_mute->SetText("Mute", false);
        if (m_compact) m_mute->SetIconName("TRANSPORT\\MUSIC_CLOSE_32", kIconAboveCaption);
    }
    if (m_rockerForm) {
        m_rocker = &AddChild<CRockerSwitch>(rest, kClassSmallButton, -1, -1, m_compact ? 1 : 0, 2);
    } else {
        m_barPanel = &AddChild<CVolumeBarPanel>(rest, kClassSmallButton, m_compact);
        m_rocker = m_barPanel->GetBar();
    }
    if (IsOnBaseSurface()) m_rocker->SetBaseSurfaceLook(1);
    CRockerSwitchButton* down = m_rocker->GetSegment(0);
    CRockerSwitchButton* up = m_rocker->GetSegment(m_rocker->GetSegmentCount() - 1);
    down->SetStyleBit(k3DBaseSurface, true);
    up->SetStyleBit(k3DBaseSurface, true);
    down->SetPressIds(kDownPressed, kDownReleased);
    up->SetPressIds(kUpPressed, kUpReleased);
    if (m_compact) {
        up->SetIconName("TRANSPORT\\ICON32_UP_ARROW_GREEN", kIconOnly);
        down->SetIconName("TRANSPORT\\ICON32_DOWN_ARROW_GREEN", kIconOnly);
    } else {
        const int margin = CSetServer::CurrentStyle(kClassSmallButton, kArrowTouchMarginValue);
        for (CRockerSwitchButton* arrow : {up, down}) arrow->SetTouchMargins(0, margin, 0, 0);
        up->SetIconName("TRANSPORT\\ICON32_RIGHT_ARROW_GREEN", kIconKeepLayout);
        down->SetIconName("TRANSPORT\\ICON32_LEFT_ARROW_GREEN", kIconKeepLayout);
    }
    SetValue(0, 0, false);
    if (CInputHost* input = InputHostOf(this)) input->SetFocusWindow(this);
}

CVolumeWnd::~CVolumeWnd() {
    // A control that goes while an arrow is held lets the video run at full speed again.
    if (m_direction != -1) EndVideoThrottle();
}

void CVolumeWnd::ThrottleVideo() {
    CWindowHost* host = GetHost();
    m_throttled = host ? &host->GetGateway() : nullptr;
    if (m_throttled) m_throttled->SetVideoThrottled(true);
}

void CVolumeWnd::EndVideoThrottle() {
    if (m_throttled) m_throttled->SetVideoThrottled(false);
    m_throttled = nullptr;
    StampVideoThrottle();
}

void CVolumeWnd::ReleaseFocus() {
    CInputHost* input = InputHostOf(this);
    if (input && input->GetFocusWindow() == this) input->SetFocusWindow(nullptr);
}

bool CVolumeWnd::IsMuted() const { return m_mute && m_mute->GetCheck(); }

void CVolumeWnd::SetForwardCommands(int upPressed, int upReleased, int downPressed, int downReleased) {
    m_forward[0] = upPressed;
    m_forward[1] = upReleased;
    m_forward[2] = downPressed;
    m_forward[3] = downReleased;
}

void CVolumeWnd::SetValue(int value, bool muted, bool redraw) {
    value = std::clamp(value, 0, 100);
    if (m_direction == kUpPressed || m_direction == kDownPressed) {
        m_pending = value;
        m_pendingMuted = muted;
        return;
    }
    redraw = redraw && IsShown();
    m_value = value;
    if (m_barPanel) m_barPanel->SetLevel(value, muted, redraw);
    if (m_mute) m_mute->SetCheck(muted, redraw);
}

void CVolumeWnd::Report() {
    if (m_parent) m_parent->OnCommand(m_commandId);
}

void CVolumeWnd::Press(int id) {
    SetValue(std::clamp(m_value + (id == kUpPressed ? 1 : -1), 0, 100), 0, true);
    Report();
    m_pending = -1;
    m_direction = id;
    m_restart = true;
    m_pressTick = platform::GetTickCount();
    ThrottleVideo();
    SetTimer(kTimerMs);
}

void CVolumeWnd::Release() {
    if (m_direction != -1) EndVideoThrottle();
    m_direction = -1;
    m_restart = true;
    KillTimer();
    if (m_pending >= 0) SetValue(m_pending, m_pendingMuted, true);
    m_pending = -1;
}

int CVolumeWnd::OnCommand(int id) {
    switch (id) {
    case kUpPressed:
    case kDownPressed: Press(id); break;
    case kUpReleased:
    case kDownReleased: Release(); break;
    case kMuteClicked: Report(); break;
    default: break;
    }
    if (m_rockerForm && id >= kUpPressed && id <= kDownReleased) {
        const int forward = m_forward[id - kUpPressed];
        if (forward && m_parent) m_parent->OnCommand(forward);
    }
    return 1;
}

void CVolumeWnd::OnTimer() {
    const uint32_t t = platform::TicksSince(m_pressTick);
    if (t < kRampDelayMs) return;
    if (m_restart) {
        m_rampStart = m_value;
        m_restart = false;
    }
    const int step = VolumeRampStep(t);
    if (m_direction != kUpPressed && m_direction != kDownPressed) return;
    const int value = m_direction == kUpPressed ? std::min(100, m_rampStart + step) : std::max(0, m_rampStart - step);
    if (value == m_value) return;
    m_value = value;
    if (!m_barPanel) return;
    m_barPanel->SetLevel(m_value, IsMuted(), IsShown());
    Report();
}

void CVolumeWnd::OnKeyDown(int code, int flags) {
    if (code != kRemoteVolumeUp && code != kRemoteVolumeDown) {
        if (m_parent) m_parent->OnKeyDown(code, flags);
        return;
    }
    const int value = std::clamp(m_value + (code == kRemoteVolumeUp ? kRemoteStep : -kRemoteStep), 0, 100);
    if (value == m_value) return;
    m_value = value;
    if (m_barPanel) m_barPanel->SetLevel(m_value, 0, IsShown());
    Report();
    if (m_parent) m_parent->OnKeyDown(code, flags);
}

void CVolumeWnd::OnKeyUp(int, int) {
    if (m_direction == kDownPressed) OnCommand(kDownReleased);
    if (m_direction == kUpPressed) OnCommand(kUpReleased);
}

void CVolumeWnd::OnShow(bool shown) {
    if (shown) {
        if (CInputHost* input = InputHostOf(this)) input->SetFocusWindow(this);
    } else {
        ReleaseFocus();
    }
}
