// The Now Playing page's messages of any bytes: the first byte chooses the
// message (the play queue, the source status, the album-art picture or its
// name, or a music list's browse answer and row text), the rest is the payload.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "vistrel/media/music/mediaplayerpage.h"
#include "vistrel/media/musiclists/tracklist.h"

namespace {

constexpr uint16_t kPageMessages[] = {ZVM_AUDIO_GETQUEUEA,        ZVM_AUDIO_PLAYLISTCHANGED,
                                      ZVM_AUDIO_GETSOURCESTATUSA, ZVM_AUDIO_SOURCESTATUSCHANGED,
                                      ZVM_PICTURES_PICTURE,       ZVM_AUDIO_GETALBUMARTA};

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
            Source source;
            CTrackList list(nullptr, MusicListArgs{CZVRect(0, 0, 400, 300), 1, 2, server, &source}, 0);
            if (input.choice & 1)
                list.BrowseAllTracks();
            else
                list.BrowseAlbum(10000);
            list.OnMessage(input.Message(ZVM_AUDIO_BROWSEA).get());
            CLBAudioItem row(&list, 0, 0, 0, 0, 'A');
            row.OnMessage(input.Message(ZVM_AUDIO_GETITEMTEXTA).get());
            return;
        }
        CMediaPlayerPage page(nullptr, nullptr, CZVRect(0, 0, 680, 500), 6, 0xC0C0C0, 0);
        page.Show(0, 1);
        // A queue first, so that status indices meet rows.
        page.OnSourceMessage(input.Message(ZVM_AUDIO_GETQUEUEA).get(), 0);
        page.OnSourceMessage(input.Message(kPageMessages[input.choice % std::size(kPageMessages)]).get(), 0);
    });
}
