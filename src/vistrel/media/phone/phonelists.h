#pragma once
// What the two lists of the phone pages (CCallerIdList, CVoiceMailList)
// share: reading an entry of the gateway's call and message lists, the texts
// of its columns, and the rows it makes. Both lists fill themselves from one
// blocking query; the last entry of an answer is shown first. A row's data is
// the entry's id.
#include <cstdint>
#include <string>

#include "core/zvquery.h"
#include "core/zvtime.h"
#include "core/zvtimespan.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"

// A caller's name or number, "Unknown" when the gateway did not tell it.
std::string PhoneOrUnknown(const std::string& text);
// The texts of an entry's Date, Time and Length columns.
CZVString PhoneDateText(const CZVTime& time);
CZVString PhoneTimeText(const CZVTime& time);
CZVString PhoneLengthText(const CZVTimeSpan& span);
// The id a row's data holds.
int32_t PhoneRowId(CListWnd* list, int index);
// Selects the row and scrolls it into view.
void SelectPhoneRow(CListWnd* list, int index);
// The row current after a touch moved the selection from `before` to
// `selected`: while the page holds its row (a caller shown, a message
// playing) the touch is undone and `before` stays.
int HeldPhoneRow(CListWnd* list, bool held, int before, int selected);

// One entry of a call or message list.
struct PhoneEntry {
    int32_t id = -1;
    CZVTime time;
    CZVTimeSpan span;
    std::string number;
    std::string caller;
    int32_t first = 0;
    int32_t flags = 0;
};
// The bytes of the shortest entry: id, time, span, two empty strings and the
// two trailing ints.
inline constexpr int32_t kMinPhoneEntryBytes = 4 + 16 + 12 + 4 + 4 + 4 + 4;
// The entry after the id.
bool ReadPhoneEntryRest(CZVMSG& message, PhoneEntry& entry);
// Asks the query and hands the answer positioned after its count; null when
// there is no usable answer.
CZVMSG* AskPhoneList(CZVQuery& query, CZVMSG& request, uint16_t answerId, int32_t* count);
// The entry's row, first in the list: caller, number, date, time and length.
CColumnListItem* InsertPhoneRow(CColumnListWnd* list, const PhoneEntry& entry);
void SetPhoneColumns(CColumnListWnd* list, const char* const* titles, const int* widths, int count);
