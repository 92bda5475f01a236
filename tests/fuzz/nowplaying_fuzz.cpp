// The Now Playing page's messages of any bytes: the first byte chooses the
// message (the play queue, the source status, the album-art picture or its
// name, or a music list's browse answer and row text), the rest is the payload.
// A music list holds exactly the rows its answer announces (each count at most
// kMaxFuzzedRows here), none where the answer is too short to hold its counts;
// the play queue never holds more rows than its answer holds entries. The list
// and the page live for the whole run, as the tablet keeps them, hidden (what
// arrives is taken in, not drawn: their drawing has tests of its own): a browse
// starts the list afresh and a queue answer replaces the queue, and building
// them, their buttons' faces drawn, costs many times what an input does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "support/window_search.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/music/playlistlist.h"
#include "vistrel/media/musiclists/tracklist.h"

namespace {

constexpr uint16_t kPageMessages[] = {ZVM_AUDIO_GETQUEUEA,        ZVM_AUDIO_PLAYLISTCHANGED,
                                      ZVM_AUDIO_GETSOURCESTATUSA, ZVM_AUDIO_SOURCESTATUSCHANGED,
                                      ZVM_PICTURES_PICTURE,       ZVM_AUDIO_GETALBUMARTA};

// The letter counts answer: an ignored entry, then the rows of each letter bucket.
constexpr size_t kLetterAnswerBytes = 4 * (1 + CAudioLibListBase::kLetterBuckets);
// The smallest play queue entry: three empty texts and three numbers.
constexpr size_t kMinQueueEntry = 24;

// The rows the browse answer announces, its counts folded first: the letter buckets' together
// for all tracks, else the one count.
int32_t FoldAnnouncedRows(CZVMSG& answer, bool letters) {
    if (!letters) return std::max(fuzzing::FoldCount(answer, 0), 0);
    if (static_cast<size_t>(answer.GetLength()) < kLetterAnswerBytes) return 0;
    int32_t rows = 0;
    for (size_t offset = 4; offset < kLetterAnswerBytes; offset += 4)
        rows += std::max(fuzzing::FoldCount(answer, offset), 0);
    return rows;
}

class Source : public CMusicSource {
public:
    int GetSelectedAudioItem() override { return 71; }
    int GetSourceFeatures() override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::FeedChosen(data, size, [](const fuzzing::ChosenInput& input, CZVServer& server) {
        if (input.choice & 0x80) {
            // A browse answer of all tracks (letter counts) or of an album (a row count), then a row's text.
            static Source source;
            static CTrackList list(nullptr, MusicListArgs{CZVRect(0, 0, 400, 300), 1, 2, server, &source}, 0);
            list.Show(false, true);
            const bool letters = input.choice & 1;
            if (letters)
                list.BrowseAllTracks();
            else
                list.BrowseAlbum(10000);
            const std::unique_ptr<CZVMSG> answer = input.Message(ZVM_AUDIO_BROWSEA);
            const int32_t announced = FoldAnnouncedRows(*answer, letters);
            list.OnMessage(answer.get());
            fuzzing::Check(list.GetCount() == announced);
            CLBAudioItem row(&list, 0, 0, 0, 0, 'A');
            row.OnMessage(input.Message(ZVM_AUDIO_GETITEMTEXTA).get());
            return;
        }
        static CMediaPlayerPage page(nullptr, nullptr, CZVRect(0, 0, 680, 500), 6, 0xC0C0C0, 0);
        page.Show(false, true);
        // A queue first, so that status indices meet rows.
        page.OnSourceMessage(input.Message(ZVM_AUDIO_GETQUEUEA).get(), false);
        auto* queue = testsupport::FindWindow<CPlaylistList>(&page);
        fuzzing::Check(!queue || static_cast<size_t>(queue->GetCount()) <= input.restSize / kMinQueueEntry);
        page.OnSourceMessage(input.Message(kPageMessages[input.choice % std::size(kPageMessages)]).get(), false);
    });
}
