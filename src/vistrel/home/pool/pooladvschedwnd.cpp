/*
 * Lists the pool programs of one type and edits the selected one in place. Load asks the gateway
 * and keeps its answer in m_lastWord; ShowLastWord makes copies of it that the rows and the editor
 * work on. An edit changes the copy, arrives as kChangedId and is sent without waiting. A schedule
 * notice then loads everything again, while a wait that runs out rebuilds the rows from
 * m_lastWord. Whatever replaces the copies must close the editor first.
 */
#include "vistrel/home/pool/pooladvschedwnd.h"

#include "core/messages/schedulemessages.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "vistrel/home/pool/poolreaders.h"
#include "vistrel/home/pool/poolschedcircuitwnd.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kListStyle = 0;
constexpr int kScheduleFontSize = 18;
constexpr int kScheduleRowHeight = 28;
// As lastId it means that no program is to go last; in ShowSchedule it means that no row was
// selected.
constexpr int32_t kNoProgram = -1;

struct Column {
    const char* title;
    int width;
};
constexpr Column kColumns[] = {
    {"Circuit", 2}, {"Heat Command", 3}, {"Start Time", 2}, {"Stop Time", 2}, {"Days to Run", 5}};

}  // namespace

CPoolAdvSchedWnd::CPoolAdvSchedWnd(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server, int type)
    : CZVWindow(parent, rect, kListStyle),
      CSocketSink(server),
      m_type(type),
      m_model(model),
      m_programSent(server, [this] { ShowSchedule(true); }) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    // With a height of 400 the list gets 400 - 220 - 9 = 171, the buttons start at 181, and the
    // editor runs from 226 for 170 pixels.
    const int listHeight = rect.h - rect.h * 55 / 100 - 9;
    m_list = &AddChild<CColumnListWnd>(CZVRect(5, 5, rect.w - 9, listHeight), std::size(kColumns), kListId);
    m_list->SetFontSize(kScheduleFontSize);
    m_list->SetRowHeight(kScheduleRowHeight);
    m_list->SetSelectedRowHeight(kScheduleRowHeight);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        m_list->SetColumnTitle(i, kColumns[i].title);
        m_list->SetColumnWidth(i, kColumns[i].width);
    }
    // Loading comes before UpdateAddButton because the limit is tested against the counts that
    // Load sets.
    Load(0, kNoProgram);
    server.RegisterSink(this);
    const int bottom = 5 + listHeight;
    const int half = (rect.w - 10) / 2;
    m_add = Add3DButtonDefault(this, CZVRect(5, bottom + 5, half, 35), kAddId, kClassMediumButton, "Add Program");
    m_deleteRect = CZVRect(5 + half + 5, bottom + 5, half - 5, 35);
    m_editorRect = CZVRect(5, bottom + 50, rect.w - 9, rect.h - bottom - 54);
    UpdateAddButton(false);
}

CPoolAdvSchedWnd::~CPoolAdvSchedWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    // The editor and the rows point at the programs: they go first.
    CloseEditor();
    m_list->RemoveAll(false);
}

CPoolProgram* CPoolAdvSchedWnd::GetProgram(int row) const {
    if (row < 0 || row >= static_cast<int>(m_programs.size())) return nullptr;
    return m_programs[static_cast<size_t>(row)].get();
}

// Asks twice: for the programs of this type, then for the number of the other type, since the
// limit counts both. If the first question fails the old rows stay; if the second fails the new
// rows stay and m_otherCount keeps its earlier value.
int CPoolAdvSchedWnd::Load(bool redraw, int32_t lastId) {
    CZVServer* server = GetServer();
    if (!server) return 0;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    const int controller = m_model->GetControllerIndex();
    if (!query.QueryAnswer2(&answer, ZVM_POOL_GETSCHEDULESQ, controller, m_type)) {
        if (redraw) m_list->Redraw();
        return 0;
    }
    m_lastWord.clear();
    ReadPoolPrograms(*answer, &m_lastWord);
    ShowLastWord(lastId);
    if (redraw) m_list->Redraw();
    int32_t otherCount = 0;
    if (!query.QueryInt2(otherCount, ZVM_POOL_GETSCHEDULESQ, controller, m_type == kRunOnce ? 0 : kRunOnce)) return 0;
    m_otherCount = otherCount;
    return 1;
}

void CPoolAdvSchedWnd::ShowLastWord(int32_t lastId) {
    // The rows go before the programs, because each row's m_data points at one of them.
    m_list->RemoveAll(false);
    m_programs.clear();
    for (const CPoolProgram& program : OrderPoolPrograms(*m_model, m_lastWord, lastId)) {
        // Each program has its own allocation, so the pointers held by rows and editor stay valid
        // when the vector grows.
        m_programs.push_back(std::make_unique<CPoolProgram>(program));
        m_list->AddRow()->m_data = m_programs.back().get();
        FillRow(static_cast<int>(m_programs.size()) - 1);
    }
}

void CPoolAdvSchedWnd::FillRow(int index) {
    CColumnListItem* row = m_list->GetRow(index);
    const CPoolProgram* program = GetProgram(index);
    if (!row || !program) return;
    // A circuit the model doesn't know leaves the name column empty; the other columns are still
    // filled.
    const CPoolCircuit* circuit = m_model->FindCircuitById(program->circuitId);
    row->SetText(0, circuit ? circuit->GetName().c_str() : "");
    row->SetText(1, HeatCommandText(*m_model, *program).c_str());
    row->SetText(2, FormatHourMinute(program->start).c_str());
    row->SetText(3, FormatHourMinute(program->stop).c_str());
    row->SetText(4, DaysText(program->dayMask).c_str());
    row->MarkChanged();
}

bool CPoolAdvSchedWnd::IsLimitReached() const {
    // Five rows here and three programs of the other type are tested as eight.
    return m_model->IsProgramLimitReached(static_cast<int>(m_programs.size()) + m_otherCount);
}

void CPoolAdvSchedWnd::UpdateAddButton(bool redraw) { m_add->Enable(!IsLimitReached(), redraw); }

void CPoolAdvSchedWnd::CloseEditor() {
    for (CZVWindow* window : {static_cast<CZVWindow*>(m_editor), static_cast<CZVWindow*>(m_delete)}) {
        if (!window) continue;
        EraseChildArea(window);
        DestroyChild(window);
    }
    // Cleared so that a further call does nothing; ShowSchedule closes the editor and then closes
    // it again through OnCommand.
    m_editor = nullptr;
    m_delete = nullptr;
}

// Expects the editor to be closed, as it overwrites both pointers without destroying what they
// held.
void CPoolAdvSchedWnd::OpenEditor() {
    CPoolProgram* program = GetProgram(m_list->GetSelectedIndex());
    if (!program) return;
    m_editor = &AddChild<CPoolSchedCircuitWnd>(m_editorRect, m_model, program, kChangedId, m_type == kRunOnce);
    m_delete = Add3DButtonDefault(this, m_deleteRect, kDeleteId, kClassMediumButton, "Delete Program");
    m_editor->Redraw();
    m_delete->Redraw();
}

// Only moves the selection. The callers follow it with OnCommand(kListId), which opens the editor,
// or leaves it closed when the program is gone.
void CPoolAdvSchedWnd::SelectProgram(int32_t programId) {
    for (int i = 0; i < static_cast<int>(m_programs.size()); ++i)
        if (m_programs[static_cast<size_t>(i)]->programId == programId) {
            m_list->SelectIndex(i, true);
            return;
        }
    m_list->Select(nullptr, 1);
}

void CPoolAdvSchedWnd::SendProgram(const CPoolProgram& program) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(0, ZVM_POOL_SETPROGRAM);
    message.WriteInt(m_model->GetControllerIndex());
    WritePoolProgram(message, program);
    server->Send(&message);
    m_programSent.Start();
}

// The gateway creates the program and answers with its id, which Load uses to put the new row
// last. Without an answer nothing on the screen changes.
void CPoolAdvSchedWnd::AddProgram() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVQuery query(*server);
    int32_t programId = 0;
    if (!query.QueryInt2(programId, ZVM_POOL_ADDPROGRAMQ, m_model->GetControllerIndex(), m_type)) return;
    CloseEditor();
    Load(1, programId);
    SelectProgram(programId);
    OnCommand(kListId);
    UpdateAddButton(true);
}

void CPoolAdvSchedWnd::DeleteProgram() {
    const CPoolProgram* program = GetProgram(m_list->GetSelectedIndex());
    CZVServer* server = GetServer();
    if (!program || !server) return;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer2(&answer, ZVM_POOL_DELETEPROGRAMQ, m_model->GetControllerIndex(), program->programId))
        return;
    // Load frees the program found above, so it must not be used from here on.
    CloseEditor();
    Load(1, kNoProgram);
    UpdateAddButton(true);
}

int CPoolAdvSchedWnd::OnCommand(int id) {
    switch (id) {
    case kListId:
        CloseEditor();
        if (m_list->GetSelected())
            OpenEditor();
        else
            m_list->Redraw();
        break;
    case kChangedId: {
        const int row = m_list->GetSelectedIndex();
        const CPoolProgram* program = GetProgram(row);
        if (!program) break;
        // The editor has already changed the program in place, so the row is written from it
        // before it is sent.
        FillRow(row);
        m_list->RedrawSelection();
        SendProgram(*program);
        break;
    }
    case kAddId: AddProgram(); break;
    case kDeleteId: DeleteProgram(); break;
    default: break;
    }
    return 1;
}

void CPoolAdvSchedWnd::OnMessage(CZVMSG* message) {
    if (!message) return;
    message->ResetPosition();
    if (message->GetId() == ZVM_POOL_SCHEDULECHANGED) {
        // Any schedule notice ends the wait, not just one for the program sent. Confirming before
        // the reload keeps the wait from expiring later and rebuilding the rows.
        m_programSent.Confirm();
        ShowSchedule(true);
    }
    if (message->GetId() == ZVM_POOL_RUNTIMECHANGED && m_type == kRunOnce) OnRunTimeChanged(*message);
}

IdleResult CPoolAdvSchedWnd::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    // Once the window is gone its members must not be touched, so this test precedes the wait's.
    if (result == IdleResult::kWindowGone) return result;
    // Shows the kept answer instead of asking again, which drops the unconfirmed edit.
    if (m_programSent.TakeExpired()) ShowSchedule(false);
    return result;
}

// The selected id is saved first, since the program it is read from is replaced below. With a
// selection, Load leaves the redraw to the selecting and the list command that follow.
void CPoolAdvSchedWnd::ShowSchedule(bool load) {
    const CPoolProgram* selected = GetProgram(m_list->GetSelectedIndex());
    const int32_t selectedId = selected ? selected->programId : kNoProgram;
    CloseEditor();
    if (load)
        Load(selectedId == kNoProgram, kNoProgram);
    else
        ShowLastWord(kNoProgram);
    UpdateAddButton(IsShown());
    if (selectedId == kNoProgram) {
        m_list->Redraw();
        return;
    }
    SelectProgram(selectedId);
    OnCommand(kListId);
}

void CPoolAdvSchedWnd::OnRunTimeChanged(CZVMSG& message) {
    CPoolRunTimeNotice notice;
    if (!ReadRunTimeNotice(message, &notice)) return;
    // The kept answer takes the new stop time too; otherwise an edit that expires would bring back
    // the old one.
    for (CPoolProgram& program : m_lastWord)
        if (program.circuitId == notice.circuitId) SetStopFromRunTime(&program, notice.minutes);
    for (int i = 0; i < static_cast<int>(m_programs.size()); ++i) {
        CPoolProgram& program = *m_programs[static_cast<size_t>(i)];
        if (program.circuitId != notice.circuitId) continue;
        CloseEditor();
        SetStopFromRunTime(&program, notice.minutes);
        FillRow(i);
        m_list->Redraw();
    }
}
