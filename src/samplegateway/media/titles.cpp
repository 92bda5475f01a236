/*
 * Answers a tablet's requests about a disc changer and pushes its state when a disc is told to
 * play another title. The handlers check the object id in the payload and return no frames for
 * another device or an unreadable request. The discs are a constant table; what alters at run time
 * is the Changer, with each disc's current title and the subscribed sinks. Subscribe and
 * Unsubscribe edit that set, Command builds one push for each sink in it, and a closed connection
 * takes its sinks out.
 */
#include "samplegateway/media/titles.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/musicserver.h"

namespace samplegateway {
namespace {

constexpr int32_t kPlaying = 1002;
constexpr int32_t kPlayCommand = 1849;
constexpr int kMaxThumbnailSide = 640;

struct Disc {
    const char* name;
    std::vector<const char*> titles;
};

// Title ids follow from the order and lengths here: Movies hold 101 to 108, Concerts 109 to 113
// and Kids 114 to 116. Adding a title shifts the ids of all that come after it.
const std::array<Disc, 3> kDiscs = {{
    {"Movies",
     {"The Long Harbour", "Night Train", "Paper Moons", "Glass Garden", "Red Canyon", "Winter Tide", "Lanterns",
      "Saltwater"}},
    {"Concerts", {"Live at the Pier", "Open Air 1998", "Unplugged", "Strings at Dusk", "Summer Stage"}},
    {"Kids", {"Little Fox", "The Kite", "Moon Boat"}},
}};

// The title id of position `index` of a disc: the ids run on across the discs.
int32_t TitleId(size_t disc, size_t index) {
    int32_t id = kFirstTitleId;
    // Adds up the lengths of the discs before this one: position 1 of disc 2 is 101 + 8 + 5 + 1 =
    // 115.
    for (size_t d = 0; d < disc; ++d) id += static_cast<int32_t>(kDiscs[d].titles.size());
    return id + static_cast<int32_t>(index);
}

bool OnDisc(size_t disc, int32_t title) {
    // An index equal to the disc's length gives the id one past its last title, hence the strict
    // upper bound: disc 1 takes 109 to 113, and 114 belongs to disc 2.
    return title >= TitleId(disc, 0) && title < TitleId(disc, kDiscs[disc].titles.size());
}

// What the changer plays, and who listens; touched only on the gateway's thread.
struct Changer {
    int32_t state = kPlaying;
    // These are 103, 109 and 115. Each entry has to be a title of the disc at the same position.
    std::array<int32_t, 3> current = {TitleId(0, 2), TitleId(1, 0), TitleId(2, 1)};
    std::set<ClientSink> subscribers;

    // The title list answer and the push after a play command both use this, so a sink reads one
    // layout for both.
    Bytes State() const {
        PayloadWriter out;
        out.Int(kTitlesObject).Int(state).Int(static_cast<int32_t>(current.size()));
        for (int32_t title : current) out.Int(title);
        return out;
    }
};

// The object of a request, or false for another device.
bool ForChanger(PayloadReader& in) {
    int32_t object = 0;
    return in.Int(&object) && object == kTitlesObject;
}

// The disc changer's titles, what it plays, and the sinks told of it.
class TitlesService {
public:
    std::vector<Frame> TitleState(const Frame& request) {
        PayloadReader in(request.payload);
        if (!ForChanger(in)) return {};
        PayloadWriter out;
        out.Int(kTitlesObject).Int(static_cast<int32_t>(kDiscs.size()));
        for (const Disc& disc : kDiscs) out.String(disc.name);
        return {{request.sender, ZVM_MEDIA_GETTITLESTATEA, out}};
    }
    std::vector<Frame> Titles(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t group = 0;
        // A negative group is refused here because the cast to size_t below would turn it into a
        // huge index.
        if (!ForChanger(in) || !in.Int(&group) || group < 0 || group >= static_cast<int32_t>(kDiscs.size())) return {};
        const Disc& disc = kDiscs[static_cast<size_t>(group)];
        PayloadWriter out;
        out.Int(kTitlesObject).Int(static_cast<int32_t>(disc.titles.size()));
        for (size_t i = 0; i < disc.titles.size(); ++i)
            out.Int(TitleId(static_cast<size_t>(group), i)).Int(0).String(disc.titles[i]);
        return {{request.sender, ZVM_MEDIA_GETTITLESA, out}};
    }
    std::vector<Frame> TitleList(const Frame& request) {
        PayloadReader in(request.payload);
        if (!ForChanger(in)) return {};
        return {{request.sender, ZVM_MEDIA_GETTITLELISTA, m_changer.State()}};
    }
    std::vector<Frame> Subscribe(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t sink = 0;
        // The set holds a sink once, so subscribing again does not double its pushes.
        if (ForChanger(in) && in.Int(&sink)) m_changer.subscribers.insert(SinkOf(request, sink));
        return {};
    }
    std::vector<Frame> Unsubscribe(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t sink = 0;
        if (ForChanger(in) && in.Int(&sink)) m_changer.subscribers.erase(SinkOf(request, sink));
        return {};
    }
    void Closed(ConnectionId connection) {
        std::erase_if(m_changer.subscribers,
                      [connection](const ClientSink& sink) { return sink.connection == connection; });
    }
    // {object, 1849, title | disc << 16}: the disc plays the title; every subscriber hears the new
    // state. The discs and their titles stay as they were, so no notice of changed titles is sent:
    // it would make every titles window ask for its discs again and go back to the first.
    std::vector<Frame> Command(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t command = 0, packed = 0;
        if (!ForChanger(in) || !in.Int(&command) || !in.Int(&packed) || command != kPlayCommand) return {};
        // The unsigned cast keeps a sign bit from spreading in the shift. 65646 (0x1006E) gives
        // disc 1 and title 110; a negative word gives disc 32768 or more, which the next test
        // refuses.
        const size_t disc = static_cast<uint32_t>(packed) >> 16;
        const int32_t title = packed & 0xFFFF;
        // The disc is tested first because OnDisc and the current titles are indexed by it. A
        // title the disc already plays ends here too, without a push.
        if (disc >= kDiscs.size() || !OnDisc(disc, title) || m_changer.current[disc] == title) return {};
        m_changer.current[disc] = title;
        m_changer.state = kPlaying;
        std::vector<Frame> pushes;
        for (const ClientSink& sink : m_changer.subscribers)
            pushes.push_back(ToSink(sink, ZVM_MEDIA_GETTITLELISTA, m_changer.State()));
        return pushes;
    }
    // {sink, width, height, object, title, group} -> the title's picture at that size.
    std::vector<Frame> Thumbnail(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t sink = 0, w = 0, h = 0, object = 0, title = 0;
        if (!in.Int(&sink) || !in.Int(&w) || !in.Int(&h) || !in.Int(&object) || !in.Int(&title)) return {};
        if (object != kTitlesObject) return {};
        // The answer carries the clamped size, not the asked one: 2000 by 0 comes back as 640 by
        // 1.
        w = std::clamp(w, 1, kMaxThumbnailSide);
        h = std::clamp(h, 1, kMaxThumbnailSide);
        const Bytes jpeg = Cover(title, w, h);
        return {{request.sender, ZVM_PICTURES_PICTURE, PayloadWriter().Int(w).Int(h).Raw(jpeg.data(), jpeg.size())}};
    }

private:
    Changer m_changer;
};

}  // namespace

void ServeTitles(Gateway& gateway) {
    const Served<TitlesService> table[] = {
        {ZVM_MEDIA_GETTITLESTATEQ, &TitlesService::TitleState},
        {ZVM_MEDIA_GETTITLESQ, &TitlesService::Titles},
        {ZVM_MEDIA_GETTITLELISTQ, &TitlesService::TitleList},
        {ZVM_MEDIA_SUBSCRIBETITLES, &TitlesService::Subscribe},
        {ZVM_MEDIA_UNSUBSCRIBETITLES, &TitlesService::Unsubscribe},
        {ZVM_MEDIA_TITLESCOMMAND, &TitlesService::Command},
        {ZVM_AUDIO_GETTITLETHUMBQ, &TitlesService::Thumbnail},
    };
    const auto titles = std::make_shared<TitlesService>();
    // Both calls get the same service object, so closed connections leave the very set that
    // Command pushes to.
    ServeTable(gateway, titles, table);
    ForgetClosed(gateway, titles);
}

}  // namespace samplegateway
