/*
 * Shows and edits the days of a heating and cooling program: a shared schedule when there is no
 * zone, else the schedule the zone follows or its own program. The page works on a copy,
 * m_program, whose records m_editor edits in place, so the editor must be destroyed before the
 * copy is replaced. Save writes the copy back and sends it. Following or leaving a shared
 * schedule, or a change message for the zone, goes through Rebuild, which takes a new copy and
 * opens the remembered day again.
 */
#include "vistrel/home/climate/hvacschedulepage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/messages/climatemessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/home/climate/dayperiods.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kEditorGap = 4;
constexpr int kDayStrip = 40;  // the day buttons and the space above them

constexpr const char* kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Hldy"};
constexpr int kWeekDays = 7;

int g_rememberedDay = 0;

// A program of its own with the records of another.
std::unique_ptr<CHvacZone> CopyOf(const CZoneProgram& program, int scheduleId, const CZVString& name) {
    auto copy = std::make_unique<CHvacZone>(program.GetProgramId(), program.GetPeriods(), scheduleId, name);
    for (int d = 0; d < program.GetCount(); ++d) {
        const CMaskRecord& from = *program.GetAt(d);
        if (CMaskRecord* to = copy->Add(from.mask)) std::memcpy(to->data, from.data, sizeof to->data);
    }
    return copy;
}

// The records of `from` written over those of `to`, when both have the same days.
void CopyBack(const CZoneProgram& from, CZoneProgram* to) {
    // Records are paired by index, so a differing count of days or periods means nothing is
    // written.
    if (!to || to->GetCount() != from.GetCount() || to->GetPeriods() != from.GetPeriods()) return;
    for (int d = 0; d < from.GetCount(); ++d) *to->GetAt(d) = *from.GetAt(d);
}

}  // namespace

int ReadScheduleChanged(CZVMSG& message, int32_t* zone) {
    int32_t read = 0;
    if (!CMsgReader(message).Int(read)) return 0;
    *zone = read;
    return 1;
}

// A shared schedule is kept by its id, not its pointer, and looked up in the list each time a copy
// is taken; -1 stands for none.
CHvacSchedulePage::CHvacSchedulePage(CZVWindow* parent, CZVRect rect, CZVServer& server, CThermostatZone* zone,
                                     const CHvacZone* shared, int programIndex, CHvacZoneList& list)
    : CZVWindow(parent, rect, kClassPanel),
      CSocketSink(server),
      m_zone(zone),
      m_sharedId(shared ? shared->GetScheduleId() : -1),
      m_programIndex(programIndex),
      m_list(list) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    if (m_zone) m_zone->LoadInfo();
    int editorTop = 0;
    // Without shared schedules there is nothing to choose, so the editor takes the chooser's space
    // too.
    if (m_zone && m_list.GetCount() > 0) {
        m_chooser = &AddChild<CThermostatScheduleWnd>(CZVRect(0, 0, rect.w, kChooserHeight), m_list, *m_zone, kFollowId,
                                                      kLeaveSharedId);
        editorTop = kChooserHeight + kEditorGap;
    }
    m_editorRect = CZVRect(0, editorTop, rect.w, std::max(0, rect.h - editorTop - kDayStrip));

    CSetServer* style = CSetServer::Get();
    const int count = style && style->IsSpecial() ? kWeekDays + 1 : kWeekDays;
    const int width = (rect.w - kDayButtonGap * (count - 1)) / count;
    // Button i stands for bit i of a record's day mask, so the order of kDayNames must match the
    // bits. The eighth, "Hldy", exists only with a special style set.
    for (int i = 0; i < count; ++i) {
        auto* button = &AddChild<CZVCheckButton>(
            CZVRect(i * (width + kDayButtonGap), rect.h - kDayButtonsHeight, width, kDayButtonsHeight), kFirstDayId + i,
            kClassMediumButton);
        button->CZVWindow::SetText(kDayNames[i], false);
        m_days.push_back(button);
    }
    TakeProgram();
    g_rememberedDay = 0;
    SelectDay(0, true);
    // The page registers once its program and editor exist, and before it subscribes, so that it
    // is ready for the messages the subscription brings.
    server.RegisterSink(this);
    Subscribe();
}

CHvacSchedulePage::~CHvacSchedulePage() {
    // Save needs both the editor and m_program, so it comes first. The editor then goes
    // explicitly, because members such as m_program are destroyed before the base class and its
    // records would vanish under a living child.
    Save();
    DestroyChild(m_editor);
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG leave(GetId(), ZVM_HVAC_UNSUBSCRIBE);
    leave.WriteInt(GetId());
    server->Send(&leave);
    server->UnregisterSink(this);
}

void CHvacSchedulePage::Subscribe() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    query.QueryAnswer1(&answer, ZVM_HVAC_SUBSCRIBEQ, GetId());
}

// Leaves m_program null when the schedule or program is not found; SelectDay then opens no editor.
// The zone's own program is copied with schedule id 0 and no name.
void CHvacSchedulePage::TakeProgram() {
    m_program.reset();
    if (!m_zone) {
        if (const CHvacZone* shared = m_list.FindById(m_sharedId))
            m_program = CopyOf(*shared, shared->GetScheduleId(), shared->GetName());
        return;
    }
    const int followed = m_zone->GetSharedScheduleId();
    if (followed > 0) {
        if (const CHvacZone* shared = m_list.FindById(followed))
            m_program = CopyOf(*shared, shared->GetScheduleId(), shared->GetName());
    } else if (const CZoneProgram* own = m_zone->GetProgram(m_programIndex)) {
        m_program = CopyOf(*own, 0, "");
    }
}

void CHvacSchedulePage::SelectDay(int day, bool force) {
    if (day < 0 || day >= GetDayButtonCount()) return;
    g_rememberedDay = day;
    CMaskRecord* record = m_program ? m_program->FindByBit(day) : nullptr;
    // One record can cover several days. With a mask of 31 for Mon to Fri, pressing Tue while Mon
    // is open finds the same record, so the editor stays with its unsaved edits.
    if (record && (force || !m_editor || &m_editor->GetDay() != record)) {
        if (m_editor) {
            // A forced change skips Save and drops the edits. Otherwise Save must run while the
            // editor still exists, since it asks it for changes.
            const int saved = force || Save();
            DestroyChild(std::exchange(m_editor, nullptr));
            // Unsaved, the edits go: the day shows as the gateway has it.
            if (!saved) {
                TakeProgram();
                record = m_program ? m_program->FindByBit(day) : nullptr;
                if (!record) return UpdateDayButtons();
            }
        }
        CPeriodOptions options;
        if (m_zone) {
            options.hasHeat = m_zone->HasHeat();
            options.hasCool = m_zone->HasCool();
            options.hasFan = m_zone->HasFan();
            options.followsShared = m_zone->GetSharedScheduleId() != 0;
            options.capabilities = m_zone->GetCapabilities();
        }
        m_editor = &AddChild<CDayPartSelector>(m_editorRect, *record, m_program->GetPeriods(), options);
        m_editor->Redraw();
    }
    UpdateDayButtons();
}

// The buttons follow the open record and not the one pressed: a mask of 31 checks the first five,
// and without an editor none is checked.
void CHvacSchedulePage::UpdateDayButtons() {
    const int mask = m_editor ? m_editor->GetDay().mask : 0;
    for (int i = 0; i < GetDayButtonCount(); ++i) m_days[static_cast<size_t>(i)]->SetCheck((mask >> i) & 1, true);
}

// Returns 0 only when a save was tried and failed; nothing to save, a followed schedule or no
// server counts as success.
int CHvacSchedulePage::Save() {
    if (!m_editor || !m_editor->IsChanged() || !m_program) return 1;
    if (m_zone) {
        // Only the zone's own program is edited: a followed schedule shows read-only.
        if (m_zone->GetSharedScheduleId() != 0) return 1;
        CZoneProgram* own = m_zone->GetProgram(m_programIndex);
        // The zone's records are overwritten before SaveSchedules runs, so the old ones are kept
        // to put back if it fails.
        const std::unique_ptr<CHvacZone> before = own ? CopyOf(*own, 0, "") : nullptr;
        CopyBack(*m_program, own);
        if (m_zone->SaveSchedules()) return 1;
        if (before) CopyBack(*before, own);
        return 0;
    }
    CZVServer* server = GetServer();
    return !server || m_program->SaveSetPoints(*server);
}

// Drops unsaved edits. The zone's schedules are reloaded before TakeProgram, which copies from
// them, and the remembered day opens in a new editor.
void CHvacSchedulePage::Rebuild(bool reload) {
    // The editor goes before the records it edits.
    if (m_editor) {
        m_editor->SetChanged(0);
        DestroyChild(std::exchange(m_editor, nullptr));
    }
    if (m_zone && reload) m_zone->LoadSchedules();
    TakeProgram();
    SelectDay(g_rememberedDay, true);
    Redraw();
}

int CHvacSchedulePage::OnCommand(int id) {
    if (id >= kFirstDayId && id < kFirstDayId + GetDayButtonCount()) {
        SelectDay(id - kFirstDayId, false);
        return 1;
    }
    switch (id) {
    case kFollowId:
        // Edits to the zone's own program must be saved before it follows another schedule, since
        // Save writes nothing while one is followed.
        Save();
        if (m_zone && m_chooser && m_zone->FollowSharedSchedule(m_chooser->GetCurrentId())) Rebuild(false);
        ShowFollowed();
        return 1;
    case kLeaveSharedId:
        // Leaving brings back the zone's own program, so it is loaded again; a followed schedule
        // comes from m_list and needs no reload.
        if (m_zone && m_chooser && m_zone->LeaveSharedSchedule(m_chooser->GetCurrentId())) Rebuild(true);
        ShowFollowed();
        return 1;
    default: return CZVWindow::OnCommand(id);
    }
}

void CHvacSchedulePage::ShowFollowed() {
    // Unanswered, the zone follows what it followed: the chooser shows that again.
    if (m_zone && m_chooser) m_chooser->ShowFollowed(m_zone->GetSharedScheduleId());
}

void CHvacSchedulePage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_SCHEDULECHANGED) return;
    // Reading starts from the beginning of the message, wherever its position was left.
    message->ResetPosition();
    int32_t zone = 0;
    if (!ReadScheduleChanged(*message, &zone) || !m_zone || zone != m_zone->GetZoneId()) return;
    Rebuild(true);
}

// Subscribes again each time the connection is back; a disconnect changes nothing on the page.
void CHvacSchedulePage::OnConnect(bool connected) {
    if (!connected) return;
    Subscribe();
    Redraw();
}
