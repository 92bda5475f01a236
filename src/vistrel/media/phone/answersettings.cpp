/*
 * Builds the answering machine's page and keeps it in step with the gateway. m_state is kPlaying,
 * kRecording or 0 when idle; commands change it, and UpdateDisplay then derives texts, buttons and
 * level bar from it. The timer reloads the rings and the screening when m_reloadPending is set,
 * and follows a running playback or recording. StopAudio reads m_state to know which of the two to
 * end, so Stop, OnShow and the destructor clear the state only afterwards.
 */
#include "vistrel/media/phone/answersettings.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/phone/messagingsubscriber.h"
#include "vistrel/media/phone/phoneaudio.h"
#include "vistrel/media/phone/phonelayout.h"
#include "vistrel/media/phone/phonestatus.h"
#include "vistrel/media/phone/voicemailplayer.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/subpanel.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/audioof.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kRingsShare = 60;  // percent of the main area's width
constexpr int kGap = 2;
constexpr int kCellInset = 5;
constexpr int kButtonGap = 5;
constexpr int kRowGaps = 6;
constexpr int kRows = 5;
constexpr int kEnterKey = 13;
constexpr COLORREF kDarkIconColour = 0x141414;  // RGB(20, 20, 20)
constexpr COLORREF kRedIconColour = 0x000096;   // RGB(150, 0, 0)
// A COLORREF keeps red in its low byte and green in the next, so this is pure green.
constexpr COLORREF kGreenIconColour = 0x00FF00;
constexpr int kInputLevelFall = 5;
constexpr double kShortestLength = 0.1;  // s: no progress for shorter greetings
// The last two options travel as these values, not as counts of rings.
constexpr int32_t kCallSaverRings = 24;
constexpr int32_t kNeverRings = 99;
constexpr int kCallSaverOption = 6;
constexpr int kNeverOption = 7;
constexpr int kPlainOptions = 6;

const char* const kRingTexts[CAnswerSettingsPage::kRingOptions] = {"After 1 Ring",
                                                                   "After 2 Rings",
                                                                   "After 3 Rings",
                                                                   "After 4 Rings",
                                                                   "After 5 Rings",
                                                                   "After 6 Rings",
                                                                   "2/4 Call Saver (2 Rings if Message Waiting)",
                                                                   "Never (Answering Machine off)"};

constexpr UploadIds kGreetingUpload = {ZVM_PHONE_GREETINGBEGINQ, ZVM_PHONE_GREETINGDATAQ, ZVM_PHONE_GREETINGENDQ};

}  // namespace

CAnswerSettingsPage::CAnswerSettingsPage(CZVWindow* parent, CZVRect rect, int styleClass, int32_t mailbox,
                                         CZVServer& server)
    : CZVWindow(parent, rect, styleClass), CSocketSink(server), m_mailbox(mailbox), m_audio(AudioOf(parent)) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_top = AddPageTop(this, kVolume);

    CZVRect area;
    GetPhoneAreaRect(&area, this, PhoneArea::kMain);
    const CZVRect left = area.CutLeft(area.w * kRingsShare / 100, kGap);
    area.CutBottom(kGap, 0);
    // For other mailboxes m_rings and m_screenCalls stay null, which AskChoiceValue and
    // ChooseRings check for.
    if (m_mailbox == 0 || m_mailbox == 1) {
        const int rowHeight = BuildRingsPanel(left);
        const CZVRect check = area.CutBottom(rowHeight, kGap);
        m_screenCalls = &AddChild<CZVRadio>(check, kScreenCalls, 1, false, GetStyleClass(), 0, 0, false);
        m_screenCalls->SetOptionText(0, "Screen Calls");
    }
    BuildGreetingPanel(area);
    CCaptionFitter(this).AddChildren(this, kClassMediumButton, -1);

    // This comes last, when the widgets the timer reaches exist. The first tick on an uncovered
    // page loads the rings and the screening, since m_reloadPending starts true.
    server.RegisterSink(this);
    SetTimer(kIdleInterval);
}

CAnswerSettingsPage::~CAnswerSettingsPage() {
    // Unregistering first keeps notices away from a page that is being taken down.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    StopAudio();
    m_state = 0;
    ApplyVolume();
}

namespace {

// The panel's content below its caption (the panel's first child).
CZVRect BelowCaption(CRRegion* panel) {
    CZVRect content;
    panel->GetContentRect(&content);
    CZVWindow* caption = panel->GetChildren().GetHead();
    if (caption) content.CutTop(caption->GetHeight(), 0);
    return content;
}

}  // namespace

int CAnswerSettingsPage::BuildRingsPanel(CZVRect area) {
    CRRegion* panel = CSubPanel::CreateCaptionPanel(this, area, "Answer Phone", false);
    const CZVRect content = BelowCaption(panel);
    // A content height of 206 gives rows of (206 - 6) / 5 = 40, which take the bottom 200. The
    // lower bound keeps a very low panel from getting negative heights.
    const int rowHeight = std::max(0, (content.h - kRowGaps) / kRows);
    const CZVRect rows = content.BottomPart(rowHeight * kRows);
    m_rings = &panel->AddChild<CZVRadio>(rows, kRings, kRingOptions, false, GetStyleClass(), 0, 0, false);
    // The options are placed relative to the radio, not to the panel, so the columns are cut from
    // a rectangle at 0, 0.
    const CZVRect local(0, 0, rows.w, rows.h);
    const CZVRect leftColumn = local.Column(0, 2, kGap);
    const CZVRect rightColumn = local.Column(1, 2, kGap);
    constexpr int kColumnRows = kPlainOptions / 2;
    for (int i = 0; i < kRingOptions; ++i) {
        CZVRect cell;
        // Options 0 to 2 fill the left column and 3 to 5 the right one, both in rows 0 to 2. The
        // wide options follow below: 6 - 3 gives row 3 and 7 - 3 row 4, the last of kRows.
        if (i < kColumnRows)
            cell = CZVRect(leftColumn.x, i * rowHeight, leftColumn.w, rowHeight);
        else if (i < kPlainOptions)
            cell = CZVRect(rightColumn.x, (i - kColumnRows) * rowHeight, rightColumn.w, rowHeight);
        else
            cell = CZVRect(0, (i - kColumnRows) * rowHeight, local.w, rowHeight);
        cell.Deflate(kCellInset, kCellInset);
        m_rings->GetOption(i)->SetRect(cell);
        m_rings->SetOptionText(i, kRingTexts[i]);
    }
    // The two wide options share a look of their own, not the first cell's.
    m_rings->GetOption(kCallSaverOption)->SetLookSource(nullptr);
    m_rings->GetOption(kNeverOption)->SetLookSource(m_rings->GetOption(kCallSaverOption));
    return rowHeight;
}

void CAnswerSettingsPage::BuildGreetingPanel(CZVRect area) {
    CRRegion* panel = CSubPanel::CreateCaptionPanel(this, area, "Edit Greeting", false);
    const CZVRect content = BelowCaption(panel);
    const auto add = [&](int row, int id, const char* caption, int icon, COLORREF colour) {
        CZVRect cell = content.Row(row, 4, kButtonGap);
        cell.Deflate(kCellInset, kCellInset);
        CZV3DButton* button = AddCaptionedButton(panel, cell, id, caption, icon, colour, kIconRightNarrow);
        // Only Use Default clicks: the others start and stop audio.
        if (id != kUseDefault) button->ClearSounds();
        return button;
    };
    m_useDefault = add(0, kUseDefault, "Use Default", kStockRecord, kDarkIconColour);
    m_record = add(1, kRecord, "Record New", kStockRecord, kRedIconColour);
    m_stop = add(2, kStop, "Stop", kStockStop, kRedIconColour);
    m_play = add(3, kPlay, "Play", kStockPlay, kGreenIconColour);
}

int CAnswerSettingsPage::RingsOption(int32_t rings) {
    if (rings == kCallSaverRings) return kCallSaverOption;
    if (rings == kNeverRings) return kNeverOption;
    if (rings >= 1 && rings <= kPlainOptions) return rings - 1;
    return -1;
}

int32_t CAnswerSettingsPage::OptionRings(int option) {
    if (option == kCallSaverOption) return kCallSaverRings;
    if (option == kNeverOption) return kNeverRings;
    if (option >= 0 && option < kPlainOptions) return option + 1;
    // A radio without a selection (-1) ends here too, and ChooseRings then sends nothing.
    return -1;
}

// ---- commands

int CAnswerSettingsPage::OnCommand(int id) {
    switch (id) {
    case kRings: ChooseRings(); break;
    case kScreenCalls: ToggleScreenCalls(); break;
    case kRecord: StartRecording(); break;
    case kStop: Stop(); break;
    case kPlay:
        // PlayGreeting may return without starting anything. The state stays kPlaying all the same
        // until Stop clears it, by command or through EndPlayingIfDrained.
        m_state = kPlaying;
        PlayGreeting();
        break;
    case kUseDefault: UseDefault(); break;
    case kVolume: ApplyVolume(); break;
    default: break;
    }
    UpdateDisplay(true);
    return id;
}

void CAnswerSettingsPage::ChooseRings() {
    const int option = m_rings ? m_rings->GetSelection() : -1;
    const int32_t rings = OptionRings(option);
    if (rings < 0) return;
    // The choice stays once the gateway took it; else its last word shows again.
    CZVServer* server = GetServer();
    if (server && CZVQuery(*server).Command1(ZVM_PHONE_SETRINGSQ, rings)) m_ringsWord = option;
    // The radio already shows the tapped option. Selecting m_ringsWord confirms it or takes it
    // back: with 3 rings stored and 5 refused, option 2 shows again.
    m_rings->Select(m_ringsWord, 1);
}

void CAnswerSettingsPage::ToggleScreenCalls() {
    int32_t flag = 0;
    // The gateway's present value is inverted, not the one on screen, which may be out of date.
    // Past this line the server is known to exist, so it is used below without another check.
    if (!AskChoiceValue(m_screenCalls, ZVM_PHONE_GETSCREENCALLSQ, &flag)) return;
    const int32_t wanted = flag ? 0 : 1;
    // Unanswered, the screening shows what the gateway just said.
    ShowScreenCalls(CZVQuery(*GetServer()).Command1(ZVM_PHONE_SETSCREENCALLSQ, wanted) ? wanted : flag);
}

void CAnswerSettingsPage::ShowScreenCalls(int32_t flag) {
    m_screenCalls->Enable(true, false);
    // The radio has a single option: 0 checks it, -1 clears it.
    m_screenCalls->Select(flag ? 0 : -1, 1);
}

bool CAnswerSettingsPage::AskChoiceValue(CZVRadio* choice, uint16_t request, int32_t* value) {
    CZVServer* server = GetServer();
    // A choice this mailbox doesn't have is neither asked for nor greyed.
    if (!choice || !server) return false;
    if (CZVQuery(*server).QueryInt(*value, request)) return true;
    choice->Enable(false, true);
    return false;
}

void CAnswerSettingsPage::LoadRings() {
    int32_t rings = 0;
    if (!AskChoiceValue(m_rings, ZVM_PHONE_GETRINGSQ, &rings)) return;
    // Undoes the greying left by an earlier query that went unanswered.
    m_rings->Enable(true, false);
    m_ringsWord = RingsOption(rings);
    m_rings->Select(m_ringsWord, 1);
}

void CAnswerSettingsPage::LoadScreenCalls() {
    int32_t flag = 0;
    if (AskChoiceValue(m_screenCalls, ZVM_PHONE_GETSCREENCALLSQ, &flag)) ShowScreenCalls(flag);
}

void CAnswerSettingsPage::PlayGreeting() {
    StopAudio();
    // Cleared before the early returns, so that UpdateProgress shows 0 instead of measuring
    // against the previous greeting.
    m_greetingLength = 0;
    CZVServer* server = GetServer();
    if (!server || !m_audio) return;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_PHONE_PLAYGREETINGQ);
    request.WriteInt(m_audio->GetStreamId());
    request.WriteInt(m_mailbox);
    PhoneStream stream;
    if (!AskStream(query, request, &stream)) return;
    // A format without a byte rate gives no length: nothing is played.
    m_greetingLength = stream.Seconds();
    if (m_greetingLength <= 0) return;
    m_audio->Play(&stream.format, m_audio->GetVolume());
    ApplyVolume();
    // UpdateProgress measures the time since this tick against m_greetingLength, so the clock
    // starts only once the player has been told to play.
    m_startTick = platform::GetTickCount();
}

void CAnswerSettingsPage::StartRecording() {
    StopAudio();
    ApplyVolume();
    m_inputLevel = 0;
    // The stream gets its format and is emptied before the recorder receives it; samples left over
    // would count towards the new greeting's length.
    m_recording.GetFormat() = RecordingFormat();
    m_recording.DeleteAll();
    if (m_audio) m_audio->StartRecord(&m_recording);
    // The timer runs twenty times as often while recording, for the running seconds and the input
    // level.
    SetTimer(kRecordingInterval);
    m_startTick = platform::GetTickCount();
    // Set last, because StopAudio above goes by the old state.
    m_state = kRecording;
}

void CAnswerSettingsPage::SaveRecording() {
    // The recorder stops before the length is judged and the samples are sent, so the stream no
    // longer grows.
    if (m_audio) m_audio->StopRecord();
    SetTimer(kIdleInterval);
    CZVServer* server = GetServer();
    // A recording of 0.4 s is not sent. It stays in m_recording until the next recording starts or
    // the page is hidden.
    if (!server || m_recording.GetTotalSeconds() < kShortestGreeting) return;
    UploadSteps steps;
    steps.begun = [this] { SetInfo("Saving...", "", true); };
    // The bar that showed the input level now shows the percentage sent.
    steps.progress = [this](int percent) { m_top.level->SetLevel(percent, true); };
    UploadRecording(*server, kGreetingUpload, m_mailbox, m_recording, steps);
    m_recording.DeleteAll();
}

void CAnswerSettingsPage::UseDefault() {
    CZVServer* server = GetServer();
    // With the default greeting in use there is nothing to switch back. After the command,
    // UpdateDisplay asks for the greeting again and greys the button if the default is now
    // reported.
    if (m_customGreeting && server) CZVQuery(*server).Command1(ZVM_PHONE_USEDEFAULTGREETINGQ, m_mailbox);
}

void CAnswerSettingsPage::Stop() {
    // This is the one path that uploads a recording; StopAudio on its own ends it unsent. Both
    // branches need the old state, so it is cleared after them.
    if (m_state & kRecording)
        SaveRecording();
    else
        StopAudio();
    m_state = 0;
    ApplyVolume();
}

void CAnswerSettingsPage::StopAudio() {
    if (!m_audio) return;
    // Ending a recording also brings the slow timer back. In any other state the player is
    // stopped, even if nothing was playing.
    if (m_state & kRecording) {
        m_audio->StopRecord();
        SetTimer(kIdleInterval);
    } else {
        m_audio->StopPlay();
    }
}

void CAnswerSettingsPage::ApplyVolume() {
    if (m_audio) m_audio->SetVolume(m_top.volume->GetValue());
}

// ---- time, keys, visibility, notices

void CAnswerSettingsPage::OnTimer() {
    // Covered, the page neither reloads from the gateway nor follows its recording or playing.
    if (IsInputBlockedInTree()) return;
    if (m_reloadPending) {
        // Cleared before the loading, so that a notice arriving meanwhile sets it again for a
        // later tick instead of being lost.
        m_reloadPending = false;
        LoadRings();
        LoadScreenCalls();
        UpdateDisplay(true);
    }
    if (m_state & kPlaying) {
        // This may end the playback and clear the state, in which case UpdateProgress puts the bar
        // back to 0.
        EndPlayingIfDrained();
        UpdateProgress(true);
    }
    if (m_state & kRecording) {
        UpdateGreetingInfo(true);
        ShowInputLevel();
    }
}

void CAnswerSettingsPage::EndPlayingIfDrained() {
    if (!CVoiceMailPlayer::Drained(m_audio)) return;
    // Going through the command leaves state, volume and texts just as the Stop button does.
    OnCommand(kStop);
    UpdateButtons(true);
}

void CAnswerSettingsPage::ShowInputLevel() {
    const int level = m_audio ? m_audio->GetLevel() : 0;
    // The shown level rises at once but drops by 5 a tick: after a peak of 60, silence gives 55,
    // 50 and so on, down to 0.
    m_inputLevel = level > m_inputLevel ? level : std::max(0, m_inputLevel - kInputLevelFall);
    m_top.level->SetLevel(m_inputLevel, true);
}

void CAnswerSettingsPage::OnKeyDown(int key, int) {
    if (key != kEnterKey) return;
    // The buttons mirror the state, so Enter plays when idle and stops a playback or a recording.
    if (m_play->IsEnabled())
        OnCommand(kPlay);
    else if (m_stop->IsEnabled())
        OnCommand(kStop);
}

void CAnswerSettingsPage::OnShow(bool shown) {
    if (shown) return;
    // A recording cut short by leaving is dropped, not sent.
    StopAudio();
    m_recording.DeleteAll();
    m_state = 0;
    ApplyVolume();
    // The page is hidden, so nothing is redrawn, but its texts and buttons are set for the idle
    // state.
    UpdateDisplay(false);
}

void CAnswerSettingsPage::OnMessage(CZVMSG* message) {
    // Covered, the page asks the gateway nothing and has the menu checked when the idle screen
    // ends; a change it is told of is still kept, and the timer reloads it once uncovered.
    const bool covered = IsInputBlockedInTree();
    if (covered)
        if (IPageHost* host = PageHostOf(this)) host->SetMenuReloadPending(true);
    switch (message->GetId()) {
    case ZVM_PHONE_INCOMINGCALL:
        if (!covered) ResubscribeMessaging(this);
        break;
    case ZVM_PHONE_ANSWERINGCHANGED:
    case ZVM_PHONE_GREETINGCHANGED:
    // Several notices before the next tick share one reload, and the UpdateDisplay that follows it
    // brings the greeting's text up to date.
    case ZVM_PHONE_SCREENINGCHANGED: m_reloadPending = true; break;
    default:
        if (!covered) CSocketSink::OnMessage(message);
        break;
    }
}

// ---- display

void CAnswerSettingsPage::SetInfo(CZVString line1, CZVString line2, bool redraw) {
    SetLabelText(m_top.line1, line1.GetAnsi(), redraw);
    SetLabelText(m_top.line2, line2.GetAnsi(), redraw);
}

void CAnswerSettingsPage::UpdateGreetingInfo(bool redraw) {
    // The gateway is not asked while recording, when this runs on each fast tick.
    if (m_state & kRecording) {
        CZVString seconds;
        // Ticks are milliseconds: 2340 of them read as 2.3 seconds.
        seconds.Format("%0.1f seconds", platform::TicksSince(m_startTick) * 0.001);
        SetInfo("Recording...", seconds, redraw);
        return;
    }
    int32_t isDefault = 0;
    CZVTime recorded;
    // Without an answer m_customGreeting keeps its last value, and Use Default stays enabled or
    // greyed accordingly.
    if (!AskGreeting(&isDefault, &recorded)) {
        SetInfo("", "", redraw);
        return;
    }
    m_customGreeting = isDefault == 0;
    if (isDefault) {
        SetInfo("Default Greeting", "", redraw);
        return;
    }
    CZVString date;
    date.Format("Recorded %d/%d/%d", recorded.GetMonth(), recorded.GetDay(), recorded.GetYear());
    SetInfo("Custom Greeting", date, redraw);
}

bool CAnswerSettingsPage::AskGreeting(int32_t* isDefault, CZVTime* recorded) {
    CZVServer* server = GetServer();
    if (!server) return false;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, ZVM_PHONE_GETGREETINGQ, m_mailbox) || !answer) return false;
    answer->ResetPosition();
    // The flag comes before the time. Both must be readable, even for the default greeting, or the
    // answer counts as none.
    return answer->ReadInt(*isDefault) && answer->ReadTime(*recorded);
}

void CAnswerSettingsPage::UpdateButtons(bool redraw) {
    m_record->Enable(m_state == 0, redraw);
    m_stop->Enable(m_state != 0, redraw);
    m_play->Enable(m_state == 0, redraw);
    // This one follows the greeting the gateway last reported, not the state, so it can be enabled
    // during playback or recording.
    m_useDefault->Enable(m_customGreeting, redraw);
}

void CAnswerSettingsPage::UpdateProgress(bool redraw) {
    int level = 0;
    // The level is a percentage: 3 s into a greeting of 12 s gives 3000 * 100 / 12000 = 25. Time
    // running past the end is held at 100 below.
    if ((m_state & kPlaying) && m_greetingLength > kShortestLength)
        level = static_cast<int>(platform::TicksSince(m_startTick) * 100.0 / (m_greetingLength * 1000));
    m_top.level->SetLevel(std::min(level, 100), redraw);
}

void CAnswerSettingsPage::UpdateDisplay(bool redraw) {
    // The greeting is asked for first, because the answer sets m_customGreeting, which
    // UpdateButtons reads.
    UpdateGreetingInfo(redraw);
    UpdateButtons(redraw);
    // While recording, the bar belongs to ShowInputLevel.
    if (!(m_state & kRecording)) UpdateProgress(redraw);
}
