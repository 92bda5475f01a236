/*
 * Runs the page that plays a recorder's video: picture, time line, transport buttons, speed slider
 * and three text lines. Layout creates the children, which the rest of the code relies on. User
 * actions become play requests on the open stream, and what the recorder plays comes back through
 * OnPlaybackEvent, which updates buttons, picture, time line and texts. Seeks are shown at once
 * but sent from OnIdle, held back while earlier requests are unanswered. Hiding the page stops the
 * stream and showing it opens one again.
 */
#include "vistrel/media/dvr/dvrpage.h"

#include <algorithm>

#include "core/formatted.h"
#include "core/messages/mediamessages.h"
#include "platform/clock.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/slider.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kControlsWidth = 204;  // what a landscape page keeps right of the picture
// The height a portrait page keeps free of the picture, for the time line and the controls.
constexpr int kPortraitControls = 254;
constexpr int kVideoFrame = 2;
constexpr int kNoSource = 0x7FFF;
constexpr int kGap = 4;

bool Playing(int kind) { return kind == CDvrPage::kReplay || kind == CDvrPage::kStop; }

}  // namespace

std::string FormatDvrDate(const CZVTime& time) {
    return Formatted("%s %d/%d/%d", time.GetDayName().c_str(), time.GetMonth(), time.GetDay(), time.GetYear());
}

// Speed counts in tenths, so 25 adds "(2.5 X)" and -20 adds "(-2.0 X)"; normal speed adds nothing.
// Milliseconds are cut to hundredths: 478 shows as 47.
std::string FormatDvrTime(const CZVTime& time, int speed) {
    std::string text = Formatted("%d:%02d:%02d.%02d %s", time.GetHour12(), time.GetMinute(), time.GetSecond(),
                                 time.GetMilliseconds() / 10, time.GetHour() < 12 ? "AM" : "PM");
    if (speed == CDvrPage::kNormalSpeed) return text;
    return Formatted("%s (%.1f X)", text.c_str(), speed * 0.1);
}

// The limit is in tenths of normal speed, and grows with the span in whole tens of minutes. A span
// of 75 minutes gives 70 and so 700, which is 70.0 X; spans under 20 minutes give 100, and spans
// from 1000 up give 10000.
int DvrSpeedLimit(int spanMinutes) { return 10 * std::clamp(spanMinutes / 10 * 10, 10, 1000); }

// The parent's gateway must have a server, because the sink base is built from a reference to it.
CDvrPage::CDvrPage(CZVWindow* parent, CZVRect rect, int dvrSource)
    : CZVWindow(parent, rect, kClassDefault),
      CSocketSink(*GatewayOf(parent).GetServer()),
      m_gateway(GatewayOf(parent)),
      m_dvrSource(dvrSource),
      m_playSent(GetServer(), {}) {
    const COLORREF face = parent ? parent->GetFaceColor() : GetFaceColor();
    SetColors(face, face);
    m_seekTime = CZVTime();
    // Layout has to come before Reload and OpenStream, which use the time line and the video
    // window it creates.
    Layout();
    if (GetServer()) GetServer()->RegisterSink(this);
    m_timeline->Reload();
    OpenStream();
}

CDvrPage::~CDvrPage() {
    StopStream();
    if (GetServer()) GetServer()->UnregisterSink(this);
}

// ---- layout

void CDvrPage::Layout() {
    CWindowHost* host = GetHost();
    const bool small = host && host->GetRootWindow().GetHeight() < kSmallScreen;
    int timeline = CSetServer::CurrentStyle(kClassGraph1, 7) * (small ? 10 : 11);
    const int gap = PickByScreenHeight(*this, kSmallScreen, 6, 8);
    CZVRect client;
    GetClientRect(&client);
    // The first try is landscape: the height left above the time line sets a 4:3 width. A client
    // height of 600 with a time line of 110 gives h = 486 and w = 648, so the page counts as
    // landscape from a width of 668.
    int h = client.h - timeline - 2 * kVideoFrame;
    int w = h * 4 / 3;
    const bool landscape = m_width >= w + 20;
    if (landscape) {
        // The controls' width has priority over the picture: on a page 800 wide, w drops from 648
        // to 596.
        w = std::min(w, m_width - kControlsWidth);
    } else {
        w = client.w - 2 * kVideoFrame;
        // In portrait the width leads, unless the controls need the height. With w = 476 on a page
        // 560 high, h is the smaller of 357 and 306, and the width is worked out again as 408 to
        // keep 4:3.
        h = std::min(w * 3 / 4, m_height - kPortraitControls);
        w = h * 4 / 3;
        timeline = std::min(timeline, m_height - h - gap);
    }
    AlignVideoSize(&w, &h, kAlignVideo4By3);
    // The frame is added on both sides, so that the video itself keeps the aligned size.
    CZVRect picture(0, 0, w + 2 * kVideoFrame, h + 2 * kVideoFrame);
    CZVRect timelinePanel, controlsPanel;
    if (landscape) {
        controlsPanel = CZVRect(picture.w + gap, 0, m_width - picture.w - gap, picture.h);
        timelinePanel = CZVRect(0, picture.h + gap, m_width, m_height - picture.h - gap);
    } else {
        picture.x = (m_width - picture.w) / 2;
        timelinePanel = CZVRect(0, picture.h + gap, m_width, timeline);
        const int top = timelinePanel.y + timeline + gap;
        controlsPanel = CZVRect(0, top, m_width, m_height - top);
    }
    m_timelineHeight = timelinePanel.h;
    m_video = &AddChild<CVideoWnd>(picture, w, h, nullptr, kVideoFrame, kNoSource, -1, false);

    auto* timePanel = &AddChild<CRRegion>(timelinePanel, kClassPanel);
    CZVRect inside;
    timePanel->GetContentRect(&inside);
    m_timeline = &timePanel->AddChild<CDvrTimeline>(inside, *this);

    // The controls come after the time line, because LayoutControls sets the slider's range from
    // the time line's span.
    auto* controls = &AddChild<CRRegion>(controlsPanel, kClassPanel);
    LayoutControls(controls);
}

void CDvrPage::LayoutControls(CZVWindow* panel) {
    CZVRect area;
    panel->GetContentRect(&area);
    CZVRect buttons = area, info = area;
    // A panel at least twice as wide as high puts buttons and information side by side. Otherwise
    // the information takes the bottom two fifths, 120 of a height of 300.
    if (area.w >= 2 * area.h) {
        buttons = area.Column(0, 2, kGap);
        info = area.Column(1, 2, kGap);
    } else {
        info = buttons.CutBottom(area.h * 2 / 5, kGap);
    }
    // The three transport buttons share a narrow row: their icons sit above the captions, so that
    // each caption has the button's whole width. The clip steps are wider and keep theirs beside.
    const CZVRect first = buttons.Row(0, 3, kGap), second = buttons.Row(1, 3, kGap);
    m_play = AddCheckButton(panel, first.Column(0, 3, kGap), kPlayId, kClassMediumButton, "Play");
    m_play->SetIconName("TRANSPORT\\ICON32PLAY", kIconAboveCaption);
    m_replay = AddIconButton(panel, first.Column(1, 3, kGap), kReplayId, kClassMediumButton, "TRANSPORT\\ICON32REPEAT",
                             kIconAboveCaption);
    m_replay->SetText("Replay", false);
    m_stop = AddCheckButton(panel, first.Column(2, 3, kGap), kStopId, kClassMediumButton, "Stop");
    m_stop->SetIconName("TRANSPORT\\ICON32STOP", kIconAboveCaption);
    m_stop->SetCheck(true, false);
    m_previous = AddIconButton(panel, second.Column(0, 2, kGap), kPreviousClipId, kClassMediumButton,
                               "TRANSPORT\\ICON32_LEFT_ARROW_GREEN", kIconRightNarrow);
    m_previous->SetText("Previous\nClip", false);
    m_next = AddIconButton(panel, second.Column(1, 2, kGap), kNextClipId, kClassMediumButton,
                           "TRANSPORT\\ICON32_RIGHT_ARROW_GREEN", kIconRightNarrow);
    m_next->SetText("Next\nClip", false);
    m_save = Add3DButtonDefault(panel, buttons.Row(2, 3, kGap), kSaveId, kClassMediumButton, "Save This Clip");
    // The fitter gets the buttons after all of them have their captions, since it works on what
    // the panel holds by then.
    CCaptionFitter fitter(panel);
    fitter.AddChildren(panel, kClassMediumButton, 0);

    m_slider = &panel->AddChild<CZVSlider>(info.Row(0, 4, kGap), kSpeedId, -10, 10, -1, -1, 0);
    m_slider->SetEndIcons("TRANSPORT\\ICON32REW", "TRANSPORT\\ICON32FFW");
    m_slider->SetPosition(kNormalSpeed, false);
    // Replaces the slider's first range of -10 to 10 with the one that suits the time line's span.
    SetSpeedRange(false);
    for (int line = 0; line < 3; ++line) {
        m_labels[line] = &panel->AddChild<CZVLabel>(info.Row(line + 1, 4, kGap), "", kClassGraph1);
    }
}

// The answer arrives as ZVM_DVR_GETCLIPSA, which OnMessage hands to the time line. The order of
// the fields is the message's format.
void CDvrPage::SendClipRequest(int cells, int cellMinutes, const CZVTime& from, const CZVTime& to) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(static_cast<uint16_t>(GetId()), ZVM_DVR_GETCLIPSQ);
    message.WriteInt(m_dvrSource);
    message.WriteInt(cells);
    message.WriteInt(cellMinutes);
    message.WriteTime(from);
    message.WriteTime(to);
    server->Send(&message);
}

void CDvrPage::SetSpeedRange(bool redraw) {
    if (!m_slider || !m_timeline) return;
    const int limit = DvrSpeedLimit(m_timeline->GetTimeWindow()->GetSpanMinutes());
    m_slider->SetRange(-limit, limit);
    if (redraw && m_slider->IsShown()) m_slider->Redraw();
}

// ---- the stream

void CDvrPage::OpenStream() {
    m_stream = m_video->OpenDvrStream(this, m_dvrSource);
    // A negative number means that no stream is open; OnShow then tries again.
    if (m_stream >= 0) m_video->Start(m_stream, -1);
}

void CDvrPage::StopStream() {
    // A second call sends nothing, so a page that is hidden and then destroyed stops its stream
    // once.
    if (m_stream == -1) return;
    m_gateway.Send(ZVM_DVR_STOPSTREAM, {m_stream}, GetId());
    m_stream = -1;
}

void CDvrPage::SendPlay(int kind, const CZVTime& time) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), ZVM_DVR_PLAYQ);
    message.WriteInt(m_stream);
    message.WriteInt(kind);
    message.WriteTime(time);
    server->Send(&message);
    // Each request sent here counts as unanswered until a ZVM_DVR_PLAYA arrives. OnIdle uses the
    // count and the tick to hold back seeks.
    ++m_outstanding;
    m_lastPlayTick = platform::GetTickCount();
}

// Carries a number in place of a time and leaves the count and the tick alone, so a speed change
// does not hold back a seek.
void CDvrPage::SendPlayValue(int kind, int value) { m_gateway.Send(ZVM_DVR_PLAYQ, {m_stream, kind, value}, GetId()); }

// ---- commands and messages

int CDvrPage::DoCommand(int id, bool) {
    const CZVTime now;
    switch (id) {
    case kPlayId:
        SendPlay(kPlay, now);
        // Starts the wait for a playback event. If none confirms the request in time, OnIdle sets
        // the Play and Stop checks back to the last reported kind.
        m_playSent.Start();
        break;
    case kReplayId:
        SendPlay(kReplay, now);
        SendPlay(kPlay, now);
        break;
    case kStopId:
        SendPlay(kStop, now);
        m_playSent.Start();
        break;
    case kNextClipId: SendPlay(kNextClip, m_timeline->GetPlayPosition()); break;
    case kPreviousClipId: SendPlay(kPreviousClip, m_timeline->GetPlayPosition()); break;
    case kSpeedId:
        // The speed is kept because the time text shows it with each later event.
        m_speed = m_slider ? m_slider->GetLevel() : kNormalSpeed;
        SendPlayValue(kSpeed, m_speed);
        break;
    case kSaveId:
        SendPlay(kSaveClip, m_timeline->GetPlayPosition());
        m_timeline->Reload();
        break;
    default: return id - kPlayId;
    }
    return 1;
}

void CDvrPage::OnMessage(CZVMSG* message) {
    if (!message) return;
    // The read position may have been moved by another reader of the same message.
    message->ResetPosition();
    switch (message->GetId()) {
    case ZVM_DVR_GETCLIPSA: m_timeline->OnClips(*message); break;
    case ZVM_DVR_STREAMCHANGED: {
        int32_t source = 0;
        if (!message->ReadInt(source) || source != m_dvrSource) break;
        // A hidden page puts the reload off until OnShow.
        if (IsShown())
            m_timeline->Reload();
        else
            m_reloadPending = true;
        break;
    }
    case ZVM_DVR_PLAYA:
        // OnShow and OnConnect clear the count while answers may still be on their way. Going
        // below 0 would make OnIdle miss its test for 0 and wait out the gate time.
        if (m_outstanding > 0) --m_outstanding;
        break;
    default: break;
    }
}

void CDvrPage::OnConnect(bool connected) {
    if (!connected) {
        // The stream number ends with the connection, so it is dropped without a stop message and
        // a later StopStream sends nothing.
        m_stream = -1;
        return;
    }
    OpenStream();
    // Requests from before the connection was lost get no answer any more, and would hold back the
    // next seek.
    m_outstanding = 0;
}

void CDvrPage::OnShow(bool show) {
    if (!show) {
        StopStream();
        return;
    }
    if (m_stream < 0) OpenStream();
    // Hiding stopped the stream, so playing resumes from where the time line stands.
    SendPlay(kPlayFrom, m_timeline->GetPlayPosition());
    // Clearing the count after the request keeps it from holding back a seek made right after the
    // page appears.
    m_outstanding = 0;
    if (m_reloadPending) {
        m_timeline->Reload();
        m_reloadPending = false;
    }
}

IdleResult CDvrPage::OnIdle(bool busy) {
    if (m_playSent.TakeExpired()) ShowPlayChecks(m_playbackKind);
    // An answer that never comes holds a seek back no longer than the gate.
    const int gateOpen = m_outstanding == 0 || platform::TicksSince(m_lastPlayTick) >= kSeekGateMs;
    if (m_seekPending && gateOpen) {
        // Only the newest time is sent: positions passed while the gate was closed have been
        // overwritten by OnSeek.
        SendPlay(kPlayFrom, m_seekTime);
        m_seekPending = false;
        return IdleResult::kWorked;
    }
    return CZVWindow::OnIdle(busy);
}

void CDvrPage::OnSeek(const CZVTime& time) {
    m_seekTime = time;
    m_seekPending = true;
    // Kind -1 moves the time line and the texts at once, without waiting for the recorder, and
    // keeps the playback kind as it was.
    OnPlaybackEvent({.kind = -1, .time = time, .text = {}});
}

// ---- playback events

void CDvrPage::EnableControl(CZVWindow* control, bool on) {
    if (control) control->Enable(on, true);
}

void CDvrPage::SetLabelText(CZVLabel* label, const std::string& text) {
    // Events repeat the same date many times over, so an unchanged text is not drawn again.
    if (!label || label->GetText().GetAnsi() == text) return;
    label->SetText(text.c_str(), false);
    label->Redraw();
}

void CDvrPage::ShowPlayChecks(int kind) {
    m_play->SetCheck(Playing(kind), true);
    m_stop->SetCheck(!Playing(kind), true);
}

void CDvrPage::OnPlaybackEvent(const CPlaybackEvent& event) {
    const int kind = event.kind < 0 ? m_playbackKind : event.kind;
    const CZVTime& time = event.time;
    const int playing = Playing(kind);
    // Only an event with a kind of its own confirms a Play or Stop request; the one OnSeek makes
    // up does not.
    if (event.kind >= 0) m_playSent.Confirm();
    EnableControl(m_replay, playing);
    ShowPlayChecks(kind);
    EnableControl(m_slider, playing);
    EnableControl(m_save, kind == kPlayFrom);
    // The picture is cleared on the change of kind only. Clearing it with every event would wipe
    // the running video.
    if (kind != m_playbackKind) {
        if (kind == kPlay || kind == kStop) {
            m_video->ClearPicture();
            if (IsShown()) m_video->Redraw();
        }
        m_playbackKind = kind;
    }
    // An event without text, such as the one from OnSeek, leaves the first line as it is.
    if (!event.text.empty()) SetLabelText(m_labels[0], event.text);
    m_timeline->SetPlayPosition(time, kind);
    SetLabelText(m_labels[1], FormatDvrDate(time));
    SetLabelText(m_labels[2], FormatDvrTime(time, m_speed));
}
