// The call list and the voice-mail list: what an answer shows, row by row,
// and where the next or previous message of a status lies.
#include "vistrel/media/phone/phonelists.h"
#include "vistrel/media/phone/calleridlist.h"
#include "vistrel/media/phone/voicemaillist.h"

#include <gtest/gtest.h>

#include <string>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/page_fixture.h"
#include "vistrel/media/phone/phone_fixture.h"

namespace {

using phonetest::Entries;
using phonetest::Entry;

// The row has to exist, as GetRow's result is used unchecked. The local string keeps the text
// alive until it is copied into the std::string returned.
std::string Text(CColumnListWnd* list, int row, int column) {
    CZVString text = list->GetRow(row)->GetText(column);
    return text.GetAnsi();
}

// Puts the bare lists in the window, with no page around them. Calls and Mail refresh at once, so
// a test sets the gateway's answer first and can read the rows as soon as they return.
class PhoneLists : public vistreltest::PageTest {
protected:
    void SetUp() override { Connect(); }

    CCallerIdList* Calls() {
        auto* list = Place(new CCallerIdList(window.get(), CZVRect(0, 0, 300, 200), 1009, server));
        list->Refresh();
        return list;
    }
    // The box is the mailbox number sent with the request. The list returned can be refreshed
    // again after the test changes the answer.
    CVoiceMailList* Mail(int box = 0) {
        auto* list = Place(new CVoiceMailList(window.get(), CZVRect(0, 0, 300, 200), 1013, server));
        list->Refresh(box);
        return list;
    }
};

// WriteEntry sends a 0 between month and day, never a weekday, so "Mon" has to be worked out from
// the date. The length of 3 minutes reads as hours and minutes, 0:03, and the id is found through
// PhoneRowId.
TEST_F(PhoneLists, AnEntryShowsItsDateTimeAndLengthColumns) {
    // Monday 5 January 2026, 14:05, three minutes.
    gateway.Answer(ZVM_PHONE_GETCALLERIDSQ, Entries({{7, 1, 5, 14, 5, 3, "555-0101", "Ann"}}));
    CCallerIdList* list = Calls();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(Text(list, 0, 0), "Ann");
    EXPECT_EQ(Text(list, 0, 1), "555-0101");
    EXPECT_EQ(Text(list, 0, 2), "Jan 5 Mon");
    EXPECT_EQ(Text(list, 0, 3), "  2:05 PM");
    EXPECT_EQ(Text(list, 0, 4), "   0:03");
    EXPECT_EQ(PhoneRowId(list, 0), 7);
}

TEST_F(PhoneLists, ACallerWithoutANameShowsAsUnknownInBothLists) {
    const auto entries = Entries({{4, 1, 5, 9, 0, 1, "555-0199", ""}, {5, 1, 5, 10, 0, 1, "555-0101", "Ann"}});
    gateway.Answer(ZVM_PHONE_GETCALLERIDSQ, entries);
    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ, entries);
    // Both lists get the same bytes and must show them alike. Ann, sent second, is on row 0
    // because the last entry is shown first.
    for (CColumnListWnd* list : {static_cast<CColumnListWnd*>(Calls()), static_cast<CColumnListWnd*>(Mail())}) {
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(Text(list, 0, 0), "Ann");
        EXPECT_EQ(Text(list, 1, 0), "Unknown");
        EXPECT_EQ(Text(list, 1, 1), "555-0199");
    }
}

TEST_F(PhoneLists, TheCallListEndsAtAnIdOfMinusOneAndShowsTheLastEntryFirst) {
    gateway.Answer(ZVM_PHONE_GETCALLERIDSQ, Entries({{1, 3, 3, 9, 5, 1, "1", "First"},
                                                     {-1, 3, 4, 23, 30, 1, "2", "Gone"},
                                                     {3, 3, 2, 7, 0, 1, "3", "Third"}}));
    // Reading stops at the entry with id -1: "First" is kept, while "Gone" and the good entry
    // after it are not, which leaves 1 row.
    EXPECT_EQ(Calls()->GetCount(), 1);

    gateway.Answer(ZVM_PHONE_GETCALLERIDSQ, Entries({{1, 3, 3, 9, 5, 1, "1", "First"},
                                                     {2, 3, 4, 23, 30, 1, "2", "Second"},
                                                     {3, 3, 2, 7, 0, 1, "3", "Third"}}));
    CCallerIdList* list = Calls();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(Text(list, 0, 0), "Third");
    EXPECT_EQ(Text(list, 2, 0), "First");
    // The earliest day comes from the last entry and the latest from the middle one, so all the
    // times are compared, whatever their order.
    EXPECT_EQ(list->GetEarliest().GetDay(), 2);
    EXPECT_EQ(list->GetLatest().GetDay(), 4);
}

TEST_F(PhoneLists, AShortOrMissingAnswerKeepsWhatWasRead) {
    testsupport::Bytes cut = Entries({{1, 3, 3, 9, 5, 1, "1", "First"}, {2, 3, 4, 23, 30, 1, "2", "Second"}});
    // An entry ends in two 4-byte ints. Cutting 6 of those 8 bytes leaves the second entry
    // incomplete, so it is dropped whole although the count sent still says 2.
    cut.resize(cut.size() - 6);
    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ, cut);
    CVoiceMailList* list = Mail();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetNewCount(), 1);
    // A count of a million with no entries behind it. The refresh must also clear the row left
    // from the answer before.
    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ, testsupport::PayloadWriter().Int(1000000));
    list->Refresh(0);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetNewCount(), 0);
}

// The status hangs on bit 0x2 of the flags and not on the whole value: 0 is new, while 2 and 3
// both carry the bit and are old.
TEST_F(PhoneLists, TheLastIntTellsOldFromNewAndTheCountsFollow) {
    gateway.Answer(
        ZVM_PHONE_GETVOICEMAILSQ,
        Entries({{1, 1, 1, 1, 0, 0, "a", "A", 0}, {2, 1, 1, 1, 0, 0, "b", "B", 2}, {3, 1, 1, 1, 0, 0, "c", "C", 3}}));
    CVoiceMailList* list = Mail(4);
    testsupport::Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_PHONE_GETVOICEMAILSQ, &request));
    int32_t box = 0;
    testsupport::PayloadReader(request.payload).Int(&box);
    // The mailbox is the first int of the request.
    EXPECT_EQ(box, 4);
    // Shown last entry first: C, B, A.
    EXPECT_EQ(Text(list, 0, 5), "Old");
    EXPECT_EQ(Text(list, 1, 5), "Old");
    EXPECT_EQ(Text(list, 2, 5), "New");
    EXPECT_EQ(list->CountRows(CVoiceMailList::kNew), 1);
    EXPECT_EQ(list->CountRows(CVoiceMailList::kOld), 2);
    // A status of 0 counts every row, old and new.
    EXPECT_EQ(list->CountRows(0), 3);
    EXPECT_EQ(list->GetNewCount(), 1);
    EXPECT_EQ(list->GetOldCount(), 2);
    // Marks row 0, entry C, in the list alone. With no new answer read, the counts still move from
    // 1 new and 2 old to 2 and 1.
    list->MarkRowNew(0);
    EXPECT_EQ(Text(list, 0, 5), "New");
    EXPECT_EQ(list->GetNewCount(), 2);
    EXPECT_EQ(list->GetOldCount(), 1);
}

TEST_F(PhoneLists, FindsAnswerMinusOneForNoneAndNeverConfuseItWithRowZero) {
    // Rows from the top: New, Old, New, Old, New.
    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ, Entries({{5, 1, 1, 1, 0, 0, "", "", 0},
                                                      {4, 1, 1, 1, 0, 0, "", "", 2},
                                                      {3, 1, 1, 1, 0, 0, "", "", 0},
                                                      {2, 1, 1, 1, 0, 0, "", "", 2},
                                                      {1, 1, 1, 1, 0, 0, "", "", 0}}));
    CVoiceMailList* list = Mail();
    const int kNew = CVoiceMailList::kNew, kOld = CVoiceMailList::kOld, kAny = CVoiceMailList::kAny;
    // The finds run while this table is built, so the list must be loaded by now. FindNth counts
    // from 0: the new rows are 0, 2 and 4, so n = 2 gives 4 and n = 3 gives -1. FindNext and
    // FindPrevious leave out the row they start from, and a start outside rows 0 to 4, such as -1
    // or 5, finds nothing.
    const struct {
        const char* what;
        int found;
        int expected;
    } cases[] = {
        {"first new", list->FindNth(kNew, 0), 0},
        {"third new", list->FindNth(kNew, 2), 4},
        {"fourth new", list->FindNth(kNew, 3), -1},
        {"second old", list->FindNth(kOld, 1), 3},
        {"any, fifth", list->FindNth(kAny, 4), 4},
        {"next new after 0", list->FindNext(kNew, 0), 2},
        {"next new after the last", list->FindNext(kNew, 4), -1},
        {"next old after 3", list->FindNext(kOld, 3), -1},
        {"next from -1", list->FindNext(kNew, -1), -1},
        {"previous old before 3", list->FindPrevious(kOld, 3), 1},
        {"previous new before 2 is row 0", list->FindPrevious(kNew, 2), 0},
        {"previous from row 0", list->FindPrevious(kNew, 0), -1},
        {"previous old before 1", list->FindPrevious(kOld, 1), -1},
        {"previous beyond the end", list->FindPrevious(kAny, 5), -1},
        {"previous any before 4", list->FindPrevious(kAny, 4), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;

    gateway.Answer(ZVM_PHONE_GETVOICEMAILSQ, Entries({}));
    // On the emptied list even index 0 is no row, so each kind of find must answer -1.
    list->Refresh(0);
    EXPECT_EQ(list->FindNth(kAny, 0), -1);
    EXPECT_EQ(list->FindNext(kAny, 0), -1);
    EXPECT_EQ(list->FindPrevious(kAny, 0), -1);
}

}  // namespace
