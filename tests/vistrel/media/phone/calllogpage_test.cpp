// The Incoming Calls tab: its status lines, the arrows, the caller of a call
// in progress holding the selection, and the call's audio and end.
#include "vistrel/media/phone/calllogpage.h"

#include <gtest/gtest.h>

#include <string>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/page_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/phone/calleridlist.h"
#include "vistrel/media/phone/phone_fixture.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/zvlabel.h"

namespace {

using phonetest::Entries;
using phonetest::Entry;
using testsupport::PayloadWriter;

// Drives a CCallLogPage as a user and the gateway would: Open loads it with chosen records, keys,
// commands and pushed messages act on it, and the tests read back its info lines, arrows,
// selection and state bits. A test that opens a second page has to Close the first, since Open
// overwrites the one pointer both share.
class CallLog : public vistreltest::PageTest {
protected:
    CallLog() : PageTest(800, 600) {}
    void SetUp() override {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
        Connect();
        gateway.Answer(ZVM_PHONE_GETCALLERNUMBERQ, PayloadWriter().String(""));
        gateway.Answer(ZVM_PHONE_GETCALLERNAMEQ, PayloadWriter().String(""));
    }
    CCallLogPage* Open(const std::vector<Entry>& calls) {
        EXPECT_TRUE(Settle());
        // Must be set before OnTimer below, because the page asks for its records on that first
        // tick.
        gateway.Answer(ZVM_PHONE_GETCALLERIDSQ, Entries(calls));
        CZVRect area = window->GetPageArea();
        area.Deflate(10, 10);
        page = Place(new CCallLogPage(window.get(), area, 6, server));
        page->OnTimer();  // the first tick loads
        return page;
    }
    void Close() {
        Drop(page);
        page = nullptr;
    }
    std::string Line(int line) { return page->GetInfoLine(line)->GetText().GetAnsi(); }
    // The page's arrow button that sends the command (CCallLogPage::kUp, kDown).
    static CZV3DButton* ArrowOf(CCallLogPage* page, int command) {
        return testsupport::FindWindow<CZV3DButton>(
            page, [command](CZV3DButton* button) { return button->GetCommandId() == command; });
    }
    // Handles whatever the gateway pushed until the condition holds.
    template <class Condition>
    void Until(Condition condition) {
        // On a timeout ASSERT_TRUE returns from this helper only; the test goes on with its next
        // line.
        ASSERT_TRUE(PollUntil(condition));
    }

    CCallLogPage* page = nullptr;
};

// The times are out of order, March 3, 4 and 2, so the range cannot be read off the first and last
// records.
const std::vector<Entry> kThree = {
    {1, 3, 3, 9, 5, 1, "555-0101", "Ann"}, {2, 3, 4, 23, 30, 2, "555-0102", "Bob"}, {3, 3, 2, 7, 0, 0, "555-0103", ""}};

TEST_F(CallLog, TheStatusCountsTheRecordsAndGivesTheirRange) {
    // One record is both ends of its range. For kThree the start comes from the third record and
    // the end from the second, whose 23:30 reads 11:30 PM.
    const struct {
        std::vector<Entry> calls;
        const char* line1;
        const char* line2;
    } cases[] = {
        {{}, "No Incoming Call Records", ""},
        {{kThree[0]}, "1 Incoming Call Record", "March 3  9:05 AM - March 3  9:05 AM"},
        {kThree, "3 Incoming Call Records", "March 2  7:00 AM - March 4 11:30 PM"},
    };
    for (const auto& c : cases) {
        Open(c.calls);
        EXPECT_EQ(Line(0), c.line1);
        EXPECT_EQ(Line(1), c.line2);
        Close();
    }
}

TEST_F(CallLog, TheArrowsFollowTheSelectionAndStayOffOnAnEmptyList) {
    Open({});
    EXPECT_FALSE(ArrowOf(page, CCallLogPage::kUp)->IsEnabled());
    EXPECT_FALSE(ArrowOf(page, CCallLogPage::kDown)->IsEnabled());
    Close();
    Open(kThree);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 0);
    EXPECT_FALSE(ArrowOf(page, CCallLogPage::kUp)->IsEnabled());
    page->OnKeyDown(38, 0);  // up on row 0: nothing
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 0);
    // Two downs lead from row 0 to row 2, the last of three, where the down arrow goes off.
    page->OnKeyDown(40, 0);
    page->OnKeyDown(40, 0);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 2);
    EXPECT_FALSE(ArrowOf(page, CCallLogPage::kDown)->IsEnabled());
    page->OnKeyDown(38, 0);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 1);
}

TEST_F(CallLog, ACallerOnDisplayHoldsTheSelectionWhereItWas) {
    Open(kThree);
    page->OnKeyDown(40, 0);  // row 1
    // The push is addressed to the page by its window id. It arrives after the move to row 1,
    // which makes row 1 the one held.
    gateway.Push(ZVM_PHONE_CALLERID, PayloadWriter().String("555-0199").String(""), page->GetId());
    Until([&] { return page->GetState() != 0; });
    EXPECT_EQ(Line(0), "Incoming call:");
    EXPECT_EQ(Line(1), "Unknown (555-0199)");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "calllog_caller"));
    // A touch on another row snaps back to the row held before it.
    page->GetList()->SelectIndex(2, false);
    // The test sends kListChanged itself after SelectIndex, and it is in this command that the
    // page puts the held row back.
    page->OnCommand(CCallLogPage::kListChanged);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 1);
    // Row 2 lay below the held row and row 0 lies above it, so both directions are tried.
    page->GetList()->SelectIndex(0, false);
    page->OnCommand(CCallLogPage::kListChanged);
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 1);
}

TEST_F(CallLog, CallAudioThenTheCallsEndClearsBothFacts) {
    Open(kThree);
    PayloadWriter format;
    // The figures agree with 16-bit mono sound at 8000 Hz: 2 bytes a sample make 16000 bytes a
    // second.
    format.Int(0).Short(1).Short(1).Int(8000).Int(16000).Short(2).Short(16).Short(0).Short(0);
    gateway.Push(ZVM_PHONE_CALLERID, PayloadWriter().String("555-0199").String("Dee"), page->GetId());
    gateway.Push(ZVM_PHONE_CALLAUDIO, format, page->GetId());
    // Compares the whole state, so both bits must be set and no other.
    Until([&] { return page->GetState() == (CCallLogPage::kCallerShown | CCallLogPage::kCallAudio); });
    EXPECT_EQ(Line(0), "Incoming call:");
    EXPECT_EQ(Line(1), "Dee (555-0199)");
    gateway.Push(ZVM_PHONE_CALLENDED, PayloadWriter().Int(1), page->GetId());
    // One message ends both facts; the first line then counts the records again.
    Until([&] { return page->GetState() == 0; });
    EXPECT_EQ(Line(0), "3 Incoming Call Records");
}

TEST_F(CallLog, AClosingPageLeavesTheFocusOfAnotherWindowAlone) {
    Open(kThree);
    // A second child of the main window, which stays alive past Close so that its focus can still
    // be compared.
    CZVWindow other(window.get(), CZVRect(0, 0, 10, 10), 0);
    window->SetFocusWindow(&other);
    Close();
    EXPECT_EQ(window->GetFocusWindow(), &other);
    Open(kThree);
    // Now the closing page has the focus itself and must give it up, or the window would keep a
    // pointer to a page that is gone.
    window->SetFocusWindow(page);
    Close();
    EXPECT_EQ(window->GetFocusWindow(), nullptr);
}

}  // namespace
