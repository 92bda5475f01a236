/*
 * Runs one mailbox's tab as a small state machine. Button, list and volume commands go through
 * HandleCommand, which acts on the selected row, changes the bits of m_state and redraws the info
 * lines, buttons and bar from them. Gateway notices that call for a fresh list only set
 * m_reloadPending; OnTimer does the reload, resumes an interrupted message and moves Play All on
 * once the output has drained. StopPlayback reads m_state to learn what to stop, so it has to run
 * before a new state is written over the old one.
 */
#include "vistrel/media/phone/voicemailpage.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/phone/phoneaudio.h"
#include "vistrel/media/phone/phonelayout.h"
#include "vistrel/media/phone/phonelists.h"
#include "vistrel/media/phone/phonestatus.h"
#include "vistrel/media/phone/voicemaillist.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/audioof.h"

namespace {

constexpr int kGap = 2;
constexpr int kListTopGap = 9;
constexpr int kListBottomGap = 119;
constexpr int kArrowColumn = 30;
constexpr int kListGap = 4;
constexpr int kColumns = 6;
constexpr int kButtonGap = 5;
// Both button rows are measured up from the window's bottom. The first spans 110 to 59 above it
// and the second 54 to 3, which leaves 5 between them. The list ends 119 above the bottom, 9 clear
// of the first row.
constexpr int kFirstRowFromBottom = 110;
constexpr int kSecondRowFromBottom = 54;
constexpr int kRowHeight = 51;
// A COLORREF keeps red in its lowest byte and blue in its third, so the hex digits read in the
// reverse order of RGB().
constexpr COLORREF kGreen = 0x00FF00;          // RGB(0, 255, 0)
constexpr COLORREF kPlayAllBlue = 0xFF3232;    // RGB(50, 50, 255)
constexpr COLORREF kDarkBlue = 0x960000;       // RGB(0, 0, 150)
constexpr COLORREF kRed = 0x000096;            // RGB(150, 0, 0)
constexpr COLORREF kRecordingFill = 0xFF6464;  // RGB(100, 100, 255)
constexpr COLORREF kSavingFill = 0x6464FF;     // RGB(255, 100, 100)
// The states in which sound may be running. The destructor and OnShow call StopPlayback only when
// one of these bits is set.
constexpr int kAudioBits = CVoiceMailPage::kPlaying | CVoiceMailPage::kSeparator | CVoiceMailPage::kCallAudio |
                           CVoiceMailPage::kLive | CVoiceMailPage::kRecording;
constexpr char kNotSaved[] = "Message not saved";

COLORREF HighlightColour() {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetSelectionColor() : kPlayAllBlue;
}

// For the kind "New": 0 gives "No New Messages", 1 gives "1 New Message" and 3 gives "3 New
// Messages".
CZVString CountText(int count, const char* kind) {
    CZVString text;
    if (count == 0)
        text.Format("No %s Messages", kind);
    else if (count == 1)
        text.Format("1 %s Message", kind);
    else
        text.Format("%d %s Messages", count, kind);
    return text;
}

}  // namespace

CVoiceMailPage::CVoiceMailPage(CZVWindow* parent, CZVRect rect, int styleClass, int32_t mailbox, CZVServer& server)
    : CZVWindow(parent, rect, styleClass),
      CSocketSink(server),
      m_mailbox(mailbox),
      m_audio(AudioOf(parent)),
      m_playType(CVoiceMailList::kAny) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVRect area;
    GetPhoneAreaRect(&area, this, PhoneArea::kInfo);
    AddInfoPanel(this, area, &m_info1, &m_info2);

    m_volume = AddVolumeColumn(this, kVolume);

    GetPhoneAreaRect(&area, this, PhoneArea::kLevel);
    // Taken before the level band is split below, from that band's lower edge; the list and its
    // arrows start here.
    const int bandTop = area.y + area.h + kListTopGap;
    // The level bar takes a strip as wide as the volume column, so m_volume has to exist by now.
    // The progress bar gets what is left of the band.
    m_audioLevel = &AddChild<CZVLevelBar>(area.CutRight(m_volume->GetWidth(), kGap), 0, 0);
    m_audioLevel->SetFillColor(HighlightColour());
    m_progress = &AddChild<CZVLevelBar>(area, 0, 0);

    CZVRect band(0, bandTop, m_width, m_height - kListBottomGap - bandTop);
    AddArrowButtons(this, band.CutLeft(kArrowColumn, 0), kUp, kDown, &m_up, &m_down);
    band.CutLeft(kListGap, 0);
    m_list = &AddChild<CVoiceMailList>(band, kListChanged, server);

    BuildButtons(m_width, m_height);
    for (CZV3DButton* button : {m_up, m_down}) button->ClearSounds();
    // Goes over the medium buttons among the children, so it has to follow BuildButtons.
    CCaptionFitter(this).AddChildren(this, kClassMediumButton, -1);

    // Registered only when the controls that OnMessage touches exist. Until m_alive is set,
    // OnMessage ignores whatever arrives.
    server.RegisterSink(this);
    SetTimer(kTimerInterval);
    m_alive = true;
}

// m_alive goes first so that a late notice is ignored, and the null m_audioLevel keeps
// StopPlayback off the bar. StopPlayback needs the state bits, so m_state is cleared only after
// it.
CVoiceMailPage::~CVoiceMailPage() {
    m_alive = false;
    m_audioLevel = nullptr;
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    if (m_state & kAudioBits) StopPlayback();
    m_state = 0;
    ApplyVolume();
}

CZV3DButton* CVoiceMailPage::AddRowButton(CZVRect rect, int id, const char* caption, int icon, COLORREF colour,
                                          int layout) {
    CZV3DButton* button = AddCaptionedButton(this, rect, id, caption, icon, colour, layout);
    button->ClearSounds();
    return button;
}

void CVoiceMailPage::BuildButtons(int width, int height) {
    // The added gap stands for the one missing after the last column. For a width of 400, s is 405
    // / 6 = 67: buttons are 62 wide, start at multiples of 67, and the last ends at 397.
    const int s = (width + kButtonGap) / kColumns;
    const int y1 = height - kFirstRowFromBottom;
    const auto cell = [&](int i) { return CZVRect(i * s, y1, s - kButtonGap, kRowHeight); };
    m_play = AddRowButton(cell(0), kPlay, "Play", kStockPlay, kGreen, kIconBelow2Lines);
    m_playAll = AddRowButton(cell(1), kPlayAll, "Play All", kStockPlay, kPlayAllBlue, kIconBelow2Lines);
    m_rewind = AddRowButton(cell(2), kRewind, "Rewind", kStockRewind, kDarkBlue, kIconBelow2Lines);
    // Rewind works by holding: HandleCommand acts on the press and release ids and has no case for
    // kRewind itself.
    m_rewind->SetPressIds(kRewindPress, kRewindRelease);
    m_stop = AddRowButton(cell(3), kStop, "Stop", kStockStop, kRed, kIconBelow2Lines);
    m_delete = AddIconButton(this, cell(4), kDelete, kClassMediumButton, "PHONE_DELETE", kIconBelow2Lines);
    m_delete->SetText("Delete", false);
    m_delete->ClearSounds();
    m_markNew = AddIconButton(this, cell(5), kMarkNew, kClassMediumButton, "PHONE_MARKNEW", kIconBelow2Lines);
    m_markNew->SetText("Mark New", false);
    const int y2 = height - kSecondRowFromBottom;
    // The second row's buttons span two columns and the gap between them, so their edges line up
    // with the row above: 129 wide when s is 67.
    m_record = AddRowButton(CZVRect(0, y2, 2 * s - kButtonGap, kRowHeight), kRecord, "Record Message", kStockRecord,
                            kRed, kIconRightNarrow);
    m_stopRecording = AddRowButton(CZVRect(2 * s, y2, 2 * s - kButtonGap, kRowHeight), kStopRecording, "Stop Recording",
                                   kStockStop, kRed, kIconRightNarrow);
}

// Ids without a button of their own, such as kRewindPress, kVolume or kListChanged, give null.
CZV3DButton* CVoiceMailPage::GetButton(int command) const {
    switch (command) {
    case kUp: return m_up;
    case kDown: return m_down;
    case kPlay: return m_play;
    case kPlayAll: return m_playAll;
    case kStop: return m_stop;
    case kDelete: return m_delete;
    case kRewind: return m_rewind;
    case kMarkNew: return m_markNew;
    case kRecord: return m_record;
    case kStopRecording: return m_stopRecording;
    default: return nullptr;
    }
}

int32_t CVoiceMailPage::CurrentMessageId() const { return PhoneRowId(m_list, m_current); }

// ---- audio

void CVoiceMailPage::ApplyVolume() {
    if (m_audio) m_audio->SetVolume(m_volume->GetValue());
}

// Leaves the playing bits to the caller. The old sound stops before the row is checked, so a row
// out of range or a refused request ends in silence. The fill colour is set again because
// recording and saving change it.
void CVoiceMailPage::PlayMessage(int startPercent) {
    m_progress->SetFillColor(HighlightColour());
    StopPlayback();
    if (m_current < 0 || m_current >= m_list->GetCount()) return;
    if (!m_player.PlayMessage(GetServer(), CurrentMessageId(), startPercent)) return;
    ApplyVolume();
    m_startTick = platform::GetTickCount();
}

void CVoiceMailPage::PlaySeparator() {
    // Set even if the separator then fails to start: StepWhenDrained finds the output drained on a
    // later tick and goes on to the next message.
    m_state |= kSeparator;
    if (!m_player.PlaySeparator(GetServer())) return;
    m_startTick = platform::GetTickCount();
}

// Picks what to stop from m_state and clears no bit but kLive; the other bits are the caller's to
// change. A recording only ends the input. Live audio is also ended at the gateway, by a command
// that ordinary playback does not send.
void CVoiceMailPage::StopPlayback() {
    if (m_audioLevel) m_audioLevel->SetLevel(0, true);
    if (!m_audio) return;
    if (m_state & kRecording) {
        m_audio->StopRecord();
        return;
    }
    m_audio->StopPlay();
    if (!(m_state & kLive)) return;
    m_state &= ~kLive;
    if (CZVServer* server = GetServer()) CZVQuery(*server).Command0(ZVM_PHONE_STOPPLAYQ);
}

// Asks the gateway whether phone audio is live and plays it. A message being played has
// precedence. The answer holds an active flag and then the wave format; when it is inactive,
// unreadable or not PCM, the current output and state stay as they are.
void CVoiceMailPage::StartLiveListen() {
    if ((m_state & kPlaying) || !m_audio) return;
    CZVServer* server = GetServer();
    if (!server) return;
    CZVQuery query(*server);
    query.SetTimeout(CZVQuery::kDefaultTimeout);
    CZVMSG* answer = nullptr;
    int32_t active = 0;
    platform::WaveFormat format;
    if (!query.QueryAnswer1(&answer, ZVM_PHONE_LISTENLIVEQ, m_audio->GetStreamId()) || !answer) return;
    answer->ResetPosition();
    if (!answer->ReadInt(active) || !ReadWaveFormat(*answer, &format)) return;
    if (!active || format.formatTag != platform::WaveFormat::kPcm) return;
    m_audio->StopPlay();
    if (!m_audio->Play(&format, m_audio->GetVolume())) return;
    ApplyVolume();
    // Of the earlier bits only the caller's survives, so the info lines can go on showing who is
    // calling.
    m_state = (m_state & kCallerShown) | kLive;
    m_startTick = platform::GetTickCount();
}

void CVoiceMailPage::StartRecording() {
    // Runs while m_state still holds the old bits. With kRecording already set it would stop the
    // input and leave the old output playing.
    StopPlayback();
    ApplyVolume();
    m_recorder.Start();
    // The shorter interval makes OnTimer refresh the elapsed seconds and the input level more
    // often. OnShow puts the usual one back.
    SetTimer(kRecordingInterval);
    m_startTick = platform::GetTickCount();
    m_progress->SetFillColor(kRecordingFill);
}

// Needs kRecording still set, so that StopPlayback ends the input. HandleCommand clears m_notice
// before this call and m_state after it, so a notice set here is what UpdateStatus then shows in
// place of the old count.
void CVoiceMailPage::SaveRecording() {
    StopPlayback();
    SetTimer(kSavedInterval);
    m_progress->SetFillColor(kSavingFill);
    UploadSteps steps;
    steps.begun = [this] {
        SetLabelText(m_info1, "Saving...", true);
        SetLabelText(m_info2, "", true);
    };
    steps.progress = [this](int percent) { m_progress->SetLevel(percent, true); };
    // The user is told of a recording the gateway did not take whole.
    if (!m_recorder.Save(GetServer(), m_mailbox, steps)) m_notice = kNotSaved;
}

// ---- commands

int CVoiceMailPage::OnCommand(int id) {
    HandleCommand(id, 1);
    return id;
}

// The first switch holds the commands that need a selected row, the second those that also work on
// an empty list. An upload notice lasts until the next command, but volume and selection changes
// do not count as one.
void CVoiceMailPage::HandleCommand(int id, bool redraw) {
    const int before = m_current;
    const int selected = m_list->GetSelectedIndex();
    m_current = selected;
    if (id != kListChanged && id != kVolume) m_notice.clear();
    if (selected != -1) {
        switch (id) {
        case kUp: StepUp(selected); break;
        case kDown: StepDown(selected); break;
        case kPlay:
            PlayMessage(0);
            m_playType = CVoiceMailList::kAny;
            // Written after PlayMessage, whose StopPlayback must still see whether live audio or a
            // recording was running. If the message did not start, a later tick finds the output
            // drained and issues kStop.
            m_state = kPlayingOne;
            break;
        case kPlayAll: PlayAll(); break;
        case kDelete: Delete(selected); break;
        case kRewindPress:
            // The playing bit stays set while the button is held. OnTimer lowers the bar by
            // kRewindStep a tick, and the release plays from where it stands: pressed at 50 and
            // held for 5 ticks, it resumes at 30 percent.
            if ((m_state & kPlaying) && m_progress->GetLevel() > 0) {
                StopPlayback();
                m_state |= kRewinding;
            }
            break;
        case kRewindRelease:
            if (m_state & kRewinding) {
                const int position = std::max(0, m_progress->GetLevel());
                m_state &= ~kRewinding;
                PlayMessage(position);
            }
            break;
        case kMarkNew: MarkNew(selected); break;
        default: break;
        }
    }
    switch (id) {
    case kStop: Stop(redraw); break;
    case kRecord:
        StartRecording();
        m_state = kRecording;
        break;
    case kStopRecording:
        // SaveRecording has to come before the state is cleared, since it relies on kRecording.
        if (m_state & kRecording) SaveRecording();
        m_state = 0;
        ApplyVolume();
        break;
    case kVolume: ApplyVolume(); break;
    case kListChanged:
        // While playing or deleting the selection stays on the message.
        m_current = HeldPhoneRow(m_list, (m_state & (kPlaying | kDeleting)) != 0, before, selected);
        break;
    default: break;
    }
    UpdateDisplay(redraw);
}

// Without playback this moves the selection one row. During playback it jumps to the nearest row
// above of the type being played and starts it, or stops when there is none. StepWhenDrained uses
// the same path to go on with Play All.
void CVoiceMailPage::StepUp(int selected) {
    if (!(m_state & kPlaying)) {
        if (selected > 0) SelectPhoneRow(m_list, m_current = selected - 1);
        return;
    }
    const int previous = m_list->FindPrevious(m_playType, selected);
    if (previous == -1) {
        Stop(1);
        return;
    }
    SelectPhoneRow(m_list, m_current = previous);
    PlayMessage(0);
}

void CVoiceMailPage::StepDown(int selected) {
    if (!(m_state & kPlaying)) {
        if (selected < m_list->GetCount() - 1) SelectPhoneRow(m_list, m_current = selected + 1);
        return;
    }
    const int next = m_list->FindNext(m_playType, selected);
    if (next == -1) {
        Stop(1);
        return;
    }
    SelectPhoneRow(m_list, m_current = next);
    PlayMessage(0);
}

// Starts at the lowest row of the type and works upwards. With rows Old, New, Old, New the type is
// kNew with 2 rows, so FindNth(kNew, 1) gives row 3; row 1 follows, and the Old rows are passed
// over.
void CVoiceMailPage::PlayAll() {
    m_playType = m_list->CountRows(CVoiceMailList::kNew) > 0 ? CVoiceMailList::kNew : CVoiceMailList::kOld;
    const int last = m_list->FindNth(m_playType, m_list->CountRows(m_playType) - 1);
    if (last != -1 && last != m_current) SelectPhoneRow(m_list, m_current = last);
    PlayMessage(0);
    m_state = kPlayingAll;
}

void CVoiceMailPage::Delete(int selected) {
    StopPlayback();
    m_progress->SetLevel(0, false);
    // Makes PlayedPercent return 0, so the message that OnTimer starts after the reload begins at
    // its start and not at the deleted one's position.
    m_player.Forget();
    // Holds back OnTimer until a state notice, a refusal or kDeleteWait clears the bit.
    m_state |= kDeleting;
    m_deleteTick = platform::GetTickCount();
    // A row above the deleted one keeps its index when the list closes up, so m_current still fits
    // after the reload.
    const int next = m_list->FindPrevious(m_playType, selected);
    if (m_state & kPlaying) {
        m_current = next;
        if (next == -1) {
            // No row of the played type is left above, so the playing bits go and the reload
            // resumes nothing.
            m_state = kDeleting;
            ApplyVolume();
        }
    } else {
        // Deleting row 0 gives -1 here, which Reload turns into row 0 if any rows remain.
        m_current = next != -1 ? next : selected - 1;
    }
    CZVServer* server = GetServer();
    // A refused delete brings no notice: the page does not wait for one.
    if (!server || !CZVQuery(*server).Command1(ZVM_PHONE_DELETEVOICEMAILQ, PhoneRowId(m_list, selected)))
        m_state &= ~kDeleting;
}

void CVoiceMailPage::MarkNew(int selected) {
    // The row and the counts change at once, before the gateway is told.
    m_list->MarkRowNew(selected);
    m_list->Redraw();
    UpdateStatus(true);
    if (CZVServer* server = GetServer()) CZVQuery(*server).Command1(ZVM_PHONE_MARKNEWQ, PhoneRowId(m_list, selected));
    m_markNew->Enable(false, true);
}

void CVoiceMailPage::Stop(bool redraw) {
    // StopPlayback clears kLive, so the old state is kept to tell what was stopped. Live audio the
    // user has just stopped must not be started again below.
    const int old = m_state;
    StopPlayback();
    // Has to precede StartLiveListen, which does nothing while a playing bit is set.
    m_state = 0;
    ApplyVolume();
    if (!(old & kLive)) StartLiveListen();
    m_list->Refresh(m_mailbox);
    // The refreshed list may be shorter; an empty one gives -1.
    m_current = std::min(m_current, m_list->GetCount() - 1);
    m_list->SelectIndex(m_current, redraw);
}

// ---- time, visibility, notices

void CVoiceMailPage::Reload(bool redraw) {
    StopPlayback();
    m_reloadPending = false;
    m_list->Refresh(m_mailbox);
    const int n = m_list->GetCount();
    // Keeps the index within the new list: 3 becomes 2 when three rows are left, and -1 becomes 0.
    // Only an empty list has no current row.
    m_current = n == 0 ? -1 : std::clamp(m_current, 0, n - 1);
    m_list->SelectIndex(m_current, false);
    CZVServer* server = GetServer();
    if (server) m_call.Ask(*server);
    StartLiveListen();
    if (redraw) m_list->Redraw();
    UpdateDisplay(redraw);
}

// Works in a fixed order: wait for a delete, reload if asked, then advance playback and refresh
// the display. m_reloadPending starts out true, so the first tick fills the list.
void CVoiceMailPage::OnTimer() {
    if (m_state & kDeleting) {
        if (platform::TicksSince(m_deleteTick) < kDeleteWait) return;
        // The gateway never confirmed: show what it holds now.
        m_state &= ~kDeleting;
        m_reloadPending = true;
    }
    if (m_reloadPending) {
        // Read before Reload stops the output, so that the message can go on from this position.
        const int reached = m_player.PlayedPercent();
        Reload(1);
        if (m_state & kPlaying) {
            // The message goes on from where it was.
            if (m_state & kSeparator)
                StepWhenDrained(true);
            else
                PlayMessage(reached);
        }
    } else if ((m_state & kPlaying) && !(m_state & kRewinding)) {
        // Skipped while rewinding: the output is stopped then and would pass for the end of the
        // message.
        StepWhenDrained(true);
    }
    if (m_state & kPlaying) {
        UpdateButtons(true);
        // While Rewind is held the bar falls a step a tick.
        if (m_state & kRewinding)
            m_progress->SetLevel(std::max(0, m_progress->GetLevel() - kRewindStep), true);
        else
            UpdateProgress(true);
    }
    // Live audio that ended by itself is noticed here, and the buttons return to their normal set.
    if ((m_state & kLive) && m_audio && !m_audio->IsPlaying()) {
        m_state &= ~kLive;
        UpdateButtons(true);
    }
    if (m_state & kRecording) {
        UpdateStatus(true);
        ShowInputLevel();
    }
}

// Does nothing until the output has drained. After a message, Play All plays the separator if a
// row of the type is left above; after the separator, kUp starts that row. A single message, or
// the topmost row of the type, ends in kStop.
void CVoiceMailPage::StepWhenDrained(bool redraw) {
    if (!(m_state & kSeparator) && !m_player.Drained()) return;
    if (m_state & kSeparator) {
        if (!m_player.Drained()) return;
        // Cleared before kUp, or the next tick would take the new message for the separator.
        m_state &= ~kSeparator;
        HandleCommand(kUp, redraw);
        return;
    }
    const int first = m_list->FindNth(m_playType, 0);
    if ((m_state & kPlayingAll) && first != -1 && m_current > first) {
        PlaySeparator();
        return;
    }
    HandleCommand(kStop, redraw);
}

void CVoiceMailPage::ShowInputLevel() { m_progress->SetLevel(m_recorder.StepInputLevel(), true); }

IdleResult CVoiceMailPage::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // Returns before any member is read.
    if (result == IdleResult::kWindowGone) return result;
    if ((m_state & kPlaying) && m_audioLevel && m_audio) m_audioLevel->SetLevel(m_audio->GetLevel(), true);
    return result;
}

void CVoiceMailPage::OnShow(bool shown) {
    if (shown) return;
    // Leaving the tab stops everything and starts nothing; a recording is
    // dropped unsent.
    if (m_state & kAudioBits) StopPlayback();
    // Comes after StopPlayback, which needs kRecording in m_state to end the input.
    m_recorder.Drop();
    m_state = 0;
    // Recording and saving change the interval, so the usual one is restored.
    SetTimer(kTimerInterval);
    ApplyVolume();
    UpdateDisplay(false);
}

void CVoiceMailPage::OnConnect(bool connected) {
    CSocketSink::OnConnect(connected);
    // The list is read again by the next timer tick, not inside this callback.
    if (connected) m_reloadPending = true;
}

void CVoiceMailPage::OnMessage(CZVMSG* message) {
    // Covers notices that arrive while the page is being built or destroyed.
    if (!m_alive) return;
    message->ResetPosition();
    switch (m_call.Read(*message, *this)) {
    case CCallInProgress::Notice::kOther: break;
    case CCallInProgress::Notice::kNothingNew: return;
    case CCallInProgress::Notice::kCaller: UpdateDisplay(true); return;
    case CCallInProgress::Notice::kAudio: m_startTick = platform::GetTickCount(); return;
    }
    switch (message->GetId()) {
    case ZVM_PHONE_STATECHANGED:
        m_reloadPending = true;
        // This notice also confirms a delete, so OnTimer may go on and do the reload at its next
        // tick.
        m_state &= ~kDeleting;
        break;
    case ZVM_PHONE_CALLENDED: {
        int32_t reload = 0;
        if (!message->ReadInt(reload)) return;
        m_call.End();
        if (reload)
            m_reloadPending = true;
        else
            UpdateDisplay(true);
        break;
    }
    case ZVM_PHONE_VOICEMAILCHANGED:
        // Leads to a question about live audio and leaves the list alone; during playback
        // StartLiveListen returns at once.
        StartLiveListen();
        UpdateButtons(true);
        break;
    default: CSocketSink::OnMessage(message); break;
    }
}

// ---- display

void CVoiceMailPage::UpdateStatus(bool redraw) {
    CZVString line1, line2;
    const bool hasRow = m_current >= 0 && m_current < m_list->GetCount();
    if (m_state == 0) {
        line1 = CountText(m_list->GetNewCount(), "New");
        line2 = m_notice.empty() ? CountText(m_list->GetOldCount(), "Old") : CZVString(m_notice.c_str());
    } else if (m_call.CallerShown()) {
        line1 = CCallInProgress::kIncomingLine;
        line2 = m_call.CallerText().c_str();
    } else if ((m_state & kPlaying) && hasRow) {
        CColumnListItem* row = m_list->GetRow(m_current);
        line1.Format("%s (%s)", row->GetText(0).GetAnsi(), row->GetText(1).GetAnsi());
        line2.Format("%s at %s", row->GetText(2).GetAnsi(), row->GetText(3).GetAnsi());
    } else if (m_state & kRecording) {
        line1 = "Recording...";
        // Ticks are milliseconds, so 12345 of them show as "12.3 seconds".
        line2.Format("%0.1f seconds", platform::TicksSince(m_startTick) * 0.001);
    }
    SetLabelText(m_info1, line1.GetAnsi(), redraw);
    SetLabelText(m_info2, line2.GetAnsi(), redraw);
}

// Works everything out from m_state, the row count and the selection, so it can be called after
// any change. Live audio leaves only Stop enabled, and recording with rows in the list only Stop
// Recording.
void CVoiceMailPage::UpdateButtons(bool redraw) {
    const int n = m_list->GetCount();
    const int selected = m_list->GetSelectedIndex();
    const int playing = m_state & kPlaying;
    const bool recording = (m_state & kRecording) != 0;
    bool up = false, down = false, play = false, playAll = false, rewind = false, stop = false, del = false;
    bool markNew = false, record = false, stopRecording = false;
    if (m_state & kLive) {
        stop = true;
    } else if (n == 0) {
        record = true;
        stopRecording = recording;
    } else if (recording) {
        stopRecording = true;
    } else {
        playAll = true;
        up = selected > 0;
        down = selected < n - 1;
        del = selected != -1;
        rewind = playing != 0;
        CColumnListItem* row = selected != -1 ? m_list->GetRow(selected) : nullptr;
        // Only a row not yet shown as new can be marked; the comparison ignores case.
        markNew = row && row->GetText(CVoiceMailList::kStatusColumn).CompareNoCase("NEW") != 0;
        play = selected != -1 && playing == 0;
        stop = playing != 0;
        record = playing == 0;
    }
    m_up->Enable(up, redraw);
    m_down->Enable(down, redraw);
    m_play->Enable(play, redraw);
    m_playAll->Enable(playAll, redraw);
    m_rewind->Enable(rewind, redraw);
    m_stop->Enable(stop, redraw);
    m_delete->Enable(del, redraw);
    m_markNew->Enable(markNew, redraw);
    m_record->Enable(record, redraw);
    m_stopRecording->Enable(stopRecording, redraw);
}

// The separator shows a full bar, rewinding keeps the level that OnTimer lowers, and a state
// without playback gives 0.
void CVoiceMailPage::UpdateProgress(bool redraw) {
    int level = 0;
    if (m_state & kSeparator)
        level = 100;
    else if ((m_state & kPlaying) && (m_state & kRewinding))
        level = std::max(0, m_progress->GetLevel());
    else if (m_state & kPlaying)
        level = m_player.PlayedPercent();
    m_progress->SetLevel(level, redraw);
}

void CVoiceMailPage::UpdateDisplay(bool redraw) {
    UpdateStatus(redraw);
    UpdateButtons(redraw);
    // During recording the bar shows the microphone level set by ShowInputLevel, which this would
    // overwrite.
    if (!(m_state & kRecording)) UpdateProgress(redraw);
}
