#include "vistrel/media/audio/volumectl.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "platform/clock.h"
#include "vistrel/media/audio/audioreaders.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/slider.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kButtonGap = 2;
// The toolkit's repeat: every 50 ms at first, every 20 ms from 200 ms to 700 ms after the press.
constexpr uint16_t kFirstRepeatMs = 50;
constexpr uint16_t kLastRepeatMs = 20;
constexpr uint16_t kRampFromMs = 200;
constexpr uint16_t kRampForMs = 500;

}  // namespace

CVolumeCtl::CVolumeCtl(CZVWindow* parent, CZVRect rect, CZVServer& server, int levelIndex, const CZVString& text,
                       int fontSize, COLORREF textColour, COLORREF faceColour, int objectId)
    : CZVWindow(parent, rect, kClassLargeButton),
      CSocketSink(server),
      m_objectId(objectId),
      m_levelIndex(levelIndex),
      m_lastSend(platform::GetTickCount()),
      m_lastChange(m_lastSend),
      m_sent(server, [this] { AskLevel(); }) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    if (faceColour) SetFaceColor(faceColour);
    CZVWindow::SetText(text, false);
    server.RegisterSink(this);
    AskLevel();

    CZVRect rest;
    GetClientRect(&rest);
    const int b = std::min({rest.h, kMaxButtonSize, rest.w / 4});
    AddStepButton(rest.CutLeft(b + kButtonGap, kButtonGap), kMinusId, "TRANSPORT\\ICON32_MINUS_GREEN");
    AddStepButton(rest.CutRight(b + kButtonGap, kButtonGap), kPlusId, "TRANSPORT\\ICON32_PLUS_GREEN");
    m_slider = &AddChild<CZVSlider>(rest, kSliderId, 0, 100, -1, -1, 0);
    if (textColour) m_slider->SetTextColor(textColour);
    if (fontSize) m_slider->SetFontSize(fontSize);
    m_slider->SetText(text, false);
}

void CVolumeCtl::AskLevel() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_AUDIO_GETCONTROLQ);
    ask.WriteInt(m_objectId);
    server->Send(&ask);
}

CVolumeCtl::~CVolumeCtl() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CVolumeCtl::AddStepButton(CZVRect rect, int id, const char* icon) {
    auto& button = AddChild<CZV3DButton>(rect, id, kClassLargeButton);
    button.SetIconName(icon, kIconKeepLayout);
    button.SetAutoRepeat(1);
    button.SetRepeatTiming(kFirstRepeatMs, kLastRepeatMs, kRampFromMs, kRampForMs);
}

void CVolumeCtl::Send(int level) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG set(GetId(), ZVM_AUDIO_SETCONTROL);
    set.WriteInt(m_objectId);
    set.WriteInt(m_levelIndex);
    set.WriteInt(level);
    server->Send(&set);
    m_lastSend = platform::GetTickCount();
    m_sent.Start();
}

int CVolumeCtl::OnChildCommand(int id, int count) {
    const uint32_t now = platform::GetTickCount();
    if (id == kSliderId) {
        m_lastChange = now;
        m_dirty = true;
    } else if (id == kMinusId || id == kPlusId) {
        const int step = std::clamp(count, 1, 100);
        const int level = std::clamp(m_slider->GetLevel() + (id == kPlusId ? step : -step), 0, 100);
        m_slider->SetPosition(level, IsShown());
        m_lastChange = now;
        if (now - m_lastSend > kSendGapMs) {
            Send(level);
            m_dirty = false;
        } else {
            m_dirty = true;
        }
    }
    return 1;
}

IdleResult CVolumeCtl::OnIdle(bool busy) {
    if (m_dirty && platform::TicksSince(m_lastChange) > kSettleMs) {
        m_dirty = false;
        Send(m_slider->GetLevel());
    }
    if (m_sent.TakeExpired() && !m_dirty && m_lastWord >= 0) m_slider->SetPosition(m_lastWord, true);
    return CZVWindow::OnIdle(busy);
}

void CVolumeCtl::OnMessage(CZVMSG* message) {
    if (!message) return;
    if (message->GetId() != ZVM_AUDIO_GETCONTROLA && message->GetId() != ZVM_AUDIO_CONTROLCHANGED) return;
    int32_t value = 0;
    if (!ReadControlValue(*message, m_objectId, m_levelIndex, &value)) return;
    m_lastWord = std::clamp(value, 0, 100);
    m_sent.Confirm();
    if (m_dirty) return;
    m_slider->SetText(GetText(), false);
    m_slider->SetPosition(m_lastWord, true);
}
