// The TV channel controls: the display while a channel is typed, the number sent with 3 and 2
// digits, the digit and shape rules, the entry dropped after a pause, the favourites grid, the
// group tabs and the favourite buttons, against the sample house's TV source.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/tvchannels.h"
#include "support/assert_counter.h"
#include "support/golden.h"
#include "support/surface_image.h"
#include "vistrel/media/calendar_fixture.h"
#include "vistrel/media/tv/tv_windows.h"
#include "vistrel/media/tv/tvchannel.h"
#include "vistrel/media/tv/tvfavorites.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/text/zvlabel.h"

namespace {

using mediatest::InfoPanelTest;
using samplegateway::kTvSource;
using tvtest::DisplayOf;
using tvtest::FavouriteButtons;

// The second argument is the place of the next digit, not the number still to come: 2 leaves two
// underscores, 3 leaves one and 0 means the number is complete. The number is padded to three
// characters, and a longer one such as 1234 is shown whole.
TEST(TvChannelDisplay, PlaceholdersFollowTheDigitsTyped) {
    EXPECT_STREQ(FormatChannelDisplay(5, 2).GetAnsi(), "Channel   5__");
    EXPECT_STREQ(FormatChannelDisplay(56, 3).GetAnsi(), "Channel  56_");
    EXPECT_STREQ(FormatChannelDisplay(567, 0).GetAnsi(), "Channel 567");
    EXPECT_STREQ(FormatChannelDisplay(1234, 0).GetAnsi(), "Channel 1234");
}

// The rows cover wide, tall and square areas, one too narrow for more than one column, and one of
// no size, which still gets four cells in a row. For 200 favourites 17 by 12 gives 204 cells,
// where 16 by 12 would give 192 and be too few.
TEST(FavoriteGrid, CellsGrowTheLongerSideUntilAllFit) {
    struct Case {
        int w, h, sizeClass, count, columns, rows;
    };
    for (const Case& c : {Case{400, 200, 0, 10, 8, 5}, Case{100, 300, 0, 10, 2, 8}, Case{100, 100, 0, 5, 2, 3},
                          Case{30, 200, 0, 3, 1, 5}, Case{0, 0, 0, 4, 4, 1}, Case{400, 200, 2, 200, 17, 12}}) {
        const CFavoriteGrid grid = LayoutFavoriteGrid(c.w, c.h, c.sizeClass, c.count);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", size " << c.sizeClass << ", " << c.count);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        // The rule behind the numbers: no favourite may be left without a cell.
        EXPECT_GE(grid.columns * grid.rows, c.count);
    }
}

class TvTest : public InfoPanelTest {
protected:
    // A radius and bevel of 0 leave the shape to the control's defaults, so tests that do not care
    // about it can omit them.
    CTvChannelCtl* Channel(int digits, int type = CTvChannelCtl::kPlainType, int radius = 0, int bevel = 0) {
        return Place(new CTvChannelCtl(window.get(), server, kTvSource, digits, radius, bevel, 0,
                                       CZVRect(120, 10, 240, 300), type, 16));
    }
    // Begins at 380, to the right of the channel control, which ends at 120 + 240 = 360. Both can
    // therefore be shown in one window without overlapping.
    CTvFavoritesCtl* Favorites(CZVRect rect = CZVRect(380, 10, 400, 300)) {
        return Place(new CTvFavoritesCtl(window.get(), server, rect, kTvSource, 0, 16));
    }
    // The clock is not moved between digits, so the entry cannot time out inside one call.
    void Type(CTvChannelCtl* control, std::initializer_list<int> digits) {
        for (int digit : digits) control->OnCommand(CTvChannelCtl::kFirstDigit + digit);
    }
    std::string Shown(CTvChannelCtl* control) { return DisplayOf(control)->GetText().GetAnsi(); }
    // Serves both for expected requests and for prepared answers, so both are written in the
    // gateway's own number format.
    static samplegateway::Bytes Ints(std::initializer_list<int32_t> values) {
        samplegateway::PayloadWriter out;
        for (int32_t v : values) out.Int(v);
        return out;
    }
};

// The colour tells an entry from a channel: kEntryColor from the first digit, and 0 again as soon
// as the last one completes the number.
TEST_F(TvTest, ThreeDigitsShowPlaceholdersThenTuneTheSource) {
    CTvChannelCtl* control = Channel(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(control), "Channel   7");
    Type(control, {5});
    EXPECT_EQ(Shown(control), "Channel   5__");
    EXPECT_EQ(DisplayOf(control)->GetTextColor(), CTvChannelCtl::kEntryColor);
    Type(control, {6});
    EXPECT_EQ(Shown(control), "Channel  56_");
    Type(control, {7});
    EXPECT_EQ(Shown(control), "Channel 567");
    EXPECT_EQ(DisplayOf(control)->GetTextColor(), 0u);
    const auto sent = Requests(ZVM_TV_CHANNELCOMMAND);
    // One request for three digits: the partial numbers 5 and 56 must not be sent.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Ints({kTvSource, 0, 567}));
    // After the gateway's answers are handled the display must not fall back to channel 7.
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Shown(control), "Channel 567");
}

// The middle value of the command is 1 for this type and 0 for the plain one. The display has
// three places even for a two-digit control, so 4 is followed by two underscores.
TEST_F(TvTest, TwoDigitsOfTheNumberedTypeSendItsFlag) {
    CTvChannelCtl* control = Channel(2, CTvChannelCtl::kNumberedType);
    ASSERT_TRUE(Settle());
    Type(control, {4});
    EXPECT_EQ(Shown(control), "Channel   4__");
    Type(control, {2});
    const auto sent = Requests(ZVM_TV_CHANNELCOMMAND);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Ints({kTvSource, 1, 42}));
}

TEST_F(TvTest, DigitsAreClampedAndTheShapeNeedsRadiusAndBevel) {
    // The channel goes out with the last digit.
    for (auto [given, digits] : {std::pair{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 3}, {9, 3}}) {
        CTvChannelCtl* control = Channel(given);
        // The request list grows through all the controls of the loop, so each one is measured
        // against its own starting count.
        const size_t before = Requests(ZVM_TV_CHANNELCOMMAND).size();
        Type(control, {1, 2});
        EXPECT_EQ(Requests(ZVM_TV_CHANNELCOMMAND).size() - before, digits == 2 ? 1u : 0u) << given;
        // A three-digit control completes 123 here. A two-digit one has already sent 12, so the 3
        // begins a new entry and the count stays at one.
        Type(control, {3});
        EXPECT_EQ(Requests(ZVM_TV_CHANNELCOMMAND).size() - before, 1u) << given;
        Drop(control);
    }
    // If either radius or bevel is 0 here, the given 12 is not kept and both become 5. With both
    // given, both are kept.
    CTvChannelCtl* radiusOnly = Channel(3, CTvChannelCtl::kPlainType, 12, 0);
    EXPECT_EQ(radiusOnly->GetCornerRadius(), 5);
    EXPECT_EQ(radiusOnly->GetBevel(), 5);
    CTvChannelCtl* both = Channel(3, CTvChannelCtl::kPlainType, 12, 3);
    EXPECT_EQ(both->GetCornerRadius(), 12);
    EXPECT_EQ(both->GetBevel(), 3);
}

TEST_F(TvTest, TheChannelIsAskedForAtOnceAndOnceFiveSecondsHavePassed) {
    // The control's timer counts from its making. Settling may move the clock on by itself (a wait
    // for an answer that a busy machine delays sleeps), so the clock is set from there.
    const uint32_t made = clock.TickCount();
    Channel(3);
    // The first request comes from making the control, before the timer has run at all.
    EXPECT_EQ(Requests(ZVM_TV_GETCHANNELQ).size(), 1u);
    // The window timer fires once more than its interval has passed.
    clock.Set(made + CTvChannelCtl::kPollInterval);
    EXPECT_EQ(Requests(ZVM_TV_GETCHANNELQ).size(), 1u);
    clock.Set(made + CTvChannelCtl::kPollInterval + 1);
    EXPECT_EQ(Requests(ZVM_TV_GETCHANNELQ).size(), 2u);
    EXPECT_EQ(Requests(ZVM_TV_GETCHANNELQ).back(), Ints({kTvSource}));
}

TEST_F(TvTest, AStrayDigitIsDroppedAfterFiveSecondsAndTheChannelShowsAgain) {
    CTvChannelCtl* control = Channel(3);
    ASSERT_TRUE(Settle());
    Type(control, {4});
    // While typing the polls' answers do not overwrite the entry.
    clock.Advance(CTvChannelCtl::kPollInterval);
    // Lets the poll's answer arrive, since otherwise the unchanged entry would prove nothing.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(control), "Channel   4__");
    clock.Advance(CTvChannelCtl::kEntryTimeout + 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(control), "Channel   7");
    EXPECT_EQ(DisplayOf(control)->GetTextColor(), 0u);
    // The single 4 is discarded, not tuned as channel 4.
    EXPECT_TRUE(Requests(ZVM_TV_CHANNELCOMMAND).empty());
}

// Each tab stands for a group id, here 100 and 200, and choosing a tab asks for that group's
// favourites. A button sends the favourite's id, not its index: the third button of the second
// group sends 13.
TEST_F(TvTest, GroupsBecomeTabsAndTheFirstGroupsFavouritesFillTheGrid) {
    CTvFavoritesCtl* favorites = Favorites();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(favorites->GetTabs()->GetTabCount(), 2);
    EXPECT_EQ(FavouriteButtons(favorites).size(), 3u);
    EXPECT_EQ(Requests(ZVM_TV_GETFAVORITESQ).front(), Ints({100, kTvSource}));
    favorites->OnCommand(CTvFavoritesCtl::kFirstTab + 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Requests(ZVM_TV_GETFAVORITESQ).back(), Ints({200, kTvSource}));
    // Five and not eight, as the new group's buttons replace the three from before.
    EXPECT_EQ(FavouriteButtons(favorites).size(), 5u);
    favorites->OnCommand(CTvFavoritesCtl::kFirstFavorite + 2);
    EXPECT_EQ(Requests(ZVM_TV_FAVORITESCOMMAND).back(), Ints({kTvSource, 13}));
}

TEST_F(TvTest, ASourceWithoutGroupsAsksForGroupZero) {
    // A group count of 0 and no groups after it. It must be set before the control is made, as the
    // control asks for its groups at the start.
    gateway.Answer(ZVM_TV_GETCHANNELGROUPSQ, Ints({0}));
    CTvFavoritesCtl* favorites = Favorites();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(favorites->GetTabs()->GetTabCount(), 1);
    EXPECT_STREQ(favorites->GetTabs()->GetTab(0)->GetText().GetAnsi(), CTvFavoritesCtl::kNoGroups);
    EXPECT_EQ(Requests(ZVM_TV_GETFAVORITESQ).back(), Ints({0, kTvSource}));
}

TEST_F(TvTest, FavouriteIdsOutsideTheButtonsSendNothing) {
    CTvFavoritesCtl* favorites = Favorites();
    ASSERT_TRUE(Settle());
    testsupport::AssertCounter asserts;
    // Index 199 is within the range of favourite ids, but just three buttons exist. That raises
    // one assert and sends nothing.
    favorites->OnCommand(CTvFavoritesCtl::kFirstFavorite + 199);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "tvfavs");
    favorites->OnCommand(1400);
    favorites->OnCommand(1401);
    favorites->OnCommand(CTvFavoritesCtl::kLastTab + 1);
    // The three ids after it are ignored without an assert, so the count has not moved.
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_TRUE(Requests(ZVM_TV_FAVORITESCOMMAND).empty());
}

TEST_F(TvTest, AnAnswerOfMoreThanTwoHundredFavouritesMakesTwoHundredButtons) {
    samplegateway::PayloadWriter many;
    // The count comes first, then an id and two strings for each favourite. Ids equal the indexes,
    // so the last button can be recognised by the value it sends.
    many.Int(250);
    for (int i = 0; i < 250; ++i) many.Int(i).String("").String("");
    gateway.Answer(ZVM_TV_GETFAVORITESQ, many);
    CTvFavoritesCtl* favorites = Favorites();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FavouriteButtons(favorites).size(), static_cast<size_t>(CTvFavoritesCtl::kMaxFavorites));
    // The highest button allowed still works and sends its own id, 199.
    favorites->OnCommand(CTvFavoritesCtl::kFirstFavorite + 199);
    EXPECT_EQ(Requests(ZVM_TV_FAVORITESCOMMAND).back(), Ints({kTvSource, 199}));
}

// A user can change tabs faster than the gateway answers, and an old group's list must not replace
// the current one.
TEST_F(TvTest, ALateAnswerForThePreviousGroupIsIgnored) {
    CTvFavoritesCtl* favorites = Favorites();
    ASSERT_TRUE(Settle());
    const std::vector<testsupport::Frame> asked = gateway.RequestsOf(ZVM_TV_GETFAVORITESQ);
    ASSERT_FALSE(asked.empty());
    // The sender of the first group's request, taken before the tab changes. An answer pushed to
    // it later looks like a reply to that request.
    const uint16_t first = asked.back().sender;
    favorites->OnCommand(CTvFavoritesCtl::kFirstTab + 1);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(FavouriteButtons(favorites).size(), 5u);
    // The News group's answer, late, to the request made for it.
    samplegateway::PayloadWriter news;
    // One favourite with id 1, so accepting it would change both the number of buttons and what
    // the first one sends.
    news.Int(1).Int(1).String("I_LOGO").String("");
    gateway.Push(ZVM_TV_GETFAVORITESA, news, first);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FavouriteButtons(favorites).size(), 5u);
    // The first button still tunes to the Movies group's first favourite.
    favorites->OnCommand(CTvFavoritesCtl::kFirstFavorite);
    EXPECT_EQ(Requests(ZVM_TV_FAVORITESCOMMAND).back(), Ints({kTvSource, 11}));
}

TEST_F(TvTest, TheChannelAndFavouriteControlsAsShown) {
    Channel(3);
    CTvFavoritesCtl* favorites = Favorites();
    // Channel and favourites must have arrived before painting, or the image would depend on how
    // quickly the gateway answers.
    ASSERT_TRUE(Settle());
    window->PaintAll();
    const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
    EXPECT_TRUE(testsupport::MatchesGolden(screen, "vistrel_tv_controls"));
    EXPECT_EQ(FavouriteButtons(favorites).size(), 3u);
}

}  // namespace
