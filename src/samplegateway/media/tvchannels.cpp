/*
 * Holds the channel of a single TV source and serves its favourites in groups. A tablet asks for
 * the groups, then for the favourites of one of them, and tunes by sending back a favourite's id
 * or a channel number. Both commands only store the channel and return no frames, so the new
 * channel is seen when it is next asked for. The tables are constant, and the channel is the only
 * state.
 */
#include "samplegateway/media/tvchannels.h"

#include <atomic>
#include <memory>
#include <span>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {
namespace {

// The id is what a tune command names, and the channel is what it tunes to: id 12 gives channel
// 32.
struct ChannelFavorite {
    int32_t id;
    int32_t channel;
    const char* icon;
    const char* name;
};

// Icons the sample house's icon answers draw.
constexpr ChannelFavorite kNews[] = {
    {1, 4, "MAIN\\INTERNET", "News 4"}, {2, 9, "I_HVACOFF", "Weather 9"}, {3, 24, "MAIN\\PHOTOS", "Business 24"}};
constexpr ChannelFavorite kSports[] = {{11, 31, "MAIN\\POOL", "Soccer 31"},
                                       {12, 32, "TRANSPORT\\ICON32PLAY", "Tennis 32"},
                                       {13, 45, "I_LOGO", "Racing 45"},
                                       {14, 46, "MAIN\\LIGHT_OFF", "Golf 46"},
                                       {15, 52, "TRANSPORT\\ICON32_PLUS_GREEN", "Sailing 52"}};

struct Group {
    int32_t id;
    const char* name;
    std::span<const ChannelFavorite> favorites;
};

// The spans only point at the arrays above, which live as long as the program.
const Group kGroups[] = {{100, "News", kNews}, {200, "Sports", kSports}};

// Searches every group and takes the first match, so an id must be unique across the groups, not
// just within its own.
const ChannelFavorite* FindFavorite(int32_t id) {
    for (const Group& group : kGroups)
        for (const ChannelFavorite& favorite : group.favorites)
            if (favorite.id == id) return &favorite;
    return nullptr;
}

// The TV source's channel, tuned by number or by favourite, and its favourites' groups.
class TvService {
public:
    std::vector<Frame> Channel(const Frame& request) {
        return {{request.sender, ZVM_TV_GETCHANNELA, PayloadWriter().Int(kTvSource).Int(m_channel)}};
    }
    std::vector<Frame> ChannelCommand(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t source = 0, numbered = 0, number = 0;
        // The channel is stored only when all three fields were read and the source is this one;
        // the second field is read just to reach the number.
        if (in.Int(&source) && in.Int(&numbered) && in.Int(&number) && source == kTvSource) m_channel = number;
        return {};
    }
    std::vector<Frame> FavoriteCommand(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t source = 0, id = 0;
        if (!in.Int(&source) || !in.Int(&id) || source != kTvSource) return {};
        // An id that no group has leaves the channel as it was.
        if (const ChannelFavorite* favorite = FindFavorite(id)) m_channel = favorite->channel;
        return {};
    }
    std::vector<Frame> Groups(const Frame& request) {
        PayloadWriter out;
        out.Int(static_cast<int32_t>(std::size(kGroups)));
        for (const Group& group : kGroups) out.Int(group.id).String(group.name);
        return {{request.sender, ZVM_TV_GETCHANNELGROUPSA, out}};
    }
    std::vector<Frame> Favorites(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t groupId = 0;
        in.Int(&groupId);
        PayloadWriter out;
        for (const Group& group : kGroups) {
            if (group.id != groupId) continue;
            out.Int(static_cast<int32_t>(group.favorites.size()));
            // The channel itself is not sent, so the tablet has to tune by the id.
            for (const ChannelFavorite& favorite : group.favorites)
                out.Int(favorite.id).String(favorite.icon).String(favorite.name);
            return {{request.sender, ZVM_TV_GETFAVORITESA, out}};
        }
        // An unknown group is answered with a count of 0, so the requester is not left waiting.
        return {{request.sender, ZVM_TV_GETFAVORITESA, PayloadWriter().Int(0)}};
    }

private:
    // Atomic because it is the one value the handlers share and they take no lock; each of them
    // does a single load or store.
    std::atomic<int32_t> m_channel = kTvStartChannel;
};

}  // namespace

void ServeTvChannels(Gateway& gateway) {
    const Served<TvService> table[] = {
        {ZVM_TV_GETCHANNELQ, &TvService::Channel},
        {ZVM_TV_CHANNELCOMMAND, &TvService::ChannelCommand},
        {ZVM_TV_FAVORITESCOMMAND, &TvService::FavoriteCommand},
        {ZVM_TV_GETCHANNELGROUPSQ, &TvService::Groups},
        {ZVM_TV_GETFAVORITESQ, &TvService::Favorites},
    };
    ServeTable(gateway, std::make_shared<TvService>(), table);
}

}  // namespace samplegateway
