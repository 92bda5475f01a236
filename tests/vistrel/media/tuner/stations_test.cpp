// The station favourites panel, the station browse page with its channel
// entry, and the genre page's lists, against scripted answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/icon.h"
#include "gfx/zvdc.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/screen_area.h"
#include "support/window_search.h"
#include "vistrel/media/tuner/tuner_fixture.h"
#include "vistrel/media/tuner/tunerband.h"
#include "vistrel/media/tuner/tunergenre.h"
#include "vistrel/pages/entrypanel.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/lists/textlist.h"

namespace {

using tunertest::AddButtonOf;
using tunertest::BrowseLine;
using tunertest::EntryOf;
using tunertest::FavoriteList;
using tunertest::FavoritesOf;
using tunertest::GenresOf;
using tunertest::PayloadWriter;
using tunertest::TextOf;
using tunertest::TunerTest;

// Joins the browse page's compact flag with that of the favourites panel, so it serves for opening
// either one.
constexpr int kCompact = kStationBrowseCompact | kTunerCompactFavorites;

// Gives the rows' texts as shown, with the number a compact panel puts in front. The cast is
// unchecked, so the list must hold nothing but CTextItem rows.
std::vector<std::string> RowsOf(CTunerStationList* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetCount(); ++i)
        rows.push_back(static_cast<CTextItem*>(list->GetItemAt(i))->GetText().GetAnsi());
    return rows;
}

// The count is given apart from the entries, so an answer can announce more than it holds, as
// Entries(5, {{401, "Cut"}}) does. Genres and stations share this layout of an id and a name.
testsupport::Bytes Entries(int32_t count, const std::vector<tunertest::Favorite>& entries) {
    PayloadWriter out;
    out.Int(count);
    for (const auto& entry : entries) out.Int(entry.id).String(entry.name);
    return out;
}

// A status that names the channel and the id of its favourite, with 0 for a station that is no
// favourite. The three texts tell apart the lines of the page they end up in.
std::unique_ptr<CZVMSG> ChannelStatus(int32_t channel, int32_t favorite) {
    return tunertest::Message(
        ZVM_AUDIO_SOURCESTATUSCHANGED,
        PayloadWriter().Int(0).Int(channel).Int(favorite).String("Artist").String("Track").String("Name"));
}

TEST_F(TunerTest, AFullPanelRebuildsFromEveryListAndACompactOneOnlyFromItsOwnAnswers) {
    ConnectToSampleHouse();
    CStationFavoritesPage* full = OpenFavorites(3100);
    CStationFavoritesPage* compact = OpenFavorites(kTunerPlain | kTunerCompactFavorites, CZVRect(420, 0, 300, 400));
    ASSERT_TRUE(Settle());
    // The last argument is the sink the answer is addressed to. 0x7FFF stands for some other
    // reader, so neither panel has asked for this list.
    const auto broadcast =
        tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{4, "Coast"}, {9, "Metro"}}), 0x7FFF);
    full->OnMessage(broadcast.get());
    compact->OnMessage(broadcast.get());
    EXPECT_EQ(RowsOf(full->GetList()), (std::vector<std::string>{"Coast", "Metro"}));
    EXPECT_TRUE(RowsOf(compact->GetList()).empty());
    // The same list again, now addressed to the compact panel, which takes it and numbers its
    // rows.
    const auto own =
        tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{4, "Coast"}, {9, "Metro"}}), compact->GetId());
    compact->OnMessage(own.get());
    EXPECT_EQ(RowsOf(compact->GetList()), (std::vector<std::string>{"1. Coast", "2. Metro"}));
    // The compact panel marks rows by index; its row button tunes by index.
    compact->SelectFavorite(1, false);
    // The 1 is a place in the list here: it marks "Metro", whose id is 9. A full panel takes the
    // favourite's id in the same call.
    EXPECT_EQ(compact->GetList()->GetSelectedIndex(), 1);
    compact->OnCommand(CStationFavoritesPage::kTuneId);
    // The place 1 is sent, not the id 9. The gateway must therefore count the favourites in the
    // same order as the panel.
    EXPECT_EQ(Sent(ZVM_TUNER_TUNEFAVORITEQ).back(), (std::vector<int32_t>{BoundAudioZone(), 1}));
    EXPECT_EQ(tunertest::DeleteButtonOf(compact), nullptr);
    EXPECT_NE(tunertest::RenameButtonOf(compact), nullptr);
}

TEST_F(TunerTest, FewFavouritesGrowTheRowsAndManyKeepTheirHeight) {
    ConnectToSampleHouse();
    CStationFavoritesPage* panel = OpenFavorites(3100);
    ASSERT_TRUE(Settle());
    // Calls the reader directly, past the check of the address in OnMessage. The message is a
    // temporary that lives until the end of this statement, so the panel must not hold on to it.
    panel->ReadFavorites(
        tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{1, "A"}, {2, "B"}, {3, "C"}})).get(), false);
    EXPECT_EQ(panel->GetList()->GetRowHeight(), CStationFavoritesPage::kMaxGrownRowHeight);
    EXPECT_EQ(panel->GetList()->GetFontSize(), 30);
    std::vector<tunertest::Favorite> many;
    for (int i = 1; i <= 20; ++i) many.push_back({i, "Station " + std::to_string(i)});
    panel->ReadFavorites(tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList(many)).get(), false);
    // The same panel read three rows before. Twenty rows don't fit the page at that height, but
    // the height reached stays and the list is left longer than its area.
    EXPECT_EQ(panel->GetList()->GetRowHeight(), CStationFavoritesPage::kMaxGrownRowHeight);
    EXPECT_EQ(panel->GetList()->GetCount(), 20);
}

TEST_F(TunerTest, ACountBeyondTheMessageKeepsTheRowsThatCame) {
    ConnectToSampleHouse();
    CStationFavoritesPage* panel = OpenFavorites(3100);
    ASSERT_TRUE(Settle());
    PayloadWriter cut;
    // Announces a million favourites and holds one: id 1, its name and two further numbers. The
    // reader has to stop where the message ends and must not trust the count.
    cut.Int(1000000).Int(1).String("Only").Int(0).Int(0);
    panel->ReadFavorites(tunertest::Message(ZVM_TUNER_GETFAVORITESA, cut).get(), false);
    EXPECT_EQ(RowsOf(panel->GetList()), (std::vector<std::string>{"Only"}));
}

TEST_F(TunerTest, AStatusSelectsItsFavouriteAndDisablesAdd) {
    ConnectToSampleHouse();
    CStationBrowsePage* page = OpenBrowse(kStationBrowse);
    ASSERT_TRUE(Settle());
    // The favourites come first, because the status below can only select a row that is already in
    // the list.
    FavoritesOf(page)->ReadFavorites(
        tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{5, "Five"}, {12, "Twelve"}})).get(), false);
    // 12 is the favourite's id, not a row: the list has two rows, and the second one is selected.
    page->OnSourceMessage(ChannelStatus(101, 12).get(), true);
    const CStationRecord* selected = FavoritesOf(page)->GetList()->SelectedRecord();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->id, 12);
    // The station is a favourite already, so it can't be added again, while the selected row can
    // be deleted. The status with favourite 0 below turns both around.
    EXPECT_FALSE(AddButtonOf(page)->IsEnabled());
    EXPECT_TRUE(tunertest::DeleteButtonOf(FavoritesOf(page))->IsEnabled());
    EXPECT_EQ(TextOf(BrowseLine(page, tunertest::kChannelLine)), "Channel 101");
    EXPECT_EQ(TextOf(BrowseLine(page, tunertest::kStationNameLine)), "Name");
    EXPECT_EQ(TextOf(BrowseLine(page, tunertest::kPlayingLine)), "Artist");
    page->OnSourceMessage(ChannelStatus(102, 0).get(), true);
    EXPECT_TRUE(AddButtonOf(page)->IsEnabled());
    EXPECT_EQ(FavoritesOf(page)->GetList()->GetSelected(), nullptr);
    EXPECT_FALSE(tunertest::DeleteButtonOf(FavoritesOf(page))->IsEnabled());
    // A status cut short changes nothing.
    page->OnSourceMessage(tunertest::Message(ZVM_AUDIO_SOURCESTATUSCHANGED, PayloadWriter().Int(0).Int(7).Int(5)).get(),
                          true);
    // The cut status held channel 7 and favourite 5 but none of the texts. Had it been taken piece
    // by piece, the line would read "Channel 7".
    EXPECT_EQ(TextOf(BrowseLine(page, tunertest::kChannelLine)), "Channel 102");
}

TEST_F(TunerTest, ATypedChannelCompletesWithLeadingZeros) {
    ConnectToSampleHouse();
    CStationBrowsePage* page = OpenBrowse(kStationBrowse);
    page->OnCommand(CStationBrowsePage::kDirectTuningTab);
    ASSERT_NE(EntryOf(page), nullptr);
    // The channel entry takes the place of the genre page; only one of them exists at a time.
    EXPECT_EQ(GenresOf(page), nullptr);
    page->OnCommand(kKeypadFirstKey + 7);
    EXPECT_EQ(TextOf(testsupport::FindWindow<CZVLabel>(EntryOf(page))), "Station: 7 _ _");
    // The test moves the clock and calls OnTimer by hand. After 2000 ms the single digit still
    // waits, and by 3000 ms it is tuned as it stands.
    clock.Advance(2000);
    page->OnTimer();
    EXPECT_TRUE(Tuned().empty());
    clock.Advance(1000);
    page->OnTimer();
    // The number sent is plain 7; the leading zeros appear only in the title.
    EXPECT_EQ(Tuned(), (std::vector<int32_t>{7}));
    EXPECT_EQ(TextOf(testsupport::FindWindow<CZVLabel>(EntryOf(page))), "Station: 007");
    // After a completed entry the next digit begins a new number and is not added to 007.
    page->OnCommand(kKeypadFirstKey + 4);
    page->OnCommand(kKeypadFirstKey + 2);
    EXPECT_EQ(TextOf(testsupport::FindWindow<CZVLabel>(EntryOf(page))), "Station: 42 _");
    // The third digit completes the number at once, with no time passing: 4, 2 and 5 tune 425.
    page->OnCommand(kKeypadFirstKey + 5);
    EXPECT_EQ(Tuned(), (std::vector<int32_t>{7, 425}));
}

TEST_F(TunerTest, AStatusWaitsForATypedChannelAndADroppedEntryClearsTheTitle) {
    ConnectToSampleHouse();
    CStationBrowsePage* page = OpenBrowse(kStationBrowse);
    page->OnCommand(CStationBrowsePage::kDirectTuningTab);
    page->OnCommand(kKeypadFirstKey + 4);
    clock.Advance(1000);
    // The status names channel 101 while one digit is typed. The title must keep the digit, or the
    // user would lose sight of what has been entered.
    page->OnSourceMessage(ChannelStatus(101, 0).get(), true);
    EXPECT_EQ(TextOf(testsupport::FindWindow<CZVLabel>(EntryOf(page))), "Station: 4 _ _");
    page->OnCommand(CStationBrowsePage::kBrowseTab);
    EXPECT_EQ(EntryOf(page), nullptr);
    EXPECT_NE(GenresOf(page), nullptr);
    // Back on Direct Tuning the dropped entry has left no title, and no time completes it.
    page->OnCommand(CStationBrowsePage::kDirectTuningTab);
    EXPECT_EQ(TextOf(testsupport::FindWindow<CZVLabel>(EntryOf(page))), "");
    // Lets the full completion time pass. If the digit 4 had outlived the change of tab, the timer
    // would now tune channel 4.
    clock.Advance(CStationBrowsePage::kEntryCompletionMs);
    page->OnTimer();
    EXPECT_TRUE(Tuned().empty());
}

TEST_F(TunerTest, TheGenrePageListsTheAnswersInOrderAndTunesTheSelectedStation) {
    ConnectToSampleHouse();
    // The answers are set before the page is made, because it asks for its lists while it is being
    // built: the rows are checked right after, with no settling between. The ids 8 and 3 run
    // downwards to show that the order of the answer is kept.
    gateway.Answer(ZVM_TUNER_GETGENRESQ, Entries(2, {{8, "Jazz"}, {3, "Rock"}}));
    gateway.Answer(ZVM_TUNER_GETSTATIONSQ, Entries(3, {{301, "One"}, {302, "Two"}, {303, "Three"}}));
    gateway.Answer(ZVM_TUNER_TUNESTATIONQ, {});
    CTunerGenrePage* genres = Keep(new CTunerGenrePage(window.get(), CZVRect(120, 0, 400, 400), 6, server,
                                                       kStationBrowse, window->GetFaceColor()));
    EXPECT_EQ(RowsOf(tunertest::GenreListOf(genres)), (std::vector<std::string>{"Jazz", "Rock"}));
    EXPECT_EQ(RowsOf(tunertest::StationListOf(genres)), (std::vector<std::string>{"One", "Two", "Three"}));
    // The stations are those of genre 8, the first row, with nothing selected by the test.
    EXPECT_EQ(Sent(ZVM_TUNER_GETSTATIONSQ).back(), (std::vector<int32_t>{8}));
    tunertest::StationListOf(genres)->SelectIndex(1, false);
    genres->OnCommand(CTunerGenrePage::kTuneStationId);
    // Row 1 of the stations is sent as its id, 302. The genre page goes by ids, unlike the compact
    // favourites, which send a place.
    EXPECT_EQ(Sent(ZVM_TUNER_TUNESTATIONQ).back(), (std::vector<int32_t>{BoundAudioZone(), 302}));
    EXPECT_EQ(tunertest::StationListOf(genres)->GetCount(), 3);
    // A cut answer keeps the rows it holds.
    gateway.Answer(ZVM_TUNER_GETSTATIONSQ, Entries(5, {{401, "Cut"}}));
    // The answer announces five stations and holds one. The result is 0 for the cut answer, but
    // the row that came is still shown.
    EXPECT_EQ(genres->LoadStations(3), 0);
    EXPECT_EQ(RowsOf(tunertest::StationListOf(genres)), (std::vector<std::string>{"Cut"}));
}

TEST_F(TunerTest, TheGenrePagesColumnsLieInsideThePage) {
    ConnectToSampleHouse();
    // The second page has odd measures, 333 by 251, so a split into columns that is rounded can't
    // come out even by luck.
    for (const CZVRect rect : {CZVRect(120, 0, 400, 400), CZVRect(120, 0, 333, 251)}) {
        CTunerGenrePage* genres =
            Keep(new CTunerGenrePage(window.get(), rect, 6, server, kStationBrowse, window->GetFaceColor()));
        for (CTunerStationList* list : {tunertest::GenreListOf(genres), tunertest::StationListOf(genres)}) {
            const CZVRect inPage = testsupport::AreaWithin(*genres, *list);
            EXPECT_GE(inPage.x, 0);
            EXPECT_GE(inPage.y, 0);
            EXPECT_LE(inPage.x + inPage.w, rect.w) << rect.w;
            EXPECT_LE(inPage.y + inPage.h, rect.h) << rect.h;
        }
        // The station column reaches the page's right and bottom edges.
        const CZVRect stations = testsupport::AreaWithin(*genres, *tunertest::StationListOf(genres));
        // Equality, not just a limit: whatever is left over from dividing the width must go to the
        // station column and not remain as a gap at the edge.
        EXPECT_EQ(stations.x + stations.w, rect.w);
        EXPECT_EQ(stations.y + stations.h, rect.h);
    }
}

TEST_F(TunerTest, NoGenresLeaveBothListsEmpty) {
    ConnectToSampleHouse();
    gateway.Answer(ZVM_TUNER_GETGENRESQ, Entries(0, {}));
    CTunerGenrePage* genres = Keep(new CTunerGenrePage(window.get(), CZVRect(120, 0, 400, 400), 6, server,
                                                       kStationBrowse, window->GetFaceColor()));
    EXPECT_EQ(tunertest::GenreListOf(genres)->GetCount(), 0);
    EXPECT_EQ(tunertest::StationListOf(genres)->GetCount(), 0);
    // With no genre there is no id to ask for, so the page must not send a request for stations.
    EXPECT_TRUE(Sent(ZVM_TUNER_GETSTATIONSQ).empty());
}

TEST_F(TunerTest, TheCompactBrowsePageHasNoAddButton) {
    ConnectToSampleHouse();
    CStationBrowsePage* page = OpenBrowse(kCompact);
    EXPECT_EQ(AddButtonOf(page), nullptr);
    // Compact favourites rename in place of the delete button.
    EXPECT_EQ(tunertest::DeleteButtonOf(FavoritesOf(page)), nullptr);
    EXPECT_NE(tunertest::RenameButtonOf(FavoritesOf(page)), nullptr);
    // A status normally switches the Add button. Here there is none, and the page must still get
    // through the status and show the channel.
    page->OnSourceMessage(ChannelStatus(42, 0).get(), true);
    EXPECT_EQ(TextOf(BrowseLine(page, tunertest::kChannelLine)), "Channel 42");
}

TEST_F(TunerTest, ARebuiltListKeepsTheCurrentStationMarked) {
    ConnectToSampleHouse();
    CStationFavoritesPage* panel = OpenFavorites(3100);
    ASSERT_TRUE(Settle());
    panel->ReadFavorites(tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{5, "Five"}, {12, "Twelve"}})).get(),
                         false);
    panel->SelectFavorite(12, false);
    // The station was added: the list comes again, in another order, after the status marked it.
    panel->ReadFavorites(
        tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{12, "Twelve"}, {30, "Thirty"}, {5, "Five"}})).get(),
        false);
    // 12 was the second row and is now the first. Keeping the row's place would mark "Thirty", so
    // the panel has to remember the id and look it up in the new list.
    const CStationRecord* selected = panel->GetList()->SelectedRecord();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->id, 12);
    EXPECT_TRUE(tunertest::DeleteButtonOf(panel)->IsEnabled());
    // A station that is no favourite marks nothing in the next list.
    panel->SelectFavorite(0, false);
    // The 0 also clears the remembered id. Although 12 is in this list, it must not be marked
    // again from before.
    panel->ReadFavorites(tunertest::Message(ZVM_TUNER_GETFAVORITESA, FavoriteList({{12, "Twelve"}})).get(), false);
    EXPECT_EQ(panel->GetList()->GetSelected(), nullptr);
}

TEST_F(TunerTest, FavouriteNamesFitWholeBesideTheTuneButtonsWhichShowTheirIcon) {
    ConnectToSampleHouse();
    CStationFavoritesPage* panel = OpenFavorites(kCompact);
    ASSERT_TRUE(Settle());
    // Addressed to the panel itself, since a compact panel passes over answers meant for others
    // and would stay empty.
    const auto own =
        tunertest::Message(ZVM_TUNER_GETFAVORITESA,
                           FavoriteList({{1, "Real Jazz"}, {2, "Talk Radio"}, {3, "Classic Rock"}}), panel->GetId());
    panel->OnMessage(own.get());
    CTunerStationList* list = panel->GetList();
    // The width left for a name: the list's width less the bevel on both sides, the inset before
    // the text and the row's button.
    const int room =
        list->GetWidth() - 2 * list->GetBevel() - CAudioLibListBase::kTextInset - list->GetRowButtonWidth();
    CZVDC dc(list);
    dc.SetFont(list->GetFontSize(), 0, 0);
    // The rows are measured with their numbers, such as "1. Real Jazz", because that is the text
    // drawn. With no rows the loop would check nothing, so the list must have been filled above.
    for (const std::string& row : RowsOf(list)) EXPECT_LT(dc.GetTextSize(row.c_str()).cx, room) << row;
    CGatewayIcon icon(server);
    icon.MakeStock(kStockPlay, 0x808080);
    EXPECT_GT(icon.GetBounds().w, 1);
}

// The rows draw a name on one line in the smooth font when it is no wider than the room left of the
// tune button: each favourite reads whole, in a tuner page as wide as the audio page gives it at
// 800 x 600.
TEST_F(TunerTest, TheTunerPagesFavouritesReadWhole) {
    ConnectToSampleHouse();
    // A whole tuner page is built, so the list gets the width the page's own layout leaves it and
    // not one chosen by the test.
    CTunerPage* page = Keep(new CTunerPage(window.get(), nullptr, CZVRect(140, 60, 600, 480), 0, server, 3100));
    ASSERT_TRUE(Settle());
    FavoritesOf(page)->ReadFavorites(
        tunertest::Message(ZVM_TUNER_GETFAVORITESA,
                           FavoriteList({{1, "Coast FM"}, {2, "News Talk"}, {3, "101.5 MHz FM"}}))
            .get(),
        false);
    CTunerStationList* list = FavoritesOf(page)->GetList();
    // The same sum as in the test before, here for a full panel, whose rows carry no number in
    // front of the name.
    const int room =
        list->GetWidth() - 2 * list->GetBevel() - CAudioLibListBase::kTextInset - list->GetRowButtonWidth();
    CZVDC dc(list);
    dc.SetFont(list->GetFontSize(), 0, 1);
    // A name exactly as wide as the room still fits on its line, so equality is allowed here.
    for (const std::string& row : RowsOf(list)) EXPECT_LE(dc.GetTextSize(row.c_str()).cx, room) << row;
}

}  // namespace
