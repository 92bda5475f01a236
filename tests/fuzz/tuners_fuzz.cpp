// Tuner answers of any bytes: the first byte chooses the reader and its variant (a tuner status
// to a tuner page of each kind, a status to a station browse page, a favourites list to a full
// or compact favourites panel, a genre or station answer to a station list); the rest is the
// payload. A station list never holds a station its answer has no bytes for.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "vistrel/media/tuner/stationbrowse.h"
#include "vistrel/media/tuner/stationfavorites.h"
#include "vistrel/media/tuner/tunerband.h"
#include "vistrel/media/tuner/tunergenre.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "vistrel/media/tuner/tunerpage.h"

namespace {

// The kind words of every tuner variant: AM/FM, the reduced layout, the European rasters,
// sub-channels, and the channel radios with full and compact favourites.
constexpr int kTunerKinds[] = {kTunerPlain, kTunerPlain | kTunerReduced, kTunerFineStep,
                               kTunerArtistTrack | kTunerSubChannel};
constexpr int kChannelKinds[] = {kStationBrowse, kStationBrowseCompact | kTunerCompactFavorites};
const CZVRect kPageRect(0, 0, 680, 600);

// A station on the wire holds at least its id and an empty name.
constexpr size_t kMinStationBytes = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > fuzzing::kMaxReaderInput) return 0;
    static CZVServer server(ZVVariant::Tablet);
    const uint8_t choice = data[0];
    const int shown = (choice >> 7) & 1;
    const uint16_t statusId = (choice >> 6) & 1 ? ZVM_AUDIO_SOURCESTATUSCHANGED : ZVM_AUDIO_GETSOURCESTATUSA;
    switch (choice % 5) {
    case 0: {
        const int kind = kTunerKinds[(choice >> 3) % 4];
        CTunerPage& tuner = fuzzing::Kept<CTunerPage>(kind, nullptr, nullptr, kPageRect, 0, server, kind);
        tuner.Show(shown, true);
        tuner.OnSourceMessage(fuzzing::MessageOf(statusId, data + 1, size - 1).get(), false);
        tuner.OnSourceMessage(fuzzing::MessageOf(ZVM_AUDIO_SOURCEINFOCHANGED, data + 1, size - 1).get(), false);
        break;
    }
    case 1: {
        const int kind = kChannelKinds[(choice >> 3) & 1];
        CStationBrowsePage& browse =
            fuzzing::Kept<CStationBrowsePage>(kind, nullptr, nullptr, kPageRect, 0, server, kind);
        browse.Show(shown, true);
        browse.OnSourceMessage(fuzzing::MessageOf(statusId, data + 1, size - 1).get(), false);
        browse.OnSourceMessage(fuzzing::MessageOf(ZVM_AUDIO_SOURCEINFOCHANGED, data + 1, size - 1).get(), false);
        break;
    }
    case 2: {
        // Row heights and the panel's height both come from the input: the grid stays within bounds.
        const int height = 40 + (choice >> 3) * 20;
        CStationFavoritesPage& favorites =
            fuzzing::Kept<CStationFavoritesPage>(height * 2 + shown, nullptr, CZVRect(0, 0, 300, height), server,
                                                 CStationFavoritesPage::kTunerList, 16, 34, 60, kChannelKinds[shown]);
        favorites.Show(shown, true);
        favorites.OnMessage(fuzzing::MessageOf(ZVM_TUNER_GETFAVORITESA, data + 1, size - 1).get());
        break;
    }
    default: {
        CTunerStationList& list = fuzzing::Kept<CTunerStationList>(0, nullptr, CZVRect(0, 0, 300, 400),
                                                                   CTunerGenrePage::kGenreSelectedId, server, 18, 34);
        list.ClearRows();
        std::unique_ptr<CZVMSG> answer =
            fuzzing::MessageOf(choice % 5 == 3 ? ZVM_TUNER_GETGENRESA : ZVM_TUNER_GETSTATIONSA, data + 1, size - 1);
        ReadStationEntries(*answer, &list);
        // A station the answer has no bytes for is never listed.
        fuzzing::Check(static_cast<size_t>(list.GetCount()) <= (size - 1) / kMinStationBytes);
        list.SelectIndex(list.GetCount() - 1, false);
        break;
    }
    }
    return 0;
}
