/*
 * Runs one intercom window through three states: idle, talking and listening. Button commands
 * start and stop a talk or ask to listen, while gateway messages start and stop listening and
 * switch the buttons on or off. OnIdle does the recurring work: it sends recorded audio, refreshes
 * the level and polls the station's state. Leaving the talking state follows a fixed order,
 * because SendStop does nothing unless m_state is still kTalking, so the state changes last. The
 * level goes to the window's own meter, to the RowOwner, or to both, depending on the type and on
 * whether there is an owner.
 */
#include "vistrel/media/intercom/talklisten.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "av/audioface.h"
#include "av/mulaw.h"
#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvsocket.h"
#include "platform/clock.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/lampmeter.h"
#include "widgets/style/setserver.h"
#include "widgets/window/audioof.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kGap = 2;
constexpr int kMaxButtonWidth = 50;
constexpr int kMeterInset = 2;
constexpr int kMinLampStep = 8;
constexpr int kMaxLampStep = 20;
// The shares add up to 8, which is why the constructor divides the meter's steps by 8 to find f.
constexpr int kLampsPerGroup[CLampMeter::kGroups] = {1, 5, 1, 1};  // times f

// COLORREF keeps red in the lowest byte, so Rgb(200, 200, 0) is 0x00C8C8.
constexpr COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | g << 8 | b << 16); }
constexpr COLORREF kIdleColors[CLampMeter::kGroups] = {Rgb(200, 200, 0), Rgb(0, 200, 0), Rgb(200, 200, 0),
                                                       Rgb(200, 0, 0)};
constexpr COLORREF kListeningColors[CLampMeter::kGroups] = {Rgb(75, 75, 200), Rgb(100, 100, 255), Rgb(120, 120, 255),
                                                            Rgb(150, 150, 255)};
constexpr COLORREF kUnavailableColors[CLampMeter::kGroups] = {Rgb(200, 200, 200), Rgb(200, 200, 200),
                                                              Rgb(200, 200, 200), Rgb(200, 200, 200)};

// One 16-bit mono sample is 2 bytes, so blockAlign is 2 and the byte rate is 2 * 11025 = 22050.
// These fields must change together.
platform::WaveFormat TalkFormat() {
    platform::WaveFormat format;
    format.formatTag = platform::WaveFormat::kPcm;
    format.channels = 1;
    format.samplesPerSec = CTalkListenWnd::kSampleRate;
    format.avgBytesPerSec = 2 * CTalkListenWnd::kSampleRate;
    format.blockAlign = 2;
    format.bitsPerSample = 16;
    format.extraSize = 0;
    return format;
}

}  // namespace

// A third of the width leaves room for a meter beside two buttons: 120 gives 40, while 300 gives
// the cap of 50.
int TalkButtonWidth(int clientWidth) { return std::min(clientWidth / 3, kMaxButtonWidth); }

// Integer division, then the clamp: level 20 gives 3, level 5 gives 15 and is cut to 10, level 90
// gives 0 and is raised to 1. The test for 0 also guards the division.
int TalkGainFor(int level) {
    if (level <= 0) return 0;
    return std::clamp(CTalkListenWnd::kTargetLevel / level, 1, CTalkListenWnd::kMaxGain);
}

// m_stateTick copies m_levelTick, which works because m_levelTick is declared first in the class.
CTalkListenWnd::CTalkListenWnd(CZVWindow* parent, RowOwner* owner, CZVRect rect, CZVServer& server, int station,
                               COLORREF textColour, COLORREF faceColour, int bevel, int radius, int fontSize,
                               const CZVString& text, int type)
    : CZVWindow(parent, rect, kClassDefault),
      CSocketSink(server),
      m_station(station),
      m_type(type),
      m_owner(owner),
      m_audio(AudioOf(parent)),
      m_levelTick(platform::GetTickCount()),
      m_stateTick(m_levelTick) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    SetText(text, false);
    if (!faceColour) faceColour = CSetServer::CurrentStyleColor(kClassLargeButton, 0);
    CZVRect client;
    GetClientRect(&client);
    const int b = TalkButtonWidth(client.w);
    int x = client.x;
    m_talk = AddTalkButton(CZVRect(x, client.y, b, client.h), "Talk", kTalkPressed, textColour, faceColour, bevel,
                           radius, fontSize);
    x += b + kGap;
    // The all-stations window has no Listen button, so m_listen stays null and needs a test before
    // use.
    if (m_station != kAllStations) {
        m_listen = AddTalkButton(CZVRect(x, client.y, b, client.h), "Listen", kListenPressed, textColour, faceColour,
                                 bevel, radius, fontSize);
        x += b + kGap;
    }
    // In a narrow or low window the remainder could fall below zero; it is held at 0.
    const CZVRect rest(x, client.y + kMeterInset, std::max(client.x + client.w - x, 0),
                       std::max(client.h - 2 * kMeterInset, 0));
    // The lamp step is a quarter of the height, within 8 to 20, and f scales the groups to the
    // width. A 200 by 40 area gives a step of 10 and f = 200 / 10 / 8 = 2, so groups of 2, 10, 2
    // and 2 lamps.
    const int e = std::clamp(rest.h / 4, kMinLampStep, kMaxLampStep);
    const int f = std::max(1, rest.w / e / 8);
    m_meter = &AddChild<CLampMeter>(rest, kLampsPerGroup[0] * f, kLampsPerGroup[1] * f, kLampsPerGroup[2] * f,
                                    kLampsPerGroup[3] * f);
    // A single station starts as unavailable, and its buttons stay off until ShowTalkState hears
    // otherwise. Talk to all stations is usable at once, as that window never polls.
    if (m_listen) m_listen->Enable(false, false);
    if (m_station != kAllStations) {
        m_talk->Enable(false, false);
        SetMeterColors(kUnavailableColors);
    } else {
        SetMeterColors(kIdleColors);
    }
    m_talkStream.GetFormat() = TalkFormat();
    server.RegisterSink(this);
}

CTalkListenWnd::~CTalkListenWnd() {
    // The stop must go out while m_state is still kTalking; the sink is unregistered only after
    // that.
    if (m_state == kTalking) {
        SendStop();
        StopRecording();
    }
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

// The release command is always pressId + 1, so each pair in the Command enum must stay adjacent,
// as 1000 and 1001 are. A text colour or font size of 0 leaves the button's own.
CZV3DButton* CTalkListenWnd::AddTalkButton(CZVRect rect, const char* caption, int pressId, COLORREF text, COLORREF face,
                                           int bevel, int radius, int fontSize) {
    auto& button = AddChild<CZV3DButton>(rect, pressId, kClassMediumButton);
    button.SetText(caption, false);
    button.SetPressIds(pressId, pressId + 1);
    button.ClearSounds();
    button.SetFaceColor(face);
    if (text) button.SetTextColor(text);
    if (fontSize > 0) button.SetFontSize(fontSize);
    button.SetShape(radius, bevel, button.GetMargin());
    return &button;
}

bool CTalkListenWnd::IsSocketWritable() {
    CZVServer* server = GetServer();
    CZVSocket* socket = server ? server->GetSocket() : nullptr;
    // No server or no socket counts as not writable, so callers keep their data and try again
    // later.
    return socket && IsWritable(socket->GetHandle(), kWritableWait);
}

// ---- commands

int CTalkListenWnd::OnCommand(int id) {
    switch (id) {
    case kTalkPressed: PressTalk(); return 1;
    case kTalkReleased: ReleaseTalk(); return 1;
    case kListenPressed: PressListen(true); return 1;
    case kListenReleased: PressListen(false); return 1;
    default: return 1;
    }
}

// Recording starts before the gateway is told, so STARTTALK goes out only when the microphone is
// really running. A repeated press during a talk is ignored.
void CTalkListenWnd::PressTalk() {
    if (m_state == kTalking) return;
    CZVServer* server = GetServer();
    // A player that records already belongs to someone else: nothing is sent.
    if (!m_audio || !server || m_audio->IsInputOpen() || !m_audio->StartRecord(&m_talkStream)) {
        m_state = kIdle;
        return;
    }
    // The message carries the wave format, then the type, then the station, in that order.
    CZVMSG start(GetId(), ZVM_INTERCOM_STARTTALK);
    uint8_t format[platform::WaveFormat::kWireSize] = {};
    m_talkStream.GetFormat().ToBytes(format);
    start.WriteBytes(format, sizeof format);
    start.WriteInt(m_type);
    start.WriteInt(m_station);
    server->Send(&start);
    m_state = kTalking;
}

// Buffers still queued at release are dropped, not sent. The state turns idle before EndActivity,
// so an owner that asks during the callback sees idle.
void CTalkListenWnd::ReleaseTalk() {
    if (m_state != kTalking) return;
    StopRecording();
    SendStop();
    m_state = kIdle;
    EndActivity();
}

void CTalkListenWnd::PressListen(bool pressed) {
    // Only a window that began a call ends one.
    if (m_station == kAllStations || (!pressed && !m_listenSent)) return;
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), pressed ? ZVM_INTERCOM_INCOMINGCALL : ZVM_INTERCOM_ENDCALL);
    message.WriteInt(m_type);
    message.WriteInt(m_station);
    server->Send(&message);
    // Remembers an open request so that its release sends one ENDCALL. m_state is untouched here;
    // it becomes kListening only when AUDIOSTART arrives.
    m_listenSent = pressed;
}

// The player was given m_talkStream to record into, so it is stopped before the stream's buffers
// are deleted.
void CTalkListenWnd::StopRecording() {
    if (m_audio) m_audio->StopRecord();
    m_talkStream.DeleteAll();
}

void CTalkListenWnd::SendStop() {
    if (m_state != kTalking) return;
    CZVServer* server = GetServer();
    if (!server) return;
    // Blocks the caller in 50 ms steps until the line takes data, for about 5 seconds at the
    // longest, then sends the stop regardless.
    const uint32_t start = platform::GetTickCount();
    while (!IsSocketWritable() && platform::TicksSince(start) < kStopWaitLimit) platform::Sleep(kStopWaitStep);
    CZVMSG stop(GetId(), ZVM_INTERCOM_STOPTALK);
    server->Send(&stop);
}

void CTalkListenWnd::EndActivity() {
    // Cleared before the owner is called, since the owner can read it back through GetLevel.
    m_level = 0;
    if (m_type == kControlType && IsShown()) SetMeterValue(0);
    if (m_owner) m_owner->OnRowLevel(this);
}

// ---- the idle step

IdleResult CTalkListenWnd::OnIdle(bool busy) {
    if (m_state == kTalking) SendRecorded();
    if ((m_state == kTalking || m_state == kListening) && platform::TicksSince(m_levelTick) >= kLevelInterval)
        ShowLevel();
    // Only an idle control for one station polls; rows and the all-stations window do not.
    if (m_state == kIdle && m_type == kControlType && m_station != kAllStations) PollState();
    return CZVWindow::OnIdle(busy);
}

void CTalkListenWnd::SendRecorded() {
    // With four buffers queued, up to three go out. Writability is tested before each Detach, so a
    // buffer the line can't take stays queued for the next idle step.
    while (m_talkStream.GetCount() >= 2 && IsSocketWritable()) {
        const std::unique_ptr<CWaveBuffer> buffer = m_talkStream.Detach(m_talkStream.GetHeadBuffer());
        SendBuffer(buffer.get());
    }
}

void CTalkListenWnd::SendBuffer(CWaveBuffer* buffer) {
    // The gain follows the player's current level, not a level measured from this buffer; a gain
    // of 0 skips the scaling.
    if (const int gain = TalkGainFor(m_audio ? m_audio->GetLevel() : 0)) buffer->ApplyGain(gain);
    const int32_t count = buffer->GetLength() / 2;
    const uint8_t* samples = buffer->GetData();
    std::vector<uint8_t> codes(static_cast<size_t>(count));
    // Samples are stored low byte first: the bytes 0x34 0x12 make 0x1234. The cast to int16_t
    // restores the sign before encoding.
    for (int32_t i = 0; i < count; ++i)
        codes[static_cast<size_t>(i)] = EncodeMuLaw(static_cast<int16_t>(samples[2 * i] | samples[2 * i + 1] << 8));
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG data(GetId(), ZVM_INTERCOM_AUDIODATA);
    data.WriteInt(count);
    data.WriteBytes(codes.data(), count);
    server->Send(&data);
}

void CTalkListenWnd::ShowLevel() {
    m_levelTick = platform::GetTickCount();
    m_level = m_audio ? m_audio->GetLevel() : 0;
    if (m_type == kControlType && IsShown()) {
        int total = 0;
        for (int group = 0; group < CLampMeter::kGroups; ++group) total += m_meter->GetCount(group);
        // Rounds up so that a faint sound still lights a lamp: with 16 lamps, level 1 lights 1,
        // level 50 lights 8 and level 100 lights 16.
        SetMeterValue((m_level * total + 99) / 100);
    }
    if (m_owner) m_owner->OnRowLevel(this);
}

void CTalkListenWnd::PollState() {
    // m_stateDue lets the first poll go without the 5 second wait. It and the tick change only
    // after a send, so a blocked line is tried again at the next idle step.
    if (!m_stateDue && platform::TicksSince(m_stateTick) < kStatePollInterval) return;
    if (!IsSocketWritable()) return;
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_INTERCOM_COMMAND);
    request.WriteInt(m_station);
    server->Send(&request);
    m_stateDue = false;
    m_stateTick = platform::GetTickCount();
}

// ---- the meter

void CTalkListenWnd::SetMeterColors(const COLORREF colours[4]) {
    m_meter->SetGroupColors(colours[0], colours[1], colours[2], colours[3]);
}

void CTalkListenWnd::SetMeterValue(int lit) { m_meter->SetValue(lit, true); }

// ---- gateway messages

void CTalkListenWnd::OnMessage(CZVMSG* message) {
    message->ResetPosition();
    switch (message->GetId()) {
    case ZVM_INTERCOM_AUDIOSTOP:
        // A stop that arrives during a talk or when idle changes nothing.
        if (m_state == kListening) EndCall();
        return;
    case ZVM_INTERCOM_AUDIOSTART: {
        int32_t station = 0;
        if (!message->ReadInt(station)) return;
        if (m_station != kAllStations && station != m_station) return;
        // Incoming audio takes over from a running talk: recording ends and the stop is sent
        // before the state becomes kListening.
        if (m_state == kTalking) {
            StopRecording();
            SendStop();
        }
        SetMeterColors(kListeningColors);
        m_state = kListening;
        return;
    }
    case ZVM_INTERCOM_TALKSTATE: {
        int32_t available = 0;
        if (!message->ReadInt(available)) return;
        ShowTalkState(available != 0);
        return;
    }
    default: return;
    }
}

void CTalkListenWnd::ShowTalkState(bool available) {
    if (m_listen) m_listen->Enable(available, true);
    if (available) {
        // Colours and level are reset only when Talk goes from off to on, so a repeated
        // "available" answer leaves a running meter alone. The test must come before Enable.
        if (!m_talk->IsEnabled()) {
            SetMeterColors(kIdleColors);
            SetMeterValue(0);
        }
        m_talk->Enable(true, true);
        return;
    }
    if (m_talk->IsEnabled()) {
        SetMeterColors(kUnavailableColors);
        SetMeterValue(0);
    }
    // Talk to all stations is never switched off.
    if (m_station != kAllStations) m_talk->Enable(false, true);
}

// With the connection gone no STOPTALK is sent; the recording is only stopped locally.
void CTalkListenWnd::OnConnect(bool connected) {
    if (connected || m_state == kIdle) return;
    if (m_state == kTalking) StopRecording();
    EndCall();
}

void CTalkListenWnd::EndCall() {
    SetMeterColors(kIdleColors);
    m_state = kIdle;
    EndActivity();
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeTalkListen(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    // The descriptor's id becomes the station, so an id of 0 makes the all-stations control.
    return std::make_unique<CTalkListenWnd>(args.parent, nullptr, args.rect, *server, args.desc.GetId(), args.textColor,
                                            args.faceColor, args.desc.Attribute(kAttrBevel),
                                            args.desc.Attribute(kAttrCornerRadius), args.fontSize, args.desc.GetText(),
                                            CTalkListenWnd::kControlType);
}
