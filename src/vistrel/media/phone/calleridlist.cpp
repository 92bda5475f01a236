/*
 * Loads the gateway's call log into a list of five columns, replacing the rows on each Refresh,
 * and works out the time span of the calls while reading them.
 */
#include "vistrel/media/phone/calleridlist.h"

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "vistrel/media/phone/phonelists.h"

CCallerIdList::CCallerIdList(CZVWindow* parent, CZVRect rect, int commandId, CZVServer& server)
    : CColumnListWnd(parent, rect, 5, commandId), CSocketSink(server) {
    static const char* const kTitles[] = {"Caller", "Number", "Date", "Time", "Length"};
    static const int kWidths[] = {185, 115, 77, 65, 50};
    SetPhoneColumns(this, kTitles, kWidths, 5);
    // Until a call has been read, both ends of the span are the present time.
    m_latest.SetNow(0);
    m_earliest = m_latest;
}

void CCallerIdList::Refresh() {
    // The rows go at once, but the earliest and latest times stay until a new entry is read.
    RemoveAll(false);
    CZVServer* server = GetServer();
    if (!server) return;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_PHONE_GETCALLERIDSQ);
    int32_t count = 0;
    CZVMSG* answer = AskPhoneList(query, request, ZVM_PHONE_GETCALLERIDSA, &count);
    if (answer) Fill(*answer, count);
}

void CCallerIdList::Fill(CZVMSG& answer, int32_t count) {
    if (count < 1) return;
    ReadRecords(answer, count, kMinPhoneEntryBytes, [&](int32_t i) {
        PhoneEntry entry;
        if (!answer.ReadInt(entry.id) || entry.id == -1 || !ReadPhoneEntryRest(answer, entry)) return false;
        InsertPhoneRow(this, entry);
        // The first entry sets both ends. Otherwise the constructor's present time would remain
        // the latest, ahead of the older calls.
        if (i == 0 || entry.time > m_latest) m_latest = entry.time;
        if (i == 0 || entry.time < m_earliest) m_earliest = entry.time;
        return true;
    });
}
