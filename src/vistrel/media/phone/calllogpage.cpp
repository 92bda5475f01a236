/*
 * Shows the calls the gateway logged and keeps the status lines, the arrows and the list in step.
 * A message is first offered to m_call as a call notice; a state change or the end of a call then
 * sets m_reloadPending, and the next timer tick does the reload. m_call sets and clears its facts
 * in m_state through a reference, so m_state tells the page whether a call holds its display.
 * Commands and reloads both work on m_current, the page's copy of the selected row, and end in
 * UpdateDisplay.
 */
#include "vistrel/media/phone/calllogpage.h"

#include "core/messages/mediamessages.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/phone/calleridlist.h"
#include "vistrel/media/phone/phonelayout.h"
#include "vistrel/media/phone/phonelists.h"
#include "vistrel/media/phone/phonestatus.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/audioof.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kListTopGap = 9;
constexpr int kListBottomGap = 24;
constexpr int kArrowColumn = 30;
constexpr int kListGap = 4;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// The hour is padded to two places and the minute with a zero, so seven past two on March 5 reads
// "March 5  2:07 PM".
std::string RecordTime(const CZVTime& t) {
    CZVString text;
    text.Format("%s %d %2d:%02d %s", t.GetMonthName().c_str(), t.GetDay(), t.GetHour12(), t.GetMinute(),
                t.GetAmPm().c_str());
    return text.GetAnsi();
}

}  // namespace

CCallLogPage::CCallLogPage(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server)
    : CZVWindow(parent, rect, styleClass), CSocketSink(server), m_audio(AudioOf(parent)) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_top = AddPageTop(this, kVolume);

    CZVRect level;
    GetPhoneAreaRect(&level, this, PhoneArea::kLevel);
    const int top2 = level.y + level.h + kListTopGap;
    // With the level strip at y 69 and 12 high, top2 is 69 + 12 + 9 = 90, and a page 300 high
    // leaves the list 300 - 24 - 90 = 186.
    CZVRect band(0, top2, m_width, m_height - kListBottomGap - top2);
    AddArrowButtons(this, band.CutLeft(kArrowColumn, 0), kUp, kDown, &m_up, &m_down);
    band.CutLeft(kListGap, 0);
    m_list = &AddChild<CCallerIdList>(band, kListChanged, server);

    // Registering comes after the children are made, since OnMessage may update the labels, arrows
    // and list. The first tick then loads the list, because m_reloadPending starts true.
    server.RegisterSink(this);
    SetTimer(kTimerInterval);
}

CCallLogPage::~CCallLogPage() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    if (m_audio) m_audio->StopPlay();
}

int CCallLogPage::OnCommand(int id) {
    HandleCommand(id, 1);
    return id;
}

void CCallLogPage::HandleCommand(int id, bool redraw) {
    // The index held before this command, kept for the snap-back below.
    const int before = m_current;
    m_current = m_list->GetSelectedIndex();
    // With no row selected the arrows do nothing, but the volume and a list change still count.
    if (m_current != -1 || id == kVolume || id == kListChanged) {
        switch (id) {
        case kUp:
            if (m_current > 0) SelectPhoneRow(m_list, --m_current);
            break;
        case kDown:
            if (m_current < m_list->GetCount() - 1) SelectPhoneRow(m_list, ++m_current);
            break;
        case kVolume:
            if (m_audio) m_audio->SetVolume(m_top.volume->GetValue());
            break;
        case kListChanged:
            // A caller on display keeps the selection fixed.
            m_current = HeldPhoneRow(m_list, m_state != 0, before, m_current);
            break;
        default: break;
        }
    }
    UpdateDisplay(redraw);
}

void CCallLogPage::OnKeyDown(int key, int) {
    // Keys obey the buttons' enabled state, so they stop at the same ends of the list.
    if (key == kKeyUp && m_up->IsEnabled()) OnCommand(kUp);
    if (key == kKeyDown && m_down->IsEnabled()) OnCommand(kDown);
}

void CCallLogPage::UpdateStatus(bool redraw) {
    std::string line1, line2;
    if (m_call.CallerShown()) {
        line1 = CCallInProgress::kIncomingLine;
        line2 = m_call.CallerText();
    } else if (m_state == 0) {
        // This branch needs a state of 0: while call audio plays with no caller shown, both lines
        // stay blank.
        const int n = m_list->GetCount();
        CZVString count;
        if (n == 0) {
            count = "No Incoming Call Records";
        } else if (n == 1) {
            count = "1 Incoming Call Record";
        } else {
            count.Format("%d Incoming Call Records", n);
        }
        line1 = count.GetAnsi();
        if (n > 0) line2 = RecordTime(m_list->GetEarliest()) + " - " + RecordTime(m_list->GetLatest());
    }
    SetLabelText(m_top.line1, line1, redraw);
    SetLabelText(m_top.line2, line2, redraw);
}

void CCallLogPage::UpdateArrows(bool redraw) {
    const int n = m_list->GetCount();
    const int selected = m_list->GetSelectedIndex();
    // With three rows, row 0 gives down alone, row 1 both and row 2 up alone; an empty list
    // disables both.
    m_up->Enable(n > 0 && selected > 0, redraw);
    m_down->Enable(n > 0 && selected < n - 1, redraw);
}

void CCallLogPage::UpdateProgress(bool redraw) { m_top.level->SetLevel(0, redraw); }

void CCallLogPage::UpdateDisplay(bool redraw) {
    UpdateStatus(redraw);
    UpdateArrows(redraw);
    UpdateProgress(redraw);
}

void CCallLogPage::OnTimer() {
    // Several notices between two ticks cost one reload.
    if (!m_reloadPending) return;
    Reload();
}

void CCallLogPage::Reload() {
    if (m_audio) m_audio->StopPlay();
    // Cleared before the queries, so that a notice setting it during them still brings another
    // reload.
    m_reloadPending = false;
    m_list->Refresh();
    if (m_current == -1) m_current = 0;
    // The selection is restored by row index, not by call, so after new entries the same index may
    // hold another call.
    m_list->SelectIndex(m_current, false);
    CZVServer* server = GetServer();
    if (server) m_call.Ask(*server);
    m_list->Redraw();
    UpdateDisplay(true);
}

void CCallLogPage::OnMessage(CZVMSG* message) {
    message->ResetPosition();
    switch (m_call.Read(*message, *this)) {
    case CCallInProgress::Notice::kOther: break;
    case CCallInProgress::Notice::kNothingNew: return;
    case CCallInProgress::Notice::kCaller:
    case CCallInProgress::Notice::kAudio: UpdateDisplay(true); return;
    }
    switch (message->GetId()) {
    case ZVM_PHONE_STATECHANGED: m_reloadPending = true; break;
    case ZVM_PHONE_CALLENDED:
        m_reloadPending = true;
        // The call's bits go before the display is updated, so the lines return to the record
        // count at once, ahead of the reload.
        m_call.End();
        UpdateDisplay(true);
        break;
    default: CSocketSink::OnMessage(message); break;
    }
}
