/*
 * Lists the zones with their manual run times and lets the user start, stop and retime the
 * selected one. m_lastWord holds what the gateway said last, m_zones the copy on show. A command
 * changes m_zones at once, sends the change and starts m_sent; the next answer shown confirms it,
 * and if none comes in time OnIdle puts the gateway's last word back.
 */
#include "vistrel/home/irrigation/irrigationmanual.h"

#include <algorithm>

#include "core/messages/irrigationmessages.h"
#include "core/zvtime.h"
#include "core/zvtimespan.h"
#include "vistrel/home/irrigation/zonetimelist.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kButtonFont = 17;

// Negative times show as zero.
std::string MinSec(int32_t seconds) { return CZVTimeSpan(0, 0, 0, std::max(seconds, 0), 0).FormatMinSec(); }

}  // namespace

int32_t StepManualTime(int32_t seconds, bool more) {
    // Steps are not rounded to whole minutes: 90 seconds go up to 150 or down to 30, and 30 go
    // down to 0.
    return std::clamp(seconds + (more ? 60 : -60), 0, CIrrigationManualPage::kMaxRunTime);
}

CIrrigationManualPage::CIrrigationManualPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      CSocketSink(server),
      m_sent(server, [this] { Poll(); }) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_list = AddZoneTimeList(this, CZVRect(10, 10, rect.w - 19, rect.h - 64), 2, kListId, kMoreId, kLessId);
    m_list->SetColumnTitle(0, "Zone Name");
    m_list->SetColumnTitle(1, "Manual-Mode Run Time");
    server.RegisterSink(this);
    // Asked at once, so that the list need not wait for the first timer tick.
    Poll();
    SetTimer(static_cast<int>(kPollPeriod));
    m_start = Add3DButtonDefault(this, CZVRect(10, rect.h - 45, 141, 36), kStartId, kClassMediumButton, "Start");
    m_start->SetFontSize(kButtonFont);
    // Stays disabled until an answer reports manual mode and a zone is selected; UpdateButton
    // decides that.
    m_start->Enable(false, false);
}

CIrrigationManualPage::~CIrrigationManualPage() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CIrrigationManualPage::Poll() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_IRRIGATION_GETMANUALZONESQ);
    server->Send(&request);
}

void CIrrigationManualPage::OnTimer() {
    if (!IsInputBlockedInTree()) Poll();
}

IdleResult CIrrigationManualPage::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // The window may be gone after the base class's idle step, so no member may be touched past
    // this point.
    if (result == IdleResult::kWindowGone) return result;
    // Dragging is tested first: during a drag TakeExpired is not called, and the expiry is left
    // for a later idle step.
    if (!m_list->IsDragging() && m_sent.TakeExpired()) ShowLastWord();
    return result;
}

void CIrrigationManualPage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_IRRIGATION_GETMANUALZONESA) return;
    message->ResetPosition();
    // Emptied first, so that no zone of an earlier answer remains. It is filled even during a
    // drag, and a later expiry then shows this newer word.
    m_lastWord = CManualZones();
    ReadManualZones(*message, &m_lastWord);
    // The user is moving the list: this answer is dropped, the next one is shown. A covered list
    // takes it: a repaint the screen cannot show now is made once it can.
    if (m_list->IsDragging()) return;
    m_sent.Confirm();
    ShowLastWord();
}

void CIrrigationManualPage::ShowLastWord() {
    // Rebuilding the rows would lose the scroll position and the selection, so both are kept
    // aside. The selection is kept by row number, not by zone id.
    const int scroll = m_list->GetScrollPos();
    const int selected = m_list->GetSelectedIndex();
    m_mode = m_lastWord.mode;
    m_list->RemoveAll(false);
    m_zones = m_lastWord.zones;
    for (size_t i = 0; i < m_zones.size(); ++i) {
        CColumnListItem* row = m_list->AddRow();
        row->SetText(0, m_zones[i].name.c_str());
        row->m_showsRowButtons = m_mode == kIrrigationManual ? 1 : 0;
        SetTimeText(static_cast<int>(i));
    }
    m_list->SelectIndex(selected, false);
    // The scroll bar is fitted to the new rows before the old position is set again. UpdateButton
    // follows the selection because it reads it.
    m_list->UpdateScrollBar(nullptr, false);
    m_list->SetScrollPos(scroll);
    UpdateButton();
    if (IsShown()) m_list->Redraw();
}

// Row and zone share one index, so m_zones must already hold the zone when this is called.
void CIrrigationManualPage::SetTimeText(int index) {
    if (CColumnListItem* row = m_list->GetRow(index))
        row->SetText(1, MinSec(m_zones[static_cast<size_t>(index)].runTime).c_str());
}

// The pointer leads into m_zones and holds only until ShowLastWord replaces that list. It is null
// when no row is selected.
CManualZone* CIrrigationManualPage::Selected() {
    const int index = m_list->GetSelectedIndex();
    return index >= 0 && index < static_cast<int>(m_zones.size()) ? &m_zones[static_cast<size_t>(index)] : nullptr;
}

void CIrrigationManualPage::UpdateButton() {
    const bool manual = m_mode == kIrrigationManual;
    for (int i = 0; i < static_cast<int>(m_zones.size()); ++i)
        if (CListItem* row = m_list->GetItemAt(i)) row->m_showsRowButtons = manual ? 1 : 0;
    CManualZone* zone = Selected();
    // "Stop" needs manual mode and time left on the selected zone; in any other mode the button
    // reads "Start" and is disabled.
    const bool running = manual && zone && zone->secondsToRun > 0;
    m_start->SetText(running ? "Stop" : "Start", true);
    m_start->Enable(manual && zone, true);
}

int CIrrigationManualPage::OnCommand(int id) {
    CManualZone* zone = Selected();
    CZVServer* server = GetServer();
    if (id == kListId) {
        UpdateButton();
    } else if (id == kStartId && zone && server && m_mode == kIrrigationManual) {
        // Zero stops a zone. One with 120 seconds left is sent 0; an idle one with a run time of
        // 300 is sent 300.
        const int32_t value = zone->secondsToRun > 0 ? 0 : zone->runTime;
        CZVMSG message(0, ZVM_IRRIGATION_MANUALRUN);
        message.WriteInt(zone->id);
        message.WriteInt(value);
        server->Send(&message);
        m_sent.Start();
        // Set without waiting for the answer, so that the button changes at once and a second
        // press sends the opposite command.
        zone->secondsToRun = value;
        UpdateButton();
    } else if ((id == kMoreId || id == kLessId) && zone && server && m_mode == kIrrigationManual) {
        zone->runTime = StepManualTime(zone->runTime, id == kMoreId);
        CZVMSG message(0, ZVM_IRRIGATION_SETMANUALTIME);
        message.WriteInt(zone->id);
        message.WriteInt(zone->runTime);
        server->Send(&message);
        m_sent.Start();
        // Selected() was not null, so the selected index is a valid zone here.
        SetTimeText(m_list->GetSelectedIndex());
        m_list->RedrawSelection();
    }
    return 1;
}
