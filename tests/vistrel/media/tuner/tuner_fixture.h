#pragma once
// The tuner pages under test: an 800 x 600 main window over a fake gateway,
// pages made on their own (no zones page), statuses handed to them as the
// zones page hands them, and the source commands the gateway received.
#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/window_search.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/tuner/stationbrowse.h"
#include "vistrel/media/tuner/stationfavorites.h"
#include "vistrel/media/tuner/tunergenre.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "vistrel/media/tuner/tunerpage.h"
#include "vistrel/pages/entrypanel.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"

namespace tunertest {

using testsupport::PayloadWriter;

struct Favorite {
    int32_t id;
    std::string name;
};

inline std::unique_ptr<CZVMSG> Message(uint16_t id, const testsupport::Bytes& payload, uint16_t sender = 0) {
    auto message = std::make_unique<CZVMSG>(sender, id);
    message->WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
    message->ResetPosition();
    return message;
}

inline testsupport::Bytes FavoriteList(const std::vector<Favorite>& favorites) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(favorites.size()));
    for (const Favorite& favorite : favorites) out.Int(favorite.id).String(favorite.name).Int(0).Int(0);
    return out;
}

inline std::string TextOf(CZVWindow* w) { return w ? w->GetText().GetAnsi() : "<none>"; }

// The tuner page's text lines as a user reads them, first to last: the frequency display and, on a
// page with the top panel, the artist's and the track's lines. Null past the lines the page has.
inline CZVLabel* DisplayLine(CTunerPage* page, size_t line) {
    const std::vector<CZVLabel*> labels = testsupport::FindWindows<CZVLabel>(page);
    return line < labels.size() ? labels[line] : nullptr;
}
constexpr size_t kDisplay = 0;
constexpr size_t kArtistLine = 1;
constexpr size_t kTrackLine = 2;

// The station browse page's top lines as a user reads them: the channel and its name on the left,
// then what plays.
inline CZVLabel* BrowseLine(CStationBrowsePage* page, size_t line) {
    const std::vector<CZVLabel*> labels = testsupport::FindWindows<CZVLabel>(page);
    return line < labels.size() ? labels[line] : nullptr;
}
constexpr size_t kChannelLine = 0;
constexpr size_t kStationNameLine = 1;
constexpr size_t kPlayingLine = 2;

// The tuner page's display shows a frequency being typed: its digits still to come read "_".
inline bool ShowsEntry(CTunerPage* page) { return TextOf(DisplayLine(page, kDisplay)).find('_') != std::string::npos; }

// What a page shows of its parts: the button that sends a command, its "Add To Favorites" button
// (the tuner's and the station browser's send the same command), its favourites, the channel entry
// (while Direct Tuning shows it) and the genre page (while Browse Stations shows it); null for
// those not shown.
inline CZV3DButton* ButtonSending(CZVWindow* page, int id) {
    return testsupport::FindWindow<CZV3DButton>(
        page, [id](const CZV3DButton* button) { return button->GetCommandId() == id; });
}
static_assert(static_cast<int>(CTunerPage::kAddId) == static_cast<int>(CStationBrowsePage::kAddId));
inline CZV3DButton* AddButtonOf(CZVWindow* page) { return ButtonSending(page, CStationBrowsePage::kAddId); }
inline CZV3DButton* DeleteButtonOf(CZVWindow* page) { return ButtonSending(page, CStationFavoritesPage::kDeleteId); }
inline CZV3DButton* RenameButtonOf(CZVWindow* page) { return ButtonSending(page, CStationFavoritesPage::kRenameId); }
inline CStationFavoritesPage* FavoritesOf(CZVWindow* page) {
    return testsupport::FindWindow<CStationFavoritesPage>(page);
}
inline CEntryPanel* EntryOf(CZVWindow* page) { return testsupport::FindWindow<CEntryPanel>(page); }
inline CTunerGenrePage* GenresOf(CZVWindow* page) { return testsupport::FindWindow<CTunerGenrePage>(page); }
// The genre page's lists as a user sees them: the genres on the left, their stations on the right.
inline CTunerStationList* GenreListOf(CTunerGenrePage* genres) {
    const std::vector<CTunerStationList*> lists = testsupport::FindWindows<CTunerStationList>(genres);
    return lists.size() == 2 ? lists[0] : nullptr;
}
inline CTunerStationList* StationListOf(CTunerGenrePage* genres) {
    const std::vector<CTunerStationList*> lists = testsupport::FindWindows<CTunerStationList>(genres);
    return lists.size() == 2 ? lists[1] : nullptr;
}

class TunerTest : public audiotest::AudioTest {
protected:
    CTunerPage* OpenTuner(int kindWord) {
        return Keep(new CTunerPage(window.get(), nullptr, CZVRect(120, 0, 680, 600), 0, server, kindWord));
    }
    CStationBrowsePage* OpenBrowse(int kindWord) {
        return Keep(new CStationBrowsePage(window.get(), nullptr, CZVRect(120, 0, 680, 600), 0, server, kindWord));
    }
    CStationFavoritesPage* OpenFavorites(int kindWord, CZVRect rect = CZVRect(120, 0, 300, 400)) {
        return Keep(new CStationFavoritesPage(window.get(), rect, server, CStationFavoritesPage::kTunerList, 16, 34, 60,
                                              kindWord));
    }
    // The i32 values of every request with the id, in order.
    std::vector<std::vector<int32_t>> Sent(uint16_t id) {
        EXPECT_TRUE(Settle());
        std::vector<std::vector<int32_t>> sent;
        for (const testsupport::Frame& frame : gateway.Requests()) {
            if (frame.id != id) continue;
            samplegateway::PayloadReader in(frame.payload);
            std::vector<int32_t> values;
            for (int32_t value = 0; in.Left() >= 4 && in.Int(&value);) values.push_back(value);
            sent.push_back(values);
        }
        return sent;
    }
    // The arguments of the tune commands (5013) sent so far.
    std::vector<int32_t> Tuned() {
        std::vector<int32_t> tuned;
        for (const std::vector<int32_t>& values : Sent(ZVM_AUDIO_SOURCECOMMAND))
            if (values.size() >= 3 && values[1] == 5013) tuned.push_back(values[2]);
        return tuned;
    }
};

}  // namespace tunertest
