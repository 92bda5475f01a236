// The titles browser of a media device: the group tabs, the titles as a list or as thumbnails of
// the size step asked, the current title marked in the state's colour, a title played by its id,
// answers for other devices left untouched for the next reader, and how both modes look against
// the sample house's disc changer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/titles.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/calendar_fixture.h"
#include "vistrel/media/pictures/picturefolder.h"
#include "vistrel/media/pictures/pictureitem_peer.h"
#include "vistrel/media/pictures/picwnd.h"
#include "vistrel/media/titles/titleanswers.h"
#include "vistrel/media/titles/titles_marks.h"
#include "vistrel/media/titles/titleslist.h"
#include "vistrel/media/titles/titleswnd.h"
#include "widgets/tabs/tabbutton.h"

namespace {

using samplegateway::Bytes;
using samplegateway::kTitlesObject;
using samplegateway::PayloadWriter;

// The colour expected for state 1002, shared by the colour table test and by the highlight checks
// in the thumbnail mode.
constexpr COLORREF kGreen = 0x00FF00;

// Writes the values one after another and adds no count of its own, so a payload that needs a
// count has to spell it out. That is what lets a test state a count that doesn't match what
// follows it.
Bytes IntsPayload(std::initializer_list<int32_t> values) {
    PayloadWriter out;
    for (int32_t v : values) out.Int(v);
    return out;
}

// A titles answer for the object: {id, unused, name} per title.
Bytes Titles(int32_t object, std::initializer_list<int32_t> ids) {
    PayloadWriter out;
    // The count is taken from the list and so fits the entries. Titles(91, {5}) writes 91, 1, 5,
    // 0, "Title 5".
    out.Int(object).Int(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) out.Int(id).Int(0).String("Title " + std::to_string(id));
    return out;
}

// A group carries a name and no id. It is known by its position alone, the same index that is
// added to kFirstTab to choose its tab.
Bytes Groups(int32_t object, std::initializer_list<const char*> names) {
    PayloadWriter out;
    out.Int(object).Int(static_cast<int32_t>(names.size()));
    for (const char* name : names) out.String(name);
    return out;
}

// Builds a message as a reader would receive it. Writing moves the position to the end, so without
// the reset the first read would find nothing left.
std::unique_ptr<CZVMSG> TitleMessage(uint16_t id, const Bytes& payload) {
    auto message = std::make_unique<CZVMSG>(0, id);
    // An empty payload writes nothing and gives a message with no object id at all; data() of an
    // empty vector may also be null.
    if (!payload.empty()) message->WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
    message->ResetPosition();
    return message;
}

// ReadOwnObject tells by its result whether the message is the caller's. On a mismatch the object
// id it has read must count as unread again, so the remaining length is that of the whole payload.
TEST(TitleAnswers, AMessageForAnotherObjectIsPutBackToItsStart) {
    auto other = TitleMessage(ZVM_MEDIA_GETTITLESA, Titles(91, {5}));
    EXPECT_EQ(ReadOwnObject(*other, kTitlesObject), 0);
    EXPECT_EQ(other->GetRemaining(), static_cast<int32_t>(Titles(91, {5}).size()));
    auto empty = TitleMessage(ZVM_MEDIA_GETTITLESA, {});
    EXPECT_EQ(ReadOwnObject(*empty, kTitlesObject), 0);
    auto own = TitleMessage(ZVM_MEDIA_GETTITLESA, Titles(kTitlesObject, {5, 6}));
    // On a match the position stays behind the object id, which is where ReadTitleEntries expects
    // the count. Calling it on a message that was put back would take the object id for the count.
    ASSERT_EQ(ReadOwnObject(*own, kTitlesObject), 1);
    std::vector<CTitleEntry> titles;
    EXPECT_EQ(ReadTitleEntries(*own, &titles), 1);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1].id, 6);
    EXPECT_EQ(titles[1].name, "Title 6");
}

// The payloads begin with the state, because ReadTitleState runs after the object id has been
// read. Then come a count and one title per group: {1002, 3, 11, 12, 13} gives 12 for group 1. A
// state without the group's entry still reads as true with hasGroup false; only the empty message
// fails.
TEST(TitleAnswers, TheStateGivesTheGroupsEntryOrTellsItIsMissing) {
    const struct {
        Bytes payload;
        int group;
        bool read, hasGroup;
        int32_t current;
    } cases[] = {
        {IntsPayload({1002, 3, 11, 12, 13}), 1, true, true, 12},
        {IntsPayload({1002, 3, 11, 12, 13}), 2, true, true, 13},
        {IntsPayload({1001, 2, 11, 12}), 2, true, false, 0},        // shorter than the group's index
        {IntsPayload({1001, 1000000, 11, 12}), 3, true, false, 0},  // a count past the message
        {IntsPayload({1004}), 0, true, false, 0},
        {{}, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", " << c.payload.size() << " bytes");
        auto message = TitleMessage(ZVM_MEDIA_GETTITLELISTA, c.payload);
        // A fresh state for each case, so an entry found by the case before can't pass for one
        // found here.
        CTitleState state;
        EXPECT_EQ(ReadTitleState(*message, c.group, &state), c.read);
        EXPECT_EQ(state.hasGroup, c.hasGroup);
        // Without an entry the 0 in the table is only a filler, and the current title is not
        // compared.
        if (c.hasGroup) {
            EXPECT_EQ(state.current, c.current);
        }
    }
}

// The second argument is the colour for a state that has none of its own, as 1003 shows. The 7
// differs from the three state colours, so a mix-up would be seen.
TEST(TitleAnswers, EachStateHasItsColour) {
    EXPECT_EQ(TitleStateColour(1001, 7), 0xFF0000u);
    EXPECT_EQ(TitleStateColour(1002, 7), kGreen);
    EXPECT_EQ(TitleStateColour(1004, 7), 0x00FFFFu);
    EXPECT_EQ(TitleStateColour(1003, 7), 7u);
}

// Runs the browser in either mode against scripted answers. A test scripts the gateway, makes the
// window and settles, then drives it by commands or pushes. The helpers hide which object holds
// the rows or thumbnails, so the same steps can run for both modes.
class TitlesTest : public mediatest::InfoPanelTest {
protected:
    // A thumbnails value of 0 gives the list and 1 the pictures. GetList() is null in the
    // thumbnail mode, and the helpers below tell the modes apart by that.
    CTitlesWnd* Make(int thumbnails, int sizeStep = 0, CZVRect rect = CZVRect(110, 10, 680, 400)) {
        auto* titles = Place(new CTitlesWnd(window.get(), rect, server, kTitlesObject, sizeStep, thumbnails, 18));
        return titles;
    }
    // The device of the tests: three groups whose titles are 11, 12, 13 (and 105 for the third).
    void ServeDevice() {
        gateway.Answer(ZVM_MEDIA_GETTITLESTATEQ, Groups(kTitlesObject, {"One", "Two", "Three"}));
        gateway.Answer(ZVM_MEDIA_GETTITLESQ, Titles(kTitlesObject, {11, 12, 13, 105}));
        // Each group has 11 as its current title, so 11 is marked whichever tab is chosen. A test
        // that pushes 12 therefore sees the mark move.
        gateway.Answer(ZVM_MEDIA_GETTITLELISTQ, IntsPayload({kTitlesObject, 1001, 3, 11, 11, 11}));
    }
    void Push(CSocketSink& sink, uint16_t id, const Bytes& payload) {
        gateway.Push(id, payload, sink.GetId());
        // ASSERT leaves only this helper when it fails; the calling test goes on.
        ASSERT_TRUE(Settle());
    }
    // Finds a thumbnail by title id, which GetIndex() holds, and not by its place in the folder.
    // Gives null when there is no folder or no such title, so a caller has to check before using
    // the result.
    static CPictureItem* ItemWithId(CTitlesWnd* titles, int id) {
        CPictureFolder* folder = titles->GetFolder();
        for (int i = 0; folder && i < folder->GetPictureCount(); ++i)
            if (folder->GetPicture(i)->GetIndex() == id) return folder->GetPicture(i);
        return nullptr;
    }
    // Selects the title's row or thumbnail.
    static void SelectTitle(CTitlesWnd* titles, int id) {
        if (CTitlesList* list = titles->GetList()) {
            for (int i = 0; i < list->GetCount(); ++i)
                if (CTitlesList::TitleOf(list->GetItemAt(i)) == id) list->SelectIndex(i, false);
            return;
        }
        // The selection counts places, so the id is first turned into its picture and then into
        // that picture's place: with the titles 11, 12, 13 and 105, id 105 is place 3. The id must
        // be one that is shown.
        testsupport::ChildOf<CPicWnd>(titles)->SetSelection(titles->GetFolder()->IndexOf(ItemWithId(titles, id)));
    }
    // The requests received so far, to look only at those that follow.
    size_t Mark() {
        // Settles first, so requests still under way count as earlier ones and don't turn up after
        // the mark.
        EXPECT_TRUE(Settle());
        return gateway.Requests().size();
    }
    // Gives the payloads of one request id in the order they came, starting at a place taken from
    // Mark(). It settles first so that the last step's requests are included.
    std::vector<Bytes> RequestsAfter(size_t mark, uint16_t id) {
        EXPECT_TRUE(Settle());
        const std::vector<testsupport::Frame> all = gateway.Requests();
        std::vector<Bytes> found;
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].id == id) found.push_back(all[i].payload);
        return found;
    }
    // The play command goes to the list itself in the list mode, but to the window in the
    // thumbnail mode.
    static void Play(CTitlesWnd* titles) {
        if (CTitlesList* list = titles->GetList())
            list->OnCommand(CTitlesList::kPlayCommand);
        else
            titles->OnCommand(CTitlesWnd::kPlayCommand);
    }
};

TEST_F(TitlesTest, TheSizeStepSetsTheThumbnailsAskedFor) {
    const struct { int step, width, height; } cases[] = {{0, 60, 80}, {2, 120, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const size_t mark = Mark();
        CTitlesWnd* titles = Make(1, c.step);
        ASSERT_TRUE(Settle());
        // Paints before the requests are read, so thumbnails that are asked for as they are drawn
        // are counted too.
        window->PaintAll();
        const auto asked = RequestsAfter(mark, ZVM_AUDIO_GETTITLETHUMBQ);
        ASSERT_FALSE(asked.empty());
        // {sink, width, height, object, title id, group}: the first disc's first title.
        const Bytes first(asked.front().begin() + 4, asked.front().end());
        // The first four bytes are left out because they hold the sink's id, which belongs to the
        // window made in this round and can't be written into the table.
        EXPECT_EQ(first, IntsPayload({c.width, c.height, kTitlesObject, samplegateway::kFirstTitleId, 0}));
        Drop(titles);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(TitlesTest, TheStateMarksTheSelectedGroupsTitleInItsColourInBothModes) {
    ServeDevice();
    for (int thumbnails : {0, 1}) {
        SCOPED_TRACE(thumbnails);
        CTitlesWnd* titles = Make(thumbnails);
        ASSERT_TRUE(Settle());
        // Chooses the second group, index 1. In the state pushed below, {11, 12, 13}, its entry is
        // 12.
        titles->OnCommand(CTitlesWnd::kFirstTab + 1);
        ASSERT_TRUE(Settle());
        // The state is taken by the window in the thumbnail mode and by the list in the list mode.
        // Each has its own sink id, and the push must carry the right one.
        CSocketSink& sink = thumbnails ? static_cast<CSocketSink&>(*titles) : *titles->GetList();
        Push(sink, ZVM_MEDIA_GETTITLELISTA, IntsPayload({kTitlesObject, 1002, 3, 11, 12, 13}));
        if (thumbnails) {
            EXPECT_EQ(titlestest::HighlightedTitle(*titles), 12);
            // The thumbnail is the one whose id is 12, the second, not the thirteenth.
            ASSERT_NE(ItemWithId(titles, 12), nullptr);
            EXPECT_TRUE(CPictureItemTestPeer::IsHighlighted(*ItemWithId(titles, 12)));
            EXPECT_EQ(ItemWithId(titles, 12)->GetHighlightColor(), kGreen);
            EXPECT_FALSE(CPictureItemTestPeer::IsHighlighted(*ItemWithId(titles, 11)));
        } else {
            EXPECT_EQ(titlestest::MarkedTitle(*titles->GetList()), 12);
            EXPECT_EQ(titles->GetList()->GetState(), 1002);
        }
        // A state without the selected group's entry keeps the title marked.
        Push(sink, ZVM_MEDIA_GETTITLELISTA, IntsPayload({kTitlesObject, 1001, 1, 13}));
        // The state just pushed has a single entry, 13, which belongs to group 0. Group 1 is
        // selected, so 13 must not be marked and 12 stays.
        if (thumbnails) {
            EXPECT_EQ(titlestest::HighlightedTitle(*titles), 12);
            EXPECT_TRUE(CPictureItemTestPeer::IsHighlighted(*ItemWithId(titles, 12)));
            EXPECT_FALSE(CPictureItemTestPeer::IsHighlighted(*ItemWithId(titles, 13)));
            // The colour stays as well: state 1001 would give another one, but it is not applied
            // without an entry for the group.
            EXPECT_EQ(ItemWithId(titles, 12)->GetHighlightColor(), kGreen);
        } else {
            EXPECT_EQ(titlestest::MarkedTitle(*titles->GetList()), 12);
        }
        Drop(titles);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(TitlesTest, PlayingSendsTheTitlesIdWithTheGroupInBothModes) {
    ServeDevice();
    for (int thumbnails : {0, 1}) {
        SCOPED_TRACE(thumbnails);
        // Taken anew in each round, so the second mode doesn't count the command sent by the
        // first.
        const size_t mark = Mark();
        CTitlesWnd* titles = Make(thumbnails);
        ASSERT_TRUE(Settle());
        titles->OnCommand(CTitlesWnd::kFirstTab + 2);
        ASSERT_TRUE(Settle());
        SelectTitle(titles, 105);
        Play(titles);
        const auto sent = RequestsAfter(mark, ZVM_MEDIA_TITLESCOMMAND);
        ASSERT_EQ(sent.size(), 1u);
        // The last value packs the group into the high word and the title into the low one: group
        // 2 and title 105 (0x69) give 0x00020069.
        EXPECT_EQ(sent[0], IntsPayload({kTitlesObject, 1849, 0x00020069}));
        Drop(titles);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(TitlesTest, NothingIsPlayedWithoutASelectedTitle) {
    ServeDevice();
    for (int thumbnails : {0, 1}) {
        CTitlesWnd* titles = Make(thumbnails);
        ASSERT_TRUE(Settle());
        // Title 11 is marked as current by now, yet no row or thumbnail was selected. Being the
        // current title is not enough to be played.
        Play(titles);
        Drop(titles);
    }
    EXPECT_TRUE(Requests(ZVM_MEDIA_TITLESCOMMAND).empty());
}

TEST_F(TitlesTest, AnswersForAnotherObjectChangeNothingAndAreRewound) {
    ServeDevice();
    CTitlesWnd* titles = Make(1);
    ASSERT_TRUE(Settle());
    const int tabs = titles->GetTabs()->GetTabCount();
    const int shown = titles->GetFolder()->GetPictureCount();
    // Each payload would leave a trace if it were taken: five tabs in place of three, two pictures
    // in place of four, the highlight on 12 in place of 11, or a new request for the groups.
    const struct {
        uint16_t id;
        Bytes payload;
    } others[] = {
        {ZVM_MEDIA_GETTITLESTATEA, Groups(91, {"A", "B", "C", "D", "E"})},
        {ZVM_MEDIA_GETTITLESA, Titles(91, {1, 2})},
        {ZVM_MEDIA_GETTITLELISTA, IntsPayload({91, 1002, 1, 12})},
        {ZVM_AUDIO_TITLESCHANGED, IntsPayload({91})},
    };
    const size_t mark = Mark();
    for (const auto& other : others) {
        SCOPED_TRACE(other.id);
        auto message = TitleMessage(other.id, other.payload);
        // Handed over directly and not pushed through the gateway, because the test needs the
        // message afterwards to see where its position stands.
        titles->OnMessage(message.get());
        EXPECT_EQ(message->GetRemaining(), static_cast<int32_t>(other.payload.size()));
    }
    EXPECT_EQ(titles->GetTabs()->GetTabCount(), tabs);
    EXPECT_EQ(titles->GetFolder()->GetPictureCount(), shown);
    EXPECT_EQ(titlestest::HighlightedTitle(*titles), 11);
    EXPECT_TRUE(RequestsAfter(mark, ZVM_MEDIA_GETTITLESTATEQ).empty());
    // The list's own answers likewise.
    CTitlesWnd* text = Make(0);
    ASSERT_TRUE(Settle());
    auto message = TitleMessage(ZVM_MEDIA_GETTITLESA, Titles(91, {1}));
    text->GetList()->OnMessage(message.get());
    EXPECT_EQ(message->GetRemaining(), static_cast<int32_t>(Titles(91, {1}).size()));
    EXPECT_EQ(text->GetList()->GetCount(), 4);
}

TEST_F(TitlesTest, ItsOwnAnswersAreRewoundForTheNextReaderToo) {
    ServeDevice();
    CTitlesWnd* titles = Make(1);
    ASSERT_TRUE(Settle());
    const Bytes payload = Titles(kTitlesObject, {11, 12});
    auto message = TitleMessage(ZVM_MEDIA_GETTITLESA, payload);
    titles->OnMessage(message.get());
    EXPECT_EQ(message->GetRemaining(), static_cast<int32_t>(payload.size()));
    // Two pictures in place of the four served show that the answer was used and not merely put
    // back.
    EXPECT_EQ(titles->GetFolder()->GetPictureCount(), 2);
}

TEST_F(TitlesTest, TheChangeNoticeAsksForTheGroupsAgain) {
    ServeDevice();
    CTitlesWnd* titles = Make(0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Requests(ZVM_MEDIA_GETTITLESTATEQ).size(), 1u);
    Push(*titles, ZVM_AUDIO_TITLESCHANGED, IntsPayload({kTitlesObject}));
    EXPECT_EQ(Requests(ZVM_MEDIA_GETTITLESTATEQ).size(), 2u);
    // Three tabs and not six: the second answer replaces the tabs and doesn't add to them.
    EXPECT_EQ(titles->GetTabs()->GetTabCount(), 3);
}

TEST_F(TitlesTest, ADeviceWithoutGroupsGetsOneTabAndAsksForGroupZero) {
    // The second value is the count of groups, so this is a valid answer that names none.
    gateway.Answer(ZVM_MEDIA_GETTITLESTATEQ, IntsPayload({kTitlesObject, 0}));
    CTitlesWnd* titles = Make(1);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(titles->GetTabs()->GetTabCount(), 1);
    EXPECT_STREQ(titles->GetTabs()->GetTab(0)->GetText().GetAnsi(), CTitlesWnd::kNoTitles);
    EXPECT_EQ(Requests(ZVM_MEDIA_GETTITLESQ).back(), IntsPayload({kTitlesObject, 0}));
    // A tab command past the tabs asks for nothing.
    const size_t mark = Mark();
    // There is one tab, at index 0, so this command names a tab that doesn't exist.
    titles->OnCommand(CTitlesWnd::kFirstTab + 1);
    EXPECT_TRUE(RequestsAfter(mark, ZVM_MEDIA_GETTITLESQ).empty());
}

TEST_F(TitlesTest, BothSubscriptionsEndWithTheWindow) {
    CTitlesWnd* titles = Make(0);
    ASSERT_TRUE(Settle());
    // Both ids are read while the window and its list still exist; after Drop there is nothing
    // left to ask.
    const int32_t windowSink = titles->GetId(), listSink = titles->GetList()->GetId();
    Drop(titles);
    const auto subscribed = Requests(ZVM_MEDIA_SUBSCRIBETITLES);
    const auto ended = Requests(ZVM_MEDIA_UNSUBSCRIBETITLES);
    EXPECT_EQ(subscribed,
              (std::vector<Bytes>{IntsPayload({kTitlesObject, windowSink}), IntsPayload({kTitlesObject, listSink})}));
    // The window subscribes before its list, but the order in which the two end is left open. Two
    // requests with both ids among them mean that each ended once.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_NE(std::find(ended.begin(), ended.end(), IntsPayload({kTitlesObject, windowSink})), ended.end());
    EXPECT_NE(std::find(ended.begin(), ended.end(), IntsPayload({kTitlesObject, listSink})), ended.end());
}

// The sample house's disc changer, as each mode shows it with a title selected.
TEST_F(TitlesTest, TheTitlesAsTheListShowsThem) {
    CTitlesWnd* titles = Make(0, 0, CZVRect(110, 10, 400, 400));
    ASSERT_TRUE(Settle());
    // Title 105 must be among the disc changer's titles, or no row is selected and the picture
    // differs.
    SelectTitle(titles, 105);
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(titles), "vistrel_titles_list"));
}

TEST_F(TitlesTest, TheTitlesAsThumbnailsWithThePlayBandOpen) {
    CTitlesWnd* titles = Make(1, 1, CZVRect(110, 10, 600, 420));
    ASSERT_TRUE(Settle());
    window->PaintAll();
    ASSERT_TRUE(Settle());
    CPicWnd* grid = testsupport::ChildOf<CPicWnd>(titles);
    ASSERT_TRUE(grid);
    // A press and a release on place 4, the fifth thumbnail, act as one tap, which selects it and
    // opens the band.
    grid->OnCommand(CPicWnd::kPressCommand + 4);
    grid->OnCommand(CPicWnd::kReleaseCommand + 4);
    ASSERT_TRUE(Settle());
    // Moves the test clock on by the full time of the expander, so the picture is taken with the
    // band fully open and not partway.
    clock.Advance(CRowExpander::kFullMs);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(grid->GetSelection(), 4);
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(titles), "vistrel_titles_thumbnails"));
}

}  // namespace
