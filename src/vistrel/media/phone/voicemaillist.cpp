/*
 * Fills a list with a mailbox's messages and finds rows by their New or Old status. The status is
 * kept as the text of the last column, which the searches compare, while m_newCount and m_oldCount
 * are kept beside it by Fill and MarkRowNew.
 */
#include "vistrel/media/phone/voicemaillist.h"

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/media/phone/phonelists.h"
#include "widgets/lists/columnlistitem.h"

namespace {

// Flags of 3 contain this bit and mean Old; flags of 1 do not and mean New.
constexpr int32_t kOldBit = 0x2;

const char* StatusText(bool old) { return old ? "Old" : "New"; }

}  // namespace

CVoiceMailList::CVoiceMailList(CZVWindow* parent, CZVRect rect, int commandId, CZVServer& server)
    : CColumnListWnd(parent, rect, 6, commandId), m_server(server) {
    static const char* const kTitles[] = {"Caller", "Number", "Date", "Time", "Length", "Status"};
    static const int kWidths[] = {135, 90, 77, 65, 50, 50};
    SetPhoneColumns(this, kTitles, kWidths, 6);
}

void CVoiceMailList::Refresh(int32_t box) {
    // The rows and both counts are cleared before asking, so a failed query leaves an empty list
    // and not stale messages.
    RemoveAll(false);
    m_newCount = 0;
    m_oldCount = 0;
    CZVQuery query(m_server);
    CZVMSG request(0, ZVM_PHONE_GETVOICEMAILSQ);
    request.WriteInt(box);
    int32_t count = 0;
    CZVMSG* answer = AskPhoneList(query, request, ZVM_PHONE_GETVOICEMAILSA, &count);
    if (answer) Fill(*answer, count);
}

void CVoiceMailList::Fill(CZVMSG& answer, int32_t count) {
    ReadRecords(answer, count, kMinPhoneEntryBytes, [&](int32_t) {
        PhoneEntry entry;
        // The whole entry is read before a row is made, so a cut one adds neither a row nor a
        // count.
        if (!answer.ReadInt(entry.id) || !ReadPhoneEntryRest(answer, entry)) return false;
        const bool old = (entry.flags & kOldBit) != 0;
        InsertPhoneRow(this, entry)->SetText(kStatusColumn, StatusText(old));
        ++(old ? m_oldCount : m_newCount);
        return true;
    });
}

bool CVoiceMailList::HasStatus(int index, int status) {
    CColumnListItem* row = GetRow(index);
    if (!row) return false;
    // A status other than kNew and kOld matches every existing row.
    if (status != kNew && status != kOld) return true;
    return row->GetText(kStatusColumn).Compare(StatusText(status == kOld)) == 0;
}

int CVoiceMailList::CountRows(int status) {
    int count = 0;
    for (int i = 0; i < GetCount(); ++i) count += HasStatus(i, status) ? 1 : 0;
    return count;
}

int CVoiceMailList::FindNth(int status, int k) {
    if (k < 0) return -1;
    for (int i = 0; i < GetCount(); ++i) {
        // k counts down on matching rows alone, as && skips it for the others. With rows New, Old,
        // New, asking for kNew and k = 1 gives row 2.
        if (HasStatus(i, status) && k-- == 0) return i;
    }
    return -1;
}

int CVoiceMailList::FindNext(int status, int i) {
    // A negative index means no starting row and finds nothing; it does not search from the top.
    if (i < 0) return -1;
    for (int j = i + 1; j < GetCount(); ++j) {
        if (HasStatus(j, status)) return j;
    }
    return -1;
}

int CVoiceMailList::FindPrevious(int status, int i) {
    // Row 0 has nothing before it, and an index past the end is refused as well.
    if (i <= 0 || i >= GetCount()) return -1;
    for (int j = i - 1; j >= 0; --j) {
        if (HasStatus(j, status)) return j;
    }
    return -1;
}

void CVoiceMailList::MarkRowNew(int index) {
    CColumnListItem* row = GetRow(index);
    if (!row) return;
    row->SetText(kStatusColumn, StatusText(false));
    row->MarkChanged();
    // The counts shift without a look at the former status, so the row is expected to be Old: 2
    // new and 3 old become 3 and 2. The old count stops at 0.
    ++m_newCount;
    if (m_oldCount > 0) --m_oldCount;
}
