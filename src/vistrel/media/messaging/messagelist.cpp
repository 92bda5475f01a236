/*
 * Fills a three-column list from the gateway's answers. Load only sends a request; the rows are
 * rebuilt in ReadList when the answer reaches OnMessage. m_keys runs parallel to the rows, and its
 * keys are what lets a selection be found again after a rebuild.
 */
#include "vistrel/media/messaging/messagelist.h"

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/lists/columnlistitem.h"

namespace {

// Month and day without leading zeros or year: 14 March starts with "3/14".
CZVString ReceivedText(const CZVTime& time) {
    CZVString text;
    text.Format("%d/%d %s", time.GetMonth(), time.GetDay(), time.FormatTime().c_str());
    return text;
}

}  // namespace

CMessageList::CMessageList(CZVWindow* parent, CZVRect rect, int commandId, int reloadId, int32_t listId,
                           CZVServer& server)
    : CColumnListWnd(parent, rect, 3, commandId), CSocketSink(server), m_listId(listId), m_reloadId(reloadId) {
    SetColumnTitle(0, "Received");
    SetColumnTitle(1, "From");
    SetColumnTitle(2, "Subject");
    // The sink is registered before the first request, so that its answer can reach OnMessage.
    server.RegisterSink(this);
    Load();
}

CMessageList::~CMessageList() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CMessageList::Load() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_MESSAGES_GETLISTQ);
    request.WriteInt(m_listId);
    server->Send(&request);
}

void CMessageList::OnMessage(CZVMSG* message) {
    message->ResetPosition();
    if (message->GetId() == ZVM_MESSAGES_GETLISTA) {
        ReadList(message);
    } else if (message->GetId() == ZVM_UI_LISTCHANGED) {
        int32_t id = 0;
        if (message->ReadInt(id) && id == m_listId) Load();
    }
}

void CMessageList::ReadList(CZVMSG* message) {
    // Selection, key and scroll position must be read before RemoveAll and the clearing of m_keys.
    const int selected = GetSelectedIndex();
    const bool hadSelection = selected >= 0;
    const Key selectedKey = GetKey(selected);
    const int scroll = GetScrollPos();
    RemoveAll(false);
    m_keys.clear();
    int32_t count = 0;
    if (message->ReadInt(count)) {
        ReadRecords(*message, count, kMinMessageBytes, [&](int32_t) {
            int32_t state = 0;
            Key key;
            if (!message->ReadInt(state) || !message->ReadTime(key.received) ||
                !CMsgReader(*message).String(key.from).String(key.subject))
                return false;
            // Row and key both go in at the front, and only once all fields were read. An answer
            // of A, B, C ends as C, B, A in both.
            CColumnListItem* row = InsertRowFirst();
            row->m_data = NumberAsItemData(state);
            row->SetText(0, ReceivedText(key.received));
            row->SetText(1, CZVString(key.from.c_str()));
            row->SetText(2, CZVString(key.subject.c_str()));
            m_keys.insert(m_keys.begin(), key);
            return true;
        });
    }
    // Columns are fitted after the first answer only, so later reloads keep their widths.
    if (m_autoFitPending) {
        AutoFitColumns();
        m_autoFitPending = false;
    }
    // The selection stays on its message, wherever the new answer put it.
    const int again = hadSelection ? FindRow(selectedKey) : -1;
    if (again >= 0) SelectIndex(again, false);
    SetScrollPos(scroll);
    UpdateScrollBar(nullptr, false);
    Redraw();
    // Comes last, because the parent may query rows, keys and selection at once.
    if (m_parent) m_parent->OnCommand(m_reloadId);
}

int CMessageList::GetState(int row) {
    if (!GetItemAt(row)) return -1;
    return ItemDataAsNumber(GetItemData(row));
}

CMessageList::Key CMessageList::GetKey(int row) const {
    if (row < 0 || row >= static_cast<int>(m_keys.size())) return {};
    return m_keys[static_cast<size_t>(row)];
}

// Messages with equal keys can't be told apart; the topmost one is found.
int CMessageList::FindRow(const Key& key) const {
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) return static_cast<int>(i);
    }
    return -1;
}
