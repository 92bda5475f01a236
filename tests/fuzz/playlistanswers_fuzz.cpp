// The playlist page's answers of any bytes: the first byte chooses the
// creation answer or the notice that a playlist's tracks changed, the rest
// is the payload; the playlists list holds a loaded row first, so that a
// notice naming it reloads the tracks. The track list holds exactly the rows
// its answer announces (at most kMaxFuzzedRows here), none where the answer is
// too short to hold its count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "support/window_search.h"
#include "vistrel/media/music/playlistpage.h"
#include "vistrel/media/musiclists/tracklist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > fuzzing::kMaxReaderInput) return 0;
    static CZVServer server(ZVVariant::Tablet);
    // One page for the whole run, as the tablet keeps its pages: each input's answers rebuild
    // what they read (a browse answer empties its list first), and building the page, its row
    // buttons' faces drawn, costs many times what an input does. Hidden: what arrives is taken
    // in, not drawn (the lists' drawing has tests of its own).
    static CPlaylistPage page(nullptr, nullptr, CZVRect(0, 0, 680, 500), server);
    page.Show(false, true);
    // One playlist, whose row text names the playlist the input's notice may name.
    const uint8_t one[] = {1, 0, 0, 0};
    testsupport::ChildOf<CPlaylistNamesList>(&page)->OnMessage(
        fuzzing::MessageOf(ZVM_AUDIO_BROWSEA, one, sizeof one).get());
    if (auto* row = static_cast<CLBAudioItem*>(testsupport::ChildOf<CPlaylistNamesList>(&page)->GetItemAt(0))) {
        CZVMSG text(0, ZVM_AUDIO_GETITEMTEXTA);
        int32_t playlist = 0;
        if (size >= 5) std::memcpy(&playlist, data + 1, sizeof playlist);
        for (int32_t id : {playlist, 0, 0}) text.WriteInt(id);
        text.WriteString(std::string("List"));
        text.ResetPosition();
        row->OnMessage(&text);
        testsupport::ChildOf<CPlaylistNamesList>(&page)->SelectIndex(0, false);
    }
    const uint16_t id = data[0] & 1 ? ZVM_AUDIO_CREATEPLAYLISTA : ZVM_AUDIO_PLAYLISTITEMSCHANGED;
    page.OnMessage(fuzzing::MessageOf(id, data + 1, size - 1).get());
    auto* tracks = testsupport::FindWindow<CTrackList>(&page);
    const std::unique_ptr<CZVMSG> answer = fuzzing::MessageOf(ZVM_AUDIO_BROWSEA, data + 1, size - 1);
    const int32_t announced = fuzzing::FoldCount(*answer, 0);
    tracks->OnMessage(answer.get());
    fuzzing::Check(tracks->GetCount() == std::max(announced, 0));
    page.OnCommand(kTracksLoaded);
    return 0;
}
