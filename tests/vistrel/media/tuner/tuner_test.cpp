// The tuner page: its band table and display texts, the keypad entry of
// each variant, the Tune timer's wrap at the band edges, the hold-off of a
// status while the user types, the Add button and the variants' layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samplegateway/common/payloadwriter.h"
#include "support/window_search.h"
#include "vistrel/media/tuner/tuner_fixture.h"
#include "vistrel/media/tuner/tunerband.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/zvlabel.h"

namespace {

using tunertest::DisplayLine;
using tunertest::PayloadWriter;
using tunertest::TextOf;
using tunertest::TunerTest;

// The sub-channel variant's FM values carry two more digits than the plain ones: 981 and 98100
// both stand for 98.1, and 98120 is 98.1 with sub-channel 2.
constexpr int kSubChannel = kTunerPlain | kTunerSubChannel;

// Builds the short status of three numbers in the order band, frequency, favourite. The artist and
// track variants are given three more strings after these, so their tests build the payload
// themselves.
std::unique_ptr<CZVMSG> Status(int32_t band, int32_t frequency, int32_t favorite = 0) {
    return tunertest::Message(ZVM_AUDIO_SOURCESTATUSCHANGED, PayloadWriter().Int(band).Int(frequency).Int(favorite));
}

// The band button that reads `band`, as a user finds it.
CZVCheckButton* BandButton(CTunerPage* page, const char* band) {
    // The lookup goes by the visible caption, so it finds nothing if a button's text is no longer
    // exactly "AM" or "FM".
    return testsupport::WindowCaptioned<CZVCheckButton>(page, band);
}

// The page's button that sends `id`, or null.
CZV3DButton* ButtonOf(CTunerPage* page, int id) {
    // The match is on the command id, since some variants leave a control out and the layout test
    // needs a null result to prove that.
    return testsupport::FindWindow<CZV3DButton>(page, [id](const CZV3DButton* b) { return b->GetCommandId() == id; });
}

// The same band is scaled differently by variant: FM 1015 is in tenths of a MHz, 10795 in
// hundredths for the fine step, and 98120 in thousandths with the sub-channel in the tens digit.
// AM is in tenths of a kHz in both variants listed, so 5310 reads 531.
TEST(TunerVariant, DisplayTextsOfEachVariantAndBand) {
    struct Case {
        int kind;
        int band;
        int frequency;
        // A station name takes the place of the unit and band, after three spaces. An empty name
        // leaves the unit, after two spaces.
        const char* name;
        const char* text;
    };
    // The row that joins fine step and sub-channel shows which scale wins: 10150 is read in
    // hundredths and gives 101.50. The last row's band 0 gives an empty text, not an error or a
    // bare number.
    const Case cases[] = {
        {kTunerPlain, kBandOff, 0, "", "Tuner Off"},
        {kTunerPlain, kBandAM, 5300, "", "530  kHz AM"},
        {kTunerFineStep, kBandAM, 5310, "", "531  kHz AM"},
        {kTunerPlain, kBandFM, 1015, "", "101.5  MHz FM"},
        {kTunerFineStep, kBandFM, 10795, "", "107.95  MHz FM"},
        {kSubChannel, kBandFM, 98100, "", "98.1  MHz FM"},
        {kSubChannel, kBandFM, 98120, "", "98.1-2  MHz FM"},
        {kSubChannel, kBandFM, 98120, "Metro", "98.1-2   Metro"},
        {kSubChannel, kBandFM, 98100, "Metro", "98.1   Metro"},
        {kTunerFineStep | kTunerSubChannel, kBandFM, 10150, "", "101.50  MHz FM"},  // the fine step comes first
        {kTunerPlain, 0, 1015, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTunerVariant(c.kind).FormatFrequency(c.band, c.frequency, c.name), c.text) << c.text;
}

// The arguments after the band are the digits typed, how many of them count, and how many places
// the whole entry has. Untyped places become underscores, and the point stands before the last
// place for plain FM but before the last two for the fine step and sub-channel variants. One digit
// of three gives "9_._", two of five give "10_.__".
TEST(TunerVariant, EntriesShowTheirGapsAndThePoint) {
    const int nine[] = {9};
    const int one[] = {1, 0};
    EXPECT_EQ(CTunerVariant(kTunerPlain).FormatEntry(kBandFM, nine, 1, 3), "9_._ MHz FM");
    EXPECT_EQ(CTunerVariant(kTunerPlain).FormatEntry(kBandAM, nine, 1, 3), "9__ kHz AM");
    EXPECT_EQ(CTunerVariant(kTunerFineStep).FormatEntry(kBandFM, one, 2, 5), "10_.__ MHz FM");
    EXPECT_EQ(CTunerVariant(kSubChannel).FormatEntry(kBandFM, nine, 1, 4), "9_.__ MHz FM");
}

// Each row: the variant, the band, the keys (11 is "Enter"), the value sent
// (0: none) and what the display shows after the last key.
struct KeypadCase {
    int kind;
    int band;
    // Each value is added to kKeypadFirstKey to make the command id, so 0 to 9 are the digits
    // themselves.
    std::vector<int> keys;
    // In the variant's own scale, not as typed: the keys 5, 3, 0 send 5300, and 1, 0, 7, 9, 2 send
    // 107920.
    int sent;
    // Entries have one space before the unit where a tuned frequency has two, so this text also
    // tells that the display still shows the entry.
    const char* display;
};

class TunerKeypad : public TunerTest, public ::testing::WithParamInterface<KeypadCase> {};

// A key that would lead out of the band is dropped and the digits before it stay. On plain AM 1
// then 8 leaves "1___", as 18 can only begin a frequency above 1710. The entry is sent by itself
// once its last place is filled.
TEST_P(TunerKeypad, TakesTheKeysThatStayInTheBand) {
    ConnectToSampleHouse();
    const KeypadCase& c = GetParam();
    CTunerPage* page = OpenTuner(c.kind);
    // The status selects the band the digits are checked against. Frequency 0 keeps a tuned
    // station from being mistaken for the result of the keys.
    page->OnSourceMessage(Status(c.band, 0).get(), true);
    for (int key : c.keys) page->OnCommand(kKeypadFirstKey + key);
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), c.display);
    // The whole list is compared, so a frequency sent twice, or sent too early and then again,
    // fails as well as a wrong one.
    EXPECT_EQ(Tuned(), c.sent ? std::vector<int32_t>{c.sent} : std::vector<int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TunerKeypad,
    ::testing::Values(KeypadCase{kTunerPlain, kBandAM, {1, 8}, 0, "1___ kHz AM"},
                      KeypadCase{kTunerPlain, kBandAM, {5, 2}, 0, "5__ kHz AM"},
                      KeypadCase{kTunerPlain, kBandAM, {5, 3, 0}, 5300, "530 kHz AM"},
                      KeypadCase{kTunerPlain, kBandAM, {2, 5, 3, 0}, 5300, "530 kHz AM"},  // 2 starts nothing
                      KeypadCase{kTunerPlain, kBandFM, {8, 6}, 0, "8_._ MHz FM"},
                      KeypadCase{kTunerPlain, kBandFM, {8, 7, 6}, 0, "87._ MHz FM"},
                      KeypadCase{kTunerPlain, kBandFM, {1, 0, 1, 5}, 1015, "101.5 MHz FM"},
                      KeypadCase{kTunerPlain, kBandFM, {1, 11}, 0, "1__._ MHz FM"},
                      KeypadCase{kTunerPlain, kBandOff, {1, 0, 1, 5}, 0, ""},
                      KeypadCase{kSubChannel, kBandFM, {9, 8, 1, 11}, 98100, "98.10 MHz FM"},
                      KeypadCase{kSubChannel, kBandFM, {9, 8, 1, 2}, 98120, "98.12 MHz FM"},
                      KeypadCase{kSubChannel, kBandFM, {9, 8, 1, 3}, 0, "98.1_ MHz FM"},
                      KeypadCase{kSubChannel, kBandFM, {1, 0, 7, 9, 2}, 107920, "107.92 MHz FM"},
                      KeypadCase{kSubChannel, kBandFM, {8, 7, 6}, 0, "87.__ MHz FM"},
                      KeypadCase{kTunerFineStep, kBandFM, {8, 7, 4}, 0, "87.__ MHz FM"},
                      KeypadCase{kTunerFineStep, kBandFM, {8, 7, 5, 0}, 8750, "87.50 MHz FM"},
                      KeypadCase{kTunerFineStep, kBandFM, {1, 0, 7, 9, 5}, 10795, "107.95 MHz FM"},
                      KeypadCase{kTunerFineStep, kBandFM, {1, 0, 7, 9, 3}, 0, "107.9_ MHz FM"},
                      KeypadCase{kTunerFineStep, kBandFM, {1, 0, 8}, 0, "10_.__ MHz FM"},
                      KeypadCase{kTunerFineStep, kBandAM, {5, 3, 1}, 5310, "531 kHz AM"}));

// Each row: the variant, the band, the frequency a Tune button starts from,
// the button and the frequency after one step.
struct WrapCase {
    int kind;
    int band;
    int start;
    int press;
    int after;
    // Signed and in the variant's scale, negative for down. It is the last value of the command
    // sent on release, so it is checked there and not on the display.
    int step;
};

class TunerWrap : public TunerTest, public ::testing::WithParamInterface<WrapCase> {};

// The press starts the timer, a tick changes the page's frequency, and the release stops the timer
// and sends the result. The status must come first, as it gives the page both the band and the
// frequency to step from.
TEST_P(TunerWrap, TuneStepsWrapAtTheBandEdgesAndTheReleaseSendsTheFrequency) {
    ConnectToSampleHouse();
    const WrapCase& c = GetParam();
    CTunerPage* page = OpenTuner(c.kind);
    page->OnSourceMessage(Status(c.band, c.start).get(), true);
    page->OnCommand(c.press);
    // The extra millisecond is needed because the timer fires once more than its interval has
    // passed. It is also short enough that no second step can follow.
    RunFor(CTunerPage::kTuneTimerMs + 1);  // one tick of the held button
    EXPECT_EQ(page->GetFrequency(), c.after);
    page->OnCommand(CTunerPage::kTuneReleaseId);
    // Ten intervals would bring several more steps if the release had left the timer running.
    RunFor(10 * CTunerPage::kTuneTimerMs);
    EXPECT_EQ(page->GetFrequency(), c.after) << "released, the button steps no more";
    const std::vector<std::vector<int32_t>> sent = Sent(ZVM_AUDIO_SOURCECOMMAND);
    // Stops the test here when nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::vector<int32_t>{BoundAudioZone(), 5013, c.after, c.step}));
}

constexpr int kUp = CTunerPage::kTuneUpPressId;
constexpr int kDown = CTunerPage::kTuneDownPressId;

// A step past an edge lands on the opposite edge and does not carry the remainder over. Fine step
// AM from 17100 would reach 17190 and goes to 5300; sub-channel FM from 107930 would reach 108130
// and goes to 87700. The last row stays inside the band, so 981 simply becomes 983.
INSTANTIATE_TEST_SUITE_P(Edges, TunerWrap,
                         ::testing::Values(WrapCase{kTunerPlain, kBandFM, 1079, kUp, 877, 2},
                                           WrapCase{kTunerPlain, kBandFM, 877, kDown, 1079, -2},
                                           WrapCase{kTunerPlain, kBandAM, 17100, kUp, 5300, 100},
                                           WrapCase{kTunerPlain, kBandAM, 5300, kDown, 17100, -100},
                                           WrapCase{kTunerFineStep, kBandFM, 10795, kUp, 8750, 5},
                                           WrapCase{kTunerFineStep, kBandFM, 8750, kDown, 10795, -5},
                                           WrapCase{kTunerFineStep, kBandAM, 17100, kUp, 5300, 90},
                                           WrapCase{kSubChannel, kBandFM, 107930, kUp, 87700, 200},
                                           WrapCase{kSubChannel, kBandFM, 87700, kDown, 107930, -200},
                                           WrapCase{kTunerPlain, kBandFM, 981, kUp, 983, 2}));

// Covers repeated steps of one long press, where the wrap test above stops after a single tick.
TEST_F(TunerTest, AHeldTuneButtonStepsTheDisplayOnceATickUntilReleased) {
    ConnectToSampleHouse();
    CTunerPage* page = OpenTuner(kTunerPlain);
    page->OnSourceMessage(Status(kBandFM, 981).get(), true);
    // The loop below moves the clock by single milliseconds and stops at the first change, so the
    // following waits are measured from the step itself and not from the press.
    page->OnCommand(kUp);
    // The first step comes within a tick of the press, each next one a tick after the one before.
    for (int ms = 0; ms <= CTunerPage::kTuneTimerMs && page->GetFrequency() == 981; ++ms) RunFor(1);
    ASSERT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "98.3  MHz FM");
    // Exactly one interval after a step is still too early. The next millisecond brings the second
    // step, which makes the spacing kTuneTimerMs + 1.
    RunFor(CTunerPage::kTuneTimerMs);
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "98.3  MHz FM") << "no step before the tick";
    RunFor(1);
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "98.5  MHz FM");
    page->OnCommand(CTunerPage::kTuneReleaseId);
    RunFor(10 * CTunerPage::kTuneTimerMs);
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "98.5  MHz FM");
    // The frequency goes out once, on release. The 983 passed on the way is displayed but not
    // sent.
    EXPECT_EQ(Tuned(), std::vector<int32_t>{985});
}

// Statuses are held off so that a report from the gateway cannot wipe out digits while the user is
// still typing. The time runs from the last key.
TEST_F(TunerTest, AStatusWaitsTwoSecondsAfterTheLastKeyAndThenShowsTheTunedFrequency) {
    ConnectToSampleHouse();
    CTunerPage* page = OpenTuner(kTunerPlain);
    page->OnSourceMessage(Status(kBandFM, 981).get(), true);
    page->OnCommand(kKeypadFirstKey + 9);
    clock.Advance(1500);
    // At 1500 ms the new frequency 1015 is not shown, and the unfinished entry stays.
    page->OnSourceMessage(Status(kBandFM, 1015).get(), true);
    EXPECT_TRUE(tunertest::ShowsEntry(page));
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "9_._ MHz FM");
    // Brings the time since the key to exactly 2000 ms, which is already enough for the next
    // status to be taken.
    clock.Advance(500);
    // The same frequency as before: the entry it ends does not stay on the display.
    page->OnSourceMessage(Status(kBandFM, 981).get(), true);
    EXPECT_FALSE(tunertest::ShowsEntry(page));
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "98.1  MHz FM");
    page->OnSourceMessage(Status(kBandFM, 1015).get(), true);
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "101.5  MHz FM");
    // The check marks follow the band in the status, as no band button was pressed here.
    EXPECT_EQ(BandButton(page, "FM")->GetCheck(), 1);
    EXPECT_EQ(BandButton(page, "AM")->GetCheck(), 0);
}

// Add is enabled while the station is no favourite, which this variant's status reports as 0.
// Choosing a favourite disables it at once, without waiting for a status.
TEST_F(TunerTest, TheAddButtonFollowsTheFavouriteValueAndASelectedFavourite) {
    ConnectToSampleHouse();
    CTunerPage* page = OpenTuner(kTunerArtistTrack);
    const auto status = [](int32_t favorite) {
        return tunertest::Message(
            ZVM_AUDIO_SOURCESTATUSCHANGED,
            PayloadWriter().Int(kBandFM).Int(981).Int(favorite).String("The Artist").String("The Track").String(""));
    };
    page->OnSourceMessage(status(0).get(), true);
    EXPECT_TRUE(tunertest::AddButtonOf(page)->IsEnabled());
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kArtistLine)), "The Artist");
    page->OnSourceMessage(status(4).get(), true);
    EXPECT_FALSE(tunertest::AddButtonOf(page)->IsEnabled());
    // Returns Add to its enabled state first, so that the next check proves the effect of the
    // command and not of the earlier value 4.
    page->OnSourceMessage(status(0).get(), true);
    page->OnCommand(CTunerPage::kFavoriteSelectedId);
    EXPECT_FALSE(tunertest::AddButtonOf(page)->IsEnabled());
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kTrackLine)), "The Track");
    // Any other command clears the two lines.
    page->OnCommand(CTunerPage::kSeekUpId);
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kArtistLine)), "");
    EXPECT_EQ(TextOf(DisplayLine(page, tunertest::kDisplay)), "Seek Up");
    // A seek forgets the old 981, as the station it will end on is not known yet.
    EXPECT_EQ(page->GetFrequency(), 0);
}

// The same number means different things in the two list forms. A 0 enables Add on full lists but
// selects the first row on compact ones and disables Add there.
TEST_F(TunerTest, TheFavouriteValueIsAnIdOnFullListsAndARowOnCompactOnes) {
    ConnectToSampleHouse();
    // Set before any page is opened, because a page asks for its favourites on opening.
    gateway.Answer(ZVM_TUNER_GETFAVORITESQ,
                   tunertest::FavoriteList({{3, "Coast FM"}, {4, "Metro FM"}, {5, "Valley FM"}}));
    struct Step {
        int32_t value;
        bool add;
        // The row expected to be selected, -1 for none. On full lists it is found by id: 4 is the
        // second station, so row 1. Id 9 is in no row, yet it still disables Add.
        int row;
    };
    const struct {
        const char* what;
        int kindWord;
        std::vector<Step> steps;
    } cases[] = {
        // Full lists: the station id, 0 for none.
        {"full", kTunerArtistTrack, {{4, false, 1}, {0, true, -1}, {5, false, 2}, {9, false, -1}}},
        // Compact lists: the row, -1 for none.
        {"compact",
         kTunerArtistTrack | kTunerCompactFavorites,
         {{0, false, 0}, {2, false, 2}, {-1, true, -1}, {1, false, 1}}},
    };
    for (const auto& c : cases) {
        CTunerPage* page = OpenTuner(c.kindWord);
        // The list must be filled before the statuses arrive, or there would be no rows to select.
        ASSERT_TRUE(Settle());
        ASSERT_EQ(tunertest::FavoritesOf(page)->GetList()->GetCount(), 3) << c.what;
        for (const Step& step : c.steps) {
            page->OnSourceMessage(tunertest::Message(ZVM_AUDIO_SOURCESTATUSCHANGED, PayloadWriter()
                                                                                        .Int(kBandFM)
                                                                                        .Int(981)
                                                                                        .Int(step.value)
                                                                                        .String("The Artist")
                                                                                        .String("The Track")
                                                                                        .String(""))
                                      .get(),
                                  true);
            EXPECT_EQ(tunertest::AddButtonOf(page)->IsEnabled(), step.add) << c.what << " " << step.value;
            EXPECT_EQ(tunertest::FavoritesOf(page)->GetList()->GetSelectedIndex(), step.row)
                << c.what << " " << step.value;
        }
    }
}

TEST_F(TunerTest, TheAddButtonAsksTheGatewayAndReloadsTheFavourites) {
    ConnectToSampleHouse();
    gateway.Answer(ZVM_TUNER_ADDFAVORITEQ, {});
    gateway.Answer(ZVM_TUNER_GETFAVORITESQ, tunertest::FavoriteList({{3, "Coast FM"}}));
    CTunerPage* page = OpenTuner(kTunerPlain);
    ASSERT_TRUE(Settle());
    // Opening the page has already asked for the list, so the reload is counted from here.
    const size_t asked = Sent(ZVM_TUNER_GETFAVORITESQ).size();
    page->OnCommand(CTunerPage::kAddId);
    EXPECT_EQ(Sent(ZVM_TUNER_ADDFAVORITEQ), (std::vector<std::vector<int32_t>>{{BoundAudioZone(), 0}}));
    EXPECT_EQ(Sent(ZVM_TUNER_GETFAVORITESQ).size(), asked + 1);
    // The reloaded answer replaces the list. Appending it would leave the same station in two
    // rows.
    EXPECT_EQ(tunertest::FavoritesOf(page)->GetList()->GetCount(), 1);
}

// Add depends on two flags together: compact favourites alone remove it, but with the artist and
// track panel it is there again.
TEST_F(TunerTest, TheVariantsPlaceTheirControls) {
    ConnectToSampleHouse();
    CTunerPage* reduced = OpenTuner(kTunerPlain | kTunerReduced);
    EXPECT_EQ(ButtonOf(reduced, CTunerPage::kTuneUpId), nullptr);
    EXPECT_NE(tunertest::AddButtonOf(reduced), nullptr);
    CTunerPage* compact = OpenTuner(kTunerPlain | kTunerCompactFavorites);
    EXPECT_EQ(tunertest::AddButtonOf(compact), nullptr);
    // Compact favourites rename in place of the delete button.
    EXPECT_EQ(tunertest::DeleteButtonOf(tunertest::FavoritesOf(compact)), nullptr);
    EXPECT_NE(tunertest::RenameButtonOf(tunertest::FavoritesOf(compact)), nullptr);
    CTunerPage* artistTrack = OpenTuner(kTunerArtistTrack | kTunerCompactFavorites);
    ASSERT_NE(tunertest::AddButtonOf(artistTrack), nullptr);  // the top panel always has it
    // No status has come yet, so the two lines still show their initial captions.
    EXPECT_EQ(TextOf(DisplayLine(artistTrack, tunertest::kArtistLine)), "Artist");
    EXPECT_EQ(TextOf(DisplayLine(artistTrack, tunertest::kTrackLine)), "Track");
    // The panels are compared, not the buttons: the one with Add must end above the one with the
    // band buttons.
    EXPECT_LT(tunertest::AddButtonOf(artistTrack)->GetParent()->GetBottom(),
              BandButton(artistTrack, "FM")->GetParent()->GetY());
}

TEST_F(TunerTest, TheBandButtonsSendTheBand) {
    ConnectToSampleHouse();
    CTunerPage* page = OpenTuner(kTunerPlain);
    page->OnCommand(CTunerPage::kAmId);
    // No status is delivered in this test, so the check mark must move with the command itself.
    EXPECT_EQ(BandButton(page, "AM")->GetCheck(), 1);
    EXPECT_EQ(BandButton(page, "FM")->GetCheck(), 0);
    EXPECT_EQ(Sent(ZVM_AUDIO_SOURCECOMMAND).back(), (std::vector<int32_t>{BoundAudioZone(), 5014, 3102, 0}));
}

// The display row's size is fitted to its sample: a wider text shrinks it, and the next text that
// fits the sample's size takes that size again.
TEST_F(TunerTest, TheDisplayRowGrowsBackToItsSampleSize) {
    ConnectToSampleHouse();
    CTunerPage* page = OpenTuner(kTunerFineStep);
    CZVLabel* display = DisplayLine(page, tunertest::kDisplay);
    // Read before the first status, while the label still has the size fitted to its sample.
    const int sampleSize = display->GetFontSize();
    page->OnSourceMessage(Status(kBandFM, 10795).get(), true);
    EXPECT_EQ(TextOf(display), "107.95  MHz FM");
    EXPECT_LT(display->GetFontSize(), sampleSize);
    // A shorter text is needed for the way back: "1030  kHz AM" fits at the sample's size where
    // "107.95  MHz FM" did not.
    page->OnSourceMessage(Status(kBandAM, 10300).get(), true);
    EXPECT_EQ(TextOf(display), "1030  kHz AM");
    EXPECT_EQ(display->GetFontSize(), sampleSize);
}

TEST_F(TunerTest, TheTopPanelsDisplayShrinksItsFontUntilTheStationFits) {
    ConnectToSampleHouse();
    CTunerPage* page = OpenTuner(kTunerArtistTrack | kTunerSubChannel);
    CZVLabel* display = DisplayLine(page, tunertest::kDisplay);
    const int startSize = display->GetFontSize();
    // Measures the text anew in the label's current font size against its inner width, so the
    // result does not rest on the page's own fitting.
    const auto fits = [&] {
        CZVRect inner;
        display->GetInnerRect(&inner);
        CZVDC dc(display);
        dc.SetFont(display->GetFontSize(), 0, 0);
        return dc.GetTextSize(display->GetText()).cx < inner.w;
    };
    // Band and frequency stay the same and the station alone changes, so any change of font size
    // comes from the text. 91510 is 91.5 with sub-channel 1.
    const auto status = [&](const char* station) {
        page->OnSourceMessage(
            tunertest::Message(
                ZVM_AUDIO_SOURCESTATUSCHANGED,
                PayloadWriter().Int(kBandFM).Int(91510).Int(0).String("Artist").String("Track").String(station))
                .get(),
            true);
    };
    status("Metro HD Eastern Seaboard");
    EXPECT_EQ(TextOf(display), "91.5-1   Metro HD Eastern Seaboard");
    const int shrunk = display->GetFontSize();
    EXPECT_LT(shrunk, startSize);
    EXPECT_TRUE(fits());
    // A shorter text grows again, never beyond the display's size.
    status("");
    EXPECT_EQ(TextOf(display), "91.5-1  MHz FM");
    EXPECT_GT(display->GetFontSize(), shrunk);
    // The upper bound matters because a font that grew to fill the row would still pass the check
    // for fitting.
    EXPECT_LE(display->GetFontSize(), startSize);
    EXPECT_TRUE(fits());
}

}  // namespace
