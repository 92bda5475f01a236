// The message box control: the list newest first, the state changes it asks
// for (by the row as shown), the 5-second and move-away read rules, the
// selection that stays on its message across reloads, and the body of a
// message with its text lines and picture.
#include "vistrel/media/messaging/messageviewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/slides.h"
#include "support/cover_cases.h"
#include "support/page_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/messaging/messagelist.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/pictures/dibwnd.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/zvlabel.h"

namespace {

using testsupport::Bytes;
using testsupport::PayloadWriter;

// The box every viewer here opens; the pushes name it and StatesSent checks it in each request.
constexpr int32_t kBox = 3;
// Must stay an id the viewer never sends, as StatesSent waits for it to know that earlier requests
// are in.
constexpr uint16_t kMarkerId = 0x7F70;

// The states as the tests use them: 0 is unread, 1 is read, and 2 is what Delete sends.
struct ListedMessage {
    int state;
    int day;
    std::string from, subject;
};

// Builds the list answer, oldest message first. The date is eight 16-bit fields in SYSTEMTIME
// order, with the weekday left 0, so day 3 shows as "3/3 9:30 AM".
Bytes ListAnswer(const std::vector<ListedMessage>& messages) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(messages.size()));
    for (const ListedMessage& m : messages) {
        out.Int(m.state);
        for (int f : {2026, 3, 0, m.day, 9, 30, 0, 0}) out.Short(static_cast<uint16_t>(f));
        out.String(m.from).String(m.subject);
    }
    return out;
}

std::string Text(CZVWindow* w) { return w->GetText().GetAnsi(); }

// What the viewer shows: its list of messages, the opened message's body (null before one is
// opened) and the strip's buttons, found as the user finds them.
CMessageList* ListOf(CZVWindow* viewer) { return testsupport::FindWindow<CMessageList>(viewer); }
CScrollPanel* BodyOf(CZVWindow* viewer) { return testsupport::FindWindow<CScrollPanel>(viewer); }
// Searches by the start of the caption, since the rest changes with the selected message: "Mark
// As...", "Mark As Read" or "Mark As Unread".
CZV3DButton* MarkButtonOf(CZVWindow* viewer) {
    return testsupport::FindWindow<CZV3DButton>(viewer, [](const CZV3DButton* button) {
        return std::string(button->GetText().GetAnsi()).rfind("Mark As", 0) == 0;
    });
}

// Lists the children from head to tail. GetNext returns the child at the position and moves the
// position on, so the loop ends once it turns null.
std::vector<CZVWindow*> ChildrenOf(CZVWindow* w) {
    std::vector<CZVWindow*> children;
    for (ZVPOSITION pos = w->GetChildren().GetHeadPosition(); pos;)
        children.push_back(static_cast<CZVWindow*>(w->GetChildren().GetNext(pos)));
    return children;
}

class MessageViewer : public vistreltest::PageTest {
protected:
    MessageViewer() : PageTest(800, 600) {}

    // The viewer's own answers are set here, before any test makes a viewer, because it asks for
    // its title while it opens.
    void SetUp() override {
        samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse());
        Connect();
        gateway.Answer(ZVM_MESSAGES_OPENVIEWERQ, PayloadWriter().Int(kBox).String("Family Messages"));
        gateway.Answer(ZVM_MESSAGES_CHECKNOW, Bytes{});
    }

    // Returns only when the viewer lists all the messages. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    CMessageViewerCtl* Open(const std::vector<ListedMessage>& messages, int type = CMessageViewerCtl::kBodyType) {
        gateway.Answer(ZVM_MESSAGES_GETLISTQ, ListAnswer(messages));
        EXPECT_TRUE(Settle());  // the menu in, so the page area is known
        CZVRect area = window->GetPageArea();
        area.Deflate(10, 10);
        viewer = Place(new CMessageViewerCtl(window.get(), area, 16, kBox, type, server));
        EXPECT_TRUE(SettleUntil([&] { return ListOf(viewer)->GetCount() == static_cast<int>(messages.size()); }));
        return viewer;
    }
    // A new list from the gateway, as when a box changed.
    void Reload(const std::vector<ListedMessage>& messages) {
        // The answer is replaced before the push, as the push makes the viewer ask again at once
        // and the old list would otherwise come back.
        gateway.Answer(ZVM_MESSAGES_GETLISTQ, ListAnswer(messages));
        gateway.Push(ZVM_UI_LISTCHANGED, PayloadWriter().Int(kBox));
        ASSERT_TRUE(gateway.WaitForRequest(ZVM_MESSAGES_GETLISTQ));  // the first, from the start
        ASSERT_TRUE(SettleUntil([&] { return ListOf(viewer)->GetCount() == static_cast<int>(messages.size()); }));
    }
    // Acts as a user's touch: the command carries no row, so the selection has to be made first
    // for the viewer to find the row it should open.
    void Touch(int row) {
        ListOf(viewer)->SelectIndex(row, false);
        viewer->OnCommand(CMessageViewerCtl::kRowTouched);
    }
    // Every {row, state} the viewer sent since the last call.
    std::vector<std::pair<int, int>> StatesSent() {
        // The marker travels the same connection behind whatever the viewer has sent. Once it has
        // arrived, the earlier requests are in too, and the loop can take them without waiting; an
        // empty result then really means that nothing was sent.
        CZVMSG marker(0, kMarkerId);
        server.Send(&marker);
        EXPECT_TRUE(gateway.WaitForRequest(kMarkerId));
        std::vector<std::pair<int, int>> sent;
        testsupport::Frame frame;
        // Each request is consumed as it is read, so tests also call this just to discard what
        // earlier steps sent.
        while (gateway.WaitForRequest(ZVM_MESSAGES_SETSTATE, &frame, 0)) {
            int32_t box = 0, row = 0, state = 0;
            testsupport::PayloadReader in(frame.payload);
            EXPECT_TRUE(in.Int(&box) && in.Int(&row) && in.Int(&state));
            EXPECT_EQ(box, kBox);
            sent.emplace_back(row, state);
        }
        return sent;
    }
    using Sent = std::vector<std::pair<int, int>>;

    CMessageViewerCtl* viewer = nullptr;
};

// In the answer's order. The viewer turns it round, so row 0 is C, unread, row 1 is B, read, and
// row 2 is A, unread.
const std::vector<ListedMessage> kABC = {{0, 1, "Ann", "A"}, {1, 2, "Bob", "B"}, {0, 3, "Cy", "C"}};

TEST_F(MessageViewer, TheLastMessageOfTheAnswerIsOnTopAndRowsAreSentAsShown) {
    Open(kABC);
    CMessageList* list = ListOf(viewer);
    EXPECT_EQ(std::string(list->GetRow(0)->GetText(2).GetAnsi()), "C");
    EXPECT_EQ(std::string(list->GetRow(2)->GetText(2).GetAnsi()), "A");
    EXPECT_EQ(std::string(list->GetRow(0)->GetText(0).GetAnsi()), "3/3 9:30 AM");
    EXPECT_NE(testsupport::WindowCaptioned<CZVLabel>(viewer, "Family Messages"), nullptr);
    Touch(2);
    testsupport::Frame asked;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_MESSAGES_GETMESSAGEQ, &asked));
    // The row starts at -1, so a field that was not read could not pass for a row.
    int32_t box = 0, row = -1;
    testsupport::PayloadReader in(asked.payload);
    ASSERT_TRUE(in.Int(&box) && in.Int(&row));
    // A was first in the answer, at index 0, but the request names the row where the viewer shows
    // it.
    EXPECT_EQ(row, 2);
}

TEST_F(MessageViewer, TheButtonsSendTheStateTheyName) {
    Open(kABC);
    // Nothing is selected yet, so there is no message to mark and the caption names no state.
    EXPECT_FALSE(MarkButtonOf(viewer)->IsEnabled());
    EXPECT_EQ(Text(MarkButtonOf(viewer)), "Mark As...");
    const struct {
        int row;
        int command;
        const char* caption;
        int state;
    } cases[] = {
        {1, CMessageViewerCtl::kMark, "Mark As Unread", 0},
        {0, CMessageViewerCtl::kMark, "Mark As Read", 1},
        {1, CMessageViewerCtl::kDelete, "Mark As Unread", 2},
    };
    for (const auto& c : cases) {
        ListOf(viewer)->SelectIndex(c.row, false);
        // Selecting with false does not refresh the strip by itself; this command makes the viewer
        // set the caption for the new row.
        viewer->OnCommand(CMessageViewerCtl::kReloaded);
        EXPECT_EQ(Text(MarkButtonOf(viewer)), c.caption);
        // Discards whatever the change of selection may have sent, so the next call sees only what
        // the button sends.
        StatesSent();
        viewer->OnCommand(c.command);
        EXPECT_EQ(StatesSent(), (Sent{{c.row, c.state}})) << c.caption;
    }
}

// Each caption the strip's buttons show fits its button whole, on one line,
// at the size the buttons share.
TEST_F(MessageViewer, EveryButtonCaptionFitsItsButton) {
    Open(kABC);
    CZV3DButton* buttons[] = {MarkButtonOf(viewer), testsupport::WindowCaptioned<CZV3DButton>(viewer, "Delete"),
                              testsupport::WindowCaptioned<CZV3DButton>(viewer, "Check Now")};
    // The three rows bring out the three captions of the Mark button: none selected, then an
    // unread and a read message.
    for (int row : {-1, 0, 1}) {
        ListOf(viewer)->SelectIndex(row, false);
        viewer->OnCommand(CMessageViewerCtl::kReloaded);
        for (CZV3DButton* button : buttons) {
            const int size = button->GetFontSize();
            EXPECT_EQ(size, buttons[0]->GetFontSize());
            CZVRect inner;
            button->GetInnerRect(&inner);
            CTextMeasure measure;
            // Smallest and largest size are the same here, so the search returns that size only if
            // the caption fits at it.
            EXPECT_EQ(LargestFittingSize(measure, button->GetText(), size, size, inner.w, inner.h), size)
                << Text(button) << " at " << size;
        }
    }
}

TEST_F(MessageViewer, AnUnreadMessageShownMoreThanFiveSecondsIsMarkedReadOnce) {
    Open(kABC);
    Touch(0);
    StatesSent();
    // The message has been open 4 seconds here, which is too short; the next step brings it to 6,
    // past the limit of five.
    clock.Advance(4000);
    viewer->OnTimer();
    EXPECT_TRUE(StatesSent().empty());
    clock.Advance(2000);
    viewer->OnTimer();
    EXPECT_EQ(StatesSent(), (Sent{{0, 1}}));
    // The gateway now reports C as read. Six more seconds must not mark it again, although it is
    // still the message shown.
    Reload({{0, 1, "Ann", "A"}, {1, 2, "Bob", "B"}, {1, 3, "Cy", "C"}});
    clock.Advance(6000);
    viewer->OnTimer();
    EXPECT_TRUE(StatesSent().empty());
}

TEST_F(MessageViewer, MovingAwayFromAnUnreadMessageMarksItRead) {
    Open(kABC);
    Touch(0);
    StatesSent();
    clock.Advance(1000);
    // Only one second has passed, so it is the move to another row and not the timer that marks
    // row 0 as read.
    Touch(1);
    EXPECT_EQ(StatesSent(), (Sent{{0, 1}}));

    // A list type without a body does not.
    Drop(viewer);
    viewer = nullptr;
    // This type shows no body, so touching a row does not count as reading it and moving on sends
    // nothing.
    Open(kABC, CMessageViewerCtl::kListType);
    Touch(0);
    Touch(1);
    EXPECT_TRUE(StatesSent().empty());
    EXPECT_EQ(BodyOf(viewer), nullptr);
}

TEST_F(MessageViewer, TheSelectionAndThePendingReadFollowTheirMessageAcrossReloads) {
    Open(kABC);
    Touch(2);  // A
    StatesSent();
    viewer->OnCommand(CMessageViewerCtl::kCheckNow);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_MESSAGES_CHECKNOW));
    // A new message D arrives on top: A moves from row 2 to row 3.
    Reload({{0, 1, "Ann", "A"}, {1, 2, "Bob", "B"}, {0, 3, "Cy", "C"}, {0, 4, "Dee", "D"}});
    CMessageList* list = ListOf(viewer);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    viewer->OnCommand(CMessageViewerCtl::kDelete);
    // The deletion names row 3, where A is now; a row number kept from before the reload would
    // have deleted B.
    EXPECT_EQ(StatesSent(), (Sent{{3, 2}}));

    // The pending read goes to where its message went, and is dropped once it is gone.
    Touch(0);  // D, unread
    // The rows are now D, C, B, A, E. The new message is first in the answer and lands at the
    // bottom, so D keeps row 0 and its pending read.
    Reload({{0, 9, "Eve", "E"}, {0, 1, "Ann", "A"}, {1, 2, "Bob", "B"}, {0, 3, "Cy", "C"}, {0, 4, "Dee", "D"}});
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    StatesSent();
    Touch(2);
    EXPECT_EQ(StatesSent(), (Sent{{0, 1}}));
    Touch(1);  // C pending
    // C is gone and the rows are B and A. A pending read kept by its row number, 1, would now mark
    // A as read.
    Reload({{0, 1, "Ann", "A"}, {1, 2, "Bob", "B"}});
    StatesSent();
    Touch(0);
    EXPECT_TRUE(StatesSent().empty());
}

// A list and a title that come while the viewer is covered (a pop-up open over it, the idle screen
// up) show once uncovered.
TEST_F(MessageViewer, AListAndATitleThatComeWhileCoveredShowOnceUncovered) {
    Open(kABC)->Show(true, false);
    ASSERT_TRUE(Settle());
    window->PaintAll();  // the viewer on the screen before it is covered
    // Each cover brings a list and a title of its own.
    const std::vector<ListedMessage> lists[] = {{{0, 4, "Dee", "D"}}, {{1, 5, "Eve", "E"}, {0, 6, "Fay", "F"}}};
    const char* titles[] = {"Kitchen Messages", "Office Messages"};
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        Reload(lists[k]);
        // The title arrives as an answer nobody asked for just then, and the viewer must still
        // take it up while covered.
        gateway.Push(ZVM_MESSAGES_OPENVIEWERA, PayloadWriter().Int(kBox).String(titles[k]));
        ASSERT_TRUE(SettleUntil([&] { return testsupport::WindowCaptioned<CZVLabel>(viewer, titles[k]) != nullptr; }));
        c.set(*window, false);
        RunLoopPass();
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *viewer));
    }
}

TEST_F(MessageViewer, ALineTakesAtLeastOneCharacterWhateverTheWidth) {
    // Each character is 10 wide, so the expected breaks can be worked out by hand.
    const auto measure = [](const char*, int n) { return n * 10; };
    const struct {
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {100, {"abcdef"}},
        {31, {"abc", "def"}},
        {30, {"ab", "cd", "ef"}},
        {5, {"a", "b", "c", "d", "e", "f"}},
        {-20, {"a", "b", "c", "d", "e", "f"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BreakMessageLines("abcdef", c.width, measure), c.lines) << c.width;
    EXPECT_TRUE(BreakMessageLines("", 5, measure).empty());
}

class MessageBody : public MessageViewer {
protected:
    // The body answer has to be set before the touch that asks for it. The wait needs at least one
    // child, so a body that yields no line or picture would fail here.
    void ShowBody(const Bytes& body) {
        gateway.Answer(ZVM_MESSAGES_GETMESSAGEQ, body);
        Open(kABC);
        Touch(0);
        ASSERT_TRUE(SettleUntil([&] { return BodyOf(viewer)->GetChildren().GetCount() > 0; }));
    }
    // Counts the picture windows for true and the remaining children, the text lines, for false.
    int Count(bool pictures) {
        int n = 0;
        for (CZVWindow* child : ChildrenOf(BodyOf(viewer)))
            n += (dynamic_cast<CDibWnd*>(child) != nullptr) == pictures ? 1 : 0;
        return n;
    }
};

TEST_F(MessageBody, TextLinesAndAPictureMakeTheBodyAndOtherPartsAreSkipped) {
    const Bytes jpeg = samplegateway::SlidePicture(1, 120, 60);
    PayloadWriter body;
    // Four parts follow, each led by its kind: 1 holds a line count and the lines, 3 a byte length
    // and a picture. Kind 4 is not shown, but its length must be used to step over it, or the
    // parts behind it would be misread.
    body.Int(4);
    body.Int(1).Int(2).String("Dinner is at seven.").String("Bring the salad, please.");
    body.Int(4).Int(100).Raw(Bytes(100, 0x55).data(), 100);
    body.Int(3).Int(static_cast<int32_t>(jpeg.size())).Raw(jpeg.data(), jpeg.size());
    body.Int(1).Int(1).String("Love, Mum");
    ShowBody(body);
    // Two lines from the first part and one from the last, which also shows that reading went on
    // correctly after the skipped part and the picture.
    EXPECT_EQ(Count(false), 3);
    ASSERT_EQ(Count(true), 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(viewer), "message_viewer_picture"));
}

TEST_F(MessageBody, APictureThatDoesNotDecodeLeavesNoGap) {
    PayloadWriter body;
    body.Int(3);
    body.Int(1).Int(1).String("Before");
    // Eight bytes that are no picture. The part must leave no window behind, yet the text after it
    // must still be read.
    body.Int(3).Int(8).Raw(Bytes(8, 0xFF).data(), 8);
    body.Int(1).Int(1).String("After");
    ShowBody(body);
    EXPECT_EQ(Count(true), 0);
    ASSERT_EQ(Count(false), 2);
    const std::vector<CZVWindow*> lines = ChildrenOf(BodyOf(viewer));
    // The two texts are 16 apart, as lines that follow each other, so no room was kept for the
    // picture that failed.
    EXPECT_EQ(lines.back()->GetY() - lines.front()->GetY(), 16);
}

}  // namespace
