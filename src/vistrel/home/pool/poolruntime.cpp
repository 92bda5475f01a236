#include "vistrel/home/pool/poolruntime.h"

#include <memory>
#include <utility>

#include "core/dayminutes.h"
#include "core/formatted.h"
#include "core/messages/schedulemessages.h"
#include "core/poolconfig.h"
#include "core/zvquery.h"
#include "gfx/icon.h"
#include "vistrel/home/pool/poolreaders.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kFontSize = 18;
constexpr int kRowHeight = 28;

}  // namespace

CPoolRunTimeWnd::CPoolRunTimeWnd(CZVWindow* parent, CZVRect rect, CBasinSetup* model, CZVServer& server)
    : CZVWindow(parent, rect, kClassDefault),
      CSocketSink(server),
      m_model(model),
      m_sent(server, [this] { AskRunTimes(); }) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_list = &AddChild<CColumnListWnd>(CZVRect(5, 5, rect.w - 9, rect.h - 9), 2, kListId);
    m_list->SetFontSize(kFontSize);
    m_list->SetRowHeight(kRowHeight);
    m_list->SetSelectedRowHeight(kRowHeight);
    m_list->SetColumnTitle(0, "Circuit");
    m_list->SetColumnTitle(1, "Run Time");
    m_list->AddRowButtonIcon(kStockPlus, kIconLeftNarrow, "More", kMoreId, false, nullptr, RowButtonLayout::kSideBySide,
                             1);
    m_list->AddRowButtonIcon(kStockMinus, kIconLeftNarrow, "Less", kLessId, false, nullptr,
                             RowButtonLayout::kSideBySide, 1);
    Fill();
    CountPrograms(server);
    UpdateRowsEnabled();
    server.RegisterSink(this);
}

CPoolRunTimeWnd::~CPoolRunTimeWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

std::string CPoolRunTimeWnd::RunTimeText(int minutes) {
    if (minutes >= kMinutesPerDay) return "Don't Stop";
    if (minutes < 60) return Formatted("%d Minutes", minutes);
    if (minutes < 120) return Formatted("1 Hour %d Minutes", minutes - 60);
    return Formatted("%d Hours %d Minutes", minutes / 60, minutes % 60);
}

int CPoolRunTimeWnd::StepRunTime(int minutes, bool more) {
    int next = 0;
    if (more)
        next = minutes >= 15 ? minutes + 15 : minutes + 1;
    else if (minutes >= kMinutesPerDay)
        next = 1425;
    else
        next = minutes > 15 ? minutes - 15 : minutes - 1;
    if (next < 1) next = 1;
    return next >= kMinutesPerDay ? kDontStop : next;
}

void CPoolRunTimeWnd::Fill() {
    m_list->RemoveAll(false);
    for (int i = 0; i < m_model->GetCircuitCount(); ++i) {
        CPoolCircuit* circuit = m_model->GetCircuit(i);
        CColumnListItem* row = m_list->AddRow();
        row->m_data = circuit;
        row->SetText(0, circuit->GetName().c_str());
        row->SetText(1, RunTimeText(circuit->GetRunTime()).c_str());
    }
}

void CPoolRunTimeWnd::CountPrograms(CZVServer& server) {
    m_programCount = 0;
    for (int type : {0, 1}) {
        CZVQuery query(server);
        int32_t count = 0;
        if (!query.QueryInt2(count, ZVM_POOL_GETSCHEDULESQ, m_model->GetControllerIndex(), type)) return;
        m_programCount += count;
    }
}

void CPoolRunTimeWnd::UpdateRowsEnabled() {
    const bool limited = m_model->IsProgramLimitReached(m_programCount);
    for (int i = 0; i < m_list->GetCount(); ++i) {
        CListItem* row = m_list->GetItemAt(i);
        const auto* circuit = static_cast<const CPoolCircuit*>(row->m_data);
        row->m_showsRowButtons = !limited || circuit->GetRunTime() != kPoolNoRunTime;
    }
}

void CPoolRunTimeWnd::Step(bool more) {
    auto* row = static_cast<CColumnListItem*>(m_list->GetSelected());
    if (!row) return;
    auto* circuit = static_cast<CPoolCircuit*>(row->m_data);
    m_reported.try_emplace(circuit->GetCircuitId(), circuit->GetRunTime());
    circuit->SetRunTime(m_model->GetControllerIndex(), StepRunTime(circuit->GetRunTime(), more));
    m_sent.Start();
    row->SetText(1, RunTimeText(circuit->GetRunTime()).c_str());
    UpdateRowsEnabled();
    if (IsShown()) m_list->RedrawSelection();
}

int CPoolRunTimeWnd::OnCommand(int id) {
    if (id == kMoreId || id == kLessId) Step(id == kMoreId);
    return 1;
}

IdleResult CPoolRunTimeWnd::OnIdle(bool busy) {
    const IdleResult result = CZVWindow::OnIdle(busy);
    if (result == IdleResult::kWindowGone) return result;
    if (!m_sent.TakeExpired()) return result;
    // Back in the model without a word to the gateway, and in the rows.
    for (const auto& [id, minutes] : std::exchange(m_reported, {}))
        if (CPoolCircuit* circuit = m_model->FindCircuitById(id)) circuit->SetRunTime(-1, minutes);
    ShowRunTimes();
    return result;
}

void CPoolRunTimeWnd::ShowRunTimes() {
    for (int i = 0; i < m_list->GetCount(); ++i) {
        CColumnListItem* row = m_list->GetRow(i);
        row->SetText(1, RunTimeText(static_cast<const CPoolCircuit*>(row->m_data)->GetRunTime()).c_str());
    }
    UpdateRowsEnabled();
    if (IsShown()) m_list->Redraw();
}

void CPoolRunTimeWnd::AskRunTimes() {
    CZVServer* server = GetServer();
    if (!server) return;
    std::unique_ptr<CZVMSG> request =
        MakePoolRequest(m_model->GetVariant(), ZVM_POOL_GETCONFIGQ, {m_model->GetControllerIndex(), 0});
    request->SetSenderId(GetId());
    server->Send(request.get());
}

void CPoolRunTimeWnd::OnMessage(CZVMSG* message) {
    if (message && message->GetId() == ZVM_POOL_GETCONFIGA) {
        // The gateway's word on every run time: nothing stepped waits any more.
        if (!m_model->ReadRunTimes(*message)) return;
        m_reported.clear();
        m_sent.Confirm();
        ShowRunTimes();
        return;
    }
    if (!message || message->GetId() != ZVM_POOL_RUNTIMECHANGED) return;
    message->ResetPosition();
    CPoolRunTimeNotice notice;
    if (!ReadRunTimeNotice(*message, &notice)) return;
    m_reported.erase(notice.circuitId);
    if (m_reported.empty()) m_sent.Confirm();
    for (int i = 0; i < m_list->GetCount(); ++i) {
        auto* row = m_list->GetRow(i);
        const auto* circuit = static_cast<const CPoolCircuit*>(row->m_data);
        if (circuit->GetCircuitId() != notice.circuitId) continue;
        m_list->Select(row, IsShown());
        // The page stored the minutes in the model first.
        row->SetText(1, RunTimeText(circuit->GetRunTime()).c_str());
    }
    if (IsShown()) m_list->RedrawSelection();
}
