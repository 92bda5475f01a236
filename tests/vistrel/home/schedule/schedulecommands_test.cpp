// The lighting schedules' view: event times and their editor, the schedules
// and events as tabs, an event's commands, and the light command picker,
// against the sample house's lighting schedules.
#include "vistrel/home/schedule/schedulecommands.h"
#include "vistrel/home/schedule/lightcommandwnd_peer.h"
#include "vistrel/home/schedule/schedulecommandpicker_peer.h"
#include "vistrel/home/schedule/schedulecommandsview_peer.h"
#include "vistrel/home/schedule/scheduletabspage_peer.h"

#include <gtest/gtest.h>

#include "core/messages/schedulemessages.h"
#include "core/zvquery.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/widget_harness.h"
#include "support/window_search.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/home/schedule/schedulecommandpicker.h"
#include "vistrel/home/schedule/scheduledcommandspage.h"
#include "vistrel/home/schedule/scheduleeventspanel.h"
#include "vistrel/home/schedule/scheduleeventwnd.h"
#include "vistrel/home/schedule/scheduletabspage.h"
#include "vistrel/shell/pbase.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/housemodenames.h"
#include "widgets/lists/textlist.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"

namespace {

using testsupport::Frame;

// Copies the characters into a std::string, so that comparisons go by content and a failed check
// prints the text.
std::string CommandText(CZVString s) { return s.GetAnsi(); }

// An event that counts its commits.
class CountedEvent : public CScheduleEvent {
public:
    using CScheduleEvent::CScheduleEvent;
    // The base class's Commit is not called, so the count is the only effect and the event can be
    // tested without a gateway.
    void Commit() override { ++commits; }
    int commits = 0;
};

class Modes : public IHouseModeNames {
public:
    int GetCount() const override { return 3; }
    // Index 0 gives "A" and index 2 gives "C". The temporary string lives until the returned
    // CZVString has been built from its characters.
    CZVString GetName(int index) const override { return std::string(1, static_cast<char>('A' + index)).c_str(); }
};

class ScheduleViewTest : public pooltest::PoolTest {
protected:
    void SetUp() override { ConnectToSampleHouse(); }
    // The view fills a page, as the lighting page shows it.
    CScheduleCommandsView* View() {
        // The page is made by the first call and shared by later ones, while each call makes a new
        // view on it. A test can therefore change the gateway's answers and call again for a view
        // that loads them.
        if (!page) page = Keep(new CPageBase(window.get(), window->GetPageArea()));
        return Keep(new CScheduleCommandsView(page, CZVRect(5, 5, page->GetWidth() - 10, page->GetHeight() - 10),
                                              page->GetFaceColor(), server, &modes));
    }
    // Sets the gateway's answer to the request for the schedules. It has to come before View(),
    // whose new view loads them.
    void ServeMasks(const std::vector<int32_t>& masks) {
        samplegateway::PayloadWriter out;
        // The count goes first and the masks follow: {0x07, 0x00, 0x03, 0x04} is written as 4, 7,
        // 0, 3, 4.
        out.Int(static_cast<int32_t>(masks.size()));
        for (int32_t mask : masks) out.Int(mask);
        gateway.Answer(ZVM_SCHEDULE_GETSCHEDULESQ, out);
    }
    // Everything sent before this has reached the gateway once it returns.
    void RoundTrip() {
        // Works because messages keep their order: once this query's answer is back, whatever was
        // sent before it has been received. The query itself is recorded as one more
        // ZVM_SCHEDULE_GETEVENTSQ, which matters to a test that looks at those requests.
        CZVQuery query(server);
        CZVMSG* answer = nullptr;
        ASSERT_TRUE(query.QueryAnswer1(&answer, ZVM_SCHEDULE_GETEVENTSQ, 0));
    }
    static std::vector<std::string> Rows(CColumnListWnd* list, int column) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetCount(); ++i) rows.push_back(CommandText(list->GetRow(i)->GetText(column)));
        return rows;
    }

    Modes modes;
    CPageBase* page = nullptr;
};

TEST(ScheduleEventTest, TimesStepAndClampLikeTheirType) {
    // Values are minutes. A step is 15, and what happens at the end of the range depends on the
    // type. Type 2 is a time of day and wraps at 1440: 1435 + 15 = 1450 becomes 10, and 5 - 15 =
    // -10 becomes 1430. The others are offsets and stop at 720 either way: 715 + 15 = 730 is held
    // at 720. An offset of 0 has no text, and changing to the clock starts at 480, which is 8:00
    // AM.
    struct Case {
        int32_t type, value;
        int id;
        int32_t expected;
        const char* text;
    } cases[] = {
        {2, 1425, CScheduleEventWnd::kLaterId, 0, "12:00  AM"},
        {2, 0, CScheduleEventWnd::kEarlierId, 1425, "11:45  PM"},
        {2, 1435, CScheduleEventWnd::kLaterId, 10, "12:10  AM"},
        {2, 5, CScheduleEventWnd::kEarlierId, 1430, "11:50  PM"},
        {1, 720, CScheduleEventWnd::kLaterId, 720, "(+) 12:00"},
        {1, -720, CScheduleEventWnd::kEarlierId, -720, "(-) 12:00"},
        {0, -15, CScheduleEventWnd::kLaterId, 0, ""},
        {0, 75, CScheduleEventWnd::kLaterId, 90, "(+) 1:30"},
        {7, 715, CScheduleEventWnd::kLaterId, 720, "(+) 12:00"},  // an unknown type counts as an offset
        {1, 100, CScheduleEventWnd::kSunriseId, 0, ""},
        {1, 100, CScheduleEventWnd::kClockId, 480, "8:00  AM"},
    };
    testsupport::WidgetHarness harness(400, 100);
    for (const Case& c : cases) {
        // A new event and editor for each case, so the commits counted below belong to this case's
        // one command.
        CountedEvent event("Dusk", c.type, c.value);
        CScheduleEventWnd editor(&harness.Root(), CZVRect(0, 0, 400, 31), 6, 15, &event, 1);
        EXPECT_EQ(editor.OnCommand(c.id), 1);
        EXPECT_EQ(event.m_timeValue, c.expected) << c.type << " " << c.value;
        EXPECT_EQ(event.GetTimeText(), c.text) << c.type << " " << c.value;
        // The time text at the left of the editor.
        CZVLabel* label = testsupport::FindWindow<CZVLabel>(&editor);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(CommandText(label->GetText()), c.text);
        // One commit is expected even where the value stays put, as when 720 is already at its
        // limit: a handled command commits whether or not the time moved.
        EXPECT_EQ(event.commits, 1);
        // The editor's parent hears of the change exactly once, through kChangedId.
        EXPECT_EQ(harness.Root().commands, (std::vector<int>{CScheduleEventWnd::kChangedId}));
        // The root window is shared by all the cases, so its record is emptied before the next
        // one.
        harness.Root().commands.clear();
    }
    // An unknown type is stepped like an offset, yet its name reads "ERROR".
    CountedEvent odd("Odd", 7, 0);
    EXPECT_EQ(odd.GetTypeName(), "ERROR");
}

TEST_F(ScheduleViewTest, SchedulesAreTitledByTheirHouseModes) {
    // Bit i of a mask stands for the mode with index i. 0x07 has all three bits and reads "All",
    // 0x00 reads "None", 0x03 has bits 0 and 1 and reads "A+B", and 0x04 has only bit 2 and reads
    // "C".
    ServeMasks({0x07, 0x00, 0x03, 0x04});
    CScheduleTabsPage* tabs = CScheduleCommandsViewTestPeer::TabsPage(*View());
    // An ASSERT, because the loop below takes four tabs by index.
    ASSERT_EQ(CScheduleTabsPageTestPeer::ScheduleCount(*tabs), 4);
    std::vector<std::string> titles;
    for (int i = 0; i < 4; ++i) titles.push_back(CommandText(tabs->GetTabs()->GetTab(i)->GetText()));
    EXPECT_EQ(titles, (std::vector<std::string>{"All", "None", "A+B", "C"}));
}

TEST_F(ScheduleViewTest, SixSchedulesShareARowByQuartersAndTheTwelfthOpens) {
    ServeMasks(std::vector<int32_t>(6, 1));
    CScheduleTabsPage* six = CScheduleCommandsViewTestPeer::TabsPage(*View());
    window->PaintAll();
    CZVWindow* row = six->GetTabs()->GetTab(0)->GetParent();  // the strip beside any arrows
    // A quarter, not a sixth: on a strip 400 wide each tab would be about 100 and not 67. The
    // tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(six->GetTabs()->GetTab(0)->GetWidth(), row->GetWidth() / 4.0, 2);

    // The new answer is read by the next view made, not by the one already shown, so a second view
    // follows.
    ServeMasks(std::vector<int32_t>(12, 1));
    CScheduleTabsPage* twelve = CScheduleCommandsViewTestPeer::TabsPage(*View());
    ASSERT_EQ(CScheduleTabsPageTestPeer::ScheduleCount(*twelve), 12);
    // Schedule commands count up from kFirstScheduleId with a zero-based index, so + 11 opens the
    // twelfth, and the same 11 is what the gateway is asked for.
    twelve->OnCommand(CScheduleTabsPage::kFirstScheduleId + 11);
    ASSERT_NE(testsupport::ChildOf<CScheduleEventsPanel>(twelve), nullptr);
    // The last request is the one that counts, since the views asked for events when they were
    // made as well.
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_SCHEDULE_GETEVENTSQ).back()), (std::vector<int32_t>{11}));
    EXPECT_EQ(testsupport::ChildOf<CScheduleEventsPanel>(twelve)->GetTabs()->GetTabCount(), 2);  // a tab per event
}

TEST_F(ScheduleViewTest, AnEventShowsItsTimeAndCommandsAndStoresItsChanges) {
    CScheduleCommandsView* view = View();
    CScheduleEventsPanel* panel =
        testsupport::ChildOf<CScheduleEventsPanel>(CScheduleCommandsViewTestPeer::TabsPage(*view));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetTabs()->GetTabCount(), 2);  // a tab per event
    EXPECT_EQ(CommandText(panel->GetTabs()->GetTab(0)->GetText()), "Dusk\nSunset (-) 0:30");
    EXPECT_EQ(CommandText(panel->GetTabs()->GetTab(1)->GetText()), "Lights Out\nClock 11:00  PM");
    CScheduledCommandsPage* page = panel->GetCommandsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page->GetList(), 0), (std::vector<std::string>{"Porch Keypad", "Deck Lights"}));
    // The command goes straight to the time editor inside the commands page. The tab's caption
    // must follow from -0:30 to -0:15 at once, before any round trip.
    testsupport::FindWindow<CScheduleEventWnd>(page)->OnCommand(CScheduleEventWnd::kLaterId);
    EXPECT_EQ(CommandText(panel->GetTabs()->GetTab(0)->GetText()), "Dusk\nSunset (-) 0:15");
    page->OnCommand(CScheduledCommandsPage::kTestId);
    // Neither storing nor testing is waited for by the page, so the round trip makes sure that
    // both have arrived before the requests are counted.
    RoundTrip();
    const std::vector<Frame> stored = gateway.RequestsOf(ZVM_SCHEDULE_SETLIGHTINGEVENT);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sender, 0);
    // The last int is the new offset, -30 + 15 = -15, and the 1 before it is the event's type, an
    // offset from sunset.
    EXPECT_EQ(IntsOf(stored[0]), (std::vector<int32_t>{0, 0, 1, -15}));
    const std::vector<Frame> tests = gateway.RequestsOf(ZVM_SCHEDULE_TESTCOMMANDS);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(IntsOf(tests[0]), (std::vector<int32_t>{0, 0}));
}

TEST_F(ScheduleViewTest, RemoveTakesTheSelectedCommandAndNothingWithoutOne) {
    CScheduledCommandsPage* page =
        testsupport::ChildOf<CScheduleEventsPanel>(CScheduleCommandsViewTestPeer::TabsPage(*View()))->GetCommandsPage();
    page->OnCommand(CScheduledCommandsPage::kRemoveId);
    // Without the round trip the check for no request could pass merely because one was still on
    // its way.
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SCHEDULE_REMOVECOMMANDQ).empty());
    page->GetList()->SelectIndex(1, false);
    page->OnCommand(CScheduledCommandsPage::kRemoveId);
    // No round trip is needed here: when OnCommand returns, the request has been recorded and the
    // row is already gone.
    const std::vector<Frame> removed = gateway.RequestsOf(ZVM_SCHEDULE_REMOVECOMMANDQ);
    ASSERT_EQ(removed.size(), 1u);
    // The last int is the index of the selected row, 1, which was "Deck Lights"; "Porch Keypad" at
    // 0 stays.
    EXPECT_EQ(IntsOf(removed[0]), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(Rows(page->GetList(), 0), (std::vector<std::string>{"Porch Keypad"}));
}

TEST_F(ScheduleViewTest, PickedCommandsGoToTheShownEventOnly) {
    // An answer with a count of 0 gives a schedule without events, so there is no shown event to
    // take a command. It is set before the view is made, because the view loads the events then.
    gateway.Answer(ZVM_SCHEDULE_GETEVENTSQ, samplegateway::PayloadWriter().Int(0));
    CScheduleTabsPage* empty = CScheduleCommandsViewTestPeer::TabsPage(*View());
    // A return of 0 means that nothing was added; the empty request lists below confirm that
    // nothing was sent either.
    EXPECT_EQ(empty->AddKeypadCommand(11), 0);
    EXPECT_EQ(empty->AddSwitchCommand(31, 1), 0);
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SCHEDULE_ADDKEYPADCOMMANDQ).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SCHEDULE_ADDSWITCHCOMMANDQ).empty());
}

TEST_F(ScheduleViewTest, ThePickerFillsItsListsAndAddsThroughItsOwner) {
    CScheduleCommandsView* view = View();
    CLightCommandWnd* keypads =
        CScheduleCommandPickerTestPeer::Commands(*testsupport::FindWindow<CScheduleCommandPicker>(view));
    // The picker opens with its keypad lists, so the command window found here is the one for
    // keypads.
    ASSERT_NE(keypads, nullptr);
    ASSERT_EQ(CLightCommandWndTestPeer::LeftList(*keypads)->GetCount(), 2);
    CLightCommandWndTestPeer::LeftList(*keypads)->SelectIndex(1, false);
    // The selection above is made from code, so the test sends the left list's command itself;
    // that fills the right list for the second keypad.
    keypads->OnCommand(CLightCommandWnd::kLeftId);
    ASSERT_EQ(CLightCommandWndTestPeer::RightList(*keypads)->GetCount(), 2);
    EXPECT_EQ(
        CommandText(static_cast<CTextItem*>(CLightCommandWndTestPeer::RightList(*keypads)->GetItemAt(0))->GetText()),
        "Hall Evening");
    CLightCommandWndTestPeer::RightList(*keypads)->SelectIndex(0, false);
    keypads->OnCommand(CLightCommandWnd::kAddId);
    ASSERT_EQ(gateway.RequestsOf(ZVM_SCHEDULE_ADDKEYPADCOMMANDQ).size(), 1u);
    // The picker sends nothing about the event itself: the view's shown schedule and event supply
    // the two leading zeros, and 21 stands for the picked "Hall Evening".
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_SCHEDULE_ADDKEYPADCOMMANDQ)[0]), (std::vector<int32_t>{0, 0, 21}));
    CScheduledCommandsPage* page =
        testsupport::ChildOf<CScheduleEventsPanel>(CScheduleCommandsViewTestPeer::TabsPage(*view))->GetCommandsPage();
    // The new command is added at the end, behind the two the event already had, and shows without
    // the page being opened again.
    EXPECT_EQ(Rows(page->GetList(), 1), (std::vector<std::string>{"Porch On", "50%", "Hall Evening"}));

    testsupport::FindWindow<CScheduleCommandPicker>(view)->OnCommand(CScheduleCommandPicker::kSwitchesTab);
    // Looked up again after the change of tab, so that the lists used from here on are those of
    // the switches and not the earlier keypad window.
    CLightCommandWnd* switches =
        CScheduleCommandPickerTestPeer::Commands(*testsupport::FindWindow<CScheduleCommandPicker>(view));
    ASSERT_EQ(CLightCommandWndTestPeer::LeftList(*switches)->GetCount(), 2);
    CLightCommandWndTestPeer::LeftList(*switches)->SelectIndex(1, false);
    switches->OnCommand(CLightCommandWnd::kLeftId);
    ASSERT_EQ(CLightCommandWndTestPeer::RightList(*switches)->GetCount(), 3);
    CLightCommandWndTestPeer::RightList(*switches)->SelectIndex(1, false);
    switches->OnCommand(CLightCommandWnd::kAddId);
    ASSERT_EQ(gateway.RequestsOf(ZVM_SCHEDULE_ADDSWITCHCOMMANDQ).size(), 1u);
    // The row selected on the right has index 1, but 2 is sent: the message carries the entry's
    // own value, not its place in the list.
    EXPECT_EQ(IntsOf(gateway.RequestsOf(ZVM_SCHEDULE_ADDSWITCHCOMMANDQ)[0]), (std::vector<int32_t>{0, 0, 32, 2}));
    // The commands page found before the picker changed tabs is still the one shown, so it
    // receives this command as well.
    EXPECT_EQ(Rows(page->GetList(), 0).back(), "Garden Path");
}

// Uses the sample house's own schedules with the three test modes, so a change to either can
// change the picture.
TEST_F(ScheduleViewTest, PictureOfTheView) {
    CScheduleCommandsView* view = View();
    // Whatever the view's making asked for has come back and been taken before the picture.
    ASSERT_TRUE(Settle());
    // The view alone, as the lighting page will hold it.
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(view), "schedule_commands_view"));
}

}  // namespace
