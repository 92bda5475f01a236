/*
 * Reads the entries common to the call and message lists and turns them into rows. A list asks
 * through AskPhoneList, reads the id and then the rest of an entry, and passes it to
 * InsertPhoneRow.
 */
#include "vistrel/media/phone/phonelists.h"

#include <string>

#include "core/msgreader.h"
#include "core/zvtimespan.h"
#include "widgets/lists/columnlistitem.h"

// The reads follow the order of the fields in the message, and the first one that fails stops the
// rest, leaving the entry partly filled. The caller must have read the id already.
bool ReadPhoneEntryRest(CZVMSG& message, PhoneEntry& entry) {
    return message.ReadTime(entry.time) && message.ReadTimeSpan(entry.span) &&
           CMsgReader(message).String(entry.number).String(entry.caller).Int(entry.first).Int(entry.flags);
}

CZVMSG* AskPhoneList(CZVQuery& query, CZVMSG& request, uint16_t answerId, int32_t* count) {
    query.SetTimeout(CZVQuery::kDefaultTimeout);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, &request) || !answer || answer->GetId() != answerId) return nullptr;
    answer->ResetPosition();
    // Reading the count leaves the answer at its first entry, where the caller goes on.
    if (!answer->ReadInt(*count)) return nullptr;
    return answer;
}

CColumnListItem* InsertPhoneRow(CColumnListWnd* list, const PhoneEntry& entry) {
    // Entries read as A, B, C end up shown as C, B, A. Columns after the fifth are left to the
    // caller.
    CColumnListItem* row = list->InsertRowFirst();
    row->m_data = NumberAsItemData(entry.id);
    row->SetText(0, CZVString(PhoneOrUnknown(entry.caller).c_str()));
    row->SetText(1, CZVString(entry.number.c_str()));
    row->SetText(2, PhoneDateText(entry.time));
    row->SetText(3, PhoneTimeText(entry.time));
    row->SetText(4, PhoneLengthText(entry.span));
    return row;
}

void SetPhoneColumns(CColumnListWnd* list, const char* const* titles, const int* widths, int count) {
    // Both arrays must hold at least count entries.
    for (int i = 0; i < count; ++i) {
        list->SetColumnTitle(i, titles[i]);
        list->SetColumnWidth(i, widths[i]);
    }
}

std::string PhoneOrUnknown(const std::string& text) { return text.empty() ? "Unknown" : text; }

CZVString PhoneDateText(const CZVTime& time) {
    CZVString text;
    text.Format("%s %d %s", time.GetMonthNameShort().c_str(), time.GetDay(), time.GetDayNameShort().c_str());
    return text;
}

CZVString PhoneTimeText(const CZVTime& time) {
    CZVString text;
    text.Format(" %2d:%02d %s", time.GetHour12(), time.GetMinute(), time.GetAmPm().c_str());
    return text;
}

CZVString PhoneLengthText(const CZVTimeSpan& span) {
    CZVString text;
    text.Format("  %2d:%02d", span.GetHours(), span.GetMinutes());
    return text;
}

int32_t PhoneRowId(CListWnd* list, int index) { return ItemDataAsNumber(list->GetItemData(index)); }

void SelectPhoneRow(CListWnd* list, int index) {
    list->SelectIndex(index, true);
    list->ScrollToItem(index, true);
}

int HeldPhoneRow(CListWnd* list, bool held, int before, int selected) {
    // If a held page has row 2 and a touch selects row 5, the list is put back to 2 and 2 is
    // returned. An unchanged selection needs no reselecting.
    if (!held || selected == before) return selected;
    list->SelectIndex(before, true);
    return before;
}
